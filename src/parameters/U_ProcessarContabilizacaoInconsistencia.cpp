// SPDX-License-Identifier: MIT
#include "U_ProcessarContabilizacaoInconsistencia.h"
#include "core/FormatFloat.h"
#include "core/FormatSettings.h"
#include "core/KorvaException.h"
#include "framework/FormToolBar.h"
#include "framework/U_Relatorio_Default5.h"
#include "report/QueryReportData.h"
#include "report/ReportDataText.h"
#include "report/ReportLabel.h"
#include "report/ReportShape.h"
#include "report/ReportSysData.h"
#include "session/U_KORVA.h"
#include "widgets/DBGrid.h"
#include "widgets/ExceptionGuard.h"

#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The printout is laid out in millimetres from the left margin; the report works in 1/96 inch.
constexpr qreal mm(qreal millimetres)
{
    // One inch is 25.4 mm, so mm(25.4) gives exactly unitsPerInch, 96 units, and mm(12.7) gives
    // 48. Positions stay fractional; nothing is rounded here.
    return millimetres * ReportPageSetup::unitsPerInch / 25.4;
}

// Creates an element, hands it to the band and sets its place there in millimetres. The arguments
// after the four measures go to the element's constructor. The band takes ownership through the
// unique_ptr, so the returned pointer is only for further setup and must not be deleted.
template<class T, class... Args>
T *placeMm(ReportBand &band, qreal left, qreal top, qreal width, qreal height, Args &&...args)
{
    T *element = band.add(std::make_unique<T>(std::forward<Args>(args)...));
    element->setGeometry(mm(left), mm(top), mm(width), mm(height));
    return element;
}

QFont arial(int points, bool bold = false, bool italic = false)
{
    QFont font(QStringLiteral("Arial"), points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

struct GridColumn
{
    const char *field;
    const char *title;
    int width; // 0: the rest of the grid
};

// The order matters beyond the display: buildGrid() widens the date column as index 1,
// placeTotal() puts the row count under index 0, and the last column is the one that stretches.
// Moving an entry means changing those places too.
const GridColumn gridColumns[] = {
    {"CODIGO_EMPRESA", "Empresa", 76}, {"DATA", "Data", 74},           {"CHAVE", "Chave", 69},
    {"ESPECIE", "Espécie", 126},       {"DOCUMENTO", "Documento", 146}, {"DESCRICAO", "Descrição", 0},
};

// A column of the printout: its title in the header band and its text in the detail band.
struct PrintedColumn
{
    const char *title;
    // Title and text have separate left edges because right-aligned text ends far from where its
    // box starts. "Chave" has its box from 31.0 to 48.5 mm, so its title starts at 40.2, over the
    // digits rather than over the empty left part.
    qreal titleLeft;
    const char *field;
    qreal left;
    qreal width;
    bool right;
};

// All measures are millimetres from the left margin. The last column ends at 108.0 + 85.5 = 193.5,
// inside the right edge of 196.9 used by the title and the page number.
const PrintedColumn printedColumns[] = {
    {"Empresa", 0.8, "CODIGO_EMPRESA", 0.5, 11.1, true},
    {"Data", 13.2, "DATA", 13.2, 16.9, false},
    {"Chave", 40.2, "CHAVE", 31.0, 17.5, true},
    {"Espécie", 49.5, "ESPECIE", 49.2, 36.0, false},
    {"Documento", 86.5, "DOCUMENTO", 86.5, 20.6, false},
    // The whole text, on as many lines as it takes; the grid shows only its first 250 characters.
    {"Descrição", 108.0, "DESCRICAO_ERRO", 108.0, 85.5, false},
};

// The right edge of the printout's title and page number.
constexpr qreal rightEdge = 196.9;

// The short date format is written the ERP's way ("dd/mm/yyyy", m for the month).
QString shortDate(const QDate &date)
{
    // A copy on purpose: replace() changes the string in place, and the global setting must keep
    // its own spelling. QDate takes only a capital M as the month, so "dd/mm/yyyy" becomes
    // "dd/MM/yyyy"; without this the month would not be printed.
    QString format = FormatSettings::global().shortDateFormat;
    return date.toString(format.replace(u'm', u'M'));
}

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(885, 560);

    toolBar().addSeparator();
    B_Imprime = toolBar().addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                    QStringLiteral("Imprimir o relatório"), QStringLiteral("imprime"));
    ExceptionGuard::connect(B_Imprime, &QToolButton::clicked, this, [this](bool) { B_ImprimeClick(); });

    Q_Inconsistencia.setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia.setDatabaseName(QStringLiteral("Data_Base"));
    Q_Inconsistencia.setSql(QStringList{QStringLiteral("select i.*,"),
                                        QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
                                        QStringLiteral("  from korva_fis.inconsistencia_contabilizacao i"),
                                        QStringLiteral("order by i.data,"), QStringLiteral("         i.especie")});
    // Set before the first open, so that every open, including the one in reopen(), refreshes the
    // row count in the footer.
    Q_Inconsistencia.afterOpen = [this](Query &) { placeTotal(); };
    DS_Inconsistencia.setDataSet(&Q_Inconsistencia);

    // The order of these four calls counts. Opening the query runs placeTotal(), which uses the
    // grid and the label made in buildGrid(), so the open comes last.
    buildGrid();
    buildReport();
    FormCreate();
    Q_Inconsistencia.open();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::buildGrid()
{
    DBGrid1 = new DBGrid(workArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    QVector<DBGridColumn> columns;
    for (const GridColumn &c : gridColumns) {
        // A width of 0 is passed on as it is; the stretched last section set below gives that
        // column the remaining space.
        DBGridColumn column{QString::fromUtf8(c.field), QString::fromUtf8(c.title), c.width};
        column.titleAlignment = Qt::AlignHCenter;
        columns << column;
    }
    // 74 pixels held a date in the ERP's own screen font; in the fonts we ship a date may need more.
    columns[1].width = std::max(columns[1].width, DBGrid1->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 10);
    DBGrid1->setColumns(columns);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setDataSource(&DS_Inconsistencia);

    auto *footer = new QWidget(workArea());
    footer->setObjectName(QStringLiteral("pnlRodape"));
    // The footer is as tall as a default grid row plus 2 pixels, so the total looks like one more
    // line of the grid and follows the font's size.
    footer->setFixedHeight(DBGrid1->verticalHeader()->defaultSectionSize() + 2);
    lblTotal = new QLabel(footer);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotal->setTextFormat(Qt::PlainText);

    auto *layout = new QVBoxLayout(workArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(footer);
    // The total stays under its column when the user widens a column or scrolls sideways.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeTotal(); });
    connect(DBGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeTotal(); });
}

// Lays the total over the first column's horizontal span. The header's position is relative to its
// viewport, hence the added frame width, and it goes negative when scrolled: with a frame of 1 and
// a scroll of 40 pixels the label starts at -39. A 76 pixel column gives a 73 pixel label, keeping
// the number off the column's edge.
void TF_ProcessarContabilizacaoInconsistencia::placeTotal()
{
    const QHeaderView *header = DBGrid1->horizontalHeader();
    lblTotal->setGeometry(DBGrid1->frameWidth() + header->sectionViewportPosition(0), 0, header->sectionSize(0) - 3,
                          lblTotal->parentWidget()->height());
    // Header signals can arrive while the query is closed, when there is no count to read. The
    // label is then only moved and keeps its text.
    if (Q_Inconsistencia.isActive())
        lblTotal->setText(formatFloat(QStringLiteral("Total:,0"), Q_Inconsistencia.recordCount()));
}

void TF_ProcessarContabilizacaoInconsistencia::buildReport()
{
    ReportPageSetup setup;
    // Left, top, right and bottom, in that order.
    setup.marginsMm = QMarginsF(6.35, 6.35, 6.35, 19.05);
    Relatorio.setPageSetup(setup);
    Relatorio.setTitle(QStringLiteral("Relação Inconsistências Contabilização"));
    // The column titles' size; the other texts have sizes of their own.
    Relatorio.setFont(arial(8));
    // The report takes ownership of the data source. Q_Relatorio is taken before the move, since
    // `data` is empty afterwards, and stays valid only as long as the report keeps this source.
    auto data = std::make_unique<QueryReportData>(&Q_Inconsistencia);
    Q_Relatorio = data.get();
    Relatorio.setData(std::move(data));
    Relatorio.beforePrint = [this](Report &r) { RelatorioBeforePrint(r); };
    // The inverse of mm(): the band's width goes back to millimetres because placeMm() expects
    // them. The rules drawn with it span the whole band whatever the paper size.
    const qreal fullWidth = Relatorio.bandWidth() * 25.4 / ReportPageSetup::unitsPerInch;

    ReportBand &header = Relatorio.band(ReportBand::Kind::PageHeader, QStringLiteral("ppHeaderBand1"));
    header.setHeight(mm(38.1));
    auto *title = placeMm<ReportLabel>(header, 0, 7.9, rightEdge, 7.0, QStringLiteral("lblTitulo"), Relatorio.title());
    title->setFont(arial(14, true));
    title->setAlignment(Qt::AlignRight);
    placeMm<ReportShape>(header, 0, 18.3, fullWidth, 0.3, QStringLiteral("linTitulo"), ReportShape::Kind::HorizontalLine);
    const QFont italic = arial(9, false, true);
    // Adds one "caption: value" line to the header band. The caption has width 0 and sizes itself
    // to its text; the value always starts at 15.6 mm, so both lines align, and stays empty until
    // RelatorioBeforePrint() fills it.
    auto line = [&](const QString &caption, qreal captionLeft, qreal top, const QString &name) {
        auto *label = placeMm<ReportLabel>(header, captionLeft, top, 0, 4.0, name + QStringLiteral("Rotulo"), caption);
        label->setFont(italic);
        label->setAutoSize(true);
        auto *value = placeMm<ReportLabel>(header, 15.6, top, 150.0, 4.0, name, QString());
        value->setFont(italic);
        return value;
    };
    m_empresa = line(QStringLiteral("Empresa:"), 0.8, 20.6, QStringLiteral("lblEmpresa"));
    m_periodo = line(QStringLiteral("Período:"), 2.1, 25.4, QStringLiteral("lblPeriodo"));
    placeMm<ReportShape>(header, 0, 32.8, fullWidth, 0.3, QStringLiteral("linTitulosTopo"), ReportShape::Kind::HorizontalLine);
    placeMm<ReportShape>(header, 0, 37.3, fullWidth, 0.3, QStringLiteral("linTitulosBase"), ReportShape::Kind::HorizontalLine);

    ReportBand &detail = Relatorio.band(ReportBand::Kind::Detail, QStringLiteral("ppDetailBand1"));
    // The height of a one-line row. It may grow, because the description below stretches over
    // several lines.
    detail.setHeight(mm(3.7));
    detail.setCanGrow(true);
    for (const PrintedColumn &c : printedColumns) {
        const QString field = QString::fromUtf8(c.field);
        // The titles belong to the header band and so repeat on each page. They take 33.6 to 37.0
        // mm, between the two rules at 32.8 and 37.3.
        placeMm<ReportLabel>(header, c.titleLeft, 33.6, c.width, 3.4, QStringLiteral("lbl") + field,
                             QString::fromUtf8(c.title));
        auto *text = placeMm<ReportDataText>(detail, c.left, 0.2, c.width, 3.4, QStringLiteral("db") + field, field);
        // 7 points: a kind of document and a document number fit their narrow columns whole.
        text->setFont(arial(7));
        if (c.right)
            text->setAlignment(Qt::AlignRight);
        // Only the description wraps and stretches; the other columns keep a single line.
        text->setAutoStretch(field == u"DESCRICAO_ERRO");
    }

    ReportBand &footer = Relatorio.band(ReportBand::Kind::PageFooter, QStringLiteral("ppFooterBand1"));
    footer.setHeight(mm(5.0));
    placeMm<ReportShape>(footer, 0, 0, fullWidth, 0.3, QStringLiteral("linRodape"), ReportShape::Kind::HorizontalLine);
    const QFont nine = arial(9);
    auto footerText = [&](ReportText *text, bool autoSize = true) {
        text->setFont(nine);
        text->setAutoSize(autoSize);
    };
    footerText(placeMm<ReportLabel>(footer, 0, 1.0, 0, 3.8, QStringLiteral("lblBanner"), TF_Relatorio_Default5::bannerText()));
    footerText(placeMm<ReportLabel>(footer, 138.4, 1.0, 0, 3.8, QStringLiteral("lblEmissao"), QStringLiteral("Emissão:")));
    footerText(placeMm<ReportSysData>(footer, 153.7, 1.0, 0, 3.8, QStringLiteral("sysData"), ReportSysData::Kind::Date));
    footerText(placeMm<ReportLabel>(footer, 178.9, 1.0, 0, 3.8, QStringLiteral("lblPagina"), QStringLiteral("Pag.:")));
    // The number shares the left edge of its "Pag.:" label but is right-aligned in a fixed box of
    // 196.9 - 178.9 = 18.0 mm. It is the one footer text without auto-size, because a box shrunk
    // to its text would no longer reach the right edge.
    auto *page = placeMm<ReportSysData>(footer, 178.9, 1.0, rightEdge - 178.9, 3.8, QStringLiteral("sysPagina"),
                                         ReportSysData::Kind::PageNumber);
    footerText(page, false);
    page->setAlignment(Qt::AlignRight);
}

// Prepares the texts of the printout's header. Without a current company the name is looked up
// with code 0. The period starts and ends on the server's current date, so it reads as the same
// day twice.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    const QVariant empresa = EmpresaAtual();
    sEmpresaContabil = NomeEmpresa(empresa.isNull() ? 0 : empresa.toDouble());
    const QString today = shortDate(DataHoraServidor().date());
    sPeriodoContabil = today + QStringLiteral(" a ") + today;
}

// The captions are copied at each print, not when the report is built, so a change to either
// string shows in the next printout.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(Report &)
{
    m_empresa->setCaption(sEmpresaContabil);
    m_periodo->setCaption(sPeriodoContabil);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    QPrinter printer(QPrinter::HighResolution);
    // Without a printer of the system the toolkit would quietly write a PDF file instead: the
    // preview shows the rows, which are gone once the screen closes, and saves them as PDF.
    if (printer.outputFormat() != QPrinter::NativeFormat) {
        Relatorio.preview(this);
        return;
    }
    Relatorio.print(printer);
}

// Closes first so that the select runs again and sees rows recorded since the last read. The
// result tells the caller whether there is anything to show.
bool TF_ProcessarContabilizacaoInconsistencia::reopen()
{
    Q_Inconsistencia.close();
    Q_Inconsistencia.open();
    return !Q_Inconsistencia.isEmpty();
}

void TF_ProcessarContabilizacaoInconsistencia::showModal()
{
    exec();
}

void TF_ProcessarContabilizacaoInconsistencia::installFactory()
{
    // Each call builds a new screen without a parent widget, and the unique_ptr makes the caller
    // its owner. The constructor already reads the rows, so a new screen is filled before it is
    // shown.
    AccountingInconsistencyReport::factory() = [] { return std::make_unique<TF_ProcessarContabilizacaoInconsistencia>(); };
}
