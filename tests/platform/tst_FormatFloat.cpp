// SPDX-License-Identifier: MIT
#include "core/FormatFloat.h"

#include <QTest>

#include <limits>

// Checks how formatFloat turns a double and a format text into display text, and how
// roundedDecimal rounds a double to decimal digits. Qt Test pairs the slots by name: a slot ending
// in _data fills a table, and its partner runs once per row and fetches the columns. The big table
// passes default-constructed settings, so its expected texts hold whatever the global settings
// are, while other slots set the separators or rely on the global default. No state passes from
// one row or slot to the next.
class tst_FormatFloat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatsWithBrazilianSettings_data();
    void formatsWithBrazilianSettings();
    void usesTheGivenSeparators();
    void printsNonFiniteValues();
    void roundsDecimalText_data();
    void roundsDecimalText();
};

void tst_FormatFloat::formatsWithBrazilianSettings_data()
{
    QTest::addColumn<QString>("format");
    // Qt Test checks the type of a streamed value against its column, so whole numbers are written
    // 1234.0; a plain 1234 would be an int and stop the test.
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    // The display formats the screens set.
    QTest::newRow("money") << ",0.00" << 1234.5 << "1.234,50";
    QTest::newRow("money small") << ",0.00" << 0.5 << "0,50";
    QTest::newRow("money negative") << "#,##0.00" << -1234.5 << "-1.234,50";
    // A comma anywhere among the placeholders turns grouping on, even in front of a single 0.
    QTest::newRow("count") << ",0" << 1234567.0 << "1.234.567";
    QTest::newRow("count rounds") << ",0" << 1234.5 << "1.235";
    QTest::newRow("weight") << "###,###,##0" << 1234567.4 << "1.234.567";
    QTest::newRow("weight zero") << "###,###,##0" << 0.0 << "0";
    // Eleven digits meet nine placeholders: the surplus integer digits are printed, and still
    // grouped, not cut.
    QTest::newRow("weight beyond placeholders") << "###,###,##0" << 12345678901.0 << "12.345.678.901";
    QTest::newRow("average weight") << "###,###,##0.000" << 1234.5678 << "1.234,568";
    QTest::newRow("rate") << ",0.0000" << 0.0165 << "0,0165";
    QTest::newRow("footer") << "Total:,0" << 1234.0 << "Total:1.234";
    // The minus sign goes in front of the whole text, literal included.
    QTest::newRow("footer negative") << "Total:,0" << -5.0 << "-Total:5";

    // Rounding is half away from zero, on the decimal the value was written as.
    QTest::newRow("half up") << "0.000" << 0.0005 << "0,001";
    // The double nearest to 1.005 lies slightly below it, so rounding the binary value would give
    // 1,00.
    QTest::newRow("half of a typed decimal") << "0.00" << 1.005 << "1,01";
    QTest::newRow("half to integer") << "0" << 2.5 << "3";
    QTest::newRow("negative half") << "0" << -0.5 << "-1";
    // Rounding comes before grouping: 999.995 becomes 1000.00, and the new fourth digit brings a
    // separator with it.
    QTest::newRow("carry through nines") << "#,##0.00" << 999.995 << "1.000,00";
    // The sign is decided after rounding, so no "-0,00" appears.
    QTest::newRow("negative shown as zero") << "0.00" << -0.001 << "0,00";

    // Optional digits: the leftmost 0 and the rightmost 0 bound the digits always shown.
    QTest::newRow("optional zero") << "#.##" << 0.0 << ""; // as documented: nothing at all
    QTest::newRow("optional fraction") << "#.##" << 0.5 << ",5";
    // Without fraction digits to show, the decimal separator goes too.
    QTest::newRow("optional no fraction") << "#.##" << 1234.0 << "1234";
    QTest::newRow("optional trailing") << "0.0#" << 1.5 << "1,5";
    QTest::newRow("kept trailing") << "0.0#" << 1.0 << "1,0";
    QTest::newRow("leading zeros") << "00000" << 123.0 << "00123";
    // Padding zeros count as digits for the grouping: 12 becomes 0012, then 0.012.
    QTest::newRow("grouped leading zeros") << ",0000" << 12.0 << "0.012";
    QTest::newRow("literal between digits") << "00-00" << 1234.0 << "12-34";
    QTest::newRow("second point ignored") << "0.0.0" << 1.25 << "1,25";

    // Literals.
    QTest::newRow("single quotes") << "'R$ '#,##0.00" << 1234.5 << "R$ 1.234,50";
    QTest::newRow("double quotes") << "0\" kg\"" << 5.0 << "5 kg";
    QTest::newRow("quoted section mark") << "0' ; '" << 5.0 << "5 ; ";

    // Sections: positive;negative;zero. The negative section carries no minus sign.
    QTest::newRow("negative section") << "#,##0.00;(#,##0.00)" << -1234.567 << "(1.234,57)";
    QTest::newRow("negative section positive") << "#,##0.00;(#,##0.00)" << 1234.567 << "1.234,57";
    QTest::newRow("zero section") << "#,##0.00;;Zero" << 0.0 << "Zero";
    // The section is chosen by the rounded value: -0.001 is 0.00 at two decimals, so the zero
    // section applies.
    QTest::newRow("zero section after rounding") << "#,##0.00;;Zero" << -0.001 << "Zero";
    // An empty negative section falls back on the positive one, and the minus sign returns.
    QTest::newRow("empty negative section") << "#,##0.00;;Zero" << -2.0 << "-2,00";
    QTest::newRow("zero section not used") << "0.0;(0.0);-" << 0.25 << "0,3";

    // Scientific notation.
    QTest::newRow("scientific") << "0.000E+00" << 1234.0 << "1,234E+03";
    QTest::newRow("scientific small") << "0.000E+00" << 0.0005 << "5,000E-04";
    QTest::newRow("scientific negative") << "0.000E+00" << -1234.0 << "-1,234E+03";
    // 999900 is 9.999E5; two decimals make that 10.00, which is shifted back to 1.00 with the
    // exponent raised to 6.
    QTest::newRow("scientific carry") << "0.00E+00" << 999900.0 << "1,00E+06";
    // E- writes a sign for negative exponents only, where E+ writes it for both.
    QTest::newRow("scientific minus only") << "#.###E-0" << 1234.0 << "1,234E3";
    QTest::newRow("scientific optional") << "#.###E-0" << 0.5 << "5E-1";
    QTest::newRow("scientific zero") << "#.###E-0" << 0.0 << "0E0";
    QTest::newRow("E without sign is literal") << "0E" << 5.0 << "5E";

    // No format: general notation with 15 significant digits.
    QTest::newRow("general") << "" << 1.5 << "1,5";
    QTest::newRow("general integer") << "" << -1234567.0 << "-1234567";
    QTest::newRow("general fraction") << "" << 0.5 << "0,5";
    QTest::newRow("general zero") << "" << 0.0 << "0";
    QTest::newRow("general 15 digits") << "" << 1.0 / 3.0 << "0,333333333333333";
    QTest::newRow("general large") << "" << 1.5e20 << "1,5E20";
    QTest::newRow("general tiny") << "" << 0.000001 << "1E-6";
    // An empty first section means general notation for negative values too; the "0" section would
    // have given 3.
    QTest::newRow("general empty positive section") << ";0" << -2.5 << "-2,5";
}

void tst_FormatFloat::formatsWithBrazilianSettings()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(formatFloat(format, value, FormatSettings()), expected);
}

void tst_FormatFloat::usesTheGivenSeparators()
{
    FormatSettings settings;
    settings.decimalSeparator = QLatin1Char('.');
    settings.thousandSeparator = QLatin1Char(',');
    QCOMPARE(formatFloat(QStringLiteral("#,##0.00"), 1234567.891, settings), QStringLiteral("1,234,567.89"));
    // The separators apply to general notation as well.
    QCOMPARE(formatFloat(QString(), 0.25, settings), QStringLiteral("0.25"));
    // The global settings are the default.
    QCOMPARE(formatFloat(QStringLiteral(",0.00"), 1234.5),
             formatFloat(QStringLiteral(",0.00"), 1234.5, FormatSettings::global()));
}

void tst_FormatFloat::printsNonFiniteValues()
{
    // Neither the decimals nor the separators of the format touch these texts.
    QCOMPARE(formatFloat(QStringLiteral(",0.00"), std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NAN"));
    QCOMPARE(formatFloat(QStringLiteral(",0.00"), std::numeric_limits<double>::infinity()), QStringLiteral("INF"));
    QCOMPARE(formatFloat(QStringLiteral(",0.00"), -std::numeric_limits<double>::infinity()), QStringLiteral("-INF"));
}

void tst_FormatFloat::roundsDecimalText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    QTest::newRow("pads") << 1234.5 << 2 << "1234.50";
    QTest::newRow("typed half") << 1.005 << 2 << "1.01";
    QTest::newRow("carry into integer") << 0.995 << 2 << "1.00";
    // The sign is dropped, so a caller has to keep track of it.
    QTest::newRow("magnitude only") << -2.5 << 0 << "3";
    QTest::newRow("below half of the last place") << 0.0004 << 3 << "0.000";
    QTest::newRow("far below the last place") << 0.00004 << 0 << "0";
    QTest::newRow("large with cents") << 123456789012.345 << 2 << "123456789012.35";
    QTest::newRow("large integer") << 1e21 << 0 << "1000000000000000000000";
    // A count of -1 asks for the shortest digits that stand for the value, without padding.
    QTest::newRow("shortest") << 1234.5 << -1 << "1234.5";
    // Small values are written out in full, without an exponent.
    QTest::newRow("shortest small") << 1e-7 << -1 << "0.0000001";
    QTest::newRow("shortest integer") << 42.0 << -1 << "42";
}

void tst_FormatFloat::roundsDecimalText()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(roundedDecimal(value, decimals), expected);
}

QTEST_GUILESS_MAIN(tst_FormatFloat)
#include "tst_FormatFloat.moc"
