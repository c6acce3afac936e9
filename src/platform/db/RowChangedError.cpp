// SPDX-License-Identifier: MIT
#include "RowChangedError.h"

#include <QStringList>
#include <algorithm>

namespace {

// Builds the error raised when a row was changed by someone else: the message is composed from the
// list of changed columns, those both users changed apart from those only the other did. A group
// without columns gets no line, so an empty list leaves just the first sentence.
QString describe(const QVector<RowChangedError::Change> &changes)
{
    QStringList conflicts, others;
    for (const RowChangedError::Change &c : changes)
        (c.conflict ? conflicts : others) << c.column;
    QString text = QStringLiteral("O registro foi alterado por outro usuário depois de lido; nada foi gravado.");
    if (!conflicts.isEmpty())
        text += QStringLiteral("\nAlterados pelos dois usuários: ") + conflicts.join(QStringLiteral(", "));
    if (!others.isEmpty())
        text += QStringLiteral("\nAlterados pelo outro usuário: ") + others.join(QStringLiteral(", "));
    return text;
}

} // namespace

// The base class is initialized first, so describe() reads `changes` before it is moved into
// m_changes.
RowChangedError::RowChangedError(Query &query, QVector<Change> changes, const QString &statement, QString table, int row)
    : DatabaseError(describe(changes), statement), m_query(&query), m_changes(std::move(changes)), m_table(std::move(table)),
      m_row(row)
{
}

// False for an empty list as well.
bool RowChangedError::hasConflicts() const
{
    return std::any_of(m_changes.cbegin(), m_changes.cend(), [](const Change &c) { return c.conflict; });
}
