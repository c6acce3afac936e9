// SPDX-License-Identifier: MIT
#include "FormatFloat.h"

#include <QList>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// Significant digits of |value| without leading or trailing zeros ("" for zero) and where
// the decimal point sits relative to them: |value| = 0.DIGITS x 10^pointPos.
QString shortestDigits(double value, int &pointPos)
{
    // The shortest scientific form of a double fits well within 40 characters, so the result's
    // error code needs no check. It has just the digits needed to read the same value back: 0.1
    // gives "1e-01". The sign is dropped here and left to the callers.
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t e = text.find('e');
    QString digits;
    // Collects the mantissa without its point: "1.234e+02" gives "1234".
    for (const char c : text.substr(0, e)) {
        if (c != '.')
            digits += QLatin1Char(c);
    }
    // to_chars always writes the exponent's sign.
    const std::string_view exponentText = text.substr(e + 2);
    // from_chars does not accept a plus sign, so the number is read from behind the sign and
    // negated afterwards.
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    if (text[e + 1] == '-')
        exponent = -exponent;
    // Zero is written as "0e+00", so its single digit goes too and an empty string stands for
    // zero.
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    // The mantissa has one digit before its point while 0.DIGITS has none, hence the added one:
    // 123.4 is 1.234e+02 and gives "1234" with pointPos 3.
    pointPos = digits.isEmpty() ? 0 : exponent + 1;
    return digits;
}

// Keeps the first `keep` digits, rounding half away from zero; a carry out of the first
// digit moves the decimal point one place to the right.
void roundDigits(QString &digits, int &pointPos, int keep)
{
    if (keep >= digits.size())
        return;
    // With keep 0 the first digit decides: 0.5 without decimals is "5" and rounds up to 1. A
    // negative keep means that the value lies below a tenth of the last place kept, so it becomes
    // zero.
    const bool roundUp = keep >= 0 && digits.at(keep) >= QLatin1Char('5');
    digits.truncate(qMax(keep, 0));
    if (roundUp) {
        // Carries through the nines from the right: "1996" kept to 3 digits goes from "199" to
        // "200".
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits.at(i) == QLatin1Char('9'))
            digits[i--] = QLatin1Char('0');
        // Every kept digit was a nine, or none was kept: 9.96 kept to 2 digits goes from "99" to
        // "00", then "100", and pointPos moves from 1 to 2, which makes 10.
        if (i < 0) {
            digits.prepend(QLatin1Char('1'));
            ++pointPos;
        } else {
            digits[i] = QChar(digits.at(i).unicode() + 1);
        }
    }
    // Restores the form without trailing zeros, on which the tests for an empty string rely.
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    if (digits.isEmpty())
        pointPos = 0;
}

// Integer digits ("" when the integer part is zero) and fraction digits (no trailing zeros).
void splitDigits(const QString &digits, int pointPos, QString &integer, QString &fraction)
{
    // Zeros fill the places between the last digit and the point: "12" with pointPos 4 gives
    // "1200".
    integer = pointPos > 0 ? digits.left(pointPos).leftJustified(pointPos, QLatin1Char('0'))
                           : QString();
    // A negative pointPos counts the zeros right after the point: "5" with pointPos -2 gives
    // "005", that is 0.005.
    fraction = pointPos >= 0 ? digits.mid(pointPos)
                             : QString(-pointPos, QLatin1Char('0')) + digits;
}

// Delphi's general notation: 15 significant digits, scientific beyond them or below 0.00001.
QString generalText(double value, QChar decimalSeparator)
{
    int pointPos = 0;
    QString digits = shortestDigits(value, pointPos);
    roundDigits(digits, pointPos, 15);
    if (digits.isEmpty())
        return QStringLiteral("0");
    QString text;
    // pointPos is one more than the power of ten. 0.00001 has -4 and is written out, 0.000001 has
    // -5 and becomes "1E-6"; at the other end 1E15 has 16 and is the first power of ten in
    // scientific form.
    if (pointPos > 15 || pointPos < -4) {
        text = digits.left(1);
        if (digits.size() > 1)
            text += decimalSeparator + digits.mid(1);
        text += QLatin1Char('E') + QString::number(pointPos - 1);
    } else {
        QString integer;
        QString fraction;
        splitDigits(digits, pointPos, integer, fraction);
        text = integer.isEmpty() ? QStringLiteral("0") : integer;
        if (!fraction.isEmpty())
            text += decimalSeparator + fraction;
    }
    // Zero has returned earlier, so the minus sign is never put before a bare "0".
    return value < 0 ? QLatin1Char('-') + text : text;
}

enum class ItemKind { Literal, IntegerDigit, Point, FractionDigit, Exponent };

struct Item
{
    ItemKind kind;
    QString text; // literal text, or the exponent letter followed by its sign
};

// One section of a display format, read once into placeholders and literals.
struct Section
{
    QList<Item> items;
    // For "#,##0.00" the section holds integerDigits 4, firstIntegerZero 3, fractionDigits 2 and
    // lastFractionZero 1, with thousands set. Both zero positions count placeholders from 0, and
    // -1 means that there is no "0" on that side.
    int integerDigits = 0;
    int firstIntegerZero = -1; // placeholders from here on always print a digit
    int fractionDigits = 0;
    int lastFractionZero = -1; // fraction placeholders up to here always print a digit
    int exponentDigits = 0;
    bool thousands = false;
    bool scientific = false;
};

// Reads the format once from left to right. Items keep the order of printing, while the counters
// let renderSection align the digits with the placeholders.
Section parseSection(const QString &format)
{
    Section section;
    bool afterPoint = false;
    // Neighbouring literal characters are joined into one item.
    auto addLiteral = [&section](const QString &text) {
        if (!section.items.isEmpty() && section.items.last().kind == ItemKind::Literal)
            section.items.last().text += text;
        else
            section.items.append({ItemKind::Literal, text});
    };
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted text is taken as it stands, without its quotes. A quote that is never closed
            // runs to the end of the format.
            qsizetype close = format.indexOf(c, i + 1);
            if (close < 0)
                close = format.size();
            addLiteral(format.mid(i + 1, close - i - 1));
            i = close;
        } else if ((c == QLatin1Char('0') || c == QLatin1Char('#')) && !section.scientific) {
            const bool zero = c == QLatin1Char('0');
            if (afterPoint) {
                // In the fraction the last "0" counts, in the integer part the first one: "0.0#"
                // always prints one decimal and "#00" at least two integer digits.
                if (zero)
                    section.lastFractionZero = section.fractionDigits;
                ++section.fractionDigits;
                section.items.append({ItemKind::FractionDigit, {}});
            } else {
                if (zero && section.firstIntegerZero < 0)
                    section.firstIntegerZero = section.integerDigits;
                ++section.integerDigits;
                section.items.append({ItemKind::IntegerDigit, {}});
            }
        } else if (c == QLatin1Char('.')) {
            // Only the first point places the decimal separator; later ones print nothing.
            if (!afterPoint && !section.scientific)
                section.items.append({ItemKind::Point, {}});
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            // A comma at any position switches grouping on and prints nothing itself, so "0,.00"
            // and "#,##0.00" both group by thousands.
            section.thousands = true;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && !section.scientific
                   && i + 1 < format.size()
                   && (format.at(i + 1) == QLatin1Char('+') || format.at(i + 1) == QLatin1Char('-'))) {
            // An E counts as an exponent only with a sign right behind it; otherwise it is printed
            // as a literal. After the exponent, further "0" and "#" are literals too.
            section.scientific = true;
            section.items.append({ItemKind::Exponent, format.mid(i, 2)});
            ++i;
            // The zeros, four at most, give the smallest width of the exponent: with "E+00" an
            // exponent of 5 prints as "E+05".
            while (section.exponentDigits < 4 && i + 1 < format.size()
                   && format.at(i + 1) == QLatin1Char('0')) {
                ++section.exponentDigits;
                ++i;
            }
        } else {
            addLiteral(QString(c));
        }
    }
    return section;
}

// Prints the magnitude only; formatFloat adds the sign or picks a section for it. isZero reports
// whether nothing but zero is left at the precision of this section.
QString renderSection(const Section &section, double value, const FormatSettings &settings,
                      bool *isZero = nullptr)
{
    int pointPos = 0;
    QString digits = shortestDigits(value, pointPos);
    QString integer;
    QString fraction;
    int exponent = 0;
    if (section.scientific) {
        // The mantissa keeps one integer digit, printed even for zero.
        if (isZero)
            *isZero = digits.isEmpty();
        if (digits.isEmpty()) {
            integer = QStringLiteral("0");
        } else {
            // Rounds to one integer digit plus the fraction placeholders: 12345 in "0.00E+00"
            // keeps "123" and prints "1.23E+04". The exponent is read after the rounding, since a
            // carry such as 9.999 to 10 raises it.
            roundDigits(digits, pointPos, 1 + section.fractionDigits);
            integer = digits.left(1);
            fraction = digits.mid(1);
            exponent = pointPos - 1;
        }
    } else {
        // pointPos digits lie before the point, so this keeps the wanted number of decimals.
        // Rounding works on the shortest decimal digits and not on the binary value: 1.005 with
        // two decimals has "1005", keeps 3 digits and gives 1.01.
        roundDigits(digits, pointPos, pointPos + section.fractionDigits);
        // Tested after the rounding, so 0.004 in "0.00" counts as zero.
        if (isZero)
            *isZero = digits.isEmpty();
        splitDigits(digits, pointPos, integer, fraction);
    }
    // Fills up to the last "0" of the fraction: 1.5 in "0.00" gets the fraction "50", while in
    // "0.##" it stays "5".
    fraction = fraction.leftJustified(section.lastFractionZero + 1, QLatin1Char('0'));

    QString out;
    const auto integerSize = static_cast<int>(integer.size());
    // Puts a separator behind a digit when a multiple of three integer digits follows it; the last
    // digit gets none.
    auto appendIntegerDigit = [&](QChar digit, int digitsToTheRight) {
        out += digit;
        if (section.thousands && !section.scientific && digitsToTheRight > 0
            && digitsToTheRight % 3 == 0)
            out += settings.thousandSeparator;
    };
    // Integer digits beyond the placeholders go before the first one (or before the point).
    auto appendExtraDigits = [&]() {
        // 1234567 in "#,##0" has three digits more than the four placeholders. They are printed
        // here as "1,23", and the placeholders continue with "4,567".
        for (int j = 0; j < integerSize - section.integerDigits; ++j)
            appendIntegerDigit(integer.at(j), integerSize - 1 - j);
    };
    int placeholder = 0;
    int fractionIndex = 0;
    for (const Item &item : section.items) {
        switch (item.kind) {
        case ItemKind::Literal:
            out += item.text;
            break;
        case ItemKind::IntegerDigit: {
            if (placeholder == 0)
                appendExtraDigits();
            // Aligns digits and placeholders at the right. For 42 in "0000" the first placeholder
            // gets index 0 - (4 - 2) = -2 and prints a filling zero; the third gets 0 and prints
            // the "4". With "#" a negative index prints nothing.
            const int digitIndex = placeholder - (section.integerDigits - integerSize);
            const int toTheRight = section.integerDigits - 1 - placeholder;
            if (digitIndex >= 0)
                appendIntegerDigit(integer.at(digitIndex), toTheRight);
            else if (section.firstIntegerZero >= 0 && placeholder >= section.firstIntegerZero)
                appendIntegerDigit(QLatin1Char('0'), toTheRight);
            ++placeholder;
            break;
        }
        case ItemKind::Point:
            // Without integer placeholders the integer digits are printed here: 12.5 in ".00"
            // gives "12.50".
            if (section.integerDigits == 0)
                appendExtraDigits();
            // No fraction, no separator: 3 in "0.##" prints as "3".
            if (!fraction.isEmpty())
                out += settings.decimalSeparator;
            break;
        case ItemKind::FractionDigit:
            if (fractionIndex < fraction.size())
                out += fraction.at(fractionIndex);
            ++fractionIndex;
            break;
        case ItemKind::Exponent:
            out += item.text.at(0);
            // A negative exponent shows its sign in either form; "E+" also shows the plus of the
            // others, while "E-" leaves it out.
            if (exponent < 0)
                out += QLatin1Char('-');
            else if (item.text.at(1) == QLatin1Char('+'))
                out += QLatin1Char('+');
            out += QString::number(std::abs(exponent))
                       .rightJustified(section.exponentDigits, QLatin1Char('0'));
            break;
        }
    }
    return out;
}

// Splits at semicolons outside quotes. The quotes stay in the text, because parseSection still
// needs them to recognise literals.
QStringList splitSections(const QString &format)
{
    // Starts with one empty section, so the first one exists even for an empty format.
    QStringList sections(1);
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections.append(QString());
            continue;
        }
        sections.last() += c;
    }
    return sections;
}

} // namespace

QString formatFloat(const QString &format, double value, const FormatSettings &settings)
{
    // NaN and infinity have no digits for shortestDigits to read, so they are answered before any
    // section is used.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // An empty first section selects the general notation, even if other sections follow it.
    const QStringList sections = splitSections(format);
    if (sections.first().isEmpty())
        return generalText(value, settings.decimalSeparator);

    // The section is chosen by the value as the positive section rounds it, so a value that
    // shows as zero takes the zero section and never a lone minus sign.
    bool isZero = false;
    const QString positive = renderSection(parseSection(sections.first()), value, settings, &isZero);
    // -0.004 in "0.00" prints as "0.00". A zero section is given 0.0 and not the value, so no
    // digits of the tiny number can appear in it.
    if (isZero)
        return sections.size() > 2 && !sections.at(2).isEmpty()
                   ? renderSection(parseSection(sections.at(2)), 0.0, settings)
                   : positive;
    // The negative section receives no automatic minus and has to show the sign itself: -1.5 in
    // "0.00;(0.00)" prints "(1.50)". If that section is missing or empty, a minus goes before the
    // positive text, as in "-1.50".
    if (value < 0)
        return sections.size() > 1 && !sections.at(1).isEmpty()
                   ? renderSection(parseSection(sections.at(1)), value, settings)
                   : QLatin1Char('-') + positive;
    return positive;
}

QString roundedDecimal(double value, int decimals)
{
    int pointPos = 0;
    QString digits = shortestDigits(value, pointPos);
    // With a negative decimals nothing is rounded or padded, and the digits are the shortest ones
    // that identify the value.
    if (decimals >= 0)
        roundDigits(digits, pointPos, pointPos + decimals);
    QString integer;
    QString fraction;
    splitDigits(digits, pointPos, integer, fraction);
    // Writes "0.5" and not ".5".
    if (integer.isEmpty())
        integer = QStringLiteral("0");
    // Restores the zeros dropped by the rounding: 1.5 with two decimals gives "1.50". The
    // separator is a point whatever the format settings, since none are passed in.
    if (decimals >= 0)
        fraction = fraction.leftJustified(decimals, QLatin1Char('0'));
    return fraction.isEmpty() ? integer : integer + QLatin1Char('.') + fraction;
}
