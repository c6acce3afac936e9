// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

// The shape of a modify statement "UPDATE table SET col = expr, ... WHERE condition": the
// columns it writes, and a statement that reads those columns of the rows it would change,
// locking them on engines that lock rows ("FOR UPDATE").
class ModifyStatement
{
public:
    // The shape of an Oracle-dialect text, parsed once per distinct text; null when the text is
    // not a single UPDATE with a WHERE condition (a block, a comment, ...). Throws
    // SqlTranslationError for an UPDATE with a condition whose assignments it cannot read.
    static std::shared_ptr<const ModifyStatement> of(const QString &sql);

    // The table written, upper case, without its alias.
    QString table() const { return m_table.section(u' ', 0, 0).toUpper(); }
    // Assigned columns in the statement's order, upper case, without a table qualifier.
    const QStringList &columns() const { return m_columns; }
    // "SELECT columns, stored forms FROM table WHERE condition", with " FOR UPDATE" when
    // `lockRows`; it binds the parameters of the condition, and ":OLD_" ones for the stored forms.
    // `withWritten` adds what the statement is about to store where that is an expression.
    QString currentValuesSql(bool lockRows, bool withWritten = false) const;
    // Where that statement returns the value read of column i as the modify statement would
    // store it (its value expression over the values read); -1 when it stores its parameter as is.
    int storedAsReadAt(int column) const
    {
        const int expression = m_storedAsRead.at(column);
        return expression < 0 ? -1 : int(m_columns.size()) + expression;
    }

    // Where that statement, read `withWritten`, returns what the modify statement stores in
    // column i; -1 when it stores its parameter as is.
    int writtenAt(int column) const
    {
        const int expression = m_storedAsRead.at(column);
        return expression < 0 ? -1 : int(m_columns.size() + m_storedExpressions.size()) + expression;
    }

private:
    bool parse(const QString &sql);

    QStringList m_columns;
    QStringList m_storedExpressions;
    QStringList m_writtenExpressions; // the same values over the row's parameters
    QVector<int> m_storedAsRead; // per column: index into m_storedExpressions, or -1
    QString m_table;     // as written, alias included
    QString m_condition; // after WHERE, as written
};
