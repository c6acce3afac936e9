// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Outside text (what a user typed, what a peer sent) as a message quotes it: at most a short
// prefix, control characters shown by their code, so a huge or binary value neither floods a
// message box nor breaks its lines.
namespace QuotedText {

inline constexpr int defaultLength = 60;

QString prefix(QStringView text, int maxChars = defaultLength);

}
