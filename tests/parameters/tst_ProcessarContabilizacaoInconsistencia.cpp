// SPDX-License-Identifier: MIT
// The accounting inconsistency report on the demo database: opened by the error dialog on an
// accounting failure with this session's rows only, its grid and total, its header lines, and
// its printout read back from a PDF and from the recorded drawing.
#include "core/KorvaException.h"
#include "parameters/U_ProcessarContabilizacaoInconsistencia.h"
#include "report/ReportPreview.h"
#include "session/U_Erro.h"
#include "standin/DemoSession.h"
#include "support/PdfText.h"
#include "support/ReportRecorder.h"
#include "widgets/DBGrid.h"
#include "widgets/MessageService.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// Hands the pending inconsistencies to the session that runs it. Tests that build the report
// screen themselves run it first, as no accounting failure has done so for them.
const QString grava = QStringLiteral("BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;");
const QString zera = QStringLiteral("BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; END;");
// Contains "CTB_ONLINE", which the tests look for in the message shown when there is no report;
// the error dialog must also keep the whole text in sMensagemTecnica.
const QString ctbOnline = QStringLiteral("ORA-20000: falha na contabilização on-line (CTB_ONLINE) do lote 12");

// The longest demo inconsistency: past the 250 characters the grid shows.
const QString longText = QStringLiteral(
    "Lançamento contábil desbalanceado: total de débitos R$ 4.850,00 e total de créditos R$ 4.350,00. A diferença de "
    "R$ 500,00 corresponde ao desconto de vale-pedágio da carta frete, cuja instrução \"DESCONTO DE VALE-PEDÁGIO\" não "
    "possui conta contábil de contrapartida cadastrada para a empresa 1. Verifique o cadastro de Ocorrências a Pagar, "
    "aba Contabilização, e reprocesse a contabilização do período.");

// Recorded positions are in units of 1/96 inch and an inch has 25.4 mm, so a millimetre is about
// 3.78 units: a text 13.2 mm from the margin starts near unit 49.9.
constexpr qreal unitsPerMm = 96 / 25.4;

// A description wrapped in its column comes back from the PDF with line breaks where the stored
// text has blanks, or none. Dropping all white space from both sides lets them be compared. The
// parameter is a copy, so the caller's text is unchanged.
QString withoutSpaces(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

} // namespace

// Reaches the report in two ways: failAccounting() goes through the error dialog as a user would,
// while the layout, total, header and printout tests build the screen directly and fill it with
// grava or addRows(). Each test gets its own demo file, session and error dialog from init(),
// since the tests delete and move rows. A second DemoSession on the same file plays another user,
// to show that sessions do not see or clear each other's rows.
class tst_ProcessarContabilizacaoInconsistencia : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void layout();
    void accountingFailureShowsThisSessionsRows();
    void noRowsOfThisSessionShowsTheMessage();
    void total_data();
    void total();
    void headerLines_data();
    void headerLines();
    void printoutToPdf();
    void printoutPositions_data();
    void printoutPositions();
    void printWithoutPrinter();
    void worksOnAContractOnlyDatabase();

private:
    // Runs the error dialog on an accounting failure; returns the report's grid texts and footer
    // as the user saw them, or nothing when no report showed.
    struct Seen
    {
        bool shown = false;
        QString title;
        QStringList descriptions;
        QString total;
        // Whether the first row's date is drawn whole in its column, measured while the screen was
        // visible.
        bool dateFits = false;
    };
    Seen failAccounting();
    void addRows(DemoSession &session, int count);
    int rowsOf(DemoSession &session);

    // Declared in the order they depend on each other: the session is opened on the file's path,
    // and members are destroyed in reverse, so the file outlasts the session.
    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<DemoSession> m_session;
    std::unique_ptr<TF_Erro> m_erro;
    QStringList m_messages;
};

// The error dialog gets its report from a factory, so the screen has to be installed before a
// failure can show it. The responder answers Ok to each message and keeps its text, so no message
// box waits for a user.
void tst_ProcessarContabilizacaoInconsistencia::initTestCase()
{
    TF_ProcessarContabilizacaoInconsistencia::installFactory();
    MessageService::setResponder([this](MessageService::Kind, const QString &text, MessageService::Buttons) {
        m_messages << text;
        return int(MessageService::Ok);
    });
}

// The factory and the responder outlive this object and the responder captures it, so both are
// emptied before it goes away.
void tst_ProcessarContabilizacaoInconsistencia::cleanupTestCase()
{
    AccountingInconsistencyReport::factory() = {};
    MessageService::setResponder({});
}

void tst_ProcessarContabilizacaoInconsistencia::init()
{
    m_file = std::make_unique<DemoFile>();
    m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
    m_erro = std::make_unique<TF_Erro>();
    m_messages.clear();
}

// Undoes init() in reverse: the error dialog first, then the session, and last the file that the
// session has open.
void tst_ProcessarContabilizacaoInconsistencia::cleanup()
{
    m_erro.reset();
    m_session.reset();
    m_file.reset();
}

// Translate() does not return while the report is open, so a timer watches for the screen from
// inside its event loop, copies what is shown and closes it. If no report appears, the result
// keeps its defaults and "shown" stays false.
tst_ProcessarContabilizacaoInconsistencia::Seen tst_ProcessarContabilizacaoInconsistencia::failAccounting()
{
    Seen seen;
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, this, [&] {
        // Another modal window, or none yet, gives null here, and the timer simply tries again 5
        // ms later.
        auto *screen = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(QApplication::activeModalWidget());
        if (!screen || !screen->isVisible())
            return;
        seen.shown = true;
        seen.title = screen->windowTitle();
        const QAbstractItemModel *model = screen->DBGrid1->model();
        // Column 5 is "Descrição", the last of the grid, and column 1, read below, is "Data";
        // layout() checks their order.
        for (int row = 0; row < model->rowCount(); ++row)
            seen.descriptions << model->index(row, 5).data().toString();
        seen.total = screen->lblTotal->text();
        const QString date = model->index(0, 1).data().toString();
        // The text must be narrower than the column less 4 pixels, which leaves room for the
        // margins of the cell.
        seen.dateFits = screen->DBGrid1->fontMetrics().horizontalAdvance(date) < screen->DBGrid1->columnWidth(1) - 4;
        // Closes the report, which lets Translate() return below.
        QTest::keyClick(screen, Qt::Key_Escape);
    });
    poll.start();
    m_erro->Translate(nullptr, KorvaException(ctbOnline));
    return seen;
}

// Rows recorded by the session itself, as grava_inconsistencia leaves them.
void tst_ProcessarContabilizacaoInconsistencia::addRows(DemoSession &session, int count)
{
    // The recursive query counts from 1 to the given number: a count of 2 gives the keys 1001 and
    // 1002 with the documents NF-1 and NF-2. Starting above 1000 keeps them apart from low demo
    // keys.
    session.script(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO \"KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO\" (ID_INCONSISTENCIA, CODIGO_EMPRESA, DATA, CHAVE, "
        "ESPECIE, DOCUMENTO, DESCRICAO_ERRO) SELECT 1000 + i, 1, '2025-06-10 00:00:00', i, 'NOTA FISCAL', "
        "'NF-' || CAST(i AS TEXT), 'Inconsistência ' || CAST(i AS TEXT) FROM n")
                       .arg(count));
}

// The statement names no session, yet it counts just the rows of the session it runs in: after a
// failure one session reads 0 while the other still reads its 2.
int tst_ProcessarContabilizacaoInconsistencia::rowsOf(DemoSession &session)
{
    return session
        .scalar(QStringLiteral("select count(*) from korva_fis.inconsistencia_contabilizacao"))
        .toInt();
}

void tst_ProcessarContabilizacaoInconsistencia::layout()
{
    TF_ProcessarContabilizacaoInconsistencia screen;
    QCOMPARE(screen.objectName(), QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    QCOMPARE(screen.windowTitle(), QStringLiteral("Inconsistências Contábeis"));
    QCOMPARE(screen.size(), QSize(885, 560));
    QVERIFY(screen.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(screen.windowFlags() & Qt::WindowMaximizeButtonHint);
    QCOMPARE(screen.B_Imprime->text(), QStringLiteral("&Imprime"));
    QCOMPARE(screen.B_Imprime->toolTip(), QStringLiteral("Imprimir o relatório"));
    screen.show();
    // Positions are set by the layout, so the screen has to be shown before they are compared.
    QVERIFY(screen.B_Imprime->x() > screen.B_Sair->x() + screen.B_Sair->width()); // after Sair and the divider

    QCOMPARE(screen.Q_Inconsistencia.sql().first(), QStringLiteral("select i.*,"));
    QCOMPARE(screen.Q_Inconsistencia.sql().at(1), QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"));
    QCOMPARE(screen.Q_Inconsistencia.sql().last(), QStringLiteral("         i.especie"));
    QVERIFY(screen.Q_Inconsistencia.isActive());

    // Five entries for six columns: the last column stretches to the edge of the grid and so has
    // no fixed width to compare.
    const QList<QPair<QString, int>> expected = {{QStringLiteral("Empresa"), 76}, {QStringLiteral("Data"), 74},
                                                 {QStringLiteral("Chave"), 69},   {QStringLiteral("Espécie"), 126},
                                                 {QStringLiteral("Documento"), 146}};
    const QVector<DBGridColumn> &columns = screen.DBGrid1->columns();
    QCOMPARE(columns.size(), 6);
    for (int i = 0; i < columns.size(); ++i) {
        QCOMPARE(columns[i].titleAlignment, Qt::AlignHCenter);
        if (i < expected.size()) {
            QCOMPARE(columns[i].title, expected[i].first);
            // The date column may be wider than its 74 pixels, depending on the font; the other
            // columns must match exactly.
            QVERIFY(i == 1 ? screen.DBGrid1->columnWidth(i) >= expected[i].second // a date must fit whole
                           : screen.DBGrid1->columnWidth(i) == expected[i].second);
        }
    }
    QCOMPARE(columns.last().title, QStringLiteral("Descrição"));
    QCOMPARE(columns.last().fieldName, QStringLiteral("DESCRICAO"));
    QVERIFY(screen.DBGrid1->horizontalHeader()->stretchLastSection());
}

void tst_ProcessarContabilizacaoInconsistencia::accountingFailureShowsThisSessionsRows()
{
    // Another user's session on the same file has inconsistencies of its own on screen.
    DemoSession other(m_file->path(), QStringLiteral("DEMO"), QStringLiteral("Data_Base_2"));
    addRows(other, 2);

    const Seen seen = failAccounting();
    QVERIFY(seen.shown);
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(seen.title, QStringLiteral("Inconsistências Contábeis"));
    QCOMPARE(seen.descriptions.size(), 3); // the demo's pending ones, none of the other session's
    // The grid shows the first 250 characters of a description, and the demo text is longer, so
    // this also proves the cut.
    QVERIFY(seen.descriptions.contains(longText.left(250)));
    QVERIFY(seen.dateFits);
    QCOMPARE(seen.total, QStringLiteral("Total:3"));
    // Closing the report clears the rows of this session, while the two of the other session must
    // remain.
    QCOMPARE(rowsOf(*m_session), 0);
    QCOMPARE(rowsOf(other), 2);
}

// The ERP's own objects are all the accounting path needs: a database without the module's
// objects records, shows and clears the inconsistencies as well.
void tst_ProcessarContabilizacaoInconsistencia::worksOnAContractOnlyDatabase()
{
    DemoOptions contract;
    contract.moduleObjects = false;
    // The session is open on the file made by init(), so it must go before that file is replaced.
    m_session.reset();
    m_file = std::make_unique<DemoFile>(contract);
    m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
    const Seen seen = failAccounting();
    QVERIFY(seen.shown);
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(seen.descriptions.size(), 3);
    QCOMPARE(rowsOf(*m_session), 0);
    // The pending rows must be used up as well; otherwise the next failure would report them
    // again.
    QCOMPARE(m_session->scalar(QStringLiteral("select count(*) from korva_fis.inconsistencia_contabil_pendente")),
             QStringLiteral("0"));
}

void tst_ProcessarContabilizacaoInconsistencia::noRowsOfThisSessionShowsTheMessage()
{
    DemoSession other(m_file->path(), QStringLiteral("DEMO"), QStringLiteral("Data_Base_2"));
    // With nothing left pending, the failure below finds no rows for this session and has to fall
    // back to the plain message.
    other.exec(grava); // the pending inconsistencies are the other session's now
    const int theirs = rowsOf(other);
    // Guards the premise: if the other session had taken nothing, the rest would prove little.
    QVERIFY(theirs > 0);

    const Seen seen = failAccounting();
    QVERIFY(!seen.shown);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().contains(QLatin1String("CTB_ONLINE")), qPrintable(m_messages.first()));
    QCOMPARE(m_erro->sMensagemTecnica, ctbOnline);
    QCOMPARE(rowsOf(other), theirs);
}

void tst_ProcessarContabilizacaoInconsistencia::total_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("total");
    QTest::newRow("one") << 1 << "Total:1";
    // The count is written with a dot between thousands, so 1234 becomes 1.234.
    QTest::newRow("thousands") << 1234 << "Total:1.234";
}

void tst_ProcessarContabilizacaoInconsistencia::total()
{
    QFETCH(int, rows);
    QFETCH(QString, total);
    // Removes the demo's pending rows, so that the total can come from the added ones alone.
    m_session->exec(QStringLiteral("delete korva_fis.inconsistencia_contabil_pendente"));
    addRows(*m_session, rows);
    TF_ProcessarContabilizacaoInconsistencia screen;
    QVERIFY(screen.reopen());
    QCOMPARE(screen.lblTotal->text(), total);
    // Under the "Empresa" column, also after it was widened.
    screen.show();
    screen.DBGrid1->setColumnWidth(0, 120);
    // The label keeps 3 pixels less than the column: widened to 120, the column leaves it 117.
    QCOMPARE(screen.lblTotal->width() + 3, 120);
}

void tst_ProcessarContabilizacaoInconsistencia::headerLines_data()
{
    QTest::addColumn<int>("empresa");
    QTest::addColumn<QString>("name");
    QTest::newRow("current company") << 4 << "PAMPA SUL LOGÍSTICA E ARMAZÉNS GERAIS LTDA";
    // 0 stands for no company set in the session, which the header prints as "<Todas>".
    QTest::newRow("none") << 0 << "<Todas>";
}

void tst_ProcessarContabilizacaoInconsistencia::headerLines()
{
    QFETCH(int, empresa);
    QFETCH(QString, name);
    // The screen takes the company and the period when it is built, so both the company and the
    // clock have to be set before that.
    if (empresa > 0)
        m_session->exec(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"), {{QStringLiteral("empresa"), empresa}});
    // The server's date, not the computer's.
    m_session->setClockOffset(QDateTime::currentDateTime().secsTo(QDateTime(QDate(2024, 2, 1), QTime(10, 0))));
    TF_ProcessarContabilizacaoInconsistencia screen;
    QCOMPARE(screen.sEmpresaContabil, name);
    QCOMPARE(screen.sPeriodoContabil, QStringLiteral("01/02/2024 a 01/02/2024"));
    ReportRecorder recorder;
    // The same two texts must reach the first printed page, not just the fields of the screen.
    screen.Relatorio.run(recorder);
    QVERIFY(recorder.findText(0, name));
    QVERIFY(recorder.findText(0, QStringLiteral("01/02/2024 a 01/02/2024")));
}

void tst_ProcessarContabilizacaoInconsistencia::printoutToPdf()
{
    m_session->exec(grava);
    TF_ProcessarContabilizacaoInconsistencia screen;
    QVERIFY(screen.reopen());
    // The folder and the PDF in it are removed when the test ends.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("inconsistencias.pdf"));
    QCOMPARE(screen.Relatorio.exportPdf(pdf), 1);
    const QStringList pages = PdfText::pages(pdf);
    QCOMPARE(pages.size(), 1);
    const QString page = pages.first();
    for (const QString &text : {QStringLiteral("Relação Inconsistências Contabilização"), QStringLiteral("Empresa:"),
                                QStringLiteral("Período:"), QStringLiteral("Descrição"), QStringLiteral("Emissão:"),
                                QStringLiteral("Pag.:"), QStringLiteral("184532"), QStringLiteral("CF-2025/000874"),
                                QStringLiteral("TÍTULO A PAGAR"), QStringLiteral("10/06/2025")})
        QVERIFY2(page.contains(text), qPrintable(text));
    // Each description whole, wrapped in its column (the rightmost, so its lines follow one another).
    for (const QString &text : m_session->rows(QStringLiteral("select descricao_erro from korva_fis.inconsistencia_contabilizacao")))
        QVERIFY2(withoutSpaces(page).contains(withoutSpaces(text)), qPrintable(text));
    // The loop above would pass without looking at anything if no rows were read; this fixed text
    // makes sure the longest description really was printed.
    QVERIFY(withoutSpaces(page).contains(withoutSpaces(longText)));
}

void tst_ProcessarContabilizacaoInconsistencia::printoutPositions_data()
{
    // Millimetres from the left margin where a text starts, or (right-justified) ends.
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    // -1 marks a side that is not checked. The title is right-justified, so only its end, at 196.9
    // mm, is given.
    QTest::newRow("title") << "Relação Inconsistências Contabilização" << -1.0 << 196.9;
    QTest::newRow("company label") << "Empresa:" << 0.8 << -1.0;
    QTest::newRow("period label") << "Período:" << 2.1 << -1.0;
    QTest::newRow("column title Data") << "Data" << 13.2 << -1.0;
    QTest::newRow("column title Chave") << "Chave" << 40.2 << -1.0;
    QTest::newRow("column title Espécie") << "Espécie" << 49.5 << -1.0;
    QTest::newRow("column title Documento") << "Documento" << 86.5 << -1.0;
    QTest::newRow("column title Descrição") << "Descrição" << 108.0 << -1.0;
    QTest::newRow("company, right-justified") << "1" << -1.0 << 11.6;
    QTest::newRow("key, right-justified") << "184532" << -1.0 << 48.5;
    QTest::newRow("date") << "10/06/2025" << 13.2 << -1.0;
    QTest::newRow("kind") << "CONHECIMENTO DE TRANSPORTE" << 49.2 << -1.0;
    QTest::newRow("document") << "57-001-000012345" << 86.5 << -1.0;
    QTest::newRow("printed on") << "Emissão:" << 138.4 << -1.0;
    QTest::newRow("page label") << "Pag.:" << 178.9 << -1.0;
}

void tst_ProcessarContabilizacaoInconsistencia::printoutPositions()
{
    QFETCH(QString, text);
    QFETCH(double, left);
    QFETCH(double, right);
    m_session->exec(grava);
    TF_ProcessarContabilizacaoInconsistencia screen;
    QVERIFY(screen.reopen());
    QCOMPARE(screen.Relatorio.pageSetup().marginsMm, QMarginsF(6.35, 6.35, 6.35, 19.05));
    ReportRecorder recorder;
    screen.Relatorio.run(recorder);
    // Searches the first page and gives null when the text is not there; the failure message then
    // lists all texts of that page.
    const RecordedItem *item = recorder.findText(0, text);
    QVERIFY2(item, qPrintable(recorder.texts(0).join(u'|')));
    // A glyph's side bearing puts the ink up to a point or so inside the element.
    if (left >= 0)
        QVERIFY2(qAbs(item->rect.left() / unitsPerMm - left) < 0.5, qPrintable(QString::number(item->rect.left() / unitsPerMm)));
    // Half a millimetre either way is accepted: a company number meant to end at 11.6 mm may end
    // between 11.1 and 12.1.
    if (right >= 0)
        QVERIFY2(qAbs(item->rect.right() / unitsPerMm - right) < 0.5, qPrintable(QString::number(item->rect.right() / unitsPerMm)));
}

// Without a printer the rows, gone once the screen closes, can still be kept: the preview opens
// with the report, and saves it as PDF.
void tst_ProcessarContabilizacaoInconsistencia::printWithoutPrinter()
{
    TF_ProcessarContabilizacaoInconsistencia screen;
    // Without a default printer Qt falls back to PDF output, so the native format means a printer
    // is present and this case cannot be tried.
    if (QPrinter().outputFormat() == QPrinter::NativeFormat)
        QSKIP("this computer has a printer");
    // Stays empty if the preview never opens, and the comparison at the end then fails.
    QString previewed;
    // Has to be queued before the click: the preview blocks B_ImprimeClick() until it is closed,
    // and the timer fires inside the preview's event loop.
    QTimer::singleShot(0, &screen, [&] {
        if (auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget())) {
            previewed = preview->windowTitle();
            QVERIFY(preview->saveAction());
            // Closes the preview without saving, so that B_ImprimeClick() returns.
            preview->reject();
        }
    });
    screen.B_ImprimeClick();
    QCOMPARE(previewed, QStringLiteral("Relação Inconsistências Contabilização"));
}

QTEST_MAIN(tst_ProcessarContabilizacaoInconsistencia)
#include "tst_ProcessarContabilizacaoInconsistencia.moc"
