// SPDX-License-Identifier: MIT
// The demo database as the module meets it: built from the compiled-in scripts, every object the
// module names queryable, sequences past the demo keys, the role password kept only as a hash.
#include "standin/DemoSession.h"
#include "core/KorvaException.h"

#include <QCryptographicHash>
#include <QDir>
#include <QtTest>
#include <sqlite3.h>

// Checks that the demo database can stand in for the real one: its scripts are complete and in
// order, the objects and sequences the module uses exist, and building, rebuilding and version
// checks behave. The lookups share one database and session opened in initTestCase(), while tests
// that build, break or replace a database make their own, so the shared one keeps its demo
// content. Sequence draws are the exception, as they use up numbers in the shared database.
// Several tests branch on TestServer::postgreSql(), because the same suite runs on SQLite files
// and on a PostgreSQL test cluster.
class tst_DemoDatabase : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void scriptsAreTheSourceFilesInNameOrder();
    void everyObjectTheModuleNamesIsQueryable_data();
    void everyObjectTheModuleNamesIsQueryable();
    void sequencesStartAfterTheDemoKeys_data();
    void sequencesStartAfterTheDemoKeys();
    void rebuildReplacesTheFile();
    void failureLeavesNoFile();
    void fileKnowsWhetherItsScriptsAreCurrent();
    void rolePasswordIsKeptAsSaltedHash();

private:
    // Built with default options, thus without a role password, which the last test relies on.
    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<DemoSession> m_db;
};

void tst_DemoDatabase::initTestCase()
{
    m_file = std::make_unique<DemoFile>();
    m_db = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
}

void tst_DemoDatabase::cleanupTestCase()
{
    // The session goes first so that its connection is closed before the database under it is
    // removed.
    m_db.reset();
    m_file.reset();
}

void tst_DemoDatabase::scriptsAreTheSourceFilesInNameOrder()
{
    // KORVA_SOURCE_DIR must point to the source tree. If it is unset, the path becomes /db/sqlite
    // and the list normally stays empty, which the contains() check below turns into a failure.
    const QDir source(qEnvironmentVariable("KORVA_SOURCE_DIR") + QStringLiteral("/db/sqlite"));
    QStringList expected;
    // The order of the groups matters, not just that of the files: the schema scripts come before
    // the demo scripts, and within each group the names are sorted.
    for (const QString &group : {QStringLiteral("schema"), QStringLiteral("demo")}) {
        for (const QString &name : QDir(source.filePath(group)).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            expected << QStringLiteral(":/db/sqlite/%1/%2").arg(group, name);
    }
    // Guards against an empty or wrong source folder by asking for one file that has to be there,
    // before the lists are compared as a whole.
    QVERIFY(expected.contains(QStringLiteral(":/db/sqlite/schema/95_standin.sql")));
    QCOMPARE(DemoDatabase::scripts(), expected);
}

void tst_DemoDatabase::everyObjectTheModuleNamesIsQueryable_data()
{
    QTest::addColumn<QString>("name");
    // Names are given with their schema and go into the query text as they stand, so tables and
    // views are tested alike. An object the module starts to use needs an entry here.
    static const char *const names[] = {
        "korva.clausula_in", "korva.empresas_permitidas", "korva.grupo_documento", "korva.grupo_documento_pasta",
        "korva.modelo_documento", "korva.korva_session", "korva_fin.banco", "korva_fin.cliente",
        "korva_fin.especie_cobranca", "korva_fin.especie_comissao", "korva_fin.especie_titulo", "korva_fin.indice",
        "korva_fin.instrucao_cobranca", "korva_fin.ocorrencia_pagar", "korva_fin.representante",
        "korva_fin.situacao_cliente", "korva_fin.tipo_baixa", "korva_fis.categoria_cte", "korva_fis.conta_contabil",
        "korva_fis.conta_contabil_cliente", "korva_fis.cte_componente_transporte", "korva_fis.empresa",
        "korva_fis.filial", "korva_fis.inconsistencia_contabilizacao", "korva_fis.parametros_usuario_2via",
        "korva_fis.situacao_tributaria", "korva_fis.situacao_tributaria_ipi",
        "korva_fis.situacao_tributaria_pis_cofins", "korva_fis.tabela_impostos",
        "korva_fis.tarifa_saque_transferencia", "korva_fis.tipo_imposto", "korva_fro.categoria_viagem",
        "korva_fro.tipo_despesa", "korva_ger.empenho", "korva_ger.objeto_custo", "korva_mat.almoxarifado",
        "korva_mat.categoria_nota_entrada", "korva_mat.fornecedor", "korva_mat.material",
        "korva_mat.natureza_operacao", "korva_mat.tipo_movimentacao", "korva_mat.v_almoxarifado",
        "korva_rh.v_funcionario_ativo", "korva_ven.categoria_pedido", "korva_ven.condicao_pagamento",
        "korva_ven.contas_deducao_automatica_com", "korva_ven.documentos_transportadora", "korva_ven.entidade",
        "korva_ven.layout_exp", "korva_ven.parametros", "korva_ven.parametros_pedido_frotas",
        "korva_ven.parametros_permissao_oc", "korva_ven.parametros_usuario_alt_port",
        "korva_ven.parametros_usuario_cce_cte", "korva_ven.parametros_usuario_fecham_ped",
        "korva_ven.parametros_usuario_fecham_via", "korva_ven.parametros_usuario_substituto",
        "korva_ven.parametros_usuario_transf", "korva_ven.parametros_usu_alt_meta_comb",
        "korva_ven.parametro_conta_despesa", "korva_ven.permissao_abas_pedido_cte",
        "korva_ven.permissao_abas_viagem_cte", "korva_ven.tabela_preco", "korva_ven.transportadora",
        "korva_ven.usuario_deducao_automatica", "korva_ven.v_entidade"};
    // The name serves as the row's label too, so a failure says at once which object is missing.
    for (const char *name : names)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_DemoDatabase::everyObjectTheModuleNamesIsQueryable()
{
    QFETCH(QString, name);
    bool isNumber = false;
    // An empty table passes, since its count is "0". Only a result that is no number leaves the
    // flag false; a query that fails with an exception fails the test as well.
    m_db->scalar(QStringLiteral("select count(*) from %1").arg(name)).toInt(&isNumber);
    QVERIFY(isNumber);
}

void tst_DemoDatabase::sequencesStartAfterTheDemoKeys_data()
{
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    // The table and key are spelled out because they can't be derived from the sequence:
    // SQ_PARAMETROS_PERMISSAO_OC, for one, numbers the column id_permissao_oc. The mixed case of
    // the sequence names is kept, as the lookup has to cope with it.
    const struct
    {
        const char *sequence, *table, *key;
    } sequences[] = {
        {"KORVA_FIS.SQ_PARAMETROS_USUARIO_2VIA", "korva_fis.parametros_usuario_2via", "id_parametros_usuario_2via"},
        {"KORVA_FIS.SQ_Tabela_Impostos", "korva_fis.tabela_impostos", "id_tabela_impostos"},
        {"KORVA_FIS.SQ_TARIFA_SAQUE_TRANSFERENCIA", "korva_fis.tarifa_saque_transferencia", "id_tarifa_saque_transferencia"},
        {"korva_ven.sq_contas_deducao_automatica", "korva_ven.contas_deducao_automatica_com", "id_contas_deducao_automatica"},
        {"KORVA_VEN.SQ_DOCUMENTOS_TRANSPORTADORA", "korva_ven.documentos_transportadora", "id_documentos_transportadora"},
        {"KORVA_VEN.SQ_PARAMETROS_PEDIDO_FROTAS", "korva_ven.parametros_pedido_frotas", "id_parametros_pedido_frotas"},
        {"KORVA_VEN.SQ_PARAMETROS_PERMISSAO_OC", "korva_ven.parametros_permissao_oc", "id_permissao_oc"},
        {"KORVA_VEN.SQ_PARAMETROS_USUARIO_ALT_PORT", "korva_ven.parametros_usuario_alt_port", "id_param_usuario_alt_port"},
        {"KORVA_VEN.SQ_PARAMETROS_USUARIO_CCE_CTE", "korva_ven.parametros_usuario_cce_cte", "id_parametros_usuario_cce_cte"},
        {"KORVA_VEN.SQ_PARAMETROS_USUARIO_SUBST", "korva_ven.parametros_usuario_substituto", "id_parametros_usuario_subst"},
        {"KORVA_VEN.SQ_PARAMETROS_USUARIO_TRANSF", "korva_ven.parametros_usuario_transf", "id_parametros_usuario_transf"},
        {"KORVA_VEN.SQ_PARAMETROS_USUAR_FECHAM_PED", "korva_ven.parametros_usuario_fecham_ped", "id_param_usuario_fecham_ped"},
        {"KORVA_VEN.SQ_PARAMETROS_USUAR_FECHAM_VIA", "korva_ven.parametros_usuario_fecham_via", "id_param_usuario_fecham_via"},
        {"KORVA_VEN.SQ_PARAMETRO_CONTA_DESPESA", "korva_ven.parametro_conta_despesa", "id_parametro_conta_despesa"},
        {"KORVA_VEN.SQ_PARAM_USU_ALT_META_COMB", "korva_ven.parametros_usu_alt_meta_comb", "id_param_usu_alt_meta_comb"},
        {"KORVA_VEN.SQ_PERMISSAO_ABAS_PEDIDO_CTE", "korva_ven.permissao_abas_pedido_cte", "id_permissao_abas_pedido_cte"},
        {"KORVA_VEN.SQ_PERMISSAO_ABAS_VIAGEM_CTE", "korva_ven.permissao_abas_viagem_cte", "id_permissao_abas_viagem_cte"},
        {"korva_ven.sq_usuario_deducao_automatica", "korva_ven.usuario_deducao_automatica", "id_usuario_deducao_automatica"},
    };
    for (const auto &s : sequences)
        QTest::newRow(s.sequence) << QString::fromLatin1(s.sequence) << QString::fromLatin1(s.table)
                                  << QString::fromLatin1(s.key);
}

void tst_DemoDatabase::sequencesStartAfterTheDemoKeys()
{
    QFETCH(QString, sequence);
    QFETCH(QString, table);
    QFETCH(QString, key);
    const QString next = QStringLiteral("SELECT %1.NEXTVAL SEQUENCIAL FROM DUAL").arg(sequence);
    // Drawing is the only way to read the sequence here, and it uses the number up. The second
    // draw below must therefore give the following one.
    const qint64 first = m_db->scalar(next).toLongLong();
    // With a highest demo key of 6 the first number must be 7 or more, or the first insert would
    // collide with a demo row. For an empty table nvl turns the missing maximum into 0, so any
    // positive number will do.
    QVERIFY(first > m_db->scalar(QStringLiteral("select nvl(max(%1), 0) from %2").arg(key, table)).toLongLong());
    QCOMPARE(m_db->scalar(next).toLongLong(), first + 1);
}

void tst_DemoDatabase::rebuildReplacesTheFile()
{
    if (TestServer::postgreSql()) {
        // The same on the server: the database is dropped and made again.
        ServerDatabase target;
        const ConnectionSettings settings = TestServer::settings(target.name());
        PostgreSqlDemoDatabase::create(settings);
        {
            // The inner block ends the session before the database is built again: no connection
            // may be left open on it, and the alias is free for the session that follows.
            DemoSession db(target.url(), QStringLiteral("DEMO"), QStringLiteral("Reconstruido"));
            db.exec(QStringLiteral("insert into korva.usuario (usuario, nome) values ('NOVO', 'USUÁRIO NOVO')"));
        }
        PostgreSqlDemoDatabase::create(settings);
        DemoSession db(target.url(), QStringLiteral("DEMO"), QStringLiteral("Reconstruido"));
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from korva.usuario where usuario = 'NOVO'")), QStringLiteral("0"));
        // The six rows show that the demo data was loaded again, and loaded once. The count of 0
        // above would also hold for an empty user table.
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from korva.empresas_permitidas")), QStringLiteral("6"));
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demo.db"));
    {
        // Starts from a file that is no database at all, so create() must replace what it finds
        // and can't depend on opening it.
        QFile junk(path);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a database");
    }
    DemoDatabase::create(path);
    {
        DemoSession db(path, QStringLiteral("DEMO"), QStringLiteral("Reconstruido"));
        // Leaves a mark in the first build. If create() kept the old file or its rows, the mark
        // would still be counted after the second build.
        db.exec(QStringLiteral("insert into korva.usuario (usuario, nome) values ('NOVO', 'USUÁRIO NOVO')"));
    }
    // Runs once the block above has closed its session, so the file is no longer in use.
    DemoDatabase::create(path);
    DemoSession db(path, QStringLiteral("DEMO"), QStringLiteral("Reconstruido"));
    QCOMPARE(db.scalar(QStringLiteral("select count(*) from korva.usuario where usuario = 'NOVO'")), QStringLiteral("0"));
    QCOMPARE(db.scalar(QStringLiteral("select count(*) from korva.empresas_permitidas")), QStringLiteral("6"));
}

void tst_DemoDatabase::failureLeavesNoFile()
{
    if (TestServer::postgreSql())
        QSKIP("a server database is replaced inside the server; there is no file to leave");
    QTemporaryDir dir;
    // The folder sem-pasta is never made, so the file can't be created in it and the build has to
    // fail.
    const QString path = dir.filePath(QStringLiteral("sem-pasta/demo.db"));
    // The failure must reach the caller as a KorvaException. The check after it makes sure that no
    // file is left behind which could be taken for a finished database.
    QVERIFY_THROWS_EXCEPTION(KorvaException, DemoDatabase::create(path));
    QVERIFY(!QFile::exists(path));
}

// The host rebuilds its default demo database when the file was built by other scripts.
void tst_DemoDatabase::fileKnowsWhetherItsScriptsAreCurrent()
{
    if (TestServer::postgreSql())
        QSKIP("a server database is the server's business");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demo.db"));
    // A path without a file counts as not current, so a caller needs no separate check for
    // existence before it decides to build.
    QVERIFY(!DemoDatabase::isCurrent(path));
    DemoDatabase::create(path);
    QVERIFY(DemoDatabase::isCurrent(path));
    sqlite3 *db = nullptr; // as an earlier version's scripts left it
    // Goes straight to the SQLite library, since only the version mark is to change while the
    // tables stay as create() built them.
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, "PRAGMA user_version = 7", nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before the file is asked again, so that isCurrent() meets it with no other connection
    // open.
    sqlite3_close(db);
    // Nothing but user_version differs from the build that was current a moment ago, so this
    // number is what decides the answer.
    QVERIFY(!DemoDatabase::isCurrent(path));
}

void tst_DemoDatabase::rolePasswordIsKeptAsSaltedHash()
{
    const QString password = QStringLiteral("K7S7R5S5F1P0U8I4U4E4H3D6A7E4Y");
    // On the server a bcrypt hash (its salt within), slow to try passwords against.
    const bool server = TestServer::postgreSql();
    // The two engines keep different things: PostgreSQL one column with salt and hash in a single
    // string, SQLite a salt and a hash apart, joined here with '|' so that both give one text per
    // row.
    const QString stored = server ? QStringLiteral("select senha_hash from korva.papel where papel = 'KORVA_USER'")
                                  : QStringLiteral("select salt || '|' || senha_sha256 from korva.papel where papel = 'KORVA_USER'");
    // Two databases with the same password, to show that the stored value depends on more than the
    // password.
    DemoFile first(DemoOptions{password});
    DemoFile second(DemoOptions{password});
    DemoSession firstSession(first.path(), QStringLiteral("DEMO"), QStringLiteral("Primeiro"));
    const QString a = firstSession.rows(stored).value(0);
    // The temporary session lives until the end of this statement, long enough for rows() to
    // finish. value(0) gives an empty string if no row was stored; with both empty, the comparison
    // below fails.
    const QString b = DemoSession(second.path(), QStringLiteral("DEMO"), QStringLiteral("Segundo")).rows(stored).value(0);
    QVERIFY(a != b); // a new salt for every database
    for (const QString &row : {a, b}) {
        // Case is ignored so that a copy of the password in other letter case would be noticed
        // too.
        QVERIFY(!row.contains(password, Qt::CaseInsensitive));
        if (server) {
            // A bcrypt string has 60 characters: 7 for the prefix with its version and cost of 10,
            // 22 for the salt and 31 for the hash. The salt is random, so only the form can be
            // checked here.
            QVERIFY2(row.startsWith(QLatin1String("$2a$10$")) && row.size() == 60, qPrintable(row));
            continue;
        }
        // The salt is stored as hex text, so 32 digits must decode to 16 bytes. The hash below is
        // made from these raw bytes, not from the digits.
        const QByteArray salt = QByteArray::fromHex(row.section(u'|', 0, 0).toLatin1());
        QCOMPARE(salt.size(), 16);
        // Recomputes the hash from its definition: SHA-256 over the salt followed by the password
        // in UTF-8, written as lower-case hex. A change in the order or the encoding would break
        // this comparison.
        QCOMPARE(row.section(u'|', 1, 1),
                 QString::fromLatin1(QCryptographicHash::hash(QByteArray(salt + password.toUtf8()), QCryptographicHash::Sha256).toHex()));
    }
    // The hash checks the password it was made of, and no other.
    const QString setRole = QStringLiteral("BEGIN DBMS_SESSION.SET_ROLE('KORVA_USER IDENTIFIED BY \"' || :senha || '\"'); END;");
    // Passes by not throwing. The password is bound as a parameter and joined to the role command
    // inside the database.
    firstSession.exec(setRole, {{QStringLiteral("senha"), password}});
    // The same letters in lower case must be refused, so the comparison is sensitive to case.
    QVERIFY_THROWS_EXCEPTION(KorvaException, firstSession.exec(setRole, {{QStringLiteral("senha"), password.toLower()}}));
    // The shared database was built without a password and must hold no role row, so a role is
    // stored only when a password was given.
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from korva.papel")), QStringLiteral("0"));
}

// No widgets are used here, so a core application is enough and the tests need no display.
QTEST_GUILESS_MAIN(tst_DemoDatabase)
#include "tst_DemoDatabase.moc"
