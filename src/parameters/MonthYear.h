// SPDX-License-Identifier: MIT
#pragma once

#include <QDate>
#include <QString>

// A month typed as "MM/YYYY" in a masked edit (mask "!99/0000;1;_"): the tax tables' competence
// and the ends of their listing period. Days come from the real calendar, so February has 29
// days exactly in the Gregorian leap years (not in 2100, 2200, 2300).
namespace MonthYear {

// The mask of every month/year edit.
QString inputMask();
// No digit typed ("  /    ").
bool isBlank(const QString &text);
// The first and the last day of the typed month. A text that is not a month from 01 to 12 and a
// year of four digits throws a message naming `caption`.
QDate firstDay(const QString &text, const QString &caption);
QDate lastDay(const QString &text, const QString &caption);
// "MM/YYYY" of a date.
QString of(const QDate &date);

} // namespace MonthYear
