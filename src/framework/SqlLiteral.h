// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <optional>

// The user's text inside SQL: only ever as a literal of the column's type, never as it stands.
// In a LIKE pattern the % and _ the user types are wildcards, as the ERP's users expect of a
// search.
class SqlLiteral
{
public:
    enum class Match { Contains, StartsWith, EndsWith };

    // 'text', every single quote doubled.
    static QString string(const QString &text);
    // The pattern of a match: the dialog's own % around the text as typed.
    static QString likePattern(Match match, const QString &text);
    // A plain numeric literal from a number typed with the process-wide decimal separator and
    // no thousands separator ("-1234,5" gives -1234.5); nothing for any other text, a thousands
    // separator or a decimal point included, since "1.000" could be read either way.
    static std::optional<QString> number(const QString &text);
    // TO_DATE('dd/mm/yyyy','DD-MM-YYYY') from a valid date typed as day/month/year (one or two
    // digits for day and month, four for the year); nothing for anything else.
    static std::optional<QString> date(const QString &text);
    // "name", every double quote doubled.
    static QString name(const QString &name);
};
