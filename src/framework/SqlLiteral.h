// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The user's text inside SQL: only ever as one string literal, its quotes doubled. In a LIKE
// pattern the % and _ the user types are wildcards, as the ERP's users expect of a search.
class SqlLiteral
{
public:
    enum class Match { Contains, StartsWith, EndsWith };

    // 'text', every single quote doubled.
    static QString string(const QString &text);
    // The pattern of a match: the dialog's own % around the text as typed.
    static QString likePattern(Match match, const QString &text);
};
