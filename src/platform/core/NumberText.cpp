// SPDX-License-Identifier: MIT
#include "NumberText.h"
#include "FormatSettings.h"

#include <cmath>

namespace {

// ASCII digits only, where QChar::isDigit would also take the digits of other scripts.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The run of digits at `at`, moving past it.
QStringView digits(QStringView text, qsizetype &at)
{
    const qsizetype start = at;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return text.mid(start, at - start);
}

} // namespace

// One position moves left to right over sign, whole digits, thousands groups and fraction, and the
// text is a number only if it ends there. With the default separators, "-01.500,25" collects
// "01500" and "25" and gives "-1500.25".
std::optional<QString> NumberText::plain(QStringView text, Grouping grouping)
{
    const FormatSettings &settings = FormatSettings::global();
    const QChar decimal = settings.decimalSeparator;
    // A thousands separator that is also the decimal one can only be the decimal one.
    const bool grouped = grouping == Grouping::Allowed && settings.thousandSeparator != decimal;
    qsizetype at = 0;
    const bool negative = at < text.size() && text[at] == u'-';
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        ++at;
    QString whole = digits(text, at).toString();
    if (grouped && at < text.size() && text[at] == settings.thousandSeparator) {
        // The first group needs one to three digits, so ".500" and "1500.000" are refused.
        if (whole.isEmpty() || whole.size() > 3)
            return std::nullopt;
        while (at < text.size() && text[at] == settings.thousandSeparator) {
            ++at;
            const QStringView group = digits(text, at);
            if (group.size() != 3)
                return std::nullopt;
            whole += group;
        }
    }
    QStringView fraction;
    if (at < text.size() && text[at] == decimal) {
        ++at;
        fraction = digits(text, at);
    }
    // A thousands separator that was not accepted above is left over here and refuses the text.
    // One side of the decimal separator may be empty: ",5" gives "0.5" and "5," gives "5", but ","
    // alone is refused.
    if (at != text.size() || whole.size() + fraction.size() == 0)
        return std::nullopt;
    qsizetype zeros = 0;
    // Stops before the last digit, so "000" keeps one zero.
    while (zeros < whole.size() - 1 && whole[zeros] == u'0')
        ++zeros;
    QString out = (negative ? QStringLiteral("-") : QString()) + (whole.isEmpty() ? QStringLiteral("0") : whole.mid(zeros));
    if (!fraction.isEmpty())
        out += u'.' + fraction.toString();
    return out;
}

std::optional<double> NumberText::value(QStringView text, Grouping grouping)
{
    const std::optional<QString> number = plain(text, grouping);
    if (!number)
        return std::nullopt;
    bool ok = false;
    const double d = number->toDouble(&ok);
    // plain() sets no limit on the number of digits, so its text can still exceed a double's
    // range.
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}
