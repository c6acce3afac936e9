// SPDX-License-Identifier: MIT
#pragma once

#include "Cursor.h"
#include "RowStore.h"

#include <QVector>
#include <memory>

struct sqlite3_stmt;
class SqliteConnection;

// Steps a prepared statement; the first step runs when the cursor is made, so errors show at once.
class SqliteCursor : public Cursor
{
public:
    SqliteCursor(std::shared_ptr<SqliteConnection> connection, QString sql, sqlite3_stmt *statement);
    ~SqliteCursor() override;

    int columnCount() const override { return m_columns; }
    QString columnName(int column) const override;
    FieldType columnType(int column) const override { return m_types.at(column); }
    bool fetch(RowStore &into) override;
    qint64 rowsAffected() const override { return m_changes; }

    // Reads the rows not yet fetched into the cursor's own store, from which fetch goes on, and
    // ends the statement's read transaction (see SqliteConnection::startTransaction).
    void readRest();

private:
    void step();
    bool fetchFromStatement(RowStore &into);

    std::shared_ptr<SqliteConnection> m_connection;
    QString m_sql;
    sqlite3_stmt *m_statement;
    int m_columns = 0;
    QVector<FieldType> m_types;
    bool m_hasRow = false;
    bool m_stepPending = false;
    qint64 m_delivered = 0;
    qint64 m_changes = 0;
    std::unique_ptr<RowStore> m_rest;
    int m_restFetched = 0;
};
