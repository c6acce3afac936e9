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
    // What a reserved word is to the rewriters, one table for all of them; a word may be several.
    enum KeywordRole : unsigned {
        EndsTableReference = 1, // ends a table reference in a FROM list, never an alias
        BeforeGroup = 2,        // a name before a group after it is no function (an IN list, a VALUES list)
        NotOperand = 4,         // never starts an operand
        EndsLikePattern = 8,    // the pattern of a LIKE ends before it
    };
    static bool isKeyword(const SqlNode &n, KeywordRole role);
    static bool isKeywordBeforeGroup(const SqlNode &n) { return isKeyword(n, BeforeGroup); }
    // Drops the blanks at both ends.
    static void trimSpaces(SqlSeq &seq);
    // The tree of a statement without its blanks and comments, which never change its shape.
    // Throws SqlTranslationError when the text does not tokenize or its brackets do not balance.
    static SqlSeq significant(const QString &sql);
    // The texts of [from, to) kept apart by one blank, "schema.table" staying one name: the form
    // of the statements made from parts of another one.
    static QString spaced(const SqlSeq &seq, size_t from, size_t to);

    static SqlSeq slice(const SqlSeq &seq, size_t from, size_t to)
    {
        return SqlSeq(seq.begin() + qsizetype(from), seq.begin() + qsizetype(to));
    }
};
