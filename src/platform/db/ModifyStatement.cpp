// SPDX-License-Identifier: MIT
#include "ModifyStatement.h"
#include "sql/SqlTokenizer.h"
#include "sql/SqlTranslationError.h"

#include <QHash>
#include <QMutex>

namespace {

// The tokens without blanks and comments, which never change the statement's shape.
SqlTokens significant(const QString &sql)
{
    SqlTokens out;
    for (SqlToken &t : SqlTokenizer::tokenize(sql)) {
        if (!t.isTrivia())
            out.push_back(std::move(t));
    }
    return out;
}

QString joined(SqlTokens::const_iterator from, SqlTokens::const_iterator to)
{
    QString text;
    for (auto it = from; it != to; ++it) {
        // "schema.table" stays one name; everything else is kept apart by a blank.
        if (!text.isEmpty() && !it->isSymbol(QLatin1StringView(".")) && !text.endsWith(u'.'))
            text += u' ';
        text += it->text;
    }
    return text;
}

} // namespace

std::shared_ptr<const ModifyStatement> ModifyStatement::of(const QString &sql)
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const ModifyStatement>> cache;
    QMutexLocker lock(&mutex);
    if (const auto it = cache.constFind(sql); it != cache.cend())
        return it.value();
    auto shape = std::make_shared<ModifyStatement>();
    std::shared_ptr<const ModifyStatement> parsed;
    if (shape->parse(sql))
        parsed = std::move(shape);
    cache.insert(sql, parsed);
    return parsed;
}

bool ModifyStatement::parse(const QString &sql)
{
    SqlTokens tokens;
    try {
        tokens = significant(sql);
    } catch (const SqlTranslationError &) {
        return false;
    }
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

QString ModifyStatement::currentValuesSql(bool lockRows) const
{
    QString sql = QStringLiteral("SELECT ") + (m_columns + m_storedExpressions).join(QStringLiteral(", "))
        + QStringLiteral(" FROM ") + m_table
        + QStringLiteral(" WHERE ") + m_condition;
    if (lockRows)
        sql += QStringLiteral(" FOR UPDATE");
    return sql;
}
