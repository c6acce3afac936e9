// SPDX-License-Identifier: MIT
#pragma once

#include "DemoDatabase.h"
#include "PostgreSqlDemoDatabase.h"
#include "StandInRoutines.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/SqliteConnection.h"
#include "sql/PostgreSqlScript.h"
#include "sql/SqliteSession.h"
#include "support/QueryRows.h"
#include "support/TestServer.h"

#include <QTemporaryDir>
#include <QVariantMap>
#include <optional>

// A fresh demo database, built the way the host builds it: a file, or on the test cluster a copy
// of the demo database the test script built (built anew when it is to lack the module's own
// objects). path() is what the host takes: a file path or a PostgreSQL URL.
class DemoFile
{
public:
    explicit DemoFile(const DemoOptions &options = {})
    {
        if (TestServer::postgreSql() && !options.moduleObjects) {
            m_server.emplace();
            auto connection = Connection::open(TestServer::settings(m_server->name()));
            PostgreSqlDemoDatabase::build(static_cast<PostgreSqlConnection &>(*connection), options);
            return;
        }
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

    // Engine text on this connection, written as the stand-in's scripts are (SQLite text,
    // "SCHEMA.TABLE" names) and converted for PostgreSQL on the test cluster. Without foreign
    // keys, a deleted row takes nothing with it and leaves its dependants alone.
    void script(const QString &sql, bool foreignKeys = true)
    {
        if (auto *pg = dynamic_cast<PostgreSqlConnection *>(&m_database.connection())) {
            // The foreign keys of PostgreSQL are system triggers, which a replica does not fire.
            const QString text = PostgreSqlScript::fromSqlite(sql);
            pg->executeScript(foreignKeys ? text
                                          : QStringLiteral("SET session_replication_role = replica; %1; "
                                                           "SET session_replication_role = DEFAULT")
                                                .arg(text));
        } else {
            static_cast<SqliteConnection &>(m_database.connection())
                .executeScript(foreignKeys ? sql : QStringLiteral("PRAGMA foreign_keys = OFF; %1; PRAGMA foreign_keys = ON").arg(sql));
        }
    }

    // The database refuses, with `message`, to change a row of `table` (a "SCHEMA.TABLE" name)
    // when `condition` holds on its new values (NEW.column); only this connection's changes on
    // SQLite, every connection's on the test cluster's throwaway database.
    void refuseUpdates(const QString &table, const QString &condition, const QString &message)
    {
        static int count = 0;
        const QString name = QStringLiteral("refuse_update_%1").arg(++count);
        if (dynamic_cast<PostgreSqlConnection *>(&m_database.connection())) {
            script(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                  "IF %2 THEN RAISE EXCEPTION '%3'; END IF; RETURN NEW; END $$; "
                                  "CREATE TRIGGER %1 BEFORE UPDATE ON \"%4\" FOR EACH ROW EXECUTE FUNCTION %1()")
                       .arg(name, condition, message, table));
        } else {
            script(QStringLiteral("CREATE TEMP TRIGGER %1 BEFORE UPDATE ON \"%2\" WHEN %3 "
                                  "BEGIN SELECT RAISE(ABORT, '%4'); END")
                       .arg(name, table, condition, message));
        }
    }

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
