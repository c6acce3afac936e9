// SPDX-License-Identifier: MIT
#pragma once

#include "SqlCatalog.h"

#include <QHash>

struct sqlite3;
struct sqlite3_stmt;

// Column types of the tables and views of one SQLite connection (its file and its TEMP tables),
// read on demand and forgotten when the schema changes.
class SqliteCatalog : public SqlCatalog
{
public:
    explicit SqliteCatalog(sqlite3 *handle);
    ~SqliteCatalog() override;
    SqliteCatalog(const SqliteCatalog &) = delete;
    SqliteCatalog &operator=(const SqliteCatalog &) = delete;

    Column column(const QString &table, const QString &name) const override;
    QStringList columnNames(const QString &table) const override;

    // True (and the types forgotten) when the schema changed since the last call.
    bool schemaChanged();

private:
    sqlite3 *m_handle;
    sqlite3_stmt *m_version = nullptr;
    sqlite3_stmt *m_columns = nullptr;
    qint64 m_schemaVersion = -1;
    struct Table
    {
        QHash<QString, Column> columns;
        QStringList names; // in the table's order
    };
    const Table &table(const QString &name) const;
    mutable QHash<QString, Table> m_tables;
};
