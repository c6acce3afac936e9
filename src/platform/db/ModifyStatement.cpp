// SPDX-License-Identifier: MIT
#include "ModifyStatement.h"
#include "ParsedOnce.h"
#include "sql/SqlTranslationError.h"
#include "sql/SqlTree.h"

namespace {

using L1 = QLatin1StringView;

// Index of the first node in [from, to) that is the word `word`, or `to`.
size_t findWord(const SqlSeq &seq, size_t from, size_t to, L1 word)
{
    while (from < to && !seq[from].isWord(word))
        ++from;
    return from;
}

// Every parameter of `seq`, sub-queries included, as its value read (":X" becomes ":OLD_X").
void bindAsRead(SqlSeq &seq)
{
    for (SqlNode &n : seq) {
        if (n.group)
            bindAsRead(n.kids);
        else if (n.isKind(SqlToken::Kind::Bind) && !n.token.bindName().startsWith(L1("OLD_"), Qt::CaseInsensitive))
            n.token.text = QStringLiteral(":OLD_") + n.token.bindName();
    }
}

} // namespace

std::shared_ptr<const ModifyStatement> ModifyStatement::of(const QString &sql)
{
    return parsedOnce<ModifyStatement>(sql, [](ModifyStatement &shape, const QString &text) { return shape.parse(text); });
}

bool ModifyStatement::parse(const QString &sql)
{
    const SqlSeq seq = SqlTree::significant(sql);
    // The groups hold the sub-queries: SET and WHERE are found at the statement's own level.
    const size_t set = findWord(seq, 1, seq.size(), L1("SET"));
    const size_t where = findWord(seq, set, seq.size(), L1("WHERE"));
    if (seq.empty() || !seq.front().isWord(L1("UPDATE")) || where + 1 >= seq.size())
        return false; // not one UPDATE of the rows a condition finds: nothing to check
    const auto unreadable = [&sql] {
        // An UPDATE the check cannot read would save without it, over another user's change.
        return SqlTranslationError(QStringLiteral("a conferência do registro lê só \"UPDATE tabela SET coluna = valor, ... "
                                                  "WHERE condição\""),
                                   sql);
    };
    if (set == 1)
        throw unreadable();
    m_table = SqlTree::spaced(seq, 1, set);
    for (const auto &[from, to] : SqlTree::split(seq, set + 1, where, [](const SqlNode &n) { return n.isSymbol(L1(",")); })) {
        // "col", or "alias.col": the column is the last name before "=".
        size_t name = from;
        while (name + 2 < to && seq[name].isKind(SqlToken::Kind::Word) && seq[name + 1].isSymbol(L1(".")))
            name += 2;
        if (name + 2 >= to || !seq[name].isKind(SqlToken::Kind::Word) || !seq[name + 1].isSymbol(L1("=")))
            throw unreadable(); // "(a, b) = (select ...)" and the like
        m_columns << seq[name].token.text.toUpper();
        const size_t value = name + 2;
        // A value other than the column's own parameter ("NVL(:X, 0)") is read back as it would
        // store the value read, so that what the statement itself put there counts as read.
        if (to - value == 1 && seq[value].isKind(SqlToken::Kind::Bind)
            && seq[value].token.bindName().compare(m_columns.back(), Qt::CaseInsensitive) == 0) {
            m_storedAsRead << -1;
            continue;
        }
        m_writtenExpressions << SqlTree::spaced(seq, value, to);
        SqlSeq asRead = SqlTree::slice(seq, value, to);
        bindAsRead(asRead);
        m_storedAsRead << int(m_storedExpressions.size());
        m_storedExpressions << SqlTree::spaced(asRead, 0, asRead.size());
    }
    m_condition = SqlTree::spaced(seq, where + 1, seq.size());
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
