// SPDX-License-Identifier: MIT
#include "SqlTree.h"
#include "SqlTranslationError.h"

#include <QSet>

SqlSeq SqlTree::build(const SqlTokens &tokens, const QString &statement)
{
    std::vector<SqlSeq> stack(1);
    for (const SqlToken &t : tokens) {
        if (t.kind == SqlToken::Kind::Symbol && t.text == u'(') {
            stack.emplace_back();
        } else if (t.kind == SqlToken::Kind::Symbol && t.text == u')') {
            if (stack.size() < 2)
                throw SqlTranslationError(QStringLiteral("parêntese ')' sem abertura"), statement);
            SqlNode g = SqlNode::makeGroup(std::move(stack.back()));
            stack.pop_back();
            stack.back().push_back(std::move(g));
        } else {
            stack.back().push_back({t, {}, false});
        }
    }
    if (stack.size() != 1)
        throw SqlTranslationError(QStringLiteral("parêntese '(' sem fechamento"), statement);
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

size_t SqlTree::next(const SqlSeq &seq, size_t from)
{
    while (from < seq.size() && seq[from].isTrivia())
        ++from;
    return from;
}

size_t SqlTree::prev(const SqlSeq &seq, size_t before)
{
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

bool SqlTree::isKeywordBeforeGroup(const SqlNode &n)
{
    static const QSet<QString> words = {
        QStringLiteral("IN"), QStringLiteral("EXISTS"), QStringLiteral("VALUES"), QStringLiteral("AS"),
        QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("NOT"), QStringLiteral("SELECT"),
        QStringLiteral("WHERE"), QStringLiteral("THEN"), QStringLiteral("ELSE"), QStringLiteral("WHEN"),
        QStringLiteral("ON"), QStringLiteral("BY"), QStringLiteral("FROM"), QStringLiteral("IS"),
        QStringLiteral("LIKE"), QStringLiteral("BETWEEN"), QStringLiteral("CASE"), QStringLiteral("INTO"),
        QStringLiteral("ALL"), QStringLiteral("ANY"), QStringLiteral("SOME"), QStringLiteral("RETURN")};
    return n.isKind(SqlToken::Kind::Word) && words.contains(n.token.text.toUpper());
}

bool SqlTree::isName(const SqlNode &n)
{
    return n.isKind(SqlToken::Kind::Word) || n.isKind(SqlToken::Kind::QuotedIdent);
}

QString SqlTree::nameText(const SqlNode &n)
{
    if (n.isKind(SqlToken::Kind::QuotedIdent))
        return n.token.text.mid(1, n.token.text.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    return n.token.text.toUpper();
}

SqlNode SqlTree::quoted(const QString &name)
{
    return SqlNode::leaf(SqlToken::Kind::QuotedIdent, u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"');
}

SqlNode SqlTree::stringLiteral(const QString &text)
{
    return SqlNode::leaf(SqlToken::Kind::String, u'\'' + QString(text).replace(u'\'', QLatin1String("''")) + u'\'');
}
