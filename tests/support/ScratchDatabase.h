// SPDX-License-Identifier: MIT
#pragma once

#include "db/Connection.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/SqliteConnection.h"
#include "support/QueryRows.h"

#include <QTemporaryDir>
#include <memory>

// A fresh SQLite file behind the alias "Data_Base", for tests of the data access layer.
class ScratchDatabase
{
public:
    explicit ScratchDatabase(const QString &alias = QStringLiteral("Data_Base"))
    {
        database.setAliasName(alias);
        database.openSqlite(path());
    }

    SqliteConnection &sqlite() { return static_cast<SqliteConnection &>(database.connection()); }
    QString path() const { return m_dir.filePath(QStringLiteral("scratch.db")); }

    // Engine text, run as is.
    void script(const QString &sql) { sqlite().executeScript(sql); }

    // First column of the first row of an Oracle-dialect query.
    QVariant scalar(const QString &sql)
    {
        Query q;
        q.setDatabaseName(database.aliasName());
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }

    // Every row of an Oracle-dialect query (see joinedRows).
    QStringList rows(const QString &sql)
    {
        Query q;
        q.setDatabaseName(database.aliasName());
        q.setSql(sql);
        q.open();
        return joinedRows(q);
    }

    QTemporaryDir m_dir;
    Database database;
};
