// SPDX-License-Identifier: MIT
#include "RowStatement.h"
#include "ParsedOnce.h"
#include "sql/SqlTree.h"

namespace {

using L1 = QLatin1StringView;

// The texts of the comma-separated items of a group; empty when it is not a group or an item is.
QStringList items(const SqlNode &group)
{
    if (!group.group)
        return {};
    QStringList texts;
    // The ranges are half open, so from == to means nothing stood between two commas, and the
    // whole list is refused. Commas inside a nested group belong to that group's own nodes and
    // don't split here.
    for (const auto &[from, to] : SqlTree::split(group.kids, 0, group.kids.size(), [](const SqlNode &n) { return n.isSymbol(L1(",")); })) {
        if (from == to)
            return {};
        texts << SqlTree::spaced(group.kids, from, to);
    }
    return texts;
}

// A table name, "schema.table" included, upper case; `at` ends after it.
QString tableName(const SqlSeq &seq, size_t &at)
{
    // Takes names joined by periods: for SCHEMA.T followed by a group, `at` moves over three nodes
    // and stops at the group. If the first node is no name, `at` does not move.
    const size_t start = at;
    while (at < seq.size() && SqlTree::isName(seq[at])) {
        ++at;
        if (at == seq.size() || !seq[at].isSymbol(L1(".")))
            break;
        ++at;
    }
    return SqlTree::spaced(seq, start, at).toUpper();
}

} // namespace

std::shared_ptr<const RowStatement> RowStatement::of(const QString &sql)
{
    return parsedOnce<RowStatement>(sql, [](RowStatement &shape, const QString &text) { return shape.parse(text); });
}

// Members are filled along the way, so after a false result they may be half set and mean nothing.
bool RowStatement::parse(const QString &sql)
{
    const SqlSeq seq = SqlTree::significant(sql);
    if (seq.empty())
        return false;
    size_t at = 1;
    if (seq.front().isWord(L1("INSERT"))) {
        if (at == seq.size() || !seq[at].isWord(L1("INTO")))
            return false;
        m_table = tableName(seq, ++at);
        // INSERT INTO table (columns) VALUES (values), nothing after.
        if (m_table.isEmpty() || at + 3 != seq.size() || !seq[at + 1].isWord(L1("VALUES")))
            return false;
        m_columns = items(seq[at]);
        m_values = items(seq[at + 2]);
        for (QString &column : m_columns)
            column = column.toUpper();
        // Columns and values are paired by index, so the two lists must be equally long.
        return !m_columns.isEmpty() && m_values.size() == m_columns.size();
    }
    if (!seq.front().isWord(L1("DELETE")))
        return false;
    if (at < seq.size() && seq[at].isWord(L1("FROM")))
        ++at;
    m_table = tableName(seq, at);
    // WHERE must follow the table directly and have something after it; a delete with a table
    // alias, or without a condition, is refused.
    if (m_table.isEmpty() || at + 1 >= seq.size() || !seq[at].isWord(L1("WHERE")))
        return false;
    m_condition = SqlTree::spaced(seq, at + 1, seq.size());
    return true;
}

// For column NAME, ":name" gives "NAME", while ":OTHER" or a function call gives an empty string.
// `column` must be a valid index of the insert's lists.
QString RowStatement::plainParameter(int column) const
{
    const QString &value = m_values.at(column);
    if (value.startsWith(u':') && value.mid(1).compare(m_columns.at(column), Qt::CaseInsensitive) == 0)
        return m_columns.at(column);
    return {};
}

// Plain parameters are left out, so result column k belongs to the k-th column whose
// plainParameter() is empty. Values :ID, SYSDATE, USER for ID, CHANGED, AUTHOR give "SELECT
// SYSDATE, USER FROM DUAL". Empty when every value is plain.
QString RowStatement::expressionValuesSql() const
{
    QStringList expressions;
    for (int c = 0; c < m_columns.size(); ++c) {
        if (plainParameter(c).isEmpty())
            expressions << m_values.at(c);
    }
    return expressions.isEmpty() ? QString()
                                 : QStringLiteral("SELECT ") + expressions.join(QStringLiteral(", ")) + QStringLiteral(" FROM DUAL");
}

// Meaningful only for a delete, since parse() sets no condition for an insert.
QString RowStatement::storedRowsSql(bool lockRows) const
{
    const QString sql = QStringLiteral("SELECT * FROM ") + m_table + QStringLiteral(" WHERE ") + m_condition;
    return lockRows ? sql + QStringLiteral(" FOR UPDATE") : sql;
}
