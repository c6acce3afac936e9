// SPDX-License-Identifier: MIT
#include "U_Relatorio_Default5.h"
#include "report/ReportImage.h"
#include "report/ReportLabel.h"
#include "report/ReportShape.h"
#include "report/ReportSysData.h"
#include "session/U_KORVA.h"

namespace {

// The shared top of the five footer texts, just below the line that ends at 4.
constexpr qreal footerTop = 6;

// Builds an element from `args`, hands its ownership to the band and then sets its geometry. The
// pointer returned does not own: the members that keep it are valid only as long as the band keeps
// the element.
template<class T, class... Args>
T *place(ReportBand &band, qreal left, qreal top, qreal width, qreal height, Args &&...args)
{
    T *element = band.add(std::make_unique<T>(std::forward<Args>(args)...));
    element->setGeometry(left, top, width, height);
    return element;
}

} // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5()
{
    QuickRep.setTitle(QStringLiteral("Visualização"));
    QuickRep.setFont(QFont(QStringLiteral("Arial"), 10));
    QuickRep.setPrintIfEmpty(true);
    QuickRep.setFirstPageHeader(true);
    QuickRep.setLastPageFooter(true);
    // Read once, with the page as it is at construction; both horizontal lines get this width.
    const qreal width = QuickRep.bandWidth();

    QRBand2 = &QuickRep.band(ReportBand::Kind::PageHeader, QStringLiteral("QRBand2"));
    QRBand2->setHeight(56);
    QRImage1 = place<ReportImage>(*QRBand2, 4, 2, 145, 47, QStringLiteral("QRImage1"));
    QRImage1->setStretch(true);
    // The width of 0 is only a start: auto-size takes it from the text, and the alignment to the
    // band keeps the title at the right edge whatever its length.
    QRLabel1 = place<ReportLabel>(*QRBand2, 0, 16, 0, 23, QStringLiteral("QRLabel1"), QStringLiteral("Título do Relatório"));
    QRLabel1->setFont(QFont(QStringLiteral("Arial"), 14));
    QRLabel1->setAutoSize(true);
    QRLabel1->setAlignment(Qt::AlignRight);
    QRLabel1->setAlignToBand(ReportElement::BandAlign::Right);
    QRShape2 = place<ReportShape>(*QRBand2, 0, 50, width, 6, QStringLiteral("QRShape2"), ReportShape::Kind::HorizontalLine);

    QRBand4 = &QuickRep.band(ReportBand::Kind::PageFooter, QStringLiteral("QRBand4"));
    QRBand4->setHeight(24);
    ShapeRodape = place<ReportShape>(*QRBand4, 0, 0, width, 4, QStringLiteral("ShapeRodape"), ReportShape::Kind::HorizontalLine);
    QRLabel4 = place<ReportLabel>(*QRBand4, 0, footerTop, 0, 17, QStringLiteral("QRLabel4"), bannerText());
    QRLabel5 = place<ReportLabel>(*QRBand4, 388, footerTop, 0, 17, QStringLiteral("QRLabel5"), QStringLiteral("Emissão:"));
    QRSysData1 = place<ReportSysData>(*QRBand4, 446, footerTop, 0, 17, QStringLiteral("QRSysData1"), ReportSysData::Kind::DateTime);
    QRLabel6 = place<ReportLabel>(*QRBand4, 624, footerTop, 0, 17, QStringLiteral("QRLabel6"), QStringLiteral("Página:"));
    QRSysData2 = place<ReportSysData>(*QRBand4, 668, footerTop, 0, 17, QStringLiteral("QRSysData2"), ReportSysData::Kind::PageNumber);
    QRSysData2->setAlignment(Qt::AlignRight);
    QRSysData2->setAlignToBand(ReportElement::BandAlign::Right);
    // These were placed with a width of 0, so they depend on auto-size to get one from their
    // content.
    for (ReportText *text : std::initializer_list<ReportText *>{QRLabel4, QRLabel5, QRSysData1, QRLabel6, QRSysData2})
        text->setAutoSize(true);

    // Both handlers capture `this`, so the object must stay where it was built; the deleted copy
    // operations see to that.
    QuickRep.beforePrint = [this](Report &r) { QuickRepBeforePrint(r); };
    QRBand2->beforePrint = [this](ReportBand &b) { QRBand2BeforePrint(b); };
}

TF_Relatorio_Default5::~TF_Relatorio_Default5() = default;

void TF_Relatorio_Default5::QuickRepBeforePrint(Report &)
{
    // Both handlers ask for the logo; the first to run reads it and the other finds the tag set.
    carregaLogotipo();
}

void TF_Relatorio_Default5::QRBand2BeforePrint(ReportBand &)
{
    carregaLogotipo();
}

// The tag marks the logo as read, so a report reads it once however often it prints.
void TF_Relatorio_Default5::carregaLogotipo()
{
    // A disabled image costs no read, and it stays untagged, so enabling it later still loads the
    // logo.
    if (!QRImage1->isEnabled() || QRImage1->tag() != 0)
        return;
    // Set before the read, so a read that fails is not tried again at the next page header.
    QRImage1->setTag(1);
    try {
        QRImage1->setPicture(LogotipoEmpresa().toImage());
    } catch (...) {
        // A report prints without its logo rather than not at all.
    }
}
