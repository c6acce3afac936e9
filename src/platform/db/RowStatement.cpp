// SPDX-License-Identifier: MIT
#include "RowStatement.h"
#include "StatementTokens.h"

using StatementTokens::joined;

namespace {

// The texts of the comma-separated items between `open` (a "(") and its closing bracket; `it`
// ends after the bracket. Empty when the brackets do not close.
QStringList bracketed(SqlTokens::const_iterator &it, SqlTokens::const_iterator end)
{
    if (it == end || !it->isSymbol(QLatin1StringView("(")))
        return {};
    QStringList items;
    int depth = 0;
    auto start = ++it;
    for (; it != end; ++it) {
        if (it->isSymbol(QLatin1StringView("("))) {
            ++depth;
        } else if (it->isSymbol(QLatin1StringView(")")) && depth > 0) {
            --depth;
        } else if (depth == 0 && (it->isSymbol(QLatin1StringView(",")) || it->isSymbol(QLatin1StringView(")")))) {
            if (start == it)
                return {};
            items << joined(start, it);
            if (it->isSymbol(QLatin1StringView(")"))) {
                ++it;
                return items;
            }
            start = it + 1;
        }
    }
    return {};
}

// A table name, "schema.table" included; `it` ends after it.
QString tableName(SqlTokens::const_iterator &it, SqlTokens::const_iterator end)
{
    const auto start = it;
    while (it != end && (it->kind == SqlToken::Kind::Word || it->kind == SqlToken::Kind::QuotedIdent))
    {
        ++it;
        if (it == end || !it->isSymbol(QLatin1StringView(".")))
            break;
        ++it;
    }
    return joined(start, it).toUpper();
}

} // namespace

std::shared_ptr<const RowStatement> RowStatement::of(const QString &sql)
{
    return StatementTokens::parsedOnce<RowStatement>(sql, [](RowStatement &shape, const QString &text) {
        return shape.parse(text);
    });
}

bool RowStatement::parse(const QString &sql)
{
    const auto significant = StatementTokens::significant(sql);
    if (!significant || significant->empty())
        return false;
    auto it = significant->cbegin();
    const auto end = significant->cend();
    if (it->isWord(QLatin1StringView("INSERT"))) {
        if (++it == end || !it->isWord(QLatin1StringView("INTO")))
            return false;
        m_table = tableName(++it, end);
        m_columns = bracketed(it, end);
        if (m_table.isEmpty() || m_columns.isEmpty() || it == end || !it->isWord(QLatin1StringView("VALUES")))
            return false;
        m_values = bracketed(++it, end);
        for (QString &column : m_columns)
            column = column.toUpper();
        return it == end && m_values.size() == m_columns.size();
    }
    if (!it->isWord(QLatin1StringView("DELETE")))
        return false;
    if (++it != end && it->isWord(QLatin1StringView("FROM")))
        ++it;
    m_table = tableName(it, end);
    if (m_table.isEmpty() || it == end || !it->isWord(QLatin1StringView("WHERE")) || it + 1 == end)
        return false;
    m_condition = joined(it + 1, end);
    return true;
}

QString RowStatement::plainParameter(int column) const
{
    const QString &value = m_values.at(column);
    if (value.startsWith(u':') && value.mid(1).compare(m_columns.at(column), Qt::CaseInsensitive) == 0)
        return m_columns.at(column);
    return {};
}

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

QString RowStatement::storedRowsSql() const
{
    return QStringLiteral("SELECT * FROM ") + m_table + QStringLiteral(" WHERE ") + m_condition;
}
