// SPDX-License-Identifier: MIT
#pragma once

#include "DemoDatabase.h"
#include "PostgreSqlDemoDatabase.h"
#include "StandInRoutines.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/SqliteConnection.h"
#include "sql/SqliteSession.h"
#include "support/QueryRows.h"
#include "support/TestServer.h"

#include <QTemporaryDir>
#include <QVariantMap>
#include <optional>

// A fresh demo database, built the way the host builds it: a file, or on the test cluster a copy
// of the demo database the test script built. path() is what the host takes: a file path or a
// PostgreSQL URL.
class DemoFile
{
public:
    explicit DemoFile(const DemoOptions &options = {})
    {
        if (TestServer::postgreSql()) {
            m_server.emplace(QStringLiteral("korva_demo"));
            if (!options.rolePassword.isEmpty()) {
                auto connection = Connection::open(TestServer::settings(m_server->name()));
                PostgreSqlDemoDatabase::storeRolePassword(static_cast<PostgreSqlConnection &>(*connection),
                                                          QStringLiteral("KORVA_USER"), options.rolePassword);
            }
            return;
        }
        StandInRoutines::registerExtension();
        DemoDatabase::create(path(), options);
    }
    QString path() const { return m_server ? m_server->url() : m_dir.filePath(QStringLiteral("demo.db")); }

private:
    QTemporaryDir m_dir;
    std::optional<ServerDatabase> m_server;
};

// A connection of its own to a database file under an alias, run as one login; statements are
// Oracle-dialect text through the data access layer, as the module writes them.
class DemoSession
{
public:
    DemoSession(const QString &path, const QString &user, const QString &alias = QStringLiteral("Data_Base"))
    {
        m_database.setAliasName(alias);
        m_database.setConnectionSettings(ConnectionSettings::parse(path));
        m_database.open();
        setUser(user);
    }

    Database &database() { return m_database; }

    // The ERP login the session runs as.
    void setUser(const QString &user)
    {
        m_database.connection().setSessionUser(user);
    }
    // Moves the server's clock.
    void setClockOffset(qint64 seconds)
    {
        TestServer::moveClock(m_database.connection(), seconds);
    }

    sqlite3 *handle() { return static_cast<SqliteConnection &>(m_database.connection()).handle(); }
    SqliteSession &session() { return SqliteSession::of(handle()); }

    // Every row, its columns joined by '|', NULL as "<null>".
    QStringList rows(const QStringList &sql, const QVariantMap &params = {})
    {
        Query q;
        prepare(q, sql, params);
        q.open();
        return joinedRows(q);
    }
    QStringList rows(const QString &sql, const QVariantMap &params = {}) { return rows(QStringList{sql}, params); }

    QString scalar(const QString &sql, const QVariantMap &params = {})
    {
        const QStringList all = rows(sql, params);
        return all.isEmpty() ? QString() : all.first().section(u'|', 0, 0);
    }

    qint64 exec(const QStringList &sql, const QVariantMap &params = {})
    {
        Query q;
        prepare(q, sql, params);
        return q.execSql();
    }
    qint64 exec(const QString &sql, const QVariantMap &params = {}) { return exec(QStringList{sql}, params); }

private:
    void prepare(Query &q, const QStringList &sql, const QVariantMap &params)
    {
        q.setDatabaseName(m_database.aliasName());
        q.setSql(sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            q.setParam(it.key(), it.value());
    }

    Database m_database;
};
