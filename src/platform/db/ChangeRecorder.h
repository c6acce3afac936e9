// SPDX-License-Identifier: MIT
#pragma once

#include "UpdateSql.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

class Connection;
class Query;

// One column a write statement changed in one row: its value as stored before the statement and
// as the statement stored it.
struct ColumnChange
{
    QString column;
    QVariant before;
    QVariant after;
};

// What one modify, insert or delete statement changed in one row.
struct RowWrite
{
    UpdateSql::Kind kind;
    QString table; // upper case, schema included
    const Query &query;
    int row;
    bool deletedRow;
    QVector<ColumnChange> changes;

    // The row's value of `column`: as read for a modify or delete (the key it was found by), as
    // written for an insert; a column the statement changed but the query lacks, from `changes`.
    QVariant value(const QString &column) const;
};

// Told of every row a cached update writes, inside the statement's transaction, after the
// statement ran: what it records is undone with the write when the transaction rolls back.
// A QObject, so that the connection's pointer to it clears itself when it goes.
class ChangeRecorder : public QObject
{
public:
    virtual void record(Connection &connection, const RowWrite &write) = 0;
    // Who wrote the row of `table` that `query`'s row `row` holds last, and when, as the records
    // tell ("FILIAL, 18/12/2026 07:30"); empty when they do not say.
    virtual QString lastWrite(Connection & /*connection*/, const QString & /*table*/, const Query & /*query*/, int /*row*/)
    {
        return {};
    }
};
