// SPDX-License-Identifier: MIT
// A query's rows for a report on a real database: the rows the query holds, edits included,
// or, when more wait in the database, the statement read again one row at a time.
#include "report/QueryReportData.h"
#include "support/ScratchDatabase.h"

#include <QtTest>

// Checks that QueryReportData hands a query's rows to a report as display text while leaving the
// query where it stood. Each test works on its own scratch table of 1000 rows, which init() fills
// and cleanup() releases, and numbers() opens a query over the first upTo of them. The reading
// loop is the same throughout: open(), then text() after each next() that returns true, with
// close() allowing another pass.
class tst_QueryReportData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void rowsAsTheGridShowsThem_data();
    void rowsAsTheGridShowsThem();
    void heldRowsIncludeEdits();
    void aClosedQueryPrintsNothing();

private:
    std::unique_ptr<Query> numbers(int upTo);
    std::unique_ptr<ScratchDatabase> m_db;
};

void tst_QueryReportData::init()
{
    m_db = std::make_unique<ScratchDatabase>();
    // The recursive select counts from 1 to 1000 and row N gets the name 'n' followed by N, so a
    // test can work out a row's text from its position.
    m_db->script(QStringLiteral("CREATE TABLE NUMEROS (N NUMBER, NOME VARCHAR2(20));"
                                "WITH RECURSIVE S(N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM S WHERE N < 1000) "
                                "INSERT INTO NUMEROS SELECT N, 'n' || CAST(N AS TEXT) FROM S;"));
}

void tst_QueryReportData::cleanup()
{
    m_db.reset();
}

std::unique_ptr<Query> tst_QueryReportData::numbers(int upTo)
{
    auto q = std::make_unique<Query>();
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->setSql({"select n * 1000.5 valor, nome from numeros", "where n <= :ATE", "order by n"});
    q->setParam(QStringLiteral("ATE"), upTo);
    q->open();
    // The display format is what makes row 2, 2 * 1000.5 = 2001, read as 2.001,00 in the report.
    q->fieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral(",0.00"));
    return q;
}

void tst_QueryReportData::rowsAsTheGridShowsThem_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("streaming");
    QTest::newRow("all rows held") << 10 << false;
    QTest::newRow("more rows in the database") << 1000 << true;
}

void tst_QueryReportData::rowsAsTheGridShowsThem()
{
    QFETCH(int, rows);
    QFETCH(bool, streaming);
    auto q = numbers(rows);
    q->next();
    const int held = q->fetchedCount();
    QueryReportData data(q.get());
    // The second pass shows that open() after close() starts again from the first row.
    for (int pass = 0; pass < 2; ++pass) {
        data.open();
        QCOMPARE(data.streaming(), streaming);
        int read = 0;
        while (data.next()) {
            ++read;
            QCOMPARE(data.text(QStringLiteral("nome")), QStringLiteral("n%1").arg(read));
            if (read == 2)
                QCOMPARE(data.text(QStringLiteral("VALOR")), QStringLiteral("2.001,00"));
        }
        QCOMPARE(read, rows);
        // Once next() has returned false, text() gives nothing rather than repeating the last row.
        QVERIFY(data.text(QStringLiteral("NOME")).isEmpty());
        data.close();
    }
    // The query neither moved nor read further.
    QCOMPARE(q->fetchedCount(), held);
    // recNo() counts from zero: the single next() above moved the query to its second row.
    QCOMPARE(q->recNo(), 1);
    data.open();
    QVERIFY(data.next());
    QVERIFY(data.text(QStringLiteral("NAO_EXISTE")).isEmpty());
}

void tst_QueryReportData::heldRowsIncludeEdits()
{
    auto q = numbers(3);
    q->setCachedUpdates(true);
    q->next();
    // The query stands on its second row here, so the edit must show up in place of n2.
    q->edit();
    q->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("alterado"));
    q->post();
    QueryReportData data(q.get());
    data.open();
    QStringList names;
    while (data.next())
        names << data.text(QStringLiteral("NOME"));
    QCOMPARE(names, (QStringList{"n1", "alterado", "n3"}));
}

void tst_QueryReportData::aClosedQueryPrintsNothing()
{
    auto q = numbers(3);
    q->close();
    QueryReportData data(q.get());
    data.open();
    QVERIFY(!data.next());
    QueryReportData none(nullptr);
    none.open();
    QVERIFY(!none.next());
}

QTEST_MAIN(tst_QueryReportData)
#include "tst_QueryReportData.moc"
