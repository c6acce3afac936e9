// SPDX-License-Identifier: MIT
// The error dialog: the server's wording, the technical information, the accounting path.
#include "core/KorvaException.h"
#include "db/DatabaseError.h"
#include "session/AccountingInconsistencyReport.h"
#include "session/U_Erro.h"
#include "widgets/MessageService.h"
#include "standin/DemoSession.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTimer>
#include <QtTest>

namespace {

// A report that records what the error dialog asked of it.
class FakeReport : public AccountingInconsistencyReport
{
public:
    // The counter is held by reference because the dialog obtains the report from the factory and
    // the test never sees the object; the test reads the total afterwards.
    FakeReport(int &shown, bool fail) : m_shown(shown), m_fail(fail) {}
    // True when this session sees recorded rows, which decides between the report and the plain
    // message.
    bool reopen() override
    {
        if (m_fail)
            throw KorvaException(QStringLiteral("relatório indisponível"));
        Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(QStringLiteral("select * from korva_fis.inconsistencia_contabilizacao"));
        q.open();
        return !q.isEmpty();
    }
    void showModal() override { ++m_shown; }

private:
    int &m_shown;
    bool m_fail;
};

} // namespace

// Drives the error dialog's Translate without a user. The dialog is modal, so a zero-delay timer
// set beforehand acts inside its event loop, reads what is shown and closes it. Errors whose text
// contains CTB_ONLINE take the accounting path, where a report from the factory can replace the
// dialog.
class tst_U_Erro : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void layout();
    void wordsAnEngineErrorForTheUser();
    void rawMessageWhenWordingFails();
    void copiesTechnicalInformation();
    void enterCloses();
    void accountingPath_data();
    void accountingPath();
    void accountingPathKeepsOtherSessionsRows();
    void accountingPathClearsWhenReportFails();
    void accountingWithoutReportShowsTheMessage();
    void aResponderAnswersInsteadOfTheDialog();

private:
    // Runs Translate and returns what the dialog showed (empty when it did not show).
    QString translate(const std::exception &e);
    int count(const QString &table);

    // Declared in order of dependence, as destruction runs backwards: the dialog goes first, then
    // the session, then the file.
    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<DemoSession> m_session;
    std::unique_ptr<TF_Erro> m_dialog;
};

// One file serves the whole run, while init opens a new session on it for each test or data row.
void tst_U_Erro::initTestCase()
{
    m_file = std::make_unique<DemoFile>();
}

void tst_U_Erro::init()
{
    m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
    m_dialog = std::make_unique<TF_Erro>();
}

void tst_U_Erro::cleanup()
{
    // The factory and the responder are global, and the lambdas installed by tests refer to local
    // variables, so they must not outlive the test.
    AccountingInconsistencyReport::factory() = {};
    MessageService::setResponder({});
    m_dialog.reset();
    m_session.reset();
}

QString tst_U_Erro::translate(const std::exception &e)
{
    QString shown;
    bool wasVisible = false;
    // Has to be queued before Translate, which does not return until an open dialog is closed. The
    // lambda writes to local variables, so it must also have run before this function ends.
    QTimer::singleShot(0, m_dialog.get(), [&] {
        // Noted before the click hides the dialog. When no dialog opened, the timer runs late and
        // finds it hidden, and the result is an empty string.
        wasVisible = m_dialog->isVisible();
        shown = m_dialog->Memo1->toPlainText();
        m_dialog->SpeedButton1->click();
    });
    m_dialog->Translate(nullptr, e);
    QCoreApplication::processEvents(); // lets a timer left over by a path without dialog run
    return wasVisible ? shown : QString();
}

int tst_U_Erro::count(const QString &table)
{
    return m_session->scalar(QStringLiteral("select count(*) from ") + table).toInt();
}

void tst_U_Erro::layout()
{
    QCOMPARE(m_dialog->size(), QSize(479, 208));
    QVERIFY(m_dialog->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(m_dialog->Memo1->geometry(), QRect(159, 71, 305, 90));
    QVERIFY(m_dialog->Memo1->isReadOnly());
    QCOMPARE(m_dialog->SpeedButton1->geometry(), QRect(270, 169, 100, 25));
    QCOMPARE(m_dialog->SpeedButton1->text(), QStringLiteral("&OK"));
}

void tst_U_Erro::wordsAnEngineErrorForTheUser()
{
    try {
        // Company 1 is already in the demo data, so the insert breaks a unique key and the engine
        // raises a genuine error.
        m_session->exec(QStringLiteral("insert into korva_fis.empresa (codigo_empresa, razao_social) values (1, 'Duplicada')"));
        QFAIL("no error");
    } catch (const DatabaseError &e) {
        const QString shown = translate(e);
        QVERIFY(!shown.isEmpty());
        // The engine's term must not reach the user, while its full message is kept for the
        // technical copy.
        QVERIFY2(!shown.contains(QLatin1String("constraint")), qPrintable(shown));
        QCOMPARE(m_dialog->sMensagemTecnica, e.message());
    }
}

void tst_U_Erro::rawMessageWhenWordingFails()
{
    // The wording needs the server. Without a session the dialog has to fall back on the
    // exception's own text rather than fail in turn.
    m_session.reset(); // the connection is gone
    const KorvaException e(QStringLiteral("falha de comunicação com o servidor"));
    QCOMPARE(translate(e), e.message());
}

void tst_U_Erro::copiesTechnicalInformation()
{
    const KorvaException e(QStringLiteral("ORA-20001: texto técnico"));
    translate(e);
    // Changing the memo afterwards shows where the copy comes from: the first part from the memo,
    // the second from the stored technical message.
    m_dialog->Memo1->setPlainText(QStringLiteral("Linha um\nLinha dois"));
    m_dialog->Copiarinformaestcnicas1Click();
    // The memo's line feeds become CR LF in the copy, and two empty lines separate the parts.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("****** Mensagem Exibida ******\r\nLinha um\r\nLinha dois\r\n\r\n\r\n"
                            "****** Mensagem Técnica ******\r\nORA-20001: texto técnico\r\n"));
}

void tst_U_Erro::enterCloses()
{
    bool closed = false;
    QTimer::singleShot(0, m_dialog.get(), [&] {
        QTest::keyClick(m_dialog.get(), Qt::Key_Return);
        closed = !m_dialog->isVisible();
        // Closes the dialog by its button if Return did not, so a failure ends the test instead of
        // leaving Translate waiting.
        if (!closed)
            m_dialog->SpeedButton1->click();
    });
    m_dialog->Translate(nullptr, KorvaException(QStringLiteral("x")));
    QVERIFY(closed);
}

void tst_U_Erro::accountingPath_data()
{
    QTest::addColumn<bool>("pending");
    QTest::addColumn<int>("shown");
    QTest::newRow("inconsistencies recorded: report shown") << true << 1;
    QTest::newRow("nothing recorded: the error's message instead") << false << 0;
}

void tst_U_Erro::accountingPath()
{
    QFETCH(bool, pending);
    QFETCH(int, shown);
    // Without pending rows the accounting path has nothing to record, so the report's reopen
    // returns false.
    if (!pending)
        m_session->exec(QStringLiteral("delete korva_fis.inconsistencia_contabil_pendente"));
    int reports = 0;
    AccountingInconsistencyReport::factory() = [&] { return std::make_unique<FakeReport>(reports, false); };
    const QString message = QStringLiteral("ORA-20000: erro na contabilização CTB_ONLINE: lote 12");
    const QString box = translate(KorvaException(message));
    QCOMPARE(reports, shown);
    QCOMPARE(box.isEmpty(), pending); // a message box only when there was no report to show
    // On the report path the technical message stays unset, as the dialog itself showed nothing.
    QCOMPARE(m_dialog->sMensagemTecnica, pending ? QString() : message);
    // In both cases no recorded row of this session is left once Translate returns.
    QCOMPARE(count(QStringLiteral("korva_fis.inconsistencia_contabilizacao")), 0);
}

void tst_U_Erro::accountingPathKeepsOtherSessionsRows()
{
    // Another user's session recorded an inconsistency and still shows it.
    DemoSession other(m_file->path(), QStringLiteral("DEMO"), QStringLiteral("Data_Base_2"));
    other.exec(QStringLiteral("insert into korva_fis.inconsistencia_contabil_pendente (id_inconsistencia, "
                              "codigo_empresa, data, descricao_erro) values (91, 1, sysdate, 'da outra sessão')"));
    // Records the pending row for the other session. The two counts that follow differ because a
    // session sees just the rows it recorded itself.
    other.exec(QStringLiteral("BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;"));
    const QString recorded = QStringLiteral("select count(*) from korva_fis.inconsistencia_contabilizacao");
    const int theirs = other.scalar(recorded).toInt();
    QVERIFY(theirs > 0);
    QCOMPARE(count(QStringLiteral("korva_fis.inconsistencia_contabilizacao")), 0); // not ours to see
    int reports = 0;
    AccountingInconsistencyReport::factory() = [&] { return std::make_unique<FakeReport>(reports, false); };
    const KorvaException e(QStringLiteral("CTB_ONLINE"));

    // Nothing of this session's: their rows are not shown as ours, nor cleared.
    QVERIFY(!translate(e).isEmpty());
    QCOMPARE(reports, 0);
    QCOMPARE(other.scalar(recorded).toInt(), theirs);

    // Now this session has a pending row of its own, so the same error leads to the report, and
    // the other session's rows must again survive the clearing.
    m_session->exec(QStringLiteral("insert into korva_fis.inconsistencia_contabil_pendente (id_inconsistencia, "
                                   "codigo_empresa, data, descricao_erro) values (90, 1, sysdate, 'desta sessão')"));
    QCOMPARE(translate(e), QString());
    QCOMPARE(reports, 1);
    QCOMPARE(count(QStringLiteral("korva_fis.inconsistencia_contabilizacao")), 0);
    QCOMPARE(other.scalar(recorded).toInt(), theirs);
    other.exec(QStringLiteral("BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; END;"));
}

// A report that fails to open must still leave the recorded rows cleared, and its exception must
// pass through Translate to the caller. No timer is set to close a dialog here, so this path must
// not open one.
void tst_U_Erro::accountingPathClearsWhenReportFails()
{
    int reports = 0;
    AccountingInconsistencyReport::factory() = [&] { return std::make_unique<FakeReport>(reports, true); };
    QVERIFY_THROWS_EXCEPTION(KorvaException, m_dialog->Translate(nullptr, KorvaException(QStringLiteral("CTB_ONLINE"))));
    QCOMPARE(count(QStringLiteral("korva_fis.inconsistencia_contabilizacao")), 0);
}

void tst_U_Erro::accountingWithoutReportShowsTheMessage()
{
    // No inconsistency report installed yet: the failure is shown like any other, never swallowed.
    const KorvaException e(QStringLiteral("ORA-20000: erro na contabilização CTB_ONLINE: lote 12"));
    QVERIFY(!translate(e).isEmpty());
    QCOMPARE(m_dialog->sMensagemTecnica, e.message());
}

void tst_U_Erro::aResponderAnswersInsteadOfTheDialog()
{
    // A run nobody watches answers the error dialog like a message box instead of waiting.
    QList<QPair<MessageService::Kind, QString>> answered;
    // Records the kind and text and answers Ok in the user's place.
    MessageService::setResponder([&](MessageService::Kind kind, const QString &text, MessageService::Buttons) {
        answered.append({kind, text});
        return int(MessageService::Ok);
    });
    bool waited = false;
    // A guard: should the dialog open after all, the timer notes it and closes it, so the test
    // fails instead of hanging.
    QTimer::singleShot(0, m_dialog.get(), [&] {
        waited = m_dialog->isVisible();
        m_dialog->SpeedButton1->click();
    });
    m_dialog->Translate(nullptr, KorvaException(QStringLiteral("falha sem ninguém para responder")));
    QVERIFY(!waited);
    QCOMPARE(answered.size(), 1);
    QCOMPARE(answered.first().first, MessageService::Kind::Error);
    // The memo is filled even though the dialog stays hidden, so the responder gets the same
    // wording a user would have read.
    QCOMPARE(answered.first().second, m_dialog->Memo1->toPlainText());
    QVERIFY(!answered.first().second.isEmpty());
    // Lets the guard timer fire while the local variable its lambda refers to still exists.
    QCoreApplication::processEvents();
}

QTEST_MAIN(tst_U_Erro)
#include "tst_U_Erro.moc"
