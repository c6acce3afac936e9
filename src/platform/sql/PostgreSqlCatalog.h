// SPDX-License-Identifier: MIT
#pragma once

#include "SqlCatalog.h"

#include <QHash>

struct pg_conn;

// Column types of the tables and views one PostgreSQL session sees, read from the system
// catalog on demand and kept until the session changes a definition (forget()).
class PostgreSqlCatalog : public SqlCatalog
{
public:
    explicit PostgreSqlCatalog(pg_conn *handle) : m_handle(handle) {}

    Column column(const QString &table, const QString &name) const override;
    QStringList columnNames(const QString &table) const override;
    void forget() { m_tables.clear(); }

private:
    struct Table
    {
        QHash<QString, Column> columns;
        QStringList names; // in the table's order
    };
    Table columnsOf(const QString &table) const;
    const Table &table(const QString &name) const;

    pg_conn *m_handle;
    mutable QHash<QString, Table> m_tables;
};
