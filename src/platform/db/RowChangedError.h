// SPDX-License-Identifier: MIT
#pragma once

#include "DatabaseError.h"

#include <QVariant>
#include <QVector>

class Query;

// Another user changed the row since it was read: nothing was written. Each entry is a column
// whose stored value is no longer the one read; a conflict is one this user changed as well,
// to another value. The query's row is left as it was, for the caller to merge and save again.
class RowChangedError : public DatabaseError
{
public:
    struct Change
    {
        int field;      // index of the query's field
        QString column; // as the modify statement names it
        QVariant read;  // the value as read
        QVariant other; // the value stored now
        QVariant mine;  // this user's value
        bool conflict;
    };

    RowChangedError(Query &query, QVector<Change> changes, const QString &statement, QString table = {}, int row = -1);

    Query &query() const { return *m_query; }
    // The table the statement writes (upper case, schema included) and the query's row it wrote.
    const QString &table() const { return m_table; }
    int row() const { return m_row; }
    const QVector<Change> &changes() const { return m_changes; }
    bool hasConflicts() const;

private:
    Query *m_query;
    QVector<Change> m_changes;
    QString m_table;
    int m_row;
};
