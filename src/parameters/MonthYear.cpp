// SPDX-License-Identifier: MIT
#include "MonthYear.h"
#include "core/KorvaException.h"

#include <QRegularExpression>

namespace MonthYear {

QString inputMask()
{
    // Qt's '0' is Delphi's '9' (a digit, optional); blanks show as spaces: "  /    ".
    return QStringLiteral("00/0000; ");
}

bool isBlank(const QString &text)
{
    // One digit is enough to make the text not blank, so a half-typed " 1/    " gets the message
    // about an invalid month instead.
    return !text.contains(QRegularExpression(QStringLiteral("\\d")));
}

QDate firstDay(const QString &text, const QString &caption)
{
    static const QRegularExpression shape(QStringLiteral("^\\s*(\\d{1,2})\\s*/\\s*(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = shape.match(text);
    // "02/2024" gives 2024-02-01. Blanks around either number are accepted, as the mask leaves
    // them: "3 /2024" is March.
    const QDate date = m.hasMatch() ? QDate(m.captured(2).toInt(), m.captured(1).toInt(), 1) : QDate();
    if (isBlank(text))
        throw KorvaException(QStringLiteral("%1: informe o mês e o ano (MM/AAAA).").arg(caption));
    // Year 0000 has no day in Qt's calendar; month 00 and 13 give an invalid date.
    if (!date.isValid() || date.year() < 1)
        throw KorvaException(QStringLiteral("%1: \"%2\" não é um mês/ano válido. Informe o mês de 01 a 12 e o ano com "
                                            "quatro dígitos (MM/AAAA).")
                                 .arg(caption, text));
    return date;
}

QDate lastDay(const QString &text, const QString &caption)
{
    const QDate first = firstDay(text, caption);
    // The length comes from the date itself: 2024-02-01 has 29 days, so the result is 2024-02-29.
    return QDate(first.year(), first.month(), first.daysInMonth());
}

QString of(const QDate &date)
{
    // Capital MM is the month in Qt's formats (mm would be minutes). An invalid date gives an
    // empty text.
    return date.toString(QStringLiteral("MM/yyyy"));
}

} // namespace MonthYear
