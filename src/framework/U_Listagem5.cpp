// SPDX-License-Identifier: MIT
#include "U_Listagem5.h"
#include "db/Query.h"
#include "report/QueryReportData.h"
#include "report/ReportDataText.h"
#include "report/ReportImage.h"
#include "report/ReportLabel.h"
#include "report/ReportShape.h"
#include "report/ReportSysData.h"
#include "widgets/DBGrid.h"
#include "widgets/DBGridModel.h"

#include <QHeaderView>

namespace {

// Numbers to the right; the grid suite's views also right-justify texts and dates.
Qt::Alignment alignmentOf(const Field *field, GridListing::Source source)
{
    // A column whose field the data set does not have counts as Unknown and goes to the left.
    const FieldType type = field ? field->dataType() : FieldType::Unknown;
    const bool right = type == FieldType::Float
        || (source != GridListing::Source::Grid && (type == FieldType::String || type == FieldType::DateTime));
    return right ? Qt::AlignRight : Qt::AlignLeft;
}

// A hidden column keeps the width it would have on screen.
int screenWidth(const DBGrid &grid, int column)
{
    if (!grid.isColumnHidden(column))
        return grid.columnWidth(column);
    // A hidden column measures 0 in the view, so its width comes from the column's definition, or
    // from the header's default when no width above 0 is set there.
    const int set = grid.columns().at(column).width;
    return set > 0 ? set : grid.horizontalHeader()->defaultSectionSize();
}

} // namespace

TF_Listagem5::TF_Listagem5()
{
    // The base constructor has already placed these elements; the values here replace its own.
    QRBand2->setHeight(66);
    QRLabel1->setTop(40);
    QRImage1->setHeight(61);
    QRShape2->setEnabled(false);
    ShapeRodape->setEnabled(false);
    QRLabel5->setLeft(393);
    QRSysData1->setLeft(451);
    for (ReportElement *e : std::initializer_list<ReportElement *>{QRLabel4, QRLabel5, QRSysData1, QRLabel6, QRSysData2})
        e->setTop(4);

    ColumnHeaderBand1 = &QuickRep.band(ReportBand::Kind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"));
    ColumnHeaderBand1->setHeight(20);
    ColumnHeaderBand1->setColor(QColor(0xC0, 0xC0, 0xC0));
    DetailBand1 = &QuickRep.band(ReportBand::Kind::Detail, QStringLiteral("DetailBand1"));
    DetailBand1->setHeight(17);
    DetailBand1->setColor(Qt::white);
}

void TF_Listagem5::CriaRelatorio(DBGrid *grid, Source source)
{
    Query *dataSet = grid->dataSet();
    // Without a data set no columns are added and the two bands stay empty.
    if (!dataSet)
        return;
    QuickRep.setData(std::make_unique<QueryReportData>(dataSet));
    QFont bold = QuickRep.font();
    bold.setBold(true);
    const QVector<DBGridColumn> &columns = grid->columns();
    // Only a banded view leaves its hidden columns out; the other sources list them too.
    const auto listed = [&](int c) { return source != Source::BandedView || columns[c].visible; };
    qreal scale = 1;
    if (m_fitToPage) {
        // Turned before the band is measured below, because the scale has to come from the
        // landscape width.
        turnLandscape();
        qreal total = 0;
        int count = 0;
        for (int c = 0; c < columns.size(); ++c) {
            if (listed(c)) {
                total += screenWidth(*grid, c);
                ++count;
            }
        }
        // The first column starts at 1 and the 10-unit gaps are not scaled, so both come off the
        // band first. In a band 1000 wide, three columns of 500, 600 and 858 give (1000 - 1 - 20)
        // / 1958 = 0.5, and the last one ends at 1000.
        if (total > 0)
            scale = (QuickRep.bandWidth() - 1 - 10 * (count - 1)) / total;
    }
    for (int c = 0; c < columns.size(); ++c) {
        if (!listed(c))
            continue;
        const QString &fieldName = columns[c].fieldName;
        const Qt::Alignment alignment = alignmentOf(dataSet->findField(fieldName), source);
        const qreal left = ColumnHeaderBand1->isEmpty() ? 1 : ColumnHeaderBand1->rightEdge() + 10;
        const qreal width = screenWidth(*grid, c) * scale;

        auto *label = ColumnHeaderBand1->add(std::make_unique<ReportLabel>(
            QStringLiteral("QRLabel_") + fieldName, grid->gridModel()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()));
        label->setGeometry(left, 2, width, 17);
        label->setAutoSize(false);
        label->setFont(bold);
        label->setAlignment(alignment);
        label->setTransparent(true);
        auto *text = DetailBand1->add(std::make_unique<ReportDataText>(QStringLiteral("QRDBText_") + fieldName, fieldName));
        text->setGeometry(left, 1, width, 16);
        text->setAutoSize(false);
        text->setAlignment(alignment);

        const qreal right = left + width;
        if (QuickRep.bandWidth() < right)
            turnLandscape();
        // Measured again, since the turn may have made room. Label and text go together, so the
        // next column starts after the last one kept: if that ends at 900 in a band of 1000, a
        // column of 120 would end at 1030 and is dropped, while one of 80 ends at 990 and stays.
        if (QuickRep.bandWidth() < right) {
            ColumnHeaderBand1->remove(label);
            DetailBand1->remove(text);
        }
    }
}

void TF_Listagem5::turnLandscape()
{
    // The shift below is relative, so a second pass would move the texts again: QRLabel5 goes from
    // 393 to 721 and has to stay there.
    if (QuickRep.pageSetup().orientation != QPageLayout::Portrait)
        return;
    QuickRep.setOrientation(QPageLayout::Landscape);
    for (ReportElement *e : std::initializer_list<ReportElement *>{QRLabel5, QRSysData1, QRLabel6, QRSysData2})
        e->setLeft(e->left() + 328);
}

void TF_Listagem5::setTitle(const QString &title)
{
    QRLabel1->setCaption(title);
}

void TF_Listagem5::setSubtitle(const QString &text)
{
    // Under the title, right-aligned as it is; the header grows to hold it.
    auto *subtitle = QRBand2->add(std::make_unique<ReportLabel>(QStringLiteral("QRLabelSubtitulo"), text));
    // The title's top is 40, so the subtitle runs from 64 to 81, and the header's growth from 66
    // to 84 takes it in.
    subtitle->setGeometry(0, QRLabel1->top() + 24, 0, 17);
    subtitle->setAutoSize(true);
    subtitle->setAlignment(Qt::AlignRight);
    subtitle->setAlignToBand(ReportElement::BandAlign::Right);
    QRBand2->setHeight(QRBand2->height() + 18);
}

void TF_Listagem5::preview()
{
    QuickRep.preview();
}
