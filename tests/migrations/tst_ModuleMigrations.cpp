// SPDX-License-Identifier: MIT
// The module's own objects on an ERP database that has only the ERP's: what check finds, what
// migrate adds (once), the administrator's command, and the engine text of the steps' statements.
#include "ModuleMigrations.h"
#include "core/KorvaException.h"
#include "sql/OracleDdl.h"
#include "sql/SqlTranslationError.h"
#include "standin/DemoSession.h"
#include "support/ScratchDatabase.h"

#include <QFileInfo>
#include <QProcess>
#include <QtTest>

namespace {

const QStringList everyObject{QStringLiteral("tabela KORVA_VEN.VERSAO_MODULO_TRANSPORTES"),
                              QStringLiteral("permissão SELECT em KORVA_VEN.VERSAO_MODULO_TRANSPORTES para KORVA_USER"),
                              QStringLiteral("tabela KORVA_VEN.HISTORICO_PARAMETROS"),
                              QStringLiteral("índice KORVA_VEN.IX_HISTORICO_PARAMETROS_EMP"),
                              QStringLiteral("sequência KORVA_VEN.SQ_HISTORICO_PARAMETROS"),
                              QStringLiteral("permissão SELECT, INSERT em KORVA_VEN.HISTORICO_PARAMETROS para KORVA_USER"),
                              QStringLiteral("permissão SELECT em KORVA_VEN.SQ_HISTORICO_PARAMETROS para KORVA_USER"),
                              QStringLiteral("registros de KORVA_VEN.HISTORICO_PARAMETROS a atualizar")};

const QString historyStep = QStringLiteral("Histórico de alterações dos parâmetros de transportes");
const QString secretsStep = QStringLiteral("Senhas apagadas do histórico de alterações");

// What check lists, one line per missing object or unrecorded step.
QStringList missing(Connection &c)
{
    QStringList out;
    for (const ModuleMigrations::Pending &p : ModuleMigrations::check(c))
        out << (p.missing.isEmpty() ? QStringList{QStringLiteral("%1 não registrada").arg(p.version)} : p.missing);
    return out;
}

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run korvaDb(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(KORVA_DB_PATH), args);
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

class tst_ModuleMigrations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { StandInRoutines::registerExtension(); }
    void contractOnlyDatabaseIsMigratedOnce();
    void partOfAStepAlreadyThere();
    void demoDatabaseIsUpToDate();
    void historyHoldingSecretsIsCleared();
    void serverGrantsOnlyReadingAndAdding();
    void notAnErpDatabaseIsRefused();
    void command();
    void commandRefusesWhatIsNoErpDatabase();
    void statements_data();
    void statements();
    void refusedStatements_data();
    void refusedStatements();

private:
    bool onServer() const { return TestServer::postgreSql(); }
};

void tst_ModuleMigrations::contractOnlyDatabaseIsMigratedOnce()
{
    DemoOptions contract;
    contract.moduleObjects = false;
    const DemoFile file(contract);
    DemoSession session(file.path(), QStringLiteral("DEMO"));
    Connection &c = session.database().connection();
    QVERIFY(ModuleMigrations::isErpDatabase(c));
    QStringList expected = everyObject;
    if (!onServer()) // no privileges in a SQLite file
        expected.removeIf([](const QString &s) { return s.startsWith(QStringLiteral("permissão")); });
    QCOMPARE(missing(c), expected);

    const QStringList done = ModuleMigrations::migrate(c);
    QCOMPARE(done.size(), 3);
    QVERIFY2(done.at(1).startsWith(QStringLiteral("versão 1 (Histórico de alterações dos parâmetros de transportes): criado(a) "
                                                 "tabela KORVA_VEN.HISTORICO_PARAMETROS")),
             qPrintable(done.join(u'\n')));
    QCOMPARE(missing(c), QStringList());
    // An empty history has no secret to clear: that step is only recorded.
    QCOMPARE(done.at(2), QStringLiteral("versão 2 (%1): registrada; os objetos já existiam").arg(secretsStep));
    QCOMPARE(session.rows("select versao, descricao from korva_ven.versao_modulo_transportes order by versao"),
             (QStringList{"1|" + historyStep, "2|" + secretsStep}));
    // The sequence hands out keys; the table takes an entry.
    QCOMPARE(session.scalar("select korva_ven.sq_historico_parametros.nextval from dual"), QStringLiteral("1"));
    session.exec("insert into korva_ven.historico_parametros (id_historico_parametros, ordem, tabela, campo, "
                 "descricao_campo, usuario, data_hora, acao) values (1, 1, 'KORVA_VEN.PARAMETROS', 'SERIE_CTE', "
                 "'Série', 'DEMO', sysdate, 'Gravar')");

    // Again: nothing to do, nothing changed.
    QCOMPARE(ModuleMigrations::migrate(c), QStringList());
    QCOMPARE(session.scalar("select count(*) from korva_ven.historico_parametros"), QStringLiteral("1"));
    QCOMPARE(session.scalar("select count(*) from korva_ven.versao_modulo_transportes"), QStringLiteral("2"));
}

// A database where someone created the history table before the steps existed (with the columns
// the steps read): the step adds the rest and records itself.
void tst_ModuleMigrations::partOfAStepAlreadyThere()
{
    DemoOptions contract;
    contract.moduleObjects = false;
    const DemoFile file(contract);
    DemoSession session(file.path(), QStringLiteral("DEMO"));
    session.script(QStringLiteral("CREATE TABLE \"KORVA_VEN.HISTORICO_PARAMETROS\" (ID_HISTORICO_PARAMETROS NUMBER NOT NULL, "
                                  "ORDEM NUMBER(4) NOT NULL, CODIGO_EMPRESA NUMBER, TABELA VARCHAR2(61), CAMPO VARCHAR2(30), "
                                  "VALOR_ANTERIOR VARCHAR2(4000), VALOR_NOVO VARCHAR2(4000), TEXTO_ANTERIOR VARCHAR2(4000), "
                                  "TEXTO_NOVO VARCHAR2(4000))"));
    Connection &c = session.database().connection();
    QVERIFY(!missing(c).contains(QStringLiteral("tabela KORVA_VEN.HISTORICO_PARAMETROS")));
    const QStringList done = ModuleMigrations::migrate(c);
    QVERIFY2(done.at(1).contains(QStringLiteral("criado(a) índice KORVA_VEN.IX_HISTORICO_PARAMETROS_EMP")), qPrintable(done.at(1)));
    QVERIFY(!done.at(1).contains(QLatin1String("tabela KORVA_VEN.HISTORICO_PARAMETROS")));
    QCOMPARE(missing(c), QStringList());

    // A step whose objects are there but which is not recorded is only recorded.
    session.exec("delete from korva_ven.versao_modulo_transportes");
    QCOMPARE(missing(c), (QStringList{QStringLiteral("1 não registrada"), QStringLiteral("2 não registrada")}));
    QCOMPARE(ModuleMigrations::migrate(c),
             (QStringList{QStringLiteral("versão 1 (Histórico de alterações dos parâmetros de transportes): registrada; "
                                         "os objetos já existiam"),
                          QStringLiteral("versão 2 (%1): registrada; os objetos já existiam").arg(secretsStep)}));
    QCOMPARE(missing(c), QStringList());
}

// The demo builder runs the same steps: a demo database and a migrated one do not drift apart.
void tst_ModuleMigrations::demoDatabaseIsUpToDate()
{
    const DemoFile file;
    DemoSession session(file.path(), QStringLiteral("DEMO"));
    QCOMPARE(missing(session.database().connection()), QStringList());
    QCOMPARE(session.scalar("select max(versao) from korva_ven.versao_modulo_transportes"),
             QString::number(ModuleMigrations::latestVersion()));
}

// A database at version 1 whose history holds passwords from before they were masked: the step
// clears those values only (who changed them, when and where stay), and a run again finds
// nothing to do; a secret written there later is found again, recorded step or not.
void tst_ModuleMigrations::historyHoldingSecretsIsCleared()
{
    const DemoFile file;
    DemoSession session(file.path(), QStringLiteral("DEMO"));
    Connection &c = session.database().connection();
    session.exec("delete from korva_ven.versao_modulo_transportes where versao = 2");
    const QString insert = QStringLiteral(
        "insert into korva_ven.historico_parametros (id_historico_parametros, ordem, codigo_empresa, tabela, chave, campo, "
        "descricao_campo, valor_anterior, valor_novo, texto_anterior, texto_novo, usuario, data_hora, acao) "
        "values (:id, 1, 1, :tabela, '1', :campo, 'Campo', :antes, :depois, :antes, :depois, 'DEMO', sysdate, 'Gravar')");
    const struct
    {
        int id;
        const char *table, *column, *before, *after;
    } planted[] = {{9001, "KORVA_VEN.PARAMETROS", "SENHA_FTP_INTEGRACAO", "Velha-S3nha", "Nova-S3nha"},
                   {9002, "korva_ven.parametros", "senha_ftp_integracao", nullptr, "Outra-S3nha"},
                   {9003, "KORVA_VEN.PARAMETROS", "SERIE_CTE", "1", "7"},
                   {9004, "KORVA_VEN.OUTRA", "SENHA_FTP_INTEGRACAO", "a", "b"}};
    const auto plant = [&](int first) {
        for (const auto &p : planted) {
            session.exec(insert, {{QStringLiteral("id"), first + p.id}, {QStringLiteral("tabela"), QString::fromLatin1(p.table)},
                                  {QStringLiteral("campo"), QString::fromLatin1(p.column)},
                                  {QStringLiteral("antes"), p.before ? QVariant(QString::fromLatin1(p.before)) : QVariant()},
                                  {QStringLiteral("depois"), QString::fromLatin1(p.after)}});
        }
    };
    plant(0);
    const QString read = QStringLiteral("select id_historico_parametros, campo, valor_anterior, valor_novo, texto_anterior, "
                                        "texto_novo, acao from korva_ven.historico_parametros "
                                        "where id_historico_parametros > 9000 order by id_historico_parametros");
    const QStringList cleared{"9001|SENHA_FTP_INTEGRACAO|<null>|<null>|******|******|Gravar",
                              "9002|senha_ftp_integracao|<null>|<null>|<null>|******|Gravar",
                              "9003|SERIE_CTE|1|7|1|7|Gravar", "9004|SENHA_FTP_INTEGRACAO|a|b|a|b|Gravar"};
    QCOMPARE(missing(c), QStringList{QStringLiteral("registros de KORVA_VEN.HISTORICO_PARAMETROS a atualizar")});

    const QString clearedTwo = QStringLiteral("versão 2 (%1): atualizado(s) 2 registro(s) de KORVA_VEN.HISTORICO_PARAMETROS").arg(secretsStep);
    QCOMPARE(ModuleMigrations::migrate(c), QStringList{clearedTwo});
    QCOMPARE(session.rows(read), cleared);
    QCOMPARE(missing(c), QStringList());
    QCOMPARE(ModuleMigrations::migrate(c), QStringList());
    QCOMPARE(session.rows(read), cleared);
    QCOMPARE(session.scalar("select count(*) from korva_ven.versao_modulo_transportes where versao = 2"), QStringLiteral("1"));

    // Written again by a program that does not mask them: found, though the step is recorded.
    plant(1000);
    QCOMPARE(missing(c), QStringList{QStringLiteral("registros de KORVA_VEN.HISTORICO_PARAMETROS a atualizar")});
    QCOMPARE(ModuleMigrations::migrate(c), QStringList{clearedTwo});
    QCOMPARE(session.scalar("select count(*) from korva_ven.historico_parametros where valor_novo like '%S3nha' "
                            "or texto_novo like '%S3nha' or texto_anterior like '%S3nha'"),
             QStringLiteral("0"));
}

void tst_ModuleMigrations::serverGrantsOnlyReadingAndAdding()
{
    if (!onServer())
        QSKIP("privileges are the server's");
    DemoOptions contract;
    contract.moduleObjects = false;
    const DemoFile file(contract);
    DemoSession session(file.path(), QStringLiteral("DEMO"));
    ModuleMigrations::migrate(session.database().connection());
    auto *pg = static_cast<PostgreSqlConnection *>(&session.database().connection());
    auto has = [&](const QString &check) {
        RowStore rows;
        const auto cursor = pg->execute({QStringLiteral("SELECT ") + check + QStringLiteral("::text"), {}}, {});
        rows.reset({cursor->columnType(0)});
        cursor->fetch(rows);
        return rows.value(0, 0).toString();
    };
    QCOMPARE(has("has_table_privilege('korva_user', 'korva_ven.historico_parametros', 'INSERT')"), QStringLiteral("true"));
    QCOMPARE(has("has_table_privilege('korva_user', 'korva_ven.historico_parametros', 'SELECT')"), QStringLiteral("true"));
    QCOMPARE(has("has_table_privilege('korva_user', 'korva_ven.historico_parametros', 'UPDATE')"), QStringLiteral("false"));
    QCOMPARE(has("has_table_privilege('korva_user', 'korva_ven.historico_parametros', 'DELETE')"), QStringLiteral("false"));
    QCOMPARE(has("has_sequence_privilege('korva_user', 'korva_ven.sq_historico_parametros', 'USAGE')"), QStringLiteral("true"));
}

void tst_ModuleMigrations::notAnErpDatabaseIsRefused()
{
    ScratchDatabase scratch;
    Connection &c = scratch.database.connection();
    QVERIFY(!ModuleMigrations::isErpDatabase(c));
    try {
        ModuleMigrations::requireErpDatabase(c);
        QFAIL("accepted");
    } catch (const KorvaException &e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("não é um banco de dados do ERP")), qPrintable(e.message()));
    }
}

void tst_ModuleMigrations::command()
{
    DemoOptions contract;
    contract.moduleObjects = false;
    const DemoFile file(contract);
    const QString shown = ConnectionSettings::shown(file.path());

    Run check = korvaDb({QStringLiteral("check"), file.path()});
    QCOMPARE(check.exitCode, 1);
    QVERIFY2(check.out.contains(QLatin1String("falta tabela KORVA_VEN.HISTORICO_PARAMETROS")), qPrintable(check.out));
    QVERIFY2(check.out.endsWith(QStringLiteral("Para adicioná-los: korva-db migrate %1\n").arg(shown)), qPrintable(check.out));

    const Run migrate = korvaDb({QStringLiteral("migrate"), file.path()});
    QCOMPARE(migrate.exitCode, 0);
    QVERIFY2(migrate.out.contains(QStringLiteral("versão 1 (Histórico de alterações dos parâmetros de transportes): criado(a)")),
             qPrintable(migrate.out + migrate.err));

    check = korvaDb({QStringLiteral("check"), file.path()});
    QCOMPARE(check.exitCode, 0);
    QCOMPARE(check.out, QStringLiteral("%1: objetos do módulo completos (versão %2)\n").arg(shown).arg(ModuleMigrations::latestVersion()));

    const Run again = korvaDb({QStringLiteral("migrate"), file.path()});
    QCOMPARE(again.exitCode, 0);
    QVERIFY2(again.out.contains(QLatin1String("nada a fazer")), qPrintable(again.out));
}

void tst_ModuleMigrations::commandRefusesWhatIsNoErpDatabase()
{
    ScratchDatabase scratch;
    scratch.script(QStringLiteral("CREATE TABLE \"KORVA.OUTRA\" (A NUMBER)"));
    const Run refused = korvaDb({QStringLiteral("migrate"), scratch.path()});
    QCOMPARE(refused.exitCode, 3);
    QVERIFY2(refused.err.contains(QStringLiteral("não é um banco de dados do ERP")), qPrintable(refused.err));
    QVERIFY(!ModuleMigrations::isErpDatabase(scratch.database.connection()));
    QCOMPARE(scratch.scalar(onServer() ? "select count(*) from information_schema.tables where table_schema = 'korva_ven'"
                                       : "select count(*) from sqlite_master where name like 'KORVA_VEN.%'")
                 .toInt(),
             0);

    if (onServer())
        return;
    const QString absent = scratch.m_dir.filePath(QStringLiteral("nenhum.db"));
    const Run none = korvaDb({QStringLiteral("check"), absent});
    QCOMPARE(none.exitCode, 3);
    QVERIFY2(none.err.contains(QStringLiteral("o banco de dados não existe")), qPrintable(none.err));
    QVERIFY(!QFileInfo::exists(absent));
    QCOMPARE(korvaDb({QStringLiteral("check")}).exitCode, 2);
    // A password typed into the address is refused and never shown.
    const Run secret = korvaDb({QStringLiteral("migrate"), QStringLiteral("postgresql://demo:S3gr3d0@localhost/korva")});
    QCOMPARE(secret.exitCode, 3);
    QVERIFY2(!QString(secret.out + secret.err).contains(QLatin1String("S3gr3d0")), qPrintable(secret.err));
}

void tst_ModuleMigrations::statements_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QStringList>("sqlite");
    QTest::addColumn<QStringList>("postgresql");
    QTest::newRow("table") << "CREATE TABLE KORVA_VEN.T (A NUMBER(4) NOT NULL, B VARCHAR2(30), C DATE, "
                              "CONSTRAINT PK_T PRIMARY KEY (A))"
                           << QStringList{"CREATE TABLE \"KORVA_VEN.T\" (A NUMBER(4) NOT NULL, B VARCHAR2(30), C DATE, "
                                          "CONSTRAINT PK_T PRIMARY KEY (A))"}
                           << QStringList{"CREATE TABLE korva_ven.t (A NUMERIC(4) NOT NULL, B VARCHAR(30), C TIMESTAMP(0), "
                                          "CONSTRAINT PK_T PRIMARY KEY (A))"};
    QTest::newRow("index in its table's schema") << "CREATE INDEX korva_ven.ix_t ON korva_ven.t (A, B)"
                                                 << QStringList{"CREATE INDEX \"KORVA_VEN.IX_T\" ON \"KORVA_VEN.T\" (A, B)"}
                                                 << QStringList{"CREATE INDEX ix_t ON korva_ven.t (A, B)"};
    QTest::newRow("sequence") << "CREATE SEQUENCE KORVA_VEN.SQ_T;"
                              << QStringList{"INSERT INTO ORA_SEQUENCE (NAME, LAST_VALUE) VALUES ('KORVA_VEN.SQ_T', 0)"}
                              << QStringList{"INSERT INTO ORA_SEQUENCE (NAME, LAST_VALUE) VALUES ('KORVA_VEN.SQ_T', 0)"};
    QTest::newRow("grant on a table") << "GRANT SELECT, INSERT ON KORVA_VEN.T TO KORVA_USER" << QStringList()
                                      << QStringList{"GRANT SELECT, INSERT ON korva_ven.t TO korva_user"};
}

void tst_ModuleMigrations::statements()
{
    QFETCH(QString, oracle);
    QFETCH(QStringList, sqlite);
    QFETCH(QStringList, postgresql);
    const OracleDdl ddl(oracle);
    QCOMPARE(ddl.sqlite(), sqlite);
    QCOMPARE(ddl.postgreSql(false), postgresql);
    if (ddl.kind() == OracleDdl::Kind::Grant)
        QCOMPARE(ddl.postgreSql(true), QStringList{"GRANT USAGE, SELECT ON SEQUENCE korva_ven.t TO korva_user"});
}

void tst_ModuleMigrations::refusedStatements_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::newRow("drop") << "DROP TABLE KORVA_VEN.T";
    QTest::newRow("view") << "CREATE VIEW KORVA_VEN.V AS SELECT 1 FROM DUAL";
    QTest::newRow("table outside the ERP's schemas") << "CREATE TABLE OUTRO.T (A NUMBER)";
    QTest::newRow("sequence with options SQLite would lose") << "CREATE SEQUENCE KORVA_VEN.SQ_T START WITH 10";
    QTest::newRow("grant to nobody") << "GRANT SELECT ON KORVA_VEN.T";
    QTest::newRow("data") << "INSERT INTO KORVA_VEN.T (A) VALUES (1)";
}

void tst_ModuleMigrations::refusedStatements()
{
    QFETCH(QString, oracle);
    QVERIFY_THROWS_EXCEPTION(SqlTranslationError, OracleDdl{oracle});
}

QTEST_MAIN(tst_ModuleMigrations)
#include "tst_ModuleMigrations.moc"
