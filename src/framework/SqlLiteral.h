// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The user's text inside SQL: only ever as one string literal, and as a LIKE pattern in which
// the wildcards the user typed match themselves.
class SqlLiteral
{
public:
    enum class Match { Contains, StartsWith, EndsWith };

    // 'text', every single quote doubled.
    static QString string(const QString &text);
    // The pattern of a match: the dialog's own % around the text. With `escaped` the text's %, _
    // and the escape character itself are preceded by the escape character, for a comparison
    // written with escapeClause().
    static QString likePattern(Match match, const QString &text, bool escaped = true);
    // " ESCAPE '\'", to follow a pattern made with `escaped`.
    static QString escapeClause();
    static QChar escapeCharacter() { return u'\\'; }
};
