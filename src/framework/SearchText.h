// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// What a user typed to be looked for or compared in SQL: a search word, a filter value, a
// lookup's code. A control character (a NUL, a line break, a tab) there reaches the engine,
// which cuts the text short or fails with a message of its own; every place that sends a
// user's word to SQL refuses it here first, with one clear message.
namespace SearchText {

// The message refusing `text`, quoting it; empty when `text` may be searched.
QString refusal(const QString &text);

// Tells the user and stops the operation silently (Abort) when `text` is refused.
void check(const QString &text);

}
