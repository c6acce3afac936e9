// SPDX-License-Identifier: MIT
#pragma once

#include "SqlNode.h"

#include <QString>

// Building, walking and printing trees of SqlNode.
class SqlTree
{
public:
    // Throws SqlTranslationError on unbalanced parentheses.
    static SqlSeq build(const SqlTokens &tokens, const QString &statement);
    static QString print(const SqlSeq &seq);
    static void print(const SqlSeq &seq, QString &out);

    // Index of the first non-trivia node at or after `from` (seq.size() when none).
    static size_t next(const SqlSeq &seq, size_t from);
    // Index of the last non-trivia node before `before` (npos when none).
    static size_t prev(const SqlSeq &seq, size_t before);
    static constexpr size_t npos = size_t(-1);

    // First non-trivia node of a sequence is SELECT or WITH.
    static bool isQuery(const SqlSeq &seq);
    // Splits [from, to) at top-level nodes for which `isSeparator` holds; separators are dropped.
    template<class Pred>
    static std::vector<std::pair<size_t, size_t>> split(const SqlSeq &seq, size_t from, size_t to, Pred isSeparator)
    {
        std::vector<std::pair<size_t, size_t>> parts;
        size_t start = from;
        for (size_t i = from; i < to; ++i) {
            if (isSeparator(seq[i])) {
                parts.emplace_back(start, i);
                start = i + 1;
            }
        }
        parts.emplace_back(start, to);
        return parts;
    }
    // A name (a word or a quoted identifier) and the text it names: upper case unless quoted.
    static bool isName(const SqlNode &n);
    static QString nameText(const SqlNode &n);
    static SqlNode quoted(const QString &name);
    static SqlNode stringLiteral(const QString &text);
    // Words after which a name in expression position cannot be a function (an IN list, a VALUES list).
    static bool isKeywordBeforeGroup(const SqlNode &n);

    static SqlSeq slice(const SqlSeq &seq, size_t from, size_t to)
    {
        return SqlSeq(seq.begin() + qsizetype(from), seq.begin() + qsizetype(to));
    }
};
