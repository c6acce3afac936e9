// SPDX-License-Identifier: MIT
#include "SqlTokenizer.h"
#include "SqlTranslationError.h"

namespace {

// Cuts SQL text into tokens in one pass from left to right, and puts tokens back together as text.
// Each turn of the loop picks a branch by the character at i, consumes at least one character and
// pushes that slice, so joining untouched tokens gives back the exact input. The order of the
// branches matters: comments, numbers and binds are tried before the symbol branch, which takes
// whatever is left. An unclosed block comment or quote throws, and no state is kept between calls.
bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

} // namespace

SqlTokens SqlTokenizer::tokenize(const QString &sql)
{
    SqlTokens tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // The slice ends where i stands at the call, so each branch must advance i before pushing.
    auto push = [&](SqlToken::Kind kind, qsizetype from) {
        tokens.push_back({kind, sql.mid(from, i - from)});
    };
    while (i < n) {
        const qsizetype start = i;
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            while (i < n && sql.at(i).isSpace())
                ++i;
            push(SqlToken::Kind::Space, start);
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            // The line break is left out of the comment and starts the next Space token.
            while (i < n && sql.at(i) != u'\n')
                ++i;
            push(SqlToken::Kind::Comment, start);
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                throw SqlTranslationError(QStringLiteral("comentário sem fim"), sql);
            i = end + 2;
            push(SqlToken::Kind::Comment, start);
        } else if (c == u'\'' || c == u'"') {
            // Quotes inside are doubled: 'it''s', "a""b".
            ++i;
            for (;;) {
                if (i >= n)
                    throw SqlTranslationError(c == u'\'' ? QStringLiteral("texto sem aspa final")
                                                        : QStringLiteral("nome sem aspa final"),
                                              sql);
                if (sql.at(i) == c) {
                    // In 'it''s' the two inner quotes are skipped as a pair and stay doubled in
                    // the token's text. In '' the second quote has no partner and ends the token.
                    if (i + 1 < n && sql.at(i + 1) == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(c == u'\'' ? SqlToken::Kind::String : SqlToken::Kind::QuotedIdent, start);
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(sql.at(i)))
                ++i;
            push(SqlToken::Kind::Word, start);
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql.at(i + 1).isDigit())) {
            while (i < n && sql.at(i).isDigit())
                ++i;
            // A point followed by another point isn't a decimal point: 1..10 gives 1, the symbol
            // .. and 10.
            if (i < n && sql.at(i) == u'.' && !(i + 1 < n && sql.at(i + 1) == u'.')) {
                ++i;
                while (i < n && sql.at(i).isDigit())
                    ++i;
            }
            if (i < n && (sql.at(i) == u'e' || sql.at(i) == u'E')) {
                // Looks ahead with j and moves i only once a digit is found. 1e-5 is one number,
                // while 2em is the number 2 followed by the word em.
                qsizetype j = i + 1;
                if (j < n && (sql.at(j) == u'+' || sql.at(j) == u'-'))
                    ++j;
                if (j < n && sql.at(j).isDigit()) {
                    i = j;
                    while (i < n && sql.at(i).isDigit())
                        ++i;
                }
            }
            push(SqlToken::Kind::Number, start);
        } else if (c == u':' && i + 1 < n && isWordChar(sql.at(i + 1))) {
            // Digits count as word characters, so :1 is a bind like :name. The = of := doesn't,
            // which leaves that operator to the symbol branch.
            ++i;
            while (i < n && isWordChar(sql.at(i)))
                ++i;
            push(SqlToken::Kind::Bind, start);
        } else {
            // A pair missing from this list comes out as separate tokens, so a new two-character
            // operator has to be added here.
            static const char *const twoChar[] = {"||", "<=", ">=", "<>", "!=", "^=", ":=", "=>", ".."};
            ++i;
            if (i < n) {
                const QString pair = sql.mid(start, 2);
                for (const char *op : twoChar) {
                    if (pair == QLatin1String(op)) {
                        ++i;
                        break;
                    }
                }
            }
            push(SqlToken::Kind::Symbol, start);
        }
    }
    return tokens;
}

// Nothing is inserted between tokens. A token with emptied text vanishes, and a rewriter must
// itself keep neighbouring words apart.
QString SqlTokenizer::join(const SqlTokens &tokens)
{
    QString out;
    for (const SqlToken &t : tokens)
        out += t.text;
    return out;
}
