// SPDX-License-Identifier: MIT
// The PostgreSQL server restarts (or goes away for a while) under an open session: the session
// comes back as it was, a transaction the server ended is reported as undone, a statement cut
// off is reported and never run again, and what the user typed is saved by the next "&Grava".
// The test restarts a cluster of its own, so the tests sharing the test cluster go on untouched.
#include "db/DatabaseError.h"
#include "parameters/DetailShown.h"
#include "parameters/U_ParametroTransportadoraDetalhe.h"
#include "parameters/U_ParametrosTransportadora.h"
#include "standin/DemoSession.h"
#include "support/MessageScript.h"
#include "widgets/DBEdit.h"

#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

const QString rolePassword = QStringLiteral("senha-da-role");
const QString undone = QStringLiteral("A conexão com o servidor de banco de dados caiu e a transação em andamento foi desfeita");
const QString unknown = QStringLiteral("não se sabe se ela foi gravada");
const QString noServer = QStringLiteral("Sem conexão com o servidor de banco de dados após 8 tentativas");

} // namespace

class tst_ServerRestart : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void sessionComesBackAsItWas();
    void transactionOpenAtRestartIsUndone();
    void cutOffStatement_data();
    void cutOffStatement();
    void typedValuesAreSavedWhenTheServerIsBack_data();
    void typedValuesAreSavedWhenTheServerIsBack();

private:
    void server(const QString &command);
    PostgreSqlConnection &pg() { return static_cast<PostgreSqlConnection &>(m_session->database().connection()); }
    // Engine text through the data layer, as the module's statements run.
    void run(const QString &sql) { pg().execute({sql, {}}, {}); }
    // The session takes a company, the language settings and, with `role`, the module's role
    // (whose rights do not reach what a test creates).
    void setUpSession(bool role);
    // What the session keeps, and the server process that serves it.
    QStringList sessionState();

    QString m_cluster;
    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<DemoSession> m_session;
    QStringList m_errors;
};

void tst_ServerRestart::server(const QString &command)
{
    QProcess script;
    script.start(QStringLiteral(KORVA_PG_CLUSTER_SCRIPT),
                 command == u"start" ? QStringList{command, m_cluster, QStringLiteral(KORVA_DEMO_DB_PATH)}
                                     : QStringList{command, m_cluster});
    QVERIFY(script.waitForFinished(180000));
    QVERIFY2(script.exitCode() == 0, script.readAllStandardError().constData());
}

void tst_ServerRestart::initTestCase()
{
    m_cluster = QStringLiteral(KORVA_PG_CLUSTER_DIR);
    server(QStringLiteral("start"));
    qputenv("KORVA_TEST_DATABASE", "postgresql");
    qputenv("KORVA_TEST_PGHOST", (m_cluster + QStringLiteral("/socket")).toUtf8());
    qputenv("KORVA_TEST_PGPORT", "5439");
    qputenv("KORVA_TEST_PGUSER", "postgres");
    MessageScript::catchErrors(m_errors);
}

void tst_ServerRestart::cleanupTestCase()
{
    server(QStringLiteral("stop"));
}

void tst_ServerRestart::init()
{
    DemoOptions options;
    options.rolePassword = rolePassword;
    m_file = std::make_unique<DemoFile>(options);
    m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
    m_errors.clear();
}

void tst_ServerRestart::cleanup()
{
    m_session.reset();
    m_file.reset();
}

QStringList tst_ServerRestart::sessionState()
{
    return m_session->rows(QStringLiteral(
        "select korva.pkg_korva.get_empresa() empresa, user usuario, userenv('SESSIONID') sessao, "
        "current_setting('korva.nls_date_format') data, "
        "(select count(*) from korva.papel_sessao s where s.pid = pg_backend_pid() and s.inicio = korva.sessao_inicio()) papel, "
        "pg_backend_pid() processo from dual"));
}

void tst_ServerRestart::setUpSession(bool role)
{
    run(QStringLiteral("SELECT korva.pkg_korva$set_empresa(2)"));
    run(QStringLiteral("SELECT korva.set_nls_parameters()"));
    if (role)
        run(QStringLiteral("SELECT dbms_session.set_role('KORVA_USER IDENTIFIED BY \"%1\"')").arg(rolePassword));
}

void tst_ServerRestart::sessionComesBackAsItWas()
{
    setUpSession(true);
    const QStringList before = sessionState();
    QCOMPARE(before.size(), 1);
    QVERIFY2(before.first().startsWith(QStringLiteral("2|DEMO|")), qPrintable(before.first()));
    QVERIFY2(before.first().contains(QStringLiteral("|DD/MM/YYYY|1|")), qPrintable(before.first()));

    server(QStringLiteral("restart"));
    const QStringList after = sessionState();
    QCOMPARE(after.size(), 1);
    // The same company, user, session number, language settings and enabled role on a new server process.
    QCOMPARE(after.first().section(u'|', 0, 4), before.first().section(u'|', 0, 4));
    QVERIFY(after.first().section(u'|', 5) != before.first().section(u'|', 5));
}

void tst_ServerRestart::transactionOpenAtRestartIsUndone()
{
    const QString serie = QStringLiteral("select serie_cte from korva_ven.parametros where codigo_empresa = %1");
    const QString before1 = m_session->scalar(serie.arg(1));
    const QString before2 = m_session->scalar(serie.arg(2));
    Database &db = m_session->database();
    db.startTransaction();
    m_session->exec({QStringLiteral("update korva_ven.parametros set serie_cte = 7 where codigo_empresa = 1")});
    server(QStringLiteral("restart"));

    // The next statement is refused, also one outside the transaction's work: the transaction is
    // gone, and what follows must not be committed one statement at a time.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, m_session->exec({QStringLiteral(
        "update korva_ven.parametros set serie_cte = 8 where codigo_empresa = 2")}));
    try {
        db.commit();
        QFAIL("a commit of the lost transaction went through");
    } catch (const DatabaseError &e) {
        QVERIFY2(e.message().startsWith(undone), qPrintable(e.message()));
    }
    QVERIFY(db.inTransaction());
    db.rollback();
    QVERIFY(!db.inTransaction());
    QCOMPARE(m_session->scalar(serie.arg(1)), before1);
    QCOMPARE(m_session->scalar(serie.arg(2)), before2);
    QCOMPARE(m_session->exec({QStringLiteral("update korva_ven.parametros set serie_cte = 9 where codigo_empresa = 1")}), 1);
    QCOMPARE(m_session->scalar(serie.arg(1)), QStringLiteral("9"));
}

void tst_ServerRestart::cutOffStatement_data()
{
    // The server process ends itself in the middle of `statement` (a deferred trigger ends it
    // during the commit of a row of korva.corte).
    QTest::addColumn<bool>("transaction");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("commit");
    QTest::addColumn<QString>("message");
    const QString endItself = QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid())");
    const QString insert = QStringLiteral("INSERT INTO korva.corte VALUES (1)");
    QTest::newRow("read") << false << endItself << false << QStringLiteral("durante a operação, que nada gravou");
    QTest::newRow("write outside a transaction") << false << insert << false << unknown;
    QTest::newRow("statement of a transaction") << true << endItself << false << undone;
    QTest::newRow("commit") << true << insert << true << unknown;
}

void tst_ServerRestart::cutOffStatement()
{
    QFETCH(bool, transaction);
    QFETCH(QString, statement);
    QFETCH(bool, commit);
    QFETCH(QString, message);

    pg().executeScript(QStringLiteral(
        "CREATE TABLE korva.corte (n int); "
        "CREATE FUNCTION korva.corta() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(10); RETURN NULL; END $$; "
        "CREATE CONSTRAINT TRIGGER corta AFTER INSERT ON korva.corte DEFERRABLE INITIALLY DEFERRED "
        "FOR EACH ROW EXECUTE FUNCTION korva.corta()"));
    setUpSession(false);
    const QStringList before = sessionState();
    Database &db = m_session->database();
    if (transaction)
        db.startTransaction();
    try {
        run(statement);
        if (commit)
            db.commit();
        QFAIL("the cut-off statement was not reported");
    } catch (const DatabaseError &e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
    // A transaction the server ended stays open to the caller until rolled back; a commit ended it.
    QCOMPARE(db.inTransaction(), transaction && !commit);
    if (db.inTransaction())
        db.rollback();
    // Nothing ran twice, and the session is back as it was on a new server process.
    QCOMPARE(m_session->scalar(QStringLiteral("select count(*) from korva.corte")), QStringLiteral("0"));
    const QStringList after = sessionState();
    QCOMPARE(after.first().section(u'|', 0, 4), before.first().section(u'|', 0, 4));
    QVERIFY(after.first().section(u'|', 5) != before.first().section(u'|', 5));
}

void tst_ServerRestart::typedValuesAreSavedWhenTheServerIsBack_data()
{
    // How the server goes away after the user typed: restarted at once, or down when the user
    // saves (the save is refused with a clear message, the typed values stay) and back later.
    QTest::addColumn<bool>("downAtFirstSave");
    QTest::newRow("restarted") << false;
    QTest::newRow("down at the first save") << true;
}

void tst_ServerRestart::typedValuesAreSavedWhenTheServerIsBack()
{
    QFETCH(bool, downAtFirstSave);
    TF_ParametrosTransportadora list;
    list.show();
    QVERIFY(DetailShown::goToCompany(list.MainTable, 1));
    TF_ParametroTransportadoraDetalhe *d = list.detalhe;
    bool openAfterFirst = false;
    bool closed = false;
    QString shownAfterFirst;
    QStringList errorsAfterFirst;
    int answer = MessageService::No;
    DetailShown::run(d, list.B_Altera, answer, [&] {
        auto *e = d->findChild<DBEdit *>(QStringLiteral("edtQtdeDiasInspecao"));
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QStringLiteral("77"));
        if (downAtFirstSave) {
            server(QStringLiteral("halt"));
            d->B_Grava->click();
            openAfterFirst = d->isVisible();
            shownAfterFirst = e->text();
            errorsAfterFirst = m_errors;
            m_errors.clear();
            server(QStringLiteral("resume"));
        } else {
            server(QStringLiteral("restart"));
        }
        d->B_Grava->click();
        closed = !d->isVisible();
    });
    if (downAtFirstSave) {
        QVERIFY(openAfterFirst);
        QCOMPARE(shownAfterFirst, QStringLiteral("77"));
        QVERIFY2(errorsAfterFirst.size() == 1 && errorsAfterFirst.first().startsWith(noServer),
                 qPrintable(errorsAfterFirst.join(u'\n')));
    }
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    QVERIFY(closed);
    DemoSession reader(m_file->path(), QStringLiteral("DEMO"), QStringLiteral("Leitor"));
    QCOMPARE(reader.scalar(QStringLiteral("select quantidade_dias_inspecao from korva_ven.parametros where codigo_empresa = 1")),
             QStringLiteral("77"));
}

QTEST_MAIN(tst_ServerRestart)
#include "tst_ServerRestart.moc"
