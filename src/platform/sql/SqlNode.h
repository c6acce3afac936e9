// SPDX-License-Identifier: MIT
#pragma once

#include "SqlToken.h"

#include <vector>

// A token, or a parenthesised group of nodes. Statements are rewritten as trees of these so that
// clauses, argument lists and sub-queries are found by structure, never by searching raw text.
struct SqlNode
{
    SqlToken token;              // leaf only
    std::vector<SqlNode> kids;   // group only
    bool group = false;

    static SqlNode leaf(SqlToken::Kind kind, const QString &text) { return {{kind, text}, {}, false}; }
    static SqlNode word(const QString &text) { return leaf(SqlToken::Kind::Word, text); }
    static SqlNode symbol(const QString &text) { return leaf(SqlToken::Kind::Symbol, text); }
    static SqlNode space() { return leaf(SqlToken::Kind::Space, QStringLiteral(" ")); }
    static SqlNode makeGroup(std::vector<SqlNode> kids) { return {{}, std::move(kids), true}; }

    bool isWord(QLatin1StringView w) const { return !group && token.isWord(w); }
    bool isSymbol(QLatin1StringView s) const { return !group && token.isSymbol(s); }
    bool isTrivia() const { return !group && token.isTrivia(); }
    bool isKind(SqlToken::Kind k) const { return !group && token.kind == k; }
};

using SqlSeq = std::vector<SqlNode>;
