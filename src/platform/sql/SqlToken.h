// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <vector>

// One lexical unit of an Oracle-dialect statement. Comments and blanks are kept as tokens so
// that marker comments and the statement's layout survive translation.
struct SqlToken
{
    enum class Kind {
        Word,        // identifier or keyword, unquoted
        QuotedIdent, // "Name" (text holds the quotes)
        String,      // 'text' (text holds the quotes)
        Number,
        Bind,        // :name or :1 (text holds the colon)
        Symbol,      // operators and punctuation
        Comment,     // -- line or /* block */
        Space
    };

    Kind kind = Kind::Space;
    QString text;

    bool isWord(QLatin1StringView word) const
    {
        return kind == Kind::Word && text.compare(word, Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(QLatin1StringView symbol) const { return kind == Kind::Symbol && text == symbol; }
    bool isTrivia() const { return kind == Kind::Space || kind == Kind::Comment; }
    // Name of a bind token without the colon.
    QString bindName() const { return text.mid(1); }
};

using SqlTokens = std::vector<SqlToken>;
