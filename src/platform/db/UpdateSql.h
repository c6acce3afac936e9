// SPDX-License-Identifier: MIT
#pragma once

#include "RowStore.h"

#include <QObject>
#include <QStringList>

class Query;

// The statements that write a cached row back: modify, insert and delete. ":NAME" takes the
// row's current value of field NAME and ":OLD_NAME" its value as read; a parameter without a
// field is NULL. A statement made only of comments writes nothing.
class UpdateSql : public QObject
{
    Q_OBJECT
public:
    enum class Kind { Modify, Insert, Delete };

    explicit UpdateSql(QObject *parent = nullptr) : QObject(parent) {}

    const QStringList &sql(Kind kind) const { return m_statements[int(kind)].lines; }
    void setSql(Kind kind, const QStringList &lines);

    // Runs the statement of `kind` for row `row` of the query (a deleted row when kind is Delete).
    void apply(Kind kind, Query &query, int row, bool deletedRow = false) const;

private:
    // Each statement is joined and looked at once, when it is set, not at every row written.
    struct Statement
    {
        QStringList lines;
        QString text;
        bool writes = false; // more than comments
    };
    Statement m_statements[3];
    // The row read before each modify statement, kept so that its buffers serve the next one.
    mutable RowStore m_currentRow;
};
