// SPDX-License-Identifier: MIT
#include "ModifyStatement.h"
#include "StatementTokens.h"

using StatementTokens::joined;

std::shared_ptr<const ModifyStatement> ModifyStatement::of(const QString &sql)
{
    return StatementTokens::parsedOnce<ModifyStatement>(sql, [](ModifyStatement &shape, const QString &text) {
        return shape.parse(text);
    });
}

bool ModifyStatement::parse(const QString &sql)
{
    const auto significant = StatementTokens::significant(sql);
    if (!significant)
        return false;
    const SqlTokens &tokens = *significant;
    auto it = tokens.cbegin();
    const auto end = tokens.cend();
    if (it == end || !it->isWord(QLatin1StringView("UPDATE")))
        return false;
    const auto tableStart = ++it;
    while (it != end && !it->isWord(QLatin1StringView("SET")))
        ++it;
    if (it == end || it == tableStart)
        return false;
    m_table = joined(tableStart, it);
    ++it;
    // Assignments up to the WHERE of this statement (not one inside a subquery).
    int depth = 0;
    SqlTokens::const_iterator valueStart = end;
    auto endValue = [&](SqlTokens::const_iterator valueEnd) {
        // A value other than the column's own parameter ("NVL(:X, 0)") is read back as it would
        // store the value read, so that what the statement itself put there counts as read.
        const bool plain = valueEnd - valueStart == 1 && valueStart->kind == SqlToken::Kind::Bind
            && valueStart->bindName().compare(m_columns.back(), Qt::CaseInsensitive) == 0;
        if (plain) {
            m_storedAsRead << -1;
            return;
        }
        m_writtenExpressions << joined(valueStart, valueEnd);
        SqlTokens value(valueStart, valueEnd);
        for (SqlToken &t : value) {
            if (t.kind == SqlToken::Kind::Bind && !t.bindName().startsWith(QLatin1StringView("OLD_"), Qt::CaseInsensitive))
                t.text = QStringLiteral(":OLD_") + t.bindName();
        }
        m_storedAsRead << int(m_storedExpressions.size());
        m_storedExpressions << joined(value.cbegin(), value.cend());
    };
    for (; it != end; ++it) {
        if (it->isSymbol(QLatin1StringView("(")))
            ++depth;
        else if (it->isSymbol(QLatin1StringView(")")))
            --depth;
        if (depth > 0)
            continue;
        if (it->isWord(QLatin1StringView("WHERE")))
            break;
        if (it->isSymbol(QLatin1StringView(","))) {
            if (valueStart == end || valueStart == it)
                return false;
            endValue(it);
            valueStart = end;
        } else if (valueStart == end) {
            // "col", or "alias.col": the column is the last name before "=".
            if (it->kind != SqlToken::Kind::Word)
                return false;
            auto name = it;
            while (end - name > 2 && name[1].isSymbol(QLatin1StringView(".")))
                name += 2;
            if (end - name < 3 || !name[1].isSymbol(QLatin1StringView("=")))
                return false; // "(a, b) = (select ...)" and the like: no check
            m_columns << name->text.toUpper();
            it = name + 1;
            valueStart = it + 1;
        }
    }
    if (it == end || valueStart == end || valueStart == it || it + 1 == end)
        return false;
    endValue(it);
    m_condition = joined(it + 1, end);
    return true;
}

QString ModifyStatement::currentValuesSql(bool lockRows, bool withWritten) const
{
    const QStringList read = m_columns + m_storedExpressions + (withWritten ? m_writtenExpressions : QStringList());
    QString sql = QStringLiteral("SELECT ") + read.join(QStringLiteral(", "))
        + QStringLiteral(" FROM ") + m_table
        + QStringLiteral(" WHERE ") + m_condition;
    if (lockRows)
        sql += QStringLiteral(" FOR UPDATE");
    return sql;
}
