// SPDX-License-Identifier: MIT
#pragma once

#include "Cursor.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QVector>
#include <memory>

class PostgreSqlConnection;
struct pg_result;

// The rows of one PostgreSQL result, read from libpq's text form: numbers become doubles, dates
// keep the ISO text the data layer reads, bytea becomes bytes. Unquoted names come back in upper
// case as Oracle reports them; quoted aliases as written.
class PostgreSqlCursor : public Cursor
{
public:
    // A whole result; takes ownership of it. `sql` is the engine text (it tells quoted aliases apart).
    PostgreSqlCursor(pg_result *result, const QString &sql);
    // A query read through a server-side cursor, a batch at a time as the rows are asked for;
    // the first batch comes at once, so errors show at once.
    PostgreSqlCursor(std::shared_ptr<PostgreSqlConnection> connection, const QString &sql, QList<QByteArray> params);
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
    // Where the rows of a server-side cursor stand.
    struct Server
    {
        std::shared_ptr<PostgreSqlConnection> connection;
        QByteArray name;
        QString sql;
        QList<QByteArray> params;
        quint64 transaction = 0; // the connection's cursor transaction it was declared in
        qint64 delivered = 0;
        int batch = 0; // rows asked for by the last fetch
        bool finished = false;
    };

    void describe(const QString &sql);
    // The batch after the current one; false at the end.
    bool nextBatch();
    // Takes a batch; the cursor is finished when it is short.
    void take(pg_result *batch);

    pg_result *m_result = nullptr;
    std::unique_ptr<Server> m_server;
    QStringList m_names;
    QVector<FieldType> m_types;
    QVector<bool> m_bytea;
    QVector<bool> m_computed;
    int m_rows = 0;
    int m_next = 0;
    qint64 m_changes = 0;
};
