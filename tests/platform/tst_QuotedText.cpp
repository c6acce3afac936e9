// SPDX-License-Identifier: MIT
#include "core/QuotedText.h"

#include <QTest>

// Pins down how QuotedText::prefix() makes a text fit for a message: it is cut at a limit, with an
// ellipsis marking the cut, and control characters appear as \x and two hex digits.
class tst_QuotedText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void quotesAShortPrefix_data();
    void quotesAShortPrefix();
};

void tst_QuotedText::quotesAShortPrefix_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<QString>("expected");

    QTest::newRow("short text as it is") << "ftp.exemplo.com.br" << 60 << "ftp.exemplo.com.br";
    QTest::newRow("empty") << "" << 60 << "";
    QTest::newRow("exactly the limit") << "abcde" << 5 << "abcde";
    // The ellipsis comes on top of the limit: eight letters are kept and the result has nine
    // characters.
    QTest::newRow("cut with an ellipsis") << QString(10000, QLatin1Char('x')) << 8 << "xxxxxxxx…";
    QTest::newRow("NUL shown by its code") << QStringLiteral("ab") + QChar(0) + QStringLiteral("c") << 60 << "ab\\x00c";
    QTest::newRow("line breaks shown") << "um\r\ndois" << 60 << "um\\x0d\\x0adois";
    QTest::newRow("DEL shown") << QStringLiteral("a\x7f") << 60 << "a\\x7f";
    QTest::newRow("accents kept") << "Alíquota ação" << 60 << "Alíquota ação";
    // The emoji takes two UTF-16 units, so a cut after two units would halve it; the whole pair
    // stays and only b goes.
    QTest::newRow("surrogate pair never split") << QStringLiteral("a\U0001F600b") << 2 << QStringLiteral("a\U0001F600…");
}

void tst_QuotedText::quotesAShortPrefix()
{
    QFETCH(QString, text);
    QFETCH(int, maxChars);
    QFETCH(QString, expected);
    QCOMPARE(QuotedText::prefix(text, maxChars), expected);
}

QTEST_APPLESS_MAIN(tst_QuotedText)
#include "tst_QuotedText.moc"
