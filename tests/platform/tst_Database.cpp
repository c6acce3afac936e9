// SPDX-License-Identifier: MIT
// The database component: aliases, parameters, own connections and adopted handles.
#include "db/Connection.h"
#include "db/ConnectionRegistry.h"
#include "db/ConnectionSettings.h"
#include "db/DatabaseError.h"
#include "support/ScratchDatabase.h"

#include <QtTest>

class tst_Database : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aliasIsCaseInsensitive();
    void paramsByName_data();
    void paramsByName();
    void adoptsConnectionByHandle();
    void unknownHandleIsRefusedAndLeavesComponentUsable();
    void afterConnectRunsOnlyOnOwnConnection();
    void failedAfterConnectClosesTheConnection();
    void closingClosesDataSets();
    void transactionsSpanSchemas();
    void deploymentPasswordOnlyForItsServer_data();
    void deploymentPasswordOnlyForItsServer();
    void shownAddressHidesPassword_data();
    void shownAddressHidesPassword();
    void fullDiskReadsDiscoCheio_data();
    void fullDiskReadsDiscoCheio();
    void savesGoOnBesideAListBeingRead();
    void lockedFileReadsInWords_data();
    void lockedFileReadsInWords();
};

void tst_Database::aliasIsCaseInsensitive()
{
    ScratchDatabase db;
    QCOMPARE(&Database::byAlias(QStringLiteral("DATA_BASE")), &db.database);
    QCOMPARE(&Database::byAlias(QStringLiteral("data_base")), &db.database);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, Database::byAlias(QStringLiteral("Outro")));
}

void tst_Database::paramsByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("exact") << "LANGUAGE" << "3";
    QTest::newRow("any case") << "default company" << "12";
    QTest::newRow("value with equals sign") << "SERVER NAME" << "a=b";
    QTest::newRow("absent") << "USER NAME" << "";
}

void tst_Database::paramsByName()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    Database db;
    db.setParams({"LANGUAGE=3", "DEFAULT COMPANY=12", "SERVER NAME=a=b"});
    QCOMPARE(db.param(name), value);
}

void tst_Database::adoptsConnectionByHandle()
{
    ScratchDatabase host(QStringLiteral("Host"));
    host.script(QStringLiteral("CREATE TEMP TABLE HANDOVER (NAME TEXT); INSERT INTO HANDOVER VALUES ('*BDE*LANGUAGE');"));
    QVERIFY(host.database.handle() != 0);

    Database module;
    module.setAliasName(QStringLiteral("Data_Base"));
    module.setHandle(host.database.handle());
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select name from handover"));
    q.open();
    QCOMPARE(q.field(0).asString(), QStringLiteral("*BDE*LANGUAGE")); // the same session: its TEMP table is visible

    // Releasing the adopted handle leaves the host's connection open.
    module.setHandle(0);
    QVERIFY(!module.connected());
    QCOMPARE(host.scalar(QStringLiteral("select count(*) from handover")).toInt(), 1);
}

void tst_Database::unknownHandleIsRefusedAndLeavesComponentUsable()
{
    ScratchDatabase host(QStringLiteral("Host"));
    Database module;
    module.setAliasName(QStringLiteral("Data_Base"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, module.setHandle(0xDEAD));
    QVERIFY(!module.connected());
    module.setHandle(host.database.handle());
    QVERIFY(module.connected());
}

void tst_Database::afterConnectRunsOnlyOnOwnConnection()
{
    ScratchDatabase host(QStringLiteral("Host"));
    int runs = 0;
    Database module;
    module.setAliasName(QStringLiteral("Data_Base"));
    module.afterConnect = [&](Database &) { ++runs; };
    module.setHandle(host.database.handle());
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select 1 from dual"));
    q.open();
    QCOMPARE(runs, 0);

    module.setHandle(0);
    module.setConnectionSettings(ConnectionSettings::parse(host.path()));
    q.close();
    q.open(); // connects by itself on first use
    QCOMPARE(runs, 1);
    QVERIFY(module.handle() != 0 && module.handle() != host.database.handle());
}

void tst_Database::failedAfterConnectClosesTheConnection()
{
    QTemporaryDir dir;
    Database db;
    db.setAliasName(QStringLiteral("Data_Base"));
    db.setConnectionSettings(ConnectionSettings::sqliteFile(dir.filePath(QStringLiteral("x.db"))));
    db.afterConnect = [](Database &) { throw DatabaseError(QStringLiteral("ORA-01979: senha ausente ou inválida")); };
    QVERIFY_THROWS_EXCEPTION(DatabaseError, db.open());
    QVERIFY(!db.connected());
}

void tst_Database::closingClosesDataSets()
{
    ScratchDatabase db;
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select 1 from dual"));
    q.open();
    db.database.closeDataSets();
    QVERIFY(!q.isActive());
    q.open();
    db.database.close();
    QVERIFY(!q.isActive());
    QVERIFY(!db.database.connected());
}

void tst_Database::transactionsSpanSchemas()
{
    ScratchDatabase db;
    db.script(QStringLiteral("CREATE TABLE \"KORVA_FIS.A\" (X NUMBER); CREATE TABLE \"KORVA_VEN.B\" (X NUMBER);"));
    db.database.startTransaction();
    for (const char *sql : {"insert into korva_fis.a values (1)", "insert into korva_ven.b values (1)"}) {
        Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(QString::fromLatin1(sql));
        q.execSql();
    }
    QVERIFY(db.database.inTransaction());
    db.database.rollback();
    QCOMPARE(db.scalar(QStringLiteral("select (select count(*) from korva_fis.a) + (select count(*) from korva_ven.b) from dual")).toInt(), 0);
}

void tst_Database::deploymentPasswordOnlyForItsServer_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("password");
    QTest::newRow("same server and user") << "postgresql://erp@db.example:5433/korva" << "s3cret";
    QTest::newRow("same server, another database") << "postgresql://erp@db.example:5433/outro" << "s3cret";
    QTest::newRow("another server") << "postgresql://erp@elsewhere.example:5433/korva" << "";
    QTest::newRow("another port") << "postgresql://erp@db.example/korva" << "";
    QTest::newRow("another user") << "postgresql://admin@db.example:5433/korva" << "";
    QTest::newRow("a SQLite file") << "/tmp/korva.db" << "";
}

// The password of the deployment settings goes only to the server and user they name.
void tst_Database::deploymentPasswordOnlyForItsServer()
{
    QFETCH(QString, target);
    QFETCH(QString, password);
    ConnectionSettings deployment = ConnectionSettings::postgreSqlUrl(QStringLiteral("postgresql://erp@db.example:5433/korva"));
    deployment.password = QStringLiteral("s3cret");
    ConnectionSettings settings = ConnectionSettings::parse(target);
    settings.takePasswordFrom(deployment);
    QCOMPARE(settings.password, password);
}

void tst_Database::shownAddressHidesPassword_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shown");
    QTest::newRow("user and password") << "postgresql://erp:S3cr3t@db.example:5433/korva"
                                       << "postgresql://…@db.example:5433/korva";
    QTest::newRow("scheme in capitals") << "PostgreSQL://erp:S3cr3t@db.example/korva" << "PostgreSQL://…@db.example/korva";
    QTest::newRow("password with '@', ':' and '/'") << "postgres://erp:a@b:c/S3cr3t@db.example/korva"
                                                    << "postgres://…@db.example/korva";
    QTest::newRow("empty user") << "postgresql://:S3cr3t@db.example/korva" << "postgresql://…@db.example/korva";
    QTest::newRow("unreadable port") << "postgresql://erp:S3cr3t@db.example:porta/korva"
                                     << "postgresql://…@db.example:porta/korva";
    QTest::newRow("query parameter") << "postgresql://erp@db.example/korva?sslmode=require&password=S3cr3t&x=1"
                                     << "postgresql://erp@db.example/korva?sslmode=require&password=…&x=1";
    QTest::newRow("query parameter in capitals") << "postgresql://erp@db.example/korva?PASSWORD=S3cr3t"
                                                 << "postgresql://erp@db.example/korva?PASSWORD=…";
    QTest::newRow("within a message") << "Falha: postgresql://erp:S3cr3t@db.example/korva: recusado"
                                      << "Falha: postgresql://…@db.example/korva: recusado";
    QTest::newRow("key=value") << "host=db.example user=erp password=S3cr3t dbname=korva"
                               << "host=db.example user=erp password=… dbname=korva";
    QTest::newRow("key = 'quoted value'") << "host=db.example Password = 'S3 cr\\'3t' dbname=korva"
                                          << "host=db.example Password = … dbname=korva";
    QTest::newRow("another scheme, semicolons") << "Server=db;Uid=erp;Pwd=S3cr3t;" << "Server=db;Uid=erp;Pwd=…;";
    QTest::newRow("no password") << "postgresql://erp@db.example:5433/korva?host=/run/postgresql"
                                 << "postgresql://erp@db.example:5433/korva?host=/run/postgresql";
    QTest::newRow("a SQLite file") << "/home/erp/korva.db" << "/home/erp/korva.db";
}

// Whatever form an address takes in a message, its password never shows.
void tst_Database::shownAddressHidesPassword()
{
    QFETCH(QString, address);
    QFETCH(QString, shown);
    QCOMPARE(ConnectionSettings::shown(address), shown);
    QVERIFY(!ConnectionSettings::shown(address).contains(QLatin1String("S3")));
}

void tst_Database::fullDiskReadsDiscoCheio_data()
{
    QTest::addColumn<bool>("script");
    QTest::newRow("a statement") << false;
    QTest::newRow("a script") << true;
}

// A database that cannot grow says so in words, whichever way the write reached the engine.
void tst_Database::fullDiskReadsDiscoCheio()
{
    QFETCH(bool, script);
    ScratchDatabase db;
    if (TestServer::postgreSql())
        QSKIP("a full disk of SQLite's own");
    db.script(QStringLiteral("CREATE TABLE CHEIO (X TEXT)"));
    // Never below the file's size: the file stays as it is and cannot grow past 200 KiB.
    db.script(QStringLiteral("PRAGMA max_page_count = 50"));
    const QString big(1024 * 1024, u'x');
    QString message;
    try {
        if (script) {
            db.script(QStringLiteral("INSERT INTO CHEIO VALUES ('%1')").arg(big));
        } else {
            Query q;
            q.setDatabaseName(db.database.aliasName());
            q.setSql(QStringLiteral("INSERT INTO CHEIO VALUES (:X)"));
            q.setParam(QStringLiteral("X"), big);
            q.execSql();
        }
    } catch (const DatabaseError &e) {
        message = e.message();
    }
    QCOMPARE(message, QStringLiteral("Disco cheio: não há espaço para gravar no banco de dados (database or disk is full)."));
}

namespace {

// A statement of `database`'s own, as a screen runs it.
void execute(Database &database, const QString &sql)
{
    Query q;
    q.setDatabaseName(database.aliasName());
    q.setSql(sql);
    q.execSql();
}

// One write of one row, in a transaction, as a save runs it.
void save(Database &database, int id, const QString &text)
{
    database.startTransaction();
    execute(database, QStringLiteral("update korva_ven.longa set texto = '%1' where id = %2").arg(text).arg(id));
    database.commit();
}

QStringList idsOf(Query &list)
{
    QStringList out;
    for (list.first(); !list.eof(); list.next())
        out << list.fieldByName(QStringLiteral("ID")).asString();
    return out;
}

} // namespace

// Two users on one database: one pages through a list longer than a screenful (its reading is
// not finished), the other saves beside it; then the first saves while a list of its own is
// still being read and the other has written since that reading began. Every save goes through,
// and each list reads every row once.
void tst_Database::savesGoOnBesideAListBeingRead()
{
    ScratchDatabase db;
    db.script(QStringLiteral("CREATE TABLE \"KORVA_VEN.LONGA\" (ID NUMBER, TEXTO VARCHAR2(20))"));
    QStringList ids;
    db.database.startTransaction();
    for (int id = 1; id <= 300; ++id) {
        execute(db.database, QStringLiteral("insert into korva_ven.longa values (%1, 'primeiro')").arg(id));
        ids << QString::number(id);
    }
    db.database.commit();
    Database other;
    other.setAliasName(QStringLiteral("Outro"));
    other.setConnectionSettings(ConnectionSettings::parse(db.path()));
    other.open();

    Query list;
    list.setDatabaseName(db.database.aliasName());
    list.setSql(QStringLiteral("select id, texto from korva_ven.longa order by id"));
    list.open(); // reads its first screenful
    save(other, 300, QStringLiteral("outro"));
    QCOMPARE(idsOf(list), ids);

    Query again;
    again.setDatabaseName(db.database.aliasName());
    again.setSql(list.sqlText());
    again.open();
    save(other, 299, QStringLiteral("outro"));
    save(db.database, 1, QStringLiteral("meu"));
    QCOMPARE(idsOf(again), ids);
    QCOMPARE(db.rows(QStringLiteral("select id, texto from korva_ven.longa where texto <> 'primeiro' order by id")),
             (QStringList{"1|meu", "299|outro", "300|outro"}));
}

void tst_Database::lockedFileReadsInWords_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("a save") << true;
    QTest::newRow("a statement") << false;
}

// Another program that keeps writing past the wait is named in words, not in the engine's.
void tst_Database::lockedFileReadsInWords()
{
    QFETCH(bool, save);
    ScratchDatabase db;
    if (TestServer::postgreSql())
        QSKIP("a lock of SQLite's own");
    db.script(QStringLiteral("CREATE TABLE OCUPADA (X NUMBER)"));
    Database holder;
    holder.setAliasName(QStringLiteral("Outro"));
    holder.openSqlite(db.path());
    holder.startTransaction();
    QString message;
    try {
        if (save)
            db.database.startTransaction();
        else
            execute(db.database, QStringLiteral("insert into ocupada values (1)"));
    } catch (const DatabaseError &e) {
        message = e.message();
    }
    holder.rollback();
    QCOMPARE(message, QStringLiteral("O banco de dados está em uso por outro programa ou usuário, que não o liberou em 5 "
                                     "segundos; tente de novo (database is locked)."));
    QVERIFY(!db.database.inTransaction());
}

QTEST_GUILESS_MAIN(tst_Database)
#include "tst_Database.moc"
