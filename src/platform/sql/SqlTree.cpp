// SPDX-License-Identifier: MIT
#include "SqlTree.h"
#include "SqlTokenizer.h"
#include "SqlTranslationError.h"

#include <QHash>


// Turns a flat token list into a tree in which a pair of parentheses becomes one group node, and
// offers the helpers that walk, test, print and construct such trees. build is the way in from
// tokens, and significant tokenizes a text and builds it without blanks and comments. The
// parentheses themselves are not stored, so both printing paths write them back around a group's
// kids. next, prev and isQuery look at a single level of the tree and do not descend into groups.
// No state is kept between calls except the keyword table, which is filled once.
SqlSeq SqlTree::build(const SqlTokens &tokens, const QString &statement)
{
    // The bottom entry is the statement itself and each open parenthesis adds one sequence on top.
    // For "f(a,(b))" the depth goes 1, 2, 3, 2, 1.
    std::vector<SqlSeq> stack(1);
    for (const SqlToken &t : tokens) {
        if (t.kind == SqlToken::Kind::Symbol && t.text == u'(') {
            stack.emplace_back();
        } else if (t.kind == SqlToken::Kind::Symbol && t.text == u')') {
            // At depth 1 there is no open group to close, and popping would remove the statement's
            // own sequence.
            if (stack.size() < 2)
                throw SqlTranslationError(QStringLiteral("parêntese ')' sem abertura"), statement);
            // The finished kids are moved out before pop_back destroys their sequence; only then
            // is the enclosing sequence at the back, ready to take the group.
            SqlNode g = SqlNode::makeGroup(std::move(stack.back()));
            stack.pop_back();
            stack.back().push_back(std::move(g));
        } else {
            stack.back().push_back({t, {}, false});
        }
    }
    // A depth above 1 here means that some group never met its closing parenthesis.
    if (stack.size() != 1)
        throw SqlTranslationError(QStringLiteral("parêntese '(' sem fechamento"), statement);
    // The move is needed because an element of a local vector is not moved implicitly; without it
    // the whole tree would be copied.
    return std::move(stack.front());
}

void SqlTree::print(const SqlSeq &seq, QString &out)
{
    for (const SqlNode &n : seq) {
        if (n.group) {
            out += u'(';
            print(n.kids, out);
            out += u')';
        } else {
            out += n.token.text;
        }
    }
}

QString SqlTree::print(const SqlSeq &seq)
{
    QString out;
    print(seq, out);
    return out;
}

// The result can be seq.size(), so callers must check it before indexing.
size_t SqlTree::next(const SqlSeq &seq, size_t from)
{
    while (from < seq.size() && seq[from].isTrivia())
        ++from;
    return from;
}

size_t SqlTree::prev(const SqlSeq &seq, size_t before)
{
    // Decrementing before the test keeps the unsigned index from passing below zero and leaves
    // `before` itself out of the search.
    while (before > 0) {
        --before;
        if (!seq[before].isTrivia())
            return before;
    }
    return npos;
}

bool SqlTree::isQuery(const SqlSeq &seq)
{
    const size_t i = next(seq, 0);
    return i < seq.size() && (seq[i].isWord(QLatin1StringView("SELECT")) || seq[i].isWord(QLatin1StringView("WITH")));
}

bool SqlTree::isKeyword(const SqlNode &n, KeywordRole role)
{
    // Built on the first call and shared afterwards; C++ makes that initialisation thread-safe. A
    // word needs one row holding all its roles, because a second row for it would replace the
    // first.
    static const QHash<QString, unsigned> roles = [] {
        const struct {
            const char *word;
            unsigned roles;
        } words[] = {
        {"ALL", BeforeGroup | NotOperand}, {"AND", BeforeGroup | NotOperand | EndsLikePattern},
        {"ANY", BeforeGroup | NotOperand}, {"AS", BeforeGroup | NotOperand}, {"ASC", NotOperand},
        {"BETWEEN", BeforeGroup | NotOperand}, {"BY", BeforeGroup | NotOperand},
        {"CASE", BeforeGroup | NotOperand}, {"COLLATE", NotOperand},
        {"CONNECT", EndsTableReference | EndsLikePattern}, {"CROSS", EndsTableReference | NotOperand},
        {"DEFAULT", NotOperand}, {"DELETE", NotOperand}, {"DESC", NotOperand}, {"DISTINCT", NotOperand},
        {"ELSE", BeforeGroup | NotOperand | EndsLikePattern}, {"END", NotOperand | EndsLikePattern},
        {"ESCAPE", NotOperand | EndsLikePattern}, {"EXCEPT", EndsTableReference | NotOperand | EndsLikePattern},
        {"EXISTS", BeforeGroup | NotOperand}, {"FIRST", NotOperand}, {"FOR", EndsTableReference | EndsLikePattern},
        {"FROM", BeforeGroup | NotOperand | EndsLikePattern}, {"FULL", EndsTableReference | NotOperand},
        {"GROUP", EndsTableReference | NotOperand | EndsLikePattern},
        {"HAVING", EndsTableReference | NotOperand | EndsLikePattern}, {"IN", BeforeGroup | NotOperand},
        {"INNER", EndsTableReference | NotOperand}, {"INSERT", NotOperand},
        {"INTERSECT", EndsTableReference | NotOperand | EndsLikePattern}, {"INTO", BeforeGroup | NotOperand},
        {"IS", BeforeGroup | NotOperand}, {"JOIN", EndsTableReference | NotOperand}, {"LAST", NotOperand},
        {"LEFT", EndsTableReference | NotOperand}, {"LIKE", BeforeGroup | NotOperand},
        {"MINUS", EndsTableReference | NotOperand | EndsLikePattern}, {"NATURAL", EndsTableReference},
        {"NOT", BeforeGroup | NotOperand}, {"NULLS", NotOperand},
        {"ON", EndsTableReference | BeforeGroup | NotOperand}, {"OR", BeforeGroup | NotOperand | EndsLikePattern},
        {"ORDER", EndsTableReference | NotOperand | EndsLikePattern}, {"OUTER", EndsTableReference | NotOperand},
        {"OVER", NotOperand}, {"PARTITION", NotOperand}, {"RETURN", BeforeGroup | NotOperand},
        {"RIGHT", EndsTableReference | NotOperand}, {"SELECT", EndsTableReference | BeforeGroup | NotOperand},
        {"SET", EndsTableReference | NotOperand}, {"SOME", BeforeGroup | NotOperand},
        {"START", EndsTableReference | EndsLikePattern}, {"THEN", BeforeGroup | NotOperand | EndsLikePattern},
        {"UNION", EndsTableReference | NotOperand | EndsLikePattern}, {"UPDATE", NotOperand},
        {"USING", EndsTableReference | NotOperand}, {"VALUES", EndsTableReference | BeforeGroup | NotOperand},
        {"WHEN", BeforeGroup | NotOperand | EndsLikePattern},
        {"WHERE", EndsTableReference | BeforeGroup | NotOperand | EndsLikePattern},
        {"WITH", EndsTableReference | NotOperand}};
        QHash<QString, unsigned> byWord;
        for (const auto &w : words)
            byWord.insert(QString::fromLatin1(w.word), w.roles);
        return byWord;
    }();
    // A quoted identifier is not of kind Word, so a column named "ORDER" in quotes is no keyword.
    // A word missing from the table yields 0, which has no role.
    return n.isKind(SqlToken::Kind::Word) && (roles.value(n.token.text.toUpper()) & role);
}

void SqlTree::trimSpaces(SqlSeq &seq)
{
    // Comments are of another kind and stop the trimming, so one at either end stays, along with
    // the blanks behind it.
    while (!seq.empty() && seq.front().isKind(SqlToken::Kind::Space))
        seq.erase(seq.begin());
    while (!seq.empty() && seq.back().isKind(SqlToken::Kind::Space))
        seq.pop_back();
}

SqlSeq SqlTree::significant(const QString &sql)
{
    SqlTokens tokens = SqlTokenizer::tokenize(sql);
    std::erase_if(tokens, [](const SqlToken &t) { return t.isTrivia(); });
    return build(tokens, sql);
}

namespace {

void appendSpaced(const SqlNode &n, QString &text)
{
    // No blank goes before a dot or after text ending in one. "f(a.b,c)" comes out as "f ( a.b , c
    // )".
    const auto add = [&text](const QString &part, bool dot) {
        if (!text.isEmpty() && !dot && !text.endsWith(u'.'))
            text += u' ';
        text += part;
    };
    if (!n.group) {
        add(n.token.text, n.isSymbol(QLatin1StringView(".")));
        return;
    }
    add(QStringLiteral("("), false);
    for (const SqlNode &kid : n.kids)
        appendSpaced(kid, text);
    add(QStringLiteral(")"), false);
}

} // namespace

// Blank nodes in the range would be copied like other tokens, so this suits trees that come from
// significant.
QString SqlTree::spaced(const SqlSeq &seq, size_t from, size_t to)
{
    QString text;
    for (size_t i = from; i < to; ++i)
        appendSpaced(seq[i], text);
    return text;
}

bool SqlTree::isName(const SqlNode &n)
{
    return n.isKind(SqlToken::Kind::Word) || n.isKind(SqlToken::Kind::QuotedIdent);
}

QString SqlTree::nameText(const SqlNode &n)
{
    // The outer quotes are cut off and each doubled quote inside becomes one: "a""b" names a"b.
    if (n.isKind(SqlToken::Kind::QuotedIdent))
        return n.token.text.mid(1, n.token.text.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    return n.token.text.toUpper();
}

SqlNode SqlTree::quoted(const QString &name)
{
    // The inverse of nameText for quoted names. The case is kept, so a caller must pass the name
    // exactly as it is stored. The copy is there because replace changes the string in place.
    return SqlNode::leaf(SqlToken::Kind::QuotedIdent, u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"');
}

SqlNode SqlTree::stringLiteral(const QString &text)
{
    // An apostrophe is doubled so that it cannot end the literal: d'água becomes 'd''água'.
    return SqlNode::leaf(SqlToken::Kind::String, u'\'' + QString(text).replace(u'\'', QLatin1String("''")) + u'\'');
}
