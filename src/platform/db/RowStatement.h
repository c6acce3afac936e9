// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// The shape of an insert "INSERT INTO table (columns) VALUES (values)" or a delete
// "DELETE [FROM] table WHERE condition": what a change recorder needs to know of the row it writes.
class RowStatement
{
public:
    // The shape of an Oracle-dialect text, parsed once per distinct text; null when the text is
    // neither such an insert nor such a delete.
    static std::shared_ptr<const RowStatement> of(const QString &sql);

    // The table as written, upper case.
    const QString &table() const { return m_table; }
    // An insert's columns, upper case, and its value expressions in the same order.
    const QStringList &columns() const { return m_columns; }
    const QStringList &values() const { return m_values; }
    // The column an insert value stores as is (":COLUMN"), or empty for an expression.
    QString plainParameter(int column) const;
    // "SELECT expressions FROM DUAL": what an insert stores for its expression values, in order.
    QString expressionValuesSql() const;
    // "SELECT * FROM table WHERE condition": the rows a delete removes, as stored; with
    // " FOR UPDATE" when `lockRows`.
    QString storedRowsSql(bool lockRows) const;

private:
    bool parse(const QString &sql);

    QString m_table;
    QStringList m_columns;
    QStringList m_values;
    QString m_condition;
};
