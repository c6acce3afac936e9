// SPDX-License-Identifier: MIT
// The grid listing on the demo database: columns placed from the grid, the page turned to
// landscape once, columns left out, hidden columns and alignment per grid kind, the frame,
// the logo read once, and the PDF of a real list screen read back.
#include "BancoScreens.h"
#include "db/SqliteConnection.h"
#include "framework/U_Listagem5.h"
#include "report/ReportDataText.h"
#include "report/ReportImage.h"
#include "report/ReportLabel.h"
#include "report/ReportShape.h"
#include "report/ReportSysData.h"
#include "standin/DemoSession.h"
#include "support/PdfText.h"
#include "widgets/MessageService.h"

#include <QTemporaryDir>
#include <QtTest>

using Source = GridListing::Source;

// Qt Test runs initTestCase once, then init and cleanup around each test slot, and around each
// data row of columns. A test therefore starts with its own session, while the demo file
// underneath is the same one for the whole run.
class tst_Listagem5 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void frame();
    void columns_data();
    void columns();
    void noDataSetNoColumns();
    void logoReadOnce();
    void listOfBanksToPdf();
    void emptyListPrintsItsFrame();

private:
    // Declared before the session that is opened on its path, so on destruction the session goes
    // first and the file last.
    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<DemoSession> m_session;
};

void tst_Listagem5::initTestCase()
{
    m_file = std::make_unique<DemoFile>();
    // Message boxes are answered Yes by this responder, so a message raised during a test does not
    // wait for a user.
    MessageService::setResponder([](MessageService::Kind, const QString &, MessageService::Buttons) { return int(MessageService::Yes); });
}

void tst_Listagem5::init()
{
    m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
}

void tst_Listagem5::cleanup()
{
    m_session.reset();
}

// Checks the report as constructed, before CriaRelatorio runs. The positions here are the portrait
// baseline that the columns test shifts when the page is turned.
void tst_Listagem5::frame()
{
    TF_Listagem5 report;
    QCOMPARE(report.QuickRep.pageSetup().orientation, QPageLayout::Portrait);
    QCOMPARE(report.QuickRep.bandWidth(), 718.0);
    QCOMPARE(report.QuickRep.title(), QStringLiteral("Visualização"));
    QCOMPARE(report.QuickRep.font().family(), QStringLiteral("Arial"));
    QCOMPARE(report.QuickRep.font().pointSize(), 10);
    QVERIFY(report.QuickRep.printIfEmpty());
    QCOMPARE(report.QRBand2->height(), 66.0);
    QCOMPARE(report.QRImage1->geometry(), QRectF(4, 2, 145, 61));
    QCOMPARE(report.QRLabel1->caption(), QStringLiteral("Título do Relatório"));
    QCOMPARE(report.QRLabel1->top(), 40.0);
    QCOMPARE(report.QRLabel1->font()->pointSize(), 14);
    QCOMPARE(report.QRLabel1->alignToBand(), ReportElement::BandAlign::Right);
    QVERIFY(!report.QRShape2->isEnabled() && !report.ShapeRodape->isEnabled());
    QCOMPARE(report.QRLabel5->caption(), QStringLiteral("Emissão:"));
    QCOMPARE(report.QRLabel5->left(), 393.0);
    QCOMPARE(report.QRSysData1->left(), 451.0);
    QCOMPARE(report.QRLabel6->caption(), QStringLiteral("Página:"));
    QCOMPARE(report.QRLabel6->left(), 624.0);
    QCOMPARE(report.QRSysData2->alignToBand(), ReportElement::BandAlign::Right);
    // The list type is spelled out because the elements are pointers to different classes, from
    // which a braced list cannot deduce a common type.
    for (ReportElement *e : std::initializer_list<ReportElement *>{report.QRLabel4, report.QRLabel5, report.QRSysData1,
                                                                    report.QRLabel6, report.QRSysData2})
        QCOMPARE(e->top(), 4.0);
    QCOMPARE(report.ColumnHeaderBand1->height(), 20.0);
    QCOMPARE(report.ColumnHeaderBand1->color(), QColor(192, 192, 192));
    QCOMPARE(report.DetailBand1->height(), 17.0);
    // Both bands start empty; CriaRelatorio fills them, one label and one data text per printed
    // column.
    QVERIFY(report.ColumnHeaderBand1->isEmpty() && report.DetailBand1->isEmpty());
    // The plain frame of every report.
    TF_Relatorio_Default5 plain;
    // The listing differs from the plain frame in a few places: the issue label and its value sit
    // 5 further right (393 against 388, 451 against 446), the logo is 61 high instead of 47, and
    // the two shapes are switched off.
    QCOMPARE(plain.QRLabel5->left(), 388.0);
    QCOMPARE(plain.QRSysData1->left(), 446.0);
    QCOMPARE(plain.QRImage1->geometry(), QRectF(4, 2, 145, 47));
    QVERIFY(plain.QRShape2->isEnabled() && plain.ShapeRodape->isEnabled());
}

// The expected positions follow one rule: the first column starts at 1 and the next one 10 after
// the end of the last printed one. Widths 100, 80 and 120 give 1, 1+100+10 = 111 and 111+80+10 =
// 201.
void tst_Listagem5::columns_data()
{
    // Columns over TEXTO (text), NUMERO (number), DATA (date), in that order and again.
    QTest::addColumn<int>("source");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<QList<int>>("lefts"); // -1: left out
    QTest::addColumn<QString>("alignments"); // of the printed columns
    QTest::addColumn<bool>("landscape");
    QTest::newRow("portrait fit") << int(Source::Grid) << QList<int>{100, 80, 120} << QList<int>{}
                                  << QList<int>{1, 111, 201} << "LRL" << false;
    QTest::newRow("view right-justifies texts and dates") << int(Source::TableView) << QList<int>{100, 80, 120}
                                                          << QList<int>{} << QList<int>{1, 111, 201} << "RRR" << false;
    // The last column ends at 621+97 = 718, which is the portrait band width, so touching the edge
    // still counts as fitting.
    QTest::newRow("exactly the portrait width") << int(Source::Grid) << QList<int>{300, 300, 97} << QList<int>{}
                                                << QList<int>{1, 311, 621} << "LRL" << false;
    // One unit wider, the last column ends at 719 and the page turns. Columns already placed keep
    // their positions.
    QTest::newRow("first overflow turns landscape") << int(Source::Grid) << QList<int>{300, 300, 98} << QList<int>{}
                                                    << QList<int>{1, 311, 621} << "LRL" << true;
    // Landscape adds 328, giving 1046. The fourth column would end at 931+500 = 1431 and is
    // dropped without using up its place, so the fifth starts at 931 and ends at 1031. The sixth
    // would run from 1041 to 1061 and is dropped too.
    QTest::newRow("dropped, a narrower one after kept")
        << int(Source::Grid) << QList<int>{300, 300, 300, 500, 100, 20} << QList<int>{}
        << QList<int>{1, 311, 621, -1, 931, -1} << "LRLR" << true;
    // From 1 the first column would end at 1101, past even the landscape width. The page has
    // turned by then and stays landscape, although the 50 wide column that remains would fit in
    // portrait.
    QTest::newRow("too wide even alone") << int(Source::Grid) << QList<int>{1100, 50} << QList<int>{}
                                         << QList<int>{-1, 1} << "R" << true;
    // The second column is hidden, yet it is expected at 111 with its full 80 width, just as if it
    // were visible.
    QTest::newRow("plain grid prints hidden columns") << int(Source::Grid) << QList<int>{100, 80, 120} << QList<int>{1}
                                                      << QList<int>{1, 111, 201} << "LRL" << false;
    QTest::newRow("table view prints hidden columns") << int(Source::TableView) << QList<int>{100, 80, 120}
                                                      << QList<int>{1} << QList<int>{1, 111, 201} << "RRR" << false;
    // Here the hidden column takes no room: the third one moves up to 1+100+10 = 111.
    QTest::newRow("banded view leaves hidden columns out") << int(Source::BandedView) << QList<int>{100, 80, 120}
                                                           << QList<int>{1} << QList<int>{1, -1, 111} << "RR" << false;
}

void tst_Listagem5::columns()
{
    QFETCH(int, source);
    QFETCH(QList<int>, widths);
    QFETCH(QList<int>, hidden);
    QFETCH(QList<int>, lefts);
    QFETCH(QString, alignments);
    QFETCH(bool, landscape);
    Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    // The aliases give the three fields the names the grid columns use, and their types are what
    // decides the alignment. The rows themselves are not checked.
    query.setSql(QStringLiteral("select b.nome texto, b.codigo_banco numero, t.competencia_inicial data from korva_fin.banco b, korva_fis.tabela_impostos t"));
    DataSource source_;
    source_.setDataSet(&query);
    query.open();
    const QStringList fields{"TEXTO", "NUMERO", "DATA"};
    QVector<DBGridColumn> columns;
    // Fields repeat every three columns, so the fourth is TEXTO again. The numbered caption keeps
    // each column recognisable after others have been dropped.
    for (int i = 0; i < widths.size(); ++i)
        columns.append({fields[i % 3], QStringLiteral("Coluna %1").arg(i + 1), widths[i]});
    for (int i : hidden)
        columns[i].visible = false;
    DBGrid grid;
    grid.setDataSource(&source_);
    grid.setColumns(columns);

    TF_Listagem5 report;
    report.CriaRelatorio(&grid, Source(source));
    const auto &labels = report.ColumnHeaderBand1->elements();
    const auto &texts = report.DetailBand1->elements();
    QCOMPARE(labels.size(), texts.size());
    // Counts printed columns and indexes the band elements, while i walks the grid columns. In the
    // row with a dropped fourth column, i = 4 is compared with element 3.
    int printed = 0;
    for (int i = 0; i < lefts.size(); ++i) {
        if (lefts[i] < 0)
            continue;
        // Checked before indexing: QVERIFY leaves the function on failure, so a missing column is
        // reported instead of being read past the end.
        QVERIFY(printed < int(labels.size()));
        auto *label = dynamic_cast<ReportLabel *>(labels[size_t(printed)].get());
        auto *text = dynamic_cast<ReportDataText *>(texts[size_t(printed)].get());
        QVERIFY(label && text);
        QCOMPARE(label->caption(), QStringLiteral("Coluna %1").arg(i + 1));
        QCOMPARE(text->fieldName(), fields[i % 3]);
        QCOMPARE(label->left(), qreal(lefts[i]));
        QCOMPARE(text->left(), qreal(lefts[i]));
        QCOMPARE(label->width(), qreal(widths[i]));
        QCOMPARE(text->width(), qreal(widths[i]));
        QVERIFY(label->font()->bold() && label->isTransparent() && !label->autoSize() && !text->autoSize());
        const Qt::Alignment expected = alignments[printed] == u'R' ? Qt::AlignRight : Qt::AlignLeft;
        QCOMPARE(label->alignment(), expected);
        QCOMPARE(text->alignment(), expected);
        ++printed;
    }
    // Catches extra columns, which the loop alone would not notice.
    QCOMPARE(printed, int(labels.size()));
    QCOMPARE(report.QuickRep.pageSetup().orientation, landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The right-hand part of the frame moves by the width gained, for example 624 to 952 for the
    // page label, and only once however many columns overflow. QRLabel4 stays at 0.
    const int moved = landscape ? 328 : 0;
    QCOMPARE(report.QRLabel5->left(), 393.0 + moved);
    QCOMPARE(report.QRSysData1->left(), 451.0 + moved);
    QCOMPARE(report.QRLabel6->left(), 624.0 + moved);
    QCOMPARE(report.QRSysData2->left(), 668.0 + moved);
    QCOMPARE(report.QRLabel4->left(), 0.0);
}

void tst_Listagem5::noDataSetNoColumns()
{
    // The grid has a column but no data source, so CriaRelatorio must add nothing and leave the
    // report without data.
    DBGrid grid;
    grid.setColumns({{QStringLiteral("NOME"), QStringLiteral("Nome"), 100}});
    TF_Listagem5 report;
    report.CriaRelatorio(&grid, Source::Grid);
    QVERIFY(report.ColumnHeaderBand1->isEmpty() && report.DetailBand1->isEmpty());
    QVERIFY(!report.QuickRep.data());
    // It still prints its frame.
    QTemporaryDir dir;
    QCOMPARE(report.QuickRep.exportPdf(dir.filePath(QStringLiteral("vazio.pdf"))), 1);
}

void tst_Listagem5::logoReadOnce()
{
    // Selects company 1 in the database session. This has to come before the first render, because
    // that is when the logo is read.
    m_session->exec(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"), {{"empresa", 1.0}});
    TF_Listagem5 report;
    // Constructing the report does not load the picture; rendering a page does.
    QVERIFY(report.QRImage1->picture().isNull());
    QVERIFY(!report.QuickRep.renderPage(1).isNull());
    QVERIFY(!report.QRImage1->picture().isNull()); // company 1 has a logo
    QCOMPARE(report.QRImage1->tag(), 1);
    // Printed again after the logo is gone, the report keeps the one it read.
    m_session->exec(QStringLiteral("update korva_fis.empresa set logotipo = null"));
    report.QuickRep.renderPage(1);
    QVERIFY(!report.QRImage1->picture().isNull());
    // A new report reads it again: none now, and it prints without.
    TF_Listagem5 again;
    QVERIFY(!again.QuickRep.renderPage(1).isNull());
    QVERIFY(again.QRImage1->picture().isNull());
    // Without a database the logo cannot be read, and the report prints all the same.
    m_session.reset();
    TF_Listagem5 without;
    QVERIFY(!without.QuickRep.renderPage(1).isNull());
    QVERIFY(without.QRImage1->picture().isNull());
}

void tst_Listagem5::listOfBanksToPdf()
{
    Bancos list;
    list.show();
    const QStringList banks = m_session->rows(QStringLiteral("select codigo_banco || ' ' || nome from korva_fin.banco order by codigo_banco"));
    // Without this, an empty table would let the loop over the banks pass with nothing checked.
    QVERIFY(banks.size() > 3);
    TF_Listagem5 report;
    report.CriaRelatorio(list.DBGrid1, Source::Grid);
    report.setTitle(QStringLiteral("Listagem Bancos"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bancos.pdf"));
    QCOMPARE(report.QuickRep.exportPdf(file), 1);
    // The temporary directory is deleted when the test ends, so this variable names a path to keep
    // a copy at. QFile::copy does not overwrite, so an existing file there stays as it was.
    if (qEnvironmentVariableIsSet("KORVA_KEEP_PDF"))
        QFile::copy(file, qEnvironmentVariable("KORVA_KEEP_PDF"));
    const QStringList pages = PdfText::pages(file);
    QCOMPARE(pages.size(), 1);
    const QString page = pages.first();
    QVERIFY(page.contains(QStringLiteral("Listagem Bancos")));
    QVERIFY(QRegularExpression(QStringLiteral("Código\\s+Nome\\s+Ativo")).match(page).hasMatch());
    for (const QString &bank : banks) {
        // Splits at the first space only, so a name containing spaces stays whole: "7 Banco Azul"
        // gives "7" and "Banco Azul".
        const QString code = bank.section(u' ', 0, 0);
        const QString name = bank.section(u' ', 1);
        // Code, name and an active flag of 1 must follow each other in the page text. Escaping
        // makes dots or brackets in a name match literally, and the leading word boundary keeps
        // code 1 from matching inside 21.
        QVERIFY2(QRegularExpression(QStringLiteral("\\b%1\\s+%2\\s+1\\b").arg(QRegularExpression::escape(code), QRegularExpression::escape(name)))
                     .match(page)
                     .hasMatch(),
                 qPrintable(bank));
    }
    // Only the shape of the date and time is matched, since the value changes with each run.
    QVERIFY(QRegularExpression(QStringLiteral("Emissão:\\s+\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d\\s+Página:\\s+1")).match(page).hasMatch());
}

void tst_Listagem5::emptyListPrintsItsFrame()
{
    Bancos list;
    // The condition is never true, so the query returns the same columns but no rows. It is set
    // before show so that the screen comes up with the empty list.
    list.MainTable.setSql({"select b.codigo_banco, b.nome, b.ativo", "  from korva_fin.banco b", "where 1 = 0"});
    list.show();
    QVERIFY(list.MainTable.isEmpty());
    TF_Listagem5 report;
    report.CriaRelatorio(list.DBGrid1, Source::Grid);
    report.setTitle(QStringLiteral("Listagem Bancos"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("vazio.pdf"));
    QCOMPARE(report.QuickRep.exportPdf(file), 1);
    // value(0) yields an empty string when no page was read, so the checks below fail normally
    // instead of indexing an empty list.
    const QString page = PdfText::pages(file).value(0);
    QVERIFY(page.contains(QStringLiteral("Listagem Bancos")));
    // The footer text comes straight after the headings with only white space between, which shows
    // that no detail line was printed.
    QVERIFY(QRegularExpression(QStringLiteral("Código\\s+Nome\\s+Ativo\\s+Korva ERP\\s+Emissão:")).match(page).hasMatch());
    QVERIFY(page.contains(QStringLiteral("Página:")));
}

QTEST_MAIN(tst_Listagem5)
#include "tst_Listagem5.moc"
