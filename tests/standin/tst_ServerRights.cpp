// SPDX-License-Identifier: MIT
// The rights the PostgreSQL server enforces on its own, tried as the logins of the test cluster
// (scripts/pg-test-cluster.sh) through plain SQL: DEMO (every right), CONSULTA (reads only), FILIAL (companies 1 and 2, no
// deletes) and AVULSO (a login never granted the module's role). Then the parameters screens as
// those logins, which must work as they do for the superuser the other tests run as. On a
// SQLite file the session user stays the host's choice (the file's permissions are the boundary).
#include "db/DatabaseError.h"
#include "parameters/U_ParametroTransportadoraDetalhe.h"
#include "parameters/U_ParametrosTransportadora.h"
#include "standin/DemoSession.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/MessageService.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Quotes of both kinds, as a deployment may choose.
const QString rolePassword = QStringLiteral("Sen'ha \"da\" role 29");
// The password is bound rather than written into the block, so its apostrophe can't end an SQL
// literal; the block itself puts the double quotes around it.
const QString setRole = QStringLiteral("BEGIN DBMS_SESSION.SET_ROLE('KORVA_USER IDENTIFIED BY \"' || :senha || '\"'); END;");

// The address of a database of the test cluster for one login.
QString urlFor(const QString &path, const QString &login)
{
    // Only the user name is replaced; host, port and database stay those of the demo database.
    QUrl url(path);
    url.setUserName(login);
    return url.toString();
}

// A plain connection of the PostgreSQL driver as one login, without the module's data layer.
class PlainSession
{
public:
    PlainSession(const QString &database, const QString &login)
        : m_name(QStringLiteral("plain_%1").arg(++s_count))
    {
        // The name must be unique, since addDatabase replaces an existing connection of the same
        // name.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        db.setHostName(qEnvironmentVariable("KORVA_TEST_PGHOST"));
        db.setPort(qEnvironmentVariableIntValue("KORVA_TEST_PGPORT"));
        db.setDatabaseName(database);
        db.setUserName(login);
        // Without a connection no outcome would mean anything, so the whole run is aborted instead
        // of one row failing.
        if (!db.open())
            qFatal("%s", qPrintable(db.lastError().text()));
    }
    // Qt wants no query or handle left on a connection being removed; the ones used here are
    // locals of the constructor and of outcome(), gone by now.
    ~PlainSession() { QSqlDatabase::removeDatabase(m_name); }

    // The first value of the statement's first row; "ok" for a statement without rows, "erro: "
    // and the server's message for a refused one.
    QString outcome(const QString &sql, const QVariantList &values = {})
    {
        // The false keeps Qt from reopening a closed connection, which would be a new server
        // session without the role and settings of this one.
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        // Only some statements can be prepared (not BEGIN, SET ROLE or TRUNCATE).
        bool done = false;
        if (values.isEmpty()) {
            done = q.exec(sql);
        } else {
            // Values go to the ? placeholders by position.
            q.prepare(sql);
            for (const QVariant &v : values)
                q.addBindValue(v);
            done = q.exec();
        }
        // An error such as "ERROR:  permission denied for table x" with further lines becomes
        // "erro: permission denied for table x".
        if (!done) // the server's message alone, without its "ERROR:" and context lines
            return QStringLiteral("erro: ")
                + q.lastError().databaseText().section(u'\n', 0, 0).remove(QRegularExpression(QStringLiteral("^\\w+:\\s+")));
        // An INSERT without RETURNING ends here with "ok", while a SELECT over a WITH that writes
        // has a result and goes on to its value.
        if (!q.isSelect())
            return QStringLiteral("ok");
        // A query that finds no row gives a null string, which differs from "ok" and from a count
        // of 0.
        return q.next() ? q.value(0).toString() : QString();
    }

private:
    // Shared by all the sessions and only ever raised, so a connection name isn't used twice in a
    // run.
    static inline int s_count = 0;
    QString m_name;
};

} // namespace

class tst_ServerRights : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void statement_data();
    void statement();
    void sessionUserOnSqlite();
    void screensAsLogins_data();
    void screensAsLogins();

private:
    // The URL's path is "/name"; dropping the slash leaves the database name that PlainSession
    // connects to. This holds for a server address only.
    QString databaseName() const { return QUrl(m_file->path()).path().mid(1); }

    // One database serves the whole test: statement() rolls its work back, whereas what
    // screensAsLogins() saves stays for the next row.
    std::unique_ptr<DemoFile> m_file;
};

void tst_ServerRights::initTestCase()
{
    // The role in this database gets the test's password, which statement() and screensAsLogins()
    // must then present to enable it.
    m_file = std::make_unique<DemoFile>(DemoOptions{rolePassword});
    if (!TestServer::postgreSql())
        return;
    // Messages are answered with Ok at once, because a dialog waiting for a click would hang the
    // run; the text goes to the log.
    MessageService::setResponder([](MessageService::Kind, const QString &text, MessageService::Buttons) {
        qWarning("mensagem: %s", qPrintable(text));
        return int(MessageService::Ok);
    });
    // QFAIL records the failure and leaves only this handler, so the test function carries on
    // after it.
    ExceptionGuard::setHandler([](QObject *, const std::exception &e) { QFAIL(e.what()); });
}

void tst_ServerRights::statement_data()
{
    QTest::addColumn<QString>("login");
    // Whether the session first enables the module's role with its password.
    QTest::addColumn<bool>("role");
    // Run in order in one transaction, rolled back after; the last one's outcome counts.
    QTest::addColumn<QStringList>("statements");
    // The start of that outcome (PlainSession::outcome).
    QTest::addColumn<QString>("expected");

    // The outcome joins the user and whether get_no_update() is null, for example "FILIAL|false".
    const QString sessionUser = QStringLiteral("SELECT ora.ora_user() || '|' || (korva.pkg_korva$get_no_update() IS NULL)::text");
    // The first text is PostgreSQL's own refusal for a missing privilege, and needs the server to
    // report in English. The ORA ones are worded differently, so a row also tells which barrier
    // stopped the statement.
    const QString denied = QStringLiteral("erro: permission denied");
    const QString refused = QStringLiteral("erro: ORA-01031: privilégios insuficientes");
    const QString noRole = refused + QStringLiteral(": a role KORVA_USER não foi habilitada");
    // The row is offered with the user CONSULTA and a time in 2001, and RETURNING shows what was
    // really stored. "DEMO|true" thus means that both were replaced, the time by one less than an
    // hour old.
    const QString history = QStringLiteral(
        "WITH h AS (INSERT INTO korva_ven.historico_parametros (id_historico_parametros, ordem, codigo_empresa, tabela, "
        "campo, descricao_campo, usuario, data_hora, acao) VALUES (-1, 1, %1, 'KORVA_VEN.PARAMETROS', 'OBS', 'Obs', "
        "'CONSULTA', timestamp '2001-02-03 04:05:06', 'Alterar') RETURNING usuario, data_hora) "
        "SELECT usuario || '|' || (data_hora > localtimestamp - interval '1 hour') FROM h");
    // Counting the returned rows turns the update into a query with a value: 1 when the company's
    // row was changed, 0 when the login can't reach it and no error is raised.
    const QString updated = QStringLiteral("WITH u AS (UPDATE korva_ven.parametros SET dias_alerta_vecto_seguro = 9 "
                                           "WHERE codigo_empresa = %1 RETURNING 1) SELECT count(*) FROM u");

    // Identity: the login, whatever the session sets.
    QTest::newRow("user is the login") << "filial" << true << QStringList{sessionUser} << "FILIAL|false";
    // The false makes the setting last beyond the transaction, so it is in force when the second
    // statement asks for the user.
    QTest::newRow("setting names another user")
        << "consulta" << true
        << QStringList{"SELECT set_config('korva.usuario', 'DEMO', false)", sessionUser} << "CONSULTA|false";
    QTest::newRow("host names another user") << "consulta" << true << QStringList{"SELECT ora.ora_set_user('DEMO')"}
                                             << "erro: ORA-01017: o usuário DEMO não é o login desta conexão (CONSULTA)";
    // The lower-case name is accepted for the login reported as CONSULTA, so case doesn't matter
    // here.
    QTest::newRow("host names the login") << "consulta" << true
                                          << QStringList{"SELECT ora.ora_set_user('consulta')", sessionUser}
                                          << "CONSULTA|false";
    // The setting names DEMO, which sees all four companies, yet the list must still be that of
    // FILIAL.
    QTest::newRow("companies of the login")
        << "filial" << true
        << QStringList{"SELECT set_config('korva.usuario', 'DEMO', false)",
                       "SELECT string_agg(codigo_empresa::text, ',' ORDER BY codigo_empresa) FROM korva.empresas_permitidas"}
        << "1,2";

    // The security tables: reached only through the routines.
    QTest::newRow("read rights") << "demo" << true << QStringList{"SELECT count(*) FROM korva.usuario_direito"} << denied;
    QTest::newRow("read users") << "demo" << true << QStringList{"SELECT count(*) FROM korva.usuario"} << denied;
    QTest::newRow("add a company") << "filial" << true
                                   << QStringList{"INSERT INTO korva.usuario_empresa VALUES ('FILIAL', 3)"} << denied;
    QTest::newRow("drop a restriction") << "consulta" << true
                                        << QStringList{"DELETE FROM korva.usuario_direito WHERE usuario = 'CONSULTA'"}
                                        << denied;
    QTest::newRow("read role passwords") << "demo" << true << QStringList{"SELECT senha_hash FROM korva.papel"} << denied;
    // The role isn't enabled first: the row tries to record it as enabled for its own backend
    // process, without giving the password.
    QTest::newRow("enable a role by hand")
        << "demo" << false
        << QStringList{"INSERT INTO korva.papel_sessao VALUES (pg_backend_pid(), now(), 'KORVA_USER')"} << denied;
    QTest::newRow("read rights by hand") << "demo" << true
                                              << QStringList{"SELECT korva.direito_de('no_update', 'M52816_TK30417')"}
                                              << denied;
    QTest::newRow("other sessions' hand-over rows") << "demo" << true
                                                    << QStringList{"SELECT count(*) FROM korva.korva_session_linha"}
                                                    << denied;

    // Companies: only the allowed ones, read or written.
    QTest::newRow("parameters of allowed companies")
        << "filial" << true
        << QStringList{"SELECT string_agg(codigo_empresa::text, ',' ORDER BY codigo_empresa) FROM korva_ven.parametros"}
        << "1,2";
    // Both counts must be 0: the row itself is hidden, not just its password column.
    QTest::newRow("another company's FTP password")
        << "filial" << true
        << QStringList{"SELECT count(senha_ftp_integracao) + count(*) FROM korva_ven.parametros WHERE codigo_empresa = 3"}
        << "0";
    QTest::newRow("another company's list rows")
        << "filial" << true << QStringList{"SELECT count(*) FROM korva_fis.tarifa_saque_transferencia WHERE codigo_empresa = 3"}
        << "0";
    // Another company's row is simply not found, so the update succeeds with 0 rows instead of
    // failing.
    QTest::newRow("update another company") << "filial" << true << QStringList{updated.arg(3)} << "0";
    QTest::newRow("update an allowed company") << "filial" << true << QStringList{updated.arg(1)} << "1";
    // The rows of company 1 are visible to FILIAL, so here it is the new company code that is
    // checked, and this raises an error rather than skipping the rows.
    QTest::newRow("move a row to another company")
        << "filial" << true
        << QStringList{"UPDATE korva_fis.tarifa_saque_transferencia SET codigo_empresa = 3 WHERE codigo_empresa = 1"}
        << refused + QStringLiteral(": o usuário FILIAL não tem acesso à empresa 3 em KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA");
    // The expected text stops before the table name, as only the start is compared.
    QTest::newRow("list row of another company")
        << "filial" << true
        << QStringList{"INSERT INTO korva_ven.parametros_usuario_transf (id_parametros_usuario_transf, codigo_empresa, "
                       "usuario) VALUES (-1, 3, 'FILIAL')"}
        << refused + QStringLiteral(": o usuário FILIAL não tem acesso à empresa 3");
    // The same insert with company 2 passes, which shows that the row above is refused for its
    // company alone. The rollback frees the id -1 for other rows.
    QTest::newRow("list row of an allowed company")
        << "filial" << true
        << QStringList{"INSERT INTO korva_ven.parametros_usuario_transf (id_parametros_usuario_transf, codigo_empresa, "
                       "usuario) VALUES (-1, 2, 'FILIAL')"}
        << "ok";
    QTest::newRow("every company, every right") << "demo" << true << QStringList{updated.arg(3)} << "1";

    // Rights: no write against a missing one.
    QTest::newRow("read-only update") << "consulta" << true << QStringList{updated.arg(1)}
                                      << refused + QStringLiteral(": o usuário CONSULTA não tem direito de alterar em KORVA_VEN.PARAMETROS");
    QTest::newRow("read-only list row")
        << "consulta" << true << QStringList{"DELETE FROM korva_fis.tarifa_saque_transferencia WHERE codigo_empresa = 1"}
        << refused;
    QTest::newRow("read-only tax table") << "consulta" << true
                                         << QStringList{"UPDATE korva_fis.tabela_impostos SET aliquota = 1"} << refused;
    // Reading stays open to CONSULTA for all 4 companies; only its writes are refused.
    QTest::newRow("read-only reads") << "consulta" << true << QStringList{"SELECT count(*) FROM korva_ven.parametros"}
                                     << "4";
    // Company 2 is one of FILIAL's own, so it is the missing right to delete that stops this.
    QTest::newRow("delete without the right")
        << "filial" << true << QStringList{"DELETE FROM korva_ven.parametros WHERE codigo_empresa = 2"}
        << refused + QStringLiteral(": o usuário FILIAL não tem direito de excluir em KORVA_VEN.PARAMETROS");
    // FILIAL may not delete parameters, but removing rows from this list counts as changing them,
    // so its 3 rows for company 1 go.
    QTest::newRow("list row deleted while changing the parameters")
        << "filial" << true
        << QStringList{"WITH d AS (DELETE FROM korva_fis.tarifa_saque_transferencia WHERE codigo_empresa = 1 RETURNING 1) "
                       "SELECT count(*) FROM d"}
        << "3";
    QTest::newRow("tables the module never writes") << "demo" << true
                                                    << QStringList{"UPDATE korva_fis.empresa SET razao_social = 'X'"}
                                                    << denied;
    // Naming another program in the session must not open a way around the right that CONSULTA
    // lacks.
    QTest::newRow("the rights of another program")
        << "consulta" << true
        << QStringList{"SELECT set_config('korva.programa', 'OUTRO', false)", updated.arg(1)} << refused;

    // The change history: stamped by the server, only added to, only where the session writes.
    QTest::newRow("history user and time") << "demo" << true << QStringList{history.arg(1)} << "DEMO|true";
    // The company in the history row is checked against the login just as in the other tables.
    QTest::newRow("history of another company") << "filial" << true << QStringList{history.arg(3)}
                                                << refused + QStringLiteral(": o usuário FILIAL não tem acesso à empresa 3");
    QTest::newRow("history without a right to write") << "consulta" << true << QStringList{history.arg(1)} << refused;
    // The session moves its own clock first; the stored time must still lie within an hour of the
    // server's localtimestamp.
    QTest::newRow("history with a moved clock")
        << "demo" << true << QStringList{"SELECT set_config('korva.clock_offset', '-86400000', false)", history.arg(1)}
        << "DEMO|true";
    // DEMO may add to the history, as the rows above show, yet can't change, delete or truncate
    // it.
    QTest::newRow("history changed") << "demo" << true
                                     << QStringList{"UPDATE korva_ven.historico_parametros SET usuario = 'X'"} << denied;
    QTest::newRow("history removed") << "demo" << true << QStringList{"DELETE FROM korva_ven.historico_parametros"}
                                     << denied;
    QTest::newRow("history truncated") << "demo" << true << QStringList{"TRUNCATE korva_ven.historico_parametros"}
                                       << denied;

    // The role: its password, not membership, gives the rows.
    QTest::newRow("role with its password") << "consulta" << false
                                            << QStringList{QStringLiteral("SELECT dbms_session.set_role(?)"),
                                                           "SELECT count(*) FROM korva_ven.parametros"}
                                            << "4";
    // The text holds no ?, so nothing is bound and the password is the one written in it, with its
    // apostrophe doubled for SQL.
    QTest::newRow("role with a wrong password")
        << "demo" << false << QStringList{"SELECT dbms_session.set_role('KORVA_USER IDENTIFIED BY \"Sen''ha\"')"}
        << "erro: ORA-01979: senha ausente ou inválida para a role 'KORVA_USER'";
    QTest::newRow("role without a password") << "demo" << false << QStringList{"SELECT dbms_session.set_role('KORVA_USER')"}
                                             << "erro: ORA-01979";
    // The login may use the role but hasn't enabled it, so the read fails with an error instead of
    // returning an empty result that could pass for missing data.
    QTest::newRow("membership alone") << "demo" << false << QStringList{"SELECT count(*) FROM korva_ven.parametros"}
                                      << noRole;
    QTest::newRow("membership alone, a lookup") << "demo" << false << QStringList{"SELECT count(*) FROM korva_fis.empresa"}
                                                << noRole;
    QTest::newRow("membership alone, a view") << "demo" << false
                                              << QStringList{"SELECT count(*) FROM korva_ven.v_entidade"} << noRole;
    QTest::newRow("membership alone, a write")
        << "demo" << false << QStringList{"INSERT INTO korva_fis.tabela_impostos (id_tabela_impostos, codigo_tipo_imposto, "
                                          "competencia_inicial) VALUES (-1, 1, localtimestamp)"}
        << noRole;
    // PostgreSQL's own SET ROLE asks for no password, so it must not count as enabling the
    // module's role.
    QTest::newRow("SET ROLE") << "demo" << false
                              << QStringList{"SET ROLE korva_user", "SELECT count(*) FROM korva_ven.parametros"} << noRole;
    // Even the right password doesn't help a login that was never granted the role.
    QTest::newRow("a login without the role, right password")
        << "avulso" << false << QStringList{QStringLiteral("SELECT dbms_session.set_role(?)")}
        << "erro: ORA-01924: a role 'KORVA_USER' não foi concedida ou não existe";
    // The error has the same wording as for an existing role, so it doesn't tell the login which
    // roles exist.
    QTest::newRow("a login without the role, a role that does not exist")
        << "avulso" << false << QStringList{"SELECT dbms_session.set_role('KORVA_ADMIN IDENTIFIED BY \"x\"')"}
        << "erro: ORA-01924: a role 'KORVA_ADMIN' não foi concedida ou não existe";
    // Without the grant the server's plain privileges already refuse the table, hence its own
    // message and not the one about the role.
    QTest::newRow("a login without the role, the tables") << "avulso" << false
                                                          << QStringList{"SELECT count(*) FROM korva_ven.parametros"}
                                                          << denied;
}

void tst_ServerRights::statement()
{
    if (!TestServer::postgreSql())
        QSKIP("the database server's own rules");
    QFETCH(QString, login);
    QFETCH(bool, role);
    QFETCH(QStringList, statements);
    QFETCH(QString, expected);
    // This is the whole argument of set_role, bound as one value both when enabling the role below
    // and for a statement that contains a ?.
    const QString withPassword = QStringLiteral("KORVA_USER IDENTIFIED BY \"%1\"").arg(rolePassword);
    // Each row has a connection of its own, so a role or setting left by one can't affect the
    // next.
    PlainSession session(databaseName(), login);
    if (role) {
        const QString enabled = session.outcome(QStringLiteral("SELECT dbms_session.set_role(?)"), {withPassword});
        // Checked apart from the expected outcome, so a role that can't be enabled isn't mistaken
        // for the refusal a row waits for.
        QVERIFY2(!enabled.startsWith(QLatin1String("erro")), qPrintable(enabled));
    }
    QCOMPARE(session.outcome(QStringLiteral("BEGIN")), QStringLiteral("ok"));
    QString outcome;
    // Only the last outcome is kept, but an earlier failure still shows: PostgreSQL then refuses
    // the following statements until the rollback.
    for (const QString &sql : statements)
        outcome = session.outcome(sql, sql.contains(u'?') ? QVariantList{withPassword} : QVariantList{});
    // Done before the checks, because a failing one returns from the function at once.
    session.outcome(QStringLiteral("ROLLBACK"));
    QVERIFY2(outcome.startsWith(expected), qPrintable(outcome));
    // No result or error text may repeat the role's password.
    QVERIFY(!outcome.contains(rolePassword));
}

void tst_ServerRights::sessionUserOnSqlite()
{
    if (TestServer::postgreSql())
        QSKIP("on a server the login is the user");
    // A local file has no logins: the host names the user, and whoever can write the file is trusted.
    DemoSession session(m_file->path(), QStringLiteral("CONSULTA"));
    // The user is the one given when the session was opened, and setUser() changes it on the same
    // session afterwards.
    QCOMPARE(session.scalar(QStringLiteral("SELECT USER FROM DUAL")), QStringLiteral("CONSULTA"));
    session.setUser(QStringLiteral("FILIAL"));
    QCOMPARE(session.scalar(QStringLiteral("SELECT USER FROM DUAL")), QStringLiteral("FILIAL"));
}

void tst_ServerRights::screensAsLogins_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QStringList>("companies");
    // The codes are in the order the list must show them, as the lists are compared item by item.
    QTest::newRow("every company") << "DEMO" << QStringList{"1", "2", "3", "4"};
    QTest::newRow("two companies") << "FILIAL" << QStringList{"1", "2"};
}

void tst_ServerRights::screensAsLogins()
{
    if (!TestServer::postgreSql())
        QSKIP("the database server's own rules");
    QFETCH(QString, login);
    QFETCH(QStringList, companies);
    // The server login is in lower case while the session's user is the upper-case form that the
    // database reports.
    DemoSession session(urlFor(m_file->path(), login.toLower()), login);
    // Connecting isn't enough: until the role is enabled even setting the company must throw, and
    // QFAIL ends the test if it doesn't.
    try {
        session.exec(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"), {{QStringLiteral("empresa"), 1.0}});
        QFAIL("a company set before the role was enabled");
    } catch (const DatabaseError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("KORVA_USER não foi habilitada")), qPrintable(e.message()));
    }
    session.exec(setRole, {{QStringLiteral("senha"), rolePassword}});
    try {
        // Tries whichever of the two users isn't the login; the server must refuse it, and the
        // session goes on as before.
        session.setUser(QStringLiteral("DEMO") == login ? QStringLiteral("FILIAL") : QStringLiteral("DEMO"));
        QFAIL("another user taken");
    } catch (const DatabaseError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("não é o login desta conexão")), qPrintable(e.message()));
    }

    // The list shows the companies of the login; a change saved through the detail screen is
    // stored, with the login in its history.
    TF_ParametrosTransportadora list;
    list.show();
    Query &main = list.MainTable;
    QStringList listed;
    for (main.first(); !main.eof(); main.next())
        listed << main.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asString();
    QCOMPARE(listed, companies);
    // Moves to company 2, which both logins can see; the check inside ends the test at the end of
    // the rows rather than looping on.
    for (main.first(); main.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger() != 2; main.next())
        QVERIFY(!main.eof());
    TF_ParametroTransportadoraDetalhe *detail = list.detalhe;
    // The detail screen works on the list's own query, so the edit below and Grava() concern the
    // row just found.
    detail->MainTable = &main;
    main.edit();
    // DEMO with four companies saves 44, FILIAL with two saves 42. An equal value would leave the
    // second login without a change for the history.
    const int days = 40 + int(companies.size()); // another value for every login, so each saves a change
    main.fieldByName(QStringLiteral("DIAS_ALERTA_VECTO_SEGURO")).setValue(days);
    detail->Grava();
    // Grava() must have written the edit itself; nothing may still wait in the query.
    QVERIFY(!main.updatesPending());
    QCOMPARE(session.scalar(QStringLiteral("select dias_alerta_vecto_seguro from korva_ven.parametros where codigo_empresa = 2")),
             QString::number(days));
    // The newest history entry comes first, its columns joined by '|', for example "DEMO|44". With
    // no entry value(0) gives an empty string, so the comparison fails cleanly.
    QCOMPARE(session.rows(QStringLiteral("select usuario, valor_novo from korva_ven.historico_parametros "
                                         "where codigo_empresa = 2 and campo = 'DIAS_ALERTA_VECTO_SEGURO' "
                                         "order by id_historico_parametros desc")).value(0),
             login + u'|' + QString::number(days));
}

// The screens are widgets and need the full GUI application that this macro creates.
QTEST_MAIN(tst_ServerRights)
#include "tst_ServerRights.moc"
