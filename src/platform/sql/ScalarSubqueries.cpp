// SPDX-License-Identifier: MIT
#include "ScalarSubqueries.h"
#include "SqlTree.h"

#include <QSet>

namespace {

using L1 = QLatin1StringView;

bool isSetOperator(const SqlNode &n)
{
    return n.isWord(L1("UNION")) || n.isWord(L1("INTERSECT")) || n.isWord(L1("MINUS")) || n.isWord(L1("EXCEPT"));
}

// Words after which a parenthesised query is a value (not a table, an IN list, EXISTS, a set
// operand or a common table).
bool valueAfter(const SqlNode &n)
{
    static const QSet<QString> words = {
        QStringLiteral("SELECT"), QStringLiteral("WHERE"), QStringLiteral("AND"), QStringLiteral("OR"),
        QStringLiteral("WHEN"), QStringLiteral("THEN"), QStringLiteral("ELSE"), QStringLiteral("BY"),
        QStringLiteral("HAVING"), QStringLiteral("LIKE"), QStringLiteral("BETWEEN"), QStringLiteral("DISTINCT"),
        QStringLiteral("CASE"), QStringLiteral("ON"), QStringLiteral("RETURN")};
    return n.isKind(SqlToken::Kind::Word) && words.contains(n.token.text.toUpper());
}

// The main SELECT of a query (after its common tables) and where its column list ends.
std::pair<size_t, size_t> selectList(const SqlSeq &q)
{
    size_t select = 0;
    while (select < q.size() && !q[select].isWord(L1("SELECT")))
        ++select;
    size_t end = select;
    while (end < q.size() && !q[end].isWord(L1("FROM")) && !isSetOperator(q[end]))
        ++end;
    return {select, end};
}

// One row whatever the data: no set operator, no GROUP BY, and no FROM or an aggregate in the
// column list.
bool singleRow(const SqlSeq &q, size_t select, size_t listEnd)
{
    bool from = false;
    for (size_t i = select; i < q.size(); ++i) {
        if (isSetOperator(q[i]) || q[i].isWord(L1("GROUP")))
            return false;
        from = from || q[i].isWord(L1("FROM"));
    }
    if (!from)
        return true;
    for (size_t i = select + 1; i < listEnd; ++i) {
        const bool aggregate = q[i].isWord(L1("COUNT")) || q[i].isWord(L1("SUM")) || q[i].isWord(L1("MAX"))
            || q[i].isWord(L1("MIN")) || q[i].isWord(L1("AVG"));
        const size_t args = SqlTree::next(q, i + 1);
        if (!aggregate || args >= listEnd || !q[args].group)
            continue;
        const size_t after = SqlTree::next(q, args + 1);
        if (after >= listEnd || !q[after].isWord(L1("OVER")))
            return true;
    }
    return false;
}

bool scalarPosition(const SqlSeq &seq, size_t i, bool inFrom)
{
    const size_t p = SqlTree::prev(seq, i);
    if (p == SqlTree::npos) { // first in its parentheses: an argument or a parenthesised value
        const size_t n = SqlTree::next(seq, i + 1);
        return !(n < seq.size() && isSetOperator(seq[n]));
    }
    const SqlNode &before = seq[p];
    if (before.group)
        return false;
    if (before.isKind(SqlToken::Kind::Symbol))
        return !(inFrom && before.isSymbol(L1(",")));
    return valueAfter(before);
}

void guardLevel(SqlSeq &seq, const QString &aggregate)
{
    bool inFrom = false;
    for (size_t i = 0; i < seq.size(); ++i) {
        SqlNode &n = seq[i];
        if (!n.group) {
            if (n.isWord(L1("FROM")) || n.isWord(L1("JOIN")))
                inFrom = true;
            else if (n.isKind(SqlToken::Kind::Word) && (valueAfter(n) || isSetOperator(n) || n.isWord(L1("GROUP"))
                                                        || n.isWord(L1("ORDER")) || n.isWord(L1("SET"))))
                inFrom = false;
            continue;
        }
        guardLevel(n.kids, aggregate);
        if (!SqlTree::isQuery(n.kids) || !scalarPosition(seq, i, inFrom))
            continue;
        const auto [select, listEnd] = selectList(n.kids);
        if (select >= n.kids.size() || singleRow(n.kids, select, listEnd))
            continue;
        if (SqlTree::split(n.kids, select + 1, listEnd, [](const SqlNode &x) { return x.isSymbol(L1(",")); }).size() != 1)
            continue; // (a, b) = (SELECT x, y ...): a row of values, which the engine checks itself
        SqlSeq wrapped{SqlNode::word(QStringLiteral("WITH KORVA_ESCALAR(KORVA_VALOR) AS")), SqlNode::space(),
                       SqlNode::makeGroup(std::move(n.kids)), SqlNode::space(),
                       SqlNode::word(QStringLiteral("SELECT %1(KORVA_VALOR) FROM KORVA_ESCALAR").arg(aggregate))};
        n.kids = std::move(wrapped);
    }
}

} // namespace

void ScalarSubqueries::guard(SqlSeq &seq, const QString &aggregate)
{
    guardLevel(seq, aggregate);
}
