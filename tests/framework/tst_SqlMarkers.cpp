// SPDX-License-Identifier: MIT
// The marker comments of the screens' SQL are found in the statement only: a literal, a quoted
// name or a line comment holding the marker's text is data, however it spans the lines.
#include "framework/SqlMarkers.h"

#include <QtTest>

// Each data row gives a statement as a list of lines, and lastLine must return the zero-based
// index of the last line with a real marker, or -1 when there is none. The sort test then checks
// that sortedBy relies on the same distinction when it rewrites the statement.
class tst_SqlMarkers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lastLine_data();
    void lastLine();
    void sortKeepsALiteralMarker();
};

void tst_SqlMarkers::lastLine_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("where");
    QTest::addColumn<int>("orderBy");
    const QString w = SqlMarkers::where();
    const QString o = SqlMarkers::orderBy();
    QTest::newRow("markers on their lines") << QStringList{"SELECT * FROM T", w, "WHERE X = 1", o, "ORDER BY X"} << 1 << 3;
    QTest::newRow("none") << QStringList{"SELECT * FROM T"} << -1 << -1;
    QTest::newRow("in a literal") << QStringList{"SELECT * FROM T", w, "WHERE X = '" + w + "'", "AND Y LIKE '%" + o + "%'", o,
                                                 "ORDER BY X"}
                                  << 1 << 4;
    QTest::newRow("in a literal with doubled quotes")
        << QStringList{"SELECT * FROM T", w, "WHERE X = 'd''" + w + "''x'", "OR X = ''''"} << 1 << -1;
    QTest::newRow("in a literal over lines") << QStringList{"SELECT * FROM T", w, "WHERE X = 'a", o, w + "'", "AND Y = 1"} << 1 << -1;
    QTest::newRow("in a quoted name") << QStringList{"SELECT \"" + w + "\" FROM T", "ORDER BY \"" + o + "\""} << -1 << -1;
    QTest::newRow("in a line comment") << QStringList{"SELECT * FROM T -- " + w, "-- " + o, w} << 2 << -1;
    QTest::newRow("in a comment over lines") << QStringList{"SELECT * FROM T /* 'a", "*/", w, "WHERE X = 'b'"} << 2 << -1;
    QTest::newRow("after a literal on its line") << QStringList{"SELECT 'x' FROM T " + w, "WHERE 1 = 1 " + o} << 0 << 1;
}

void tst_SqlMarkers::lastLine()
{
    QFETCH(QStringList, lines);
    QFETCH(int, where);
    QFETCH(int, orderBy);
    QCOMPARE(SqlMarkers::lastLine(lines, SqlMarkers::where()), where);
    QCOMPARE(SqlMarkers::lastLine(lines, SqlMarkers::orderBy()), orderBy);
}

// A sort replaces the real ORDER BY tail, never a filter value that quotes the marker.
void tst_SqlMarkers::sortKeepsALiteralMarker()
{
    const QString filter = "WHERE X = '" + SqlMarkers::orderBy() + "'";
    const QStringList lines{"SELECT * FROM T", SqlMarkers::where(), filter, SqlMarkers::orderBy(), "ORDER BY X"};
    QCOMPARE(SqlMarkers::sortedBy(lines, QStringLiteral("Y"), QStringLiteral("DESC")),
             (QStringList{"SELECT * FROM T", SqlMarkers::where(), filter, SqlMarkers::orderBy(), "ORDER BY \"Y\" DESC"}));
    // With no real marker, the marker and the ORDER BY are appended, and no direction is written
    // when none is given.
    const QStringList unsorted{"SELECT * FROM T", SqlMarkers::where(), filter};
    QCOMPARE(SqlMarkers::sortedBy(unsorted, QStringLiteral("Y")),
             (unsorted + QStringList{SqlMarkers::orderBy(), "ORDER BY \"Y\""}));
}

QTEST_GUILESS_MAIN(tst_SqlMarkers)
#include "tst_SqlMarkers.moc"
