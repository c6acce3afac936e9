// SPDX-License-Identifier: MIT
#pragma once

#include "Cursor.h"

#include <QStringList>
#include <QVector>

struct pg_result;

// The rows of one PostgreSQL result, read from libpq's text form: numbers become doubles, dates
// keep the ISO text the data layer reads, bytea becomes bytes. Unquoted names come back in upper
// case as Oracle reports them; quoted aliases as written.
class PostgreSqlCursor : public Cursor
{
public:
    // Takes ownership of the result; `sql` is the engine text (it tells quoted aliases apart).
    PostgreSqlCursor(pg_result *result, const QString &sql);
    ~PostgreSqlCursor() override;
    PostgreSqlCursor(const PostgreSqlCursor &) = delete;
    PostgreSqlCursor &operator=(const PostgreSqlCursor &) = delete;

    int columnCount() const override { return m_names.size(); }
    QString columnName(int column) const override { return m_names.at(column); }
    FieldType columnType(int column) const override { return m_types.at(column); }
    // Expressions have types of their own here, but no table.
    bool columnComputed(int column) const override { return m_computed.at(column); }
    bool fetch(RowStore &into) override;
    qint64 rowsAffected() const override { return m_changes; }

private:
    pg_result *m_result;
    QStringList m_names;
    QVector<FieldType> m_types;
    QVector<bool> m_bytea;
    QVector<bool> m_computed;
    int m_rows = 0;
    int m_next = 0;
    qint64 m_changes = 0;
};
