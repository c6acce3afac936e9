// SPDX-License-Identifier: MIT
#pragma once

#include "db/Connection.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/SqliteConnection.h"
#include "sql/PostgreSqlScript.h"
#include "support/QueryRows.h"
#include "support/TestServer.h"

#include <QTemporaryDir>
#include <memory>
#include <optional>

// A fresh database behind the alias "Data_Base", for tests of the data access layer: a SQLite
// file, or an empty database of the test cluster (see TestServer).
class ScratchDatabase
{
public:
    explicit ScratchDatabase(const QString &alias = QStringLiteral("Data_Base"))
    {
        database.setAliasName(alias);
        if (TestServer::postgreSql()) {
            m_server.emplace();
            database.setConnectionSettings(TestServer::settings(m_server->name()));
            database.open();
        } else {
            database.openSqlite(path());
        }
    }

    SqliteConnection &sqlite() { return static_cast<SqliteConnection &>(database.connection()); }
    QString path() const { return m_server ? m_server->url() : m_dir.filePath(QStringLiteral("scratch.db")); }

    // A script as the stand-in's scripts are written (SQLite text with Oracle's types and
    // "SCHEMA.TABLE" names), converted for PostgreSQL on the test cluster.
    void script(const QString &sql)
    {
        if (m_server)
            static_cast<PostgreSqlConnection &>(database.connection()).executeScript(PostgreSqlScript::fromSqlite(sql));
        else
            sqlite().executeScript(sql);
    }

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
    std::optional<ServerDatabase> m_server;
    Database database;
};
