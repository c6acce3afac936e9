// SPDX-License-Identifier: MIT
#include "SqlTree.h"
#include "SqlTranslationError.h"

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
