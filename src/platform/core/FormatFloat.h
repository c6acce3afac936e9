// SPDX-License-Identifier: MIT
#pragma once

#include "core/FormatSettings.h"

#include <QString>

// Display text of a number under a field display format: digit placeholders "0" and "#",
// "." for the decimal separator, "," for thousands separators, "E+"/"E-" for scientific
// notation, quoted literals, and up to three ";"-separated sections (positive;negative;zero).
// An empty format gives the general notation with up to 15 significant digits.
QString formatFloat(const QString &format, double value,
                    const FormatSettings &settings = FormatSettings::global());

// Decimal text of |value| ("1234.50", "0.001") rounded half away from zero to `decimals`
// places, or as many places as the shortest exact form needs when `decimals` is negative.
// Rounding works on the shortest decimal form of the double, so 1.005 rounds up as the
// 1.005 a user typed rather than as the binary value just below it.
QString roundedDecimal(double value, int decimals);
