// SPDX-License-Identifier: MIT
// The one reading of a typed number: thousands separators only between groups of three digits.
#include "core/NumberText.h"

#include <QTest>

// Checks the reading of numbers typed with a decimal comma and thousands points, in two stages:
// plain gives a normal form with a decimal point, and value gives the double. One table holds the
// normal form expected with grouping allowed and with grouping refused, and reads compares both
// and then derives the expected double from the first. Numbers too large for a double have a slot
// of their own, as there the two stages part ways.
class tst_NumberText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reads_data();
    void reads();
    void tooLargeForADouble();
};

void tst_NumberText::reads_data()
{
    QTest::addColumn<QString>("text");
    // The plain form, empty when the text is no number: with grouping allowed, then refused.
    QTest::addColumn<QString>("grouped");
    QTest::addColumn<QString>("ungrouped");

    QTest::newRow("whole") << "15" << "15" << "15";
    QTest::newRow("decimals") << "1234,56" << "1234.56" << "1234.56";
    // With grouping refused the text is rejected, not taken as one and a half.
    QTest::newRow("thousands") << "1.500" << "1500" << "";
    QTest::newRow("thousands and decimals") << "1.234,56" << "1234.56" << "";
    QTest::newRow("millions") << "12.345.678,9" << "12345678.9" << "";
    // A point is not a decimal separator, so 1.5 is refused where a guess could give 1.5 or 15.
    QTest::newRow("separator inside a group of one") << "1.5" << "" << "";
    QTest::newRow("separator inside a group of two") << "1.50" << "" << "";
    QTest::newRow("group of four") << "1.5000" << "" << "";
    QTest::newRow("two separators, short group") << "1.50.0" << "" << "";
    // The first group may have one to three digits, the others exactly three.
    QTest::newRow("leading group of four") << "1234.567" << "" << "";
    QTest::newRow("separator first") << ".500" << "" << "";
    QTest::newRow("separator last") << "1." << "" << "";
    QTest::newRow("separator after decimals") << "1,500.000" << "" << "";
    QTest::newRow("two decimal separators") << "1,2,3" << "" << "";
    QTest::newRow("negative") << "-1.500,5" << "-1500.5" << "";
    QTest::newRow("plus") << "+7" << "7" << "7";
    QTest::newRow("leading zeros") << "007" << "7" << "7";
    QTest::newRow("zero") << "0" << "0" << "0";
    QTest::newRow("decimal separator last") << "12," << "12" << "12";
    // The normal form gains the missing zero, as it loses a dangling comma in the row above.
    QTest::newRow("decimal separator first") << ",5" << "0.5" << "0.5";
    QTest::newRow("only a sign") << "-" << "" << "";
    QTest::newRow("only a separator") << "," << "" << "";
    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("blank inside") << "1 500" << "" << "";
    QTest::newRow("blank around") << " 15" << "" << "";
    QTest::newRow("letter") << "15a" << "" << "";
    QTest::newRow("exponent") << "1e5" << "" << "";
    QTest::newRow("hex") << "0x10" << "" << "";
    QTest::newRow("sign twice") << "--5" << "" << "";
    QTest::newRow("sign after") << "5-" << "" << "";
    // Unicode counts these as decimal digits; only 0 to 9 are accepted.
    QTest::newRow("arabic-indic digits") << QStringLiteral("\u0661\u0662") << "" << "";
    QTest::newRow("full-width digits") << QStringLiteral("\uFF11\uFF12") << "" << "";
    // Built in pieces, since a plain char literal would end at the NUL.
    QTest::newRow("NUL") << QStringLiteral("1") + QChar(0) + QStringLiteral("2") << "" << "";
}

void tst_NumberText::reads()
{
    QFETCH(QString, text);
    QFETCH(QString, grouped);
    QFETCH(QString, ungrouped);

    // An absent result becomes an empty text, which is how the table writes a refusal.
    QCOMPARE(NumberText::plain(text).value_or(QString()), grouped);
    QCOMPARE(NumberText::plain(text, NumberText::Grouping::Refused).value_or(QString()), ungrouped);
    const std::optional<double> value = NumberText::value(text);
    QCOMPARE(value.has_value(), !grouped.isEmpty());
    if (value)
        QCOMPARE(*value, grouped.toDouble());
}

void tst_NumberText::tooLargeForADouble()
{
    // The largest double has 309 digits. plain handles text and keeps all 400, while value has to
    // report nothing instead of infinity.
    const QString digits(400, u'9');
    QCOMPARE(NumberText::plain(digits).value_or(QString()), digits);
    QVERIFY(!NumberText::value(digits));
}

QTEST_APPLESS_MAIN(tst_NumberText)
#include "tst_NumberText.moc"
