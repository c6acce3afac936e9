// SPDX-License-Identifier: MIT
// Large results read on demand: a list shows its first rows without the whole result being
// sent, goes on reading after a save committed or rolled back on the same connection, and a
// row failing half-way undoes only the read. The same behaviour on SQLite files.
#include "db/DatabaseError.h"
#include "support/ScratchDatabase.h"

#include <libpq-fe.h>
#include <QtTest>

namespace {

constexpr int rowCount = 100000;

Query &opened(Query &q, const QString &sql)
{
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(sql);
    q.open();
    return q;
}

// The ids of every row from the current one on, checked to run on without gap or repeat.
int readToTheEnd(Query &q, int expectedFirst)
{
    int expected = expectedFirst;
    for (; !q.eof(); q.next()) {
        if (q.field(0).asInteger() != expected)
            return -expected;
        ++expected;
    }
    return expected - expectedFirst;
}

} // namespace

class tst_PostgreSqlCursor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void firstRowsArriveAlone();
    void readingGoesOnAfterASave_data();
    void readingGoesOnAfterASave();
    void listsReadSideBySide();
    void rowFailingHalfWayUndoesTheReadAlone();

private:
    void exec(const QString &sql);
    // Server-side cursors of the session and the state of its transaction (PostgreSQL only).
    qint64 openCursors();
    PGTransactionStatusType serverTransaction();
    std::unique_ptr<ScratchDatabase> m_db;
};

void tst_PostgreSqlCursor::init()
{
    m_db = std::make_unique<ScratchDatabase>();
    m_db->script(QStringLiteral(
        "CREATE TABLE \"KORVA.LINHA\" (ID NUMBER PRIMARY KEY, NOME VARCHAR2(40) NOT NULL);"
        "CREATE TABLE \"KORVA.GRAVACAO\" (ID NUMBER PRIMARY KEY);"
        "INSERT INTO \"KORVA.LINHA\" (ID, NOME) WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
        "SELECT I, 'LINHA ' || CAST(I AS TEXT) FROM N;")
                      .arg(rowCount));
}

void tst_PostgreSqlCursor::cleanup()
{
    m_db.reset();
}

void tst_PostgreSqlCursor::exec(const QString &sql)
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(sql);
    q.execSql();
}

qint64 tst_PostgreSqlCursor::openCursors()
{
    auto &pg = static_cast<PostgreSqlConnection &>(m_db->database.connection());
    PGresult *result = PQexec(pg.handle(), "SELECT count(*) FROM pg_cursors WHERE name LIKE 'korva_cursor_%'");
    const qint64 count = PQresultStatus(result) == PGRES_TUPLES_OK ? QByteArray(PQgetvalue(result, 0, 0)).toLongLong() : -1;
    PQclear(result);
    return count;
}

PGTransactionStatusType tst_PostgreSqlCursor::serverTransaction()
{
    return PQtransactionStatus(static_cast<PostgreSqlConnection &>(m_db->database.connection()).handle());
}

// The list shows its first rows while the server holds the rest; reading to the end lets go of
// the cursor and of the transaction it was read in, which the caller never saw.
void tst_PostgreSqlCursor::firstRowsArriveAlone()
{
    Query list;
    opened(list, QStringLiteral("SELECT ID, NOME FROM KORVA.LINHA ORDER BY ID"));
    QVERIFY(list.fetchedCount() < 1000);
    QCOMPARE(list.field(1).asString(), QStringLiteral("LINHA 1"));
    QVERIFY(!m_db->database.inTransaction());
    if (TestServer::postgreSql()) {
        QCOMPARE(openCursors(), 1);
        QCOMPARE(serverTransaction(), PQTRANS_INTRANS);
    }
    QCOMPARE(readToTheEnd(list, 1), rowCount);
    if (TestServer::postgreSql()) {
        QCOMPARE(openCursors(), 0);
        QCOMPARE(serverTransaction(), PQTRANS_IDLE);
    }

    // A list closed half-way lets go of its cursor too.
    list.close();
    list.open();
    list.close();
    if (TestServer::postgreSql())
        QCOMPARE(serverTransaction(), PQTRANS_IDLE);
}

void tst_PostgreSqlCursor::readingGoesOnAfterASave_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("kept");
    QTest::newRow("commit") << "commit" << true;
    QTest::newRow("rollback") << "rollback" << false;
    QTest::newRow("statement outside a transaction") << "none" << true;
}

// Another screen saves while the list has read only its first rows: the save is committed (or
// rolled back) as it would be without the list, and the list reads on to its last row.
void tst_PostgreSqlCursor::readingGoesOnAfterASave()
{
    QFETCH(QString, ending);
    QFETCH(bool, kept);
    Query list;
    opened(list, QStringLiteral("SELECT ID, NOME FROM KORVA.LINHA ORDER BY ID"));
    for (int i = 0; i < 10; ++i)
        list.next();

    if (ending != u"none")
        m_db->database.startTransaction();
    exec(QStringLiteral("INSERT INTO KORVA.GRAVACAO (ID) VALUES (1)"));
    if (ending == u"commit")
        m_db->database.commit();
    else if (ending == u"rollback")
        m_db->database.rollback();
    QVERIFY(!m_db->database.inTransaction());

    Database other;
    other.setAliasName(QStringLiteral("Other"));
    other.setConnectionSettings(ConnectionSettings::parse(m_db->path()));
    other.open();
    Query saved;
    saved.setDatabaseName(QStringLiteral("Other"));
    saved.setSql(QStringLiteral("SELECT COUNT(*) FROM KORVA.GRAVACAO"));
    saved.open();
    QCOMPARE(saved.field(0).asInteger(), kept ? 1 : 0);
    QCOMPARE(readToTheEnd(list, 11), rowCount - 10);
}

void tst_PostgreSqlCursor::listsReadSideBySide()
{
    Query up, down;
    opened(up, QStringLiteral("SELECT ID FROM KORVA.LINHA ORDER BY ID"));
    opened(down, QStringLiteral("SELECT ID FROM KORVA.LINHA ORDER BY ID DESC"));
    int sum = 0;
    for (int i = 0; i < rowCount; ++i, up.next(), down.next())
        sum += up.field(0).asInteger() + down.field(0).asInteger() == rowCount + 1 ? 1 : 0;
    QCOMPARE(sum, rowCount);
    QVERIFY(up.eof() && down.eof());
}

// Oracle undoes the failing statement alone: the transaction keeps what it did before the read.
void tst_PostgreSqlCursor::rowFailingHalfWayUndoesTheReadAlone()
{
    m_db->database.startTransaction();
    exec(QStringLiteral("INSERT INTO KORVA.GRAVACAO (ID) VALUES (1)"));
    Query list;
    opened(list, QStringLiteral("SELECT ID, 1 / (ID - 5000) FROM KORVA.LINHA ORDER BY ID"));
    QCOMPARE(list.field(0).asInteger(), 1);
    try {
        list.fetchAll();
        QFAIL("the read did not fail");
    } catch (const DatabaseError &e) {
        QVERIFY2(e.message().contains(QLatin1String("ORA-01476")), qPrintable(e.message()));
    }
    QVERIFY(m_db->database.inTransaction());
    exec(QStringLiteral("INSERT INTO KORVA.GRAVACAO (ID) VALUES (2)"));
    m_db->database.commit();
    QCOMPARE(m_db->rows(QStringLiteral("SELECT ID FROM KORVA.GRAVACAO ORDER BY ID")), (QStringList{"1", "2"}));
}

QTEST_GUILESS_MAIN(tst_PostgreSqlCursor)
#include "tst_PostgreSqlCursor.moc"
