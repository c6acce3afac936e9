// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <optional>

// A number as a user types it, under the process-wide separators: an optional sign, digits, and
// an optional decimal separator followed by digits. A thousands separator is taken only between
// groups of three digits ("1.500"): a misplaced one ("1.5", "1.50.0") makes the text no number
// rather than a different number. Every control that reads a typed number reads it here.
class NumberText
{
public:
    // Refused: the text may carry no thousands separator at all (where "1.000" could be read
    // either way, as in a filter typed by hand).
    enum class Grouping { Allowed, Refused };

    // The number in plain form, "-1500.25": no thousands separators, a full stop for the
    // decimal separator, no leading zeros; nothing when the text is no number.
    static std::optional<QString> plain(QStringView text, Grouping grouping = Grouping::Allowed);
    // The number's value; nothing when the text is no number or too large for a double.
    static std::optional<double> value(QStringView text, Grouping grouping = Grouping::Allowed);
};
