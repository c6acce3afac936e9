// SPDX-License-Identifier: MIT
#include "sql/SqlTokenizer.h"
#include "sql/SqlTranslationError.h"

#include <QtTest>

// Checks SqlTokenizer on short statements: joining the tokens gives the input back, each token
// gets its kind, and an unclosed text, quoted name or block comment throws. The tests share no
// state and take their rows from the matching _data slots.
class tst_SqlTokenizer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void kinds_data();
    void kinds();
    void unterminated_data();
    void unterminated();
};

void tst_SqlTokenizer::roundTrip_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("markers") << "select a\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"Código\"";
    QTest::newRow("quotes doubled") << "select 'it''s', \"a\"\"b\" from dual -- fim";
    QTest::newRow("binds and operators") << "x := :1 || :Nome <> 3.5e2 and y >= .5";
}

void tst_SqlTokenizer::roundTrip()
{
    QFETCH(QString, sql);
    // Equality means the tokens must carry everything, spaces, line breaks and comments included,
    // and leave doubled quotes as written.
    QCOMPARE(SqlTokenizer::join(SqlTokenizer::tokenize(sql)), sql);
}

void tst_SqlTokenizer::kinds_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected"); // kind letters of the non-space tokens
    QTest::newRow("select") << "select p.x from t" << "W W S W W W";
    QTest::newRow("bind in text is text") << "':nao' :sim" << "T B";
    // The line comment ends at the line break, so :z is a bind while :x and :y stay inside
    // comments.
    QTest::newRow("comment keeps bind") << "/* :x */ -- :y\n:z" << "C C B";
    QTest::newRow("quoted name") << "\"Usuário\"" << "Q";
    QTest::newRow("two-char symbols") << "a||b<=c" << "W S W S W";
    QTest::newRow("numbers") << "1 2.50 .5 3e10" << "N N N N";
    // The marker comes out as three separate symbols, not as one token.
    QTest::newRow("outer join marker") << "a.b(+)" << "W S W S S S";
}

void tst_SqlTokenizer::kinds()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QStringList kinds;
    for (const SqlToken &t : SqlTokenizer::tokenize(sql)) {
        // Indexed by the enum's value, so the letters must follow the order of SqlToken::Kind.
        // Space has no letter and is filtered out before the lookup.
        static const char letters[] = {'W', 'Q', 'T', 'N', 'B', 'S', 'C'};
        if (t.kind != SqlToken::Kind::Space)
            kinds << QString(QChar(letters[int(t.kind)]));
    }
    QCOMPARE(kinds.join(u' '), expected);
}

void tst_SqlTokenizer::unterminated_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("text") << "select 'abc from dual";
    QTest::newRow("name") << "select \"abc from dual";
    QTest::newRow("comment") << "select 1 /* sem fim";
}

void tst_SqlTokenizer::unterminated()
{
    QFETCH(QString, sql);
    QVERIFY_THROWS_EXCEPTION(SqlTranslationError, SqlTokenizer::tokenize(sql));
}

QTEST_GUILESS_MAIN(tst_SqlTokenizer)
#include "tst_SqlTokenizer.moc"
