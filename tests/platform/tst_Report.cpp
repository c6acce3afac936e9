// SPDX-License-Identifier: MIT
// The banded report engine: pages laid out as rows are read, bands in their places on every
// page, growing rows, events, and the same report to PDF, to a picture and in the preview.
#include "core/KorvaException.h"
#include "report/Report.h"
#include "report/ReportDataText.h"
#include "report/ReportLabel.h"
#include "report/ReportPreview.h"
#include "report/ReportShape.h"
#include "report/ReportSysData.h"
#include "support/PdfText.h"
#include "support/ReportRecorder.h"

#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Rows of one column, NOME, counted on each pass.
class Rows : public ReportData
{
public:
    explicit Rows(QStringList values) : m_values(std::move(values)) {}
    void open() override
    {
        // One before the first row, because next() steps before it tests; this also lets the same
        // rows be read again by a later run.
        m_at = -1;
        ++passes;
    }
    bool next() override { return ++m_at < m_values.size(); }
    QString text(const QString &fieldName) const override
    {
        // value() returns an empty string for an index outside the list, so asking before the
        // first next() or after the last row is harmless.
        return fieldName == QLatin1String("NOME") ? m_values.value(m_at) : QString();
    }
    void close() override { ++closed; }
    int passes = 0;
    // Together with passes, lets a test check that a run read the rows once and closed them, also
    // when the output failed.
    int closed = 0;

private:
    QStringList m_values;
    int m_at = -1;
};

// Builds the expected rows as well as the input: names(3) gives Linha 1, Linha 2 and Linha 3.
QStringList names(int count, const QString &prefix = QStringLiteral("Linha "))
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << prefix + QString::number(i);
    return out;
}

// A header of 50 with a title against the right edge, a column header of 20, a detail of 20
// and a footer of 24 with the page number: 47 rows fill an A4 portrait page of 1046.
struct Sample
{
    explicit Sample(const QStringList &values)
    {
        rows = new Rows(values);
        // The report takes ownership of the rows here, and the bands take their elements below.
        // The raw pointers kept in Sample are therefore valid only as long as report lives.
        report.setData(std::unique_ptr<ReportData>(rows));
        ReportBand &header = report.band(ReportBand::Kind::PageHeader);
        header.setHeight(50);
        title = header.add(std::make_unique<ReportLabel>(QStringLiteral("title"), QStringLiteral("Relatório de Teste")));
        // Left and width are given as 0 because auto size finds the width from the text and the
        // alignment then places it against the right edge.
        title->setGeometry(0, 10, 0, 20);
        title->setAutoSize(true);
        title->setAlignToBand(ReportElement::BandAlign::Right);
        ReportBand &columns = report.band(ReportBand::Kind::ColumnHeader);
        columns.setHeight(20);
        columns.setColor(Qt::lightGray);
        columns.add(std::make_unique<ReportLabel>(QStringLiteral("head"), QStringLiteral("Nome")))->setGeometry(1, 2, 200, 17);
        ReportBand &detail = report.band(ReportBand::Kind::Detail);
        detail.setHeight(20);
        text = detail.add(std::make_unique<ReportDataText>(QStringLiteral("nome"), QStringLiteral("NOME")));
        text->setGeometry(1, 1, 200, 17);
        ReportBand &footer = report.band(ReportBand::Kind::PageFooter);
        footer.setHeight(24);
        footer.add(std::make_unique<ReportLabel>(QStringLiteral("pagina"), QStringLiteral("Página:")))->setGeometry(600, 4, 60, 17);
        auto *number = footer.add(std::make_unique<ReportSysData>(QStringLiteral("numero"), ReportSysData::Kind::PageNumber));
        number->setGeometry(0, 4, 40, 17);
        number->setAlignment(Qt::AlignRight);
        // Two alignments work together: the digits sit at the right of their 40-unit box, and the
        // box sits at the right of the band.
        number->setAlignToBand(ReportElement::BandAlign::Right);
    }

    Report report;
    Rows *rows;
    ReportLabel *title;
    ReportDataText *text;
};

} // namespace

// Most tests fill a Sample, run its report into a ReportRecorder and then look up the recorded
// items by page and text, comparing their places with the band heights set in Sample. The PDF,
// picture and preview tests send the same report through the other outputs.
class tst_Report : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void savedFileNameFromTitleAndDay_data();
    void savedFileNameFromTitleAndDay();
    void printableArea_data();
    void printableArea();
    void pagination_data();
    void pagination();
    void emptyReport_data();
    void emptyReport();
    void bandsOnEveryPage();
    void elementsAgainstTheBandEdge_data();
    void elementsAgainstTheBandEdge();
    void growingDetail();
    void eventsAndPasses();
    void pdfText();
    void pictureOfOnePage();
    void unwritableFile();
    void preview();
};

void tst_Report::printableArea_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSizeF>("size");
    // A4 is 210 by 297 mm, which leaves 190 by 277 mm inside the margins. At 96 units per 25.4 mm
    // that is 718.1 by 1046.9, and the fractions are dropped, not rounded, hence 1046.
    QTest::newRow("portrait") << int(QPageLayout::Portrait) << QSizeF(718, 1046);
    QTest::newRow("landscape") << int(QPageLayout::Landscape) << QSizeF(1046, 718);
}

void tst_Report::printableArea()
{
    // A4 less 10 mm on every side, in whole units of 1/96 inch.
    QFETCH(int, orientation);
    QFETCH(QSizeF, size);
    Report report;
    report.setOrientation(QPageLayout::Orientation(orientation));
    QCOMPARE(report.pageSetup().printableSize(), size);
    QCOMPARE(report.bandWidth(), size.width());
}

void tst_Report::pagination_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("perPage");
    QTest::newRow("one row") << 1 << QList<int>{1};
    // The bands around the rows take 50 + 20 + 24 = 94 of the 1046 units. The remaining 952 hold
    // 47 whole rows of 20, with 12 units left over, so row 48 has to open a new page.
    QTest::newRow("a full page") << 47 << QList<int>{47};
    QTest::newRow("one more") << 48 << QList<int>{47, 1};
    QTest::newRow("three full pages") << 141 << QList<int>{47, 47, 47};
    QTest::newRow("and a bit") << 150 << QList<int>{47, 47, 47, 9};
}

void tst_Report::pagination()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, perPage);
    Sample sample(names(rows));
    ReportRecorder recorder;
    QCOMPARE(sample.report.run(recorder), perPage.size());
    QCOMPARE(recorder.pages.size(), perPage.size());
    int next = 1;
    for (int page = 0; page < perPage.size(); ++page) {
        // Keeps the detail rows only; the title, the column heading and the page number lack this
        // prefix.
        QStringList printed = recorder.texts(page).filter(QStringLiteral("Linha "));
        // Cuts this page's share out of the whole sequence. For the second page of 48 rows next is
        // 48, so names(48).mid(47) leaves just Linha 48.
        QCOMPARE(printed, names(next + perPage[page] - 1).mid(next - 1));
        next += perPage[page];
        // Rows start under the column header and stay above the footer.
        const qreal firstBase = recorder.findText(page, printed.first())->rect.top();
        const qreal lastBase = recorder.findText(page, printed.last())->rect.top();
        // The header and the column header end at 50 + 20 = 70, and the first row fills the 20
        // units after that.
        QVERIFY(firstBase > 70 && firstBase < 90);
        QVERIFY(lastBase < 1046 - 24);
    }
    // One close for the whole run, however many pages it took.
    QCOMPARE(sample.rows->closed, 1);
}

void tst_Report::emptyReport_data()
{
    QTest::addColumn<bool>("printIfEmpty");
    QTest::addColumn<int>("pages");
    QTest::newRow("print even when empty") << true << 1;
    QTest::newRow("nothing to print") << false << 0;
}

void tst_Report::emptyReport()
{
    QFETCH(bool, printIfEmpty);
    QFETCH(int, pages);
    Sample sample({});
    sample.report.setPrintIfEmpty(printIfEmpty);
    ReportRecorder recorder;
    QCOMPARE(sample.report.run(recorder), pages);
    if (pages) {
        // Without rows the page still carries its header, column header and footer, recorded from
        // top to bottom; the last text is the page number.
        QCOMPARE(recorder.texts(0), (QStringList{"Relatório de Teste", "Nome", "Página:", "1"}));
    }
}

void tst_Report::bandsOnEveryPage()
{
    Sample sample(names(100));
    ReportRecorder recorder;
    // 100 rows make pages of 47, 47 and 6.
    QCOMPARE(sample.report.run(recorder), 3);
    for (int page = 0; page < 3; ++page) {
        const RecordedItem *title = recorder.findText(page, QStringLiteral("Relatório de Teste"));
        const RecordedItem *number = recorder.findText(page, QString::number(page + 1));
        const RecordedItem *label = recorder.findText(page, QStringLiteral("Página:"));
        QVERIFY(title && number && label);
        QVERIFY(title->rect.top() < 50);
        // The footer sits at the bottom of the page: its band starts at 1046 - 24.
        QVERIFY(label->rect.top() > 1046 - 24 && label->rect.top() < 1046);
        // Both elements were placed 4 units down in the footer with the same height, so their
        // texts must line up exactly.
        QCOMPARE(number->rect.top(), label->rect.top());
        // The column header's silver background.
        bool background = false;
        // The fill has to cover the whole band: the full width of 718, from 50, where the page
        // header ends, and 20 high.
        for (const RecordedItem &item : recorder.pages[page])
            background |= item.kind == RecordedItem::Kind::Rect && item.rect == QRectF(0, 50, 718, 20)
                && item.fill == QColor(Qt::lightGray);
        QVERIFY(background);
    }
    // Without the first page's header or the last page's footer.
    sample.report.setFirstPageHeader(false);
    sample.report.setLastPageFooter(false);
    ReportRecorder without;
    sample.report.run(without);
    QVERIFY(!without.findText(0, QStringLiteral("Relatório de Teste")));
    QVERIFY(without.findText(1, QStringLiteral("Relatório de Teste")));
    QVERIFY(without.findText(1, QStringLiteral("Página:")));
    // The last page is taken from the recorder's own count, so the check holds whatever number of
    // pages remains once the bands are left out.
    QVERIFY(!without.findText(without.pages.size() - 1, QStringLiteral("Página:")));
}

void tst_Report::elementsAgainstTheBandEdge_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<qreal>("edge");
    QTest::newRow("portrait") << int(QPageLayout::Portrait) << qreal(718);
    QTest::newRow("landscape") << int(QPageLayout::Landscape) << qreal(1046);
}

void tst_Report::elementsAgainstTheBandEdge()
{
    // The title sizes itself to its text and ends at the band's right edge, which follows the
    // orientation; so does the page number.
    QFETCH(int, orientation);
    QFETCH(qreal, edge);
    Sample sample(names(3));
    sample.report.setOrientation(QPageLayout::Orientation(orientation));
    // Has to come after setOrientation(), since the page setup that gives the paper size depends
    // on it.
    ReportRecorder recorder(sample.report.pageSetup().paperSize());
    sample.report.run(recorder);
    const RecordedItem *title = recorder.findText(0, QStringLiteral("Relatório de Teste"));
    QVERIFY(title);
    // One unit of slack is allowed between the edge of the measured text and that of the band; the
    // message shows the real position on failure.
    QVERIFY2(qAbs(title->rect.right() - edge) <= 1, qPrintable(QString::number(title->rect.right())));
    const RecordedItem *number = recorder.findText(0, QStringLiteral("1"));
    QVERIFY(qAbs(number->rect.right() - edge) <= 1);
    // A fixed element keeps its place.
    QCOMPARE(recorder.findText(0, QStringLiteral("Página:"))->rect.left(), 600.0);
}

void tst_Report::growingDetail()
{
    const QString longText = QStringLiteral("uma descrição longa que não cabe em uma linha de duzentas unidades de largura");
    Sample sample({QStringLiteral("curta"), longText, QStringLiteral("depois")});
    // This first run, with growing off, is the baseline that the grown layout is compared with.
    ReportRecorder fixed;
    sample.report.run(fixed);
    const qreal fixedAfter = fixed.findText(0, QStringLiteral("depois"))->rect.top();
    // Two rows of 20 separate the first text from the third, so the long one between them has not
    // pushed anything down.
    QCOMPARE(fixedAfter - fixed.findText(0, QStringLiteral("curta"))->rect.top(), 40.0);

    sample.report.band(ReportBand::Kind::Detail).setCanGrow(true);
    sample.text->setAutoStretch(true);
    ReportRecorder grown;
    sample.report.run(grown);
    // The long row prints on several lines, and the next row moves down by as many lines.
    QStringList lines;
    // Each printed line is recorded as an item of its own, so the pieces of the long text are
    // found as the items whose text it contains.
    for (const RecordedItem &item : grown.pages[0])
        if (item.kind == RecordedItem::Kind::Text && longText.contains(item.text) && item.text != QLatin1String("curta"))
            lines << item.text;
    QVERIFY2(lines.size() >= 3, qPrintable(lines.join(u'|')));
    // Joining the pieces with single spaces must give back the original, which shows that lines
    // break between words and that no word is lost or printed twice.
    QCOMPARE(lines.join(u' '), longText);
    const qreal grownAfter = grown.findText(0, QStringLiteral("depois"))->rect.top();
    const qreal lastLine = grown.findText(0, lines.last())->rect.top();
    QVERIFY(grownAfter > fixedAfter);
    // Being lower than before is not enough: the next row must also clear the last line of the
    // long text by at least 15 units.
    QVERIFY2(grownAfter >= lastLine + 15, qPrintable(QStringLiteral("%1 %2").arg(lastLine).arg(grownAfter)));
    // Short rows keep the band's height.
    QCOMPARE(grown.findText(0, lines.first())->rect.top() - grown.findText(0, QStringLiteral("curta"))->rect.top(), 20.0);
}

void tst_Report::eventsAndPasses()
{
    Sample sample(names(100));
    int reports = 0;
    QList<int> headers;
    sample.report.beforePrint = [&](Report &) { ++reports; };
    // Notes the number of the current run each time a page header is about to print, which records
    // both how often the event fires and its order relative to the report's own event.
    sample.report.band(ReportBand::Kind::PageHeader).beforePrint = [&](ReportBand &) { headers << reports; };
    ReportRecorder first, second;
    sample.report.run(first);
    sample.report.run(second);
    QCOMPARE(reports, 2);
    // Three pages per run give three entries each. The first entry is already 1, so the report's
    // event comes before the first header.
    QCOMPARE(headers, (QList<int>{1, 1, 1, 2, 2, 2}));
    // Two runs, two passes: the rows are not read an extra time to count the pages.
    QCOMPARE(sample.rows->passes, 2);
    QCOMPARE(sample.rows->closed, 2);
    // An event may change what prints: the header hidden from the second page on.
    sample.report.band(ReportBand::Kind::PageHeader).beforePrint = [&](ReportBand &b) {
        // The two earlier runs left six entries in headers, so the title is enabled on the first
        // page of the third run. Appending makes it seven, and the title is off from the second
        // page on.
        sample.title->setEnabled(headers.size() == 6);
        headers << 0;
    };
    ReportRecorder third;
    sample.report.run(third);
    QVERIFY(third.findText(0, QStringLiteral("Relatório de Teste")));
    QVERIFY(!third.findText(1, QStringLiteral("Relatório de Teste")));
}

void tst_Report::pdfText()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("teste.pdf"));
    Sample sample(names(100));
    sample.report.setTitle(QStringLiteral("Visualização"));
    // exportPdf() returns the number of pages, as run() does; the file is then read back to
    // confirm it.
    QCOMPARE(sample.report.exportPdf(file), 3);
    QCOMPARE(PdfText::pageCount(file), 3);
    const QStringList pages = PdfText::pages(file);
    QCOMPARE(pages.size(), 3);
    for (int page = 0; page < 3; ++page) {
        QVERIFY(pages[page].contains(QStringLiteral("Relatório de Teste")));
        // The page number must be the last thing in the page's text, right after its label.
        QVERIFY(QRegularExpression(QStringLiteral("Página:\\s+%1\\s*$").arg(page + 1)).match(pages[page].trimmed()).hasMatch());
    }
    const QString all = pages.join(QString());
    // The word boundaries matter: without them Linha 1 would be found inside Linha 10, and a lost
    // row could go unnoticed.
    for (const QString &row : names(100))
        QVERIFY2(QRegularExpression(QStringLiteral("\\b%1\\b").arg(row)).match(all).hasMatch(), qPrintable(row));
    QVERIFY(pages[0].indexOf(QStringLiteral("Linha 1\n")) < pages[0].indexOf(QStringLiteral("Linha 47")));
    // The second page must open with the repeated header and column header, followed by row 48,
    // the first that did not fit on page one.
    QVERIFY(pages[1].trimmed().contains(QRegularExpression(QStringLiteral("^Relatório de Teste\\s+Nome\\s+Linha 48\\b"))));
}

void tst_Report::pictureOfOnePage()
{
    Sample sample(names(100));
    const QImage first = sample.report.renderPage(1);
    // The picture covers the whole sheet, margins included: 210 by 297 mm at 96 dots per inch is
    // 793.7 by 1122.5, rounded to 794 by 1123.
    QCOMPARE(first.size(), QSize(794, 1123));
    // The rows are closed even though the picture needs only the first of three pages.
    QCOMPARE(sample.rows->closed, 1);
    // The column header's grey shows just under the header, inside the 10 mm margin (38 units).
    QCOMPARE(first.pixelColor(100, 38 + 60), QColor(Qt::lightGray));
    // This point lies in the margin, where no band reaches, so it shows the paper's white.
    QCOMPARE(first.pixelColor(20, 20), QColor(Qt::white));
    // Twice the resolution gives 1587.4 by 2245.0 before rounding, so the size is worked out from
    // the paper and not by doubling the 794 by 1123 above.
    QCOMPARE(sample.report.renderPage(2, 192).size(), QSize(1587, 2245));
    // Pages are numbered from 1 and this report has three, so a fourth gives a null image and no
    // exception.
    QVERIFY(sample.report.renderPage(4).isNull());
}

void tst_Report::unwritableFile()
{
    Sample sample(names(3));
    QTemporaryDir dir;
    // The folder sem-pasta is never created inside the temporary one, so the file cannot be opened
    // for writing.
    const QString file = dir.filePath(QStringLiteral("sem-pasta/teste.pdf"));
    QVERIFY_THROWS_EXCEPTION(KorvaException, sample.report.exportPdf(file));
    // The exception must not leave the rows open.
    QCOMPARE(sample.rows->closed, 1);
}

void tst_Report::preview()
{
    Sample sample(names(100));
    sample.report.setTitle(QStringLiteral("Visualização"));
    QString caption;
    bool maximized = false;
    int pages = 0;
    // Like the other starting values, -1 cannot satisfy the checks at the end, so the test fails
    // if the timer's code never runs.
    int zoom = -1;
    QString save;
    // preview() does not return until the dialog closes, so the checks need code that runs inside
    // its event loop. The timer is queued beforehand and fires once that loop is running; it
    // copies out what the test compares later, and reject() then lets preview() return.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        caption = dialog->windowTitle();
        maximized = dialog->windowState() & Qt::WindowMaximized;
        auto *view = dialog->findChild<QPrintPreviewWidget *>();
        pages = view->pageCount();
        zoom = view->zoomMode();
        save = dialog->saveAction()->text();
        dialog->reject();
    });
    sample.report.preview();
    QCOMPARE(caption, QStringLiteral("Visualização"));
    QVERIFY(maximized);
    QCOMPARE(pages, 3);
    QCOMPARE(zoom, int(QPrintPreviewWidget::FitInView));
    QCOMPARE(save, QStringLiteral("Salvar"));
}

void tst_Report::savedFileNameFromTitleAndDay_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Relação Inconsistências Contabilização" << "Relação Inconsistências Contabilização 2026-12-18.pdf";
    QTest::newRow("characters a file name cannot hold") << "Histórico de Alterações - 01/02: \"A\" <b>?*|\\"
                                                         << "Histórico de Alterações - 01 02 A b 2026-12-18.pdf";
    // An empty title falls back to a fixed word, so the name never starts with the date alone.
    QTest::newRow("no title") << "" << "Relatorio 2026-12-18.pdf";
}

// Every report saved offers a name of its own, not one name for all.
void tst_Report::savedFileNameFromTitleAndDay()
{
    QFETCH(QString, title);
    QFETCH(QString, name);
    // The day is passed in, which keeps the expected names the same whenever the test runs.
    QCOMPARE(ReportPreview::defaultFileName(title, QDate(2026, 12, 18)), name);
}

QTEST_MAIN(tst_Report)
#include "tst_Report.moc"
