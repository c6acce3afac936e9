// SPDX-License-Identifier: MIT
#include "OracleUpdate.h"
#include "sql/SqlTokenizer.h"
#include "sql/SqlTranslationError.h"

namespace {

// Takes an UPDATE statement apart by its tokens and turns its condition into a query that tells
// whether rows are left to change. The constructor does all the checking and cutting, so
// pendingQuery() and description() only fill texts from what it kept.
constexpr QLatin1StringView L1(const char *s) { return QLatin1StringView(s); }

size_t firstSignificant(const SqlTokens &t, size_t from = 0)
{
    // Returns t.size() or more when nothing is left, so callers check the index before using it.
    while (from < t.size() && t[from].isTrivia())
        ++from;
    return from;
}

} // namespace

bool OracleUpdate::isUpdate(const QString &statement)
{
    const SqlTokens t = SqlTokenizer::tokenize(statement);
    const size_t first = firstSignificant(t);
    // Only the first word counts; the constructor may still refuse the statement.
    return first < t.size() && t[first].isWord(L1("UPDATE"));
}

OracleUpdate::OracleUpdate(const QString &statement) : m_statement(statement.trimmed())
{
    auto refuse = [&]() -> void { throw SqlTranslationError(QStringLiteral("comando de alteração de dados"), statement); };
    const SqlTokens t = SqlTokenizer::tokenize(m_statement);
    size_t i = firstSignificant(t);
    const size_t schema = firstSignificant(t, i + 1);
    const size_t dot = firstSignificant(t, schema + 1);
    const size_t name = firstSignificant(t, dot + 1);
    const size_t set = firstSignificant(t, name + 1);
    // Each index is greater than the one before, even past the end, so testing the last covers all
    // five: a lone UPDATE token gives 0, 1, 2, 3, 4 and is refused.
    if (set >= t.size() || !t[i].isWord(L1("UPDATE")) || t[schema].kind != SqlToken::Kind::Word || !t[dot].isSymbol(L1("."))
        || t[name].kind != SqlToken::Kind::Word || !t[set].isWord(L1("SET")))
        refuse();
    m_table = QString(t[schema].text + u'.' + t[name].text).toUpper();
    for (i = set + 1; i < t.size() && !t[i].isWord(L1("WHERE")); ++i) {
        if (t[i].isWord(L1("SELECT")))
            refuse();
    }
    if (i >= t.size())
        refuse();
    for (++i; i < t.size(); ++i)
        m_condition += t[i].text;
    m_condition = m_condition.trimmed();
    if (m_condition.isEmpty())
        refuse();
}

QString OracleUpdate::pendingQuery() const
{
    // One arg() call fills both places, so a %1 inside the condition stays as it is.
    return QStringLiteral("SELECT 1 FROM DUAL WHERE EXISTS (SELECT 1 FROM %1 WHERE %2)").arg(m_table, m_condition);
}

QString OracleUpdate::description() const
{
    return QStringLiteral("registros de %1 a atualizar").arg(m_table);
}
