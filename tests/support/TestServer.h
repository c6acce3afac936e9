// SPDX-License-Identifier: MIT
#pragma once

#include "db/Connection.h"
#include "db/PostgreSqlConnection.h"
#include "db/SqliteConnection.h"
#include "sql/SqliteSession.h"
#include "sql/OracleRewriter.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QUrl>
#include <QUrlQuery>

// The engine a database test runs on: SQLite files, or the PostgreSQL cluster the test script
// started when ctest runs the test's PostgreSQL variant (KORVA_TEST_DATABASE=postgresql, and
// the cluster's socket folder, port and login in KORVA_TEST_PG*).
class TestServer
{
public:
    static bool postgreSql() { return qEnvironmentVariable("KORVA_TEST_DATABASE") == u"postgresql"; }

    static ConnectionSettings settings(const QString &database)
    {
        ConnectionSettings s;
        s.driver = QStringLiteral("QPSQL");
        s.host = qEnvironmentVariable("KORVA_TEST_PGHOST");
        s.port = qEnvironmentVariableIntValue("KORVA_TEST_PGPORT");
        s.userName = qEnvironmentVariable("KORVA_TEST_PGUSER");
        s.databaseName = database;
        return s;
    }

    static QString url(const QString &database)
    {
        QUrl u;
        u.setScheme(QStringLiteral("postgresql"));
        u.setUserName(qEnvironmentVariable("KORVA_TEST_PGUSER"));
        u.setHost(QStringLiteral("localhost"));
        u.setPort(qEnvironmentVariableIntValue("KORVA_TEST_PGPORT"));
        u.setPath(u'/' + database);
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("host"), qEnvironmentVariable("KORVA_TEST_PGHOST"));
        u.setQuery(query);
        return u.toString();
    }

    // Moves the database server's clock (SYSDATE) of one session; the server's own clock takes a
    // fraction as well, so it can be pinned to an instant of the local clock to the millisecond.
    static void moveClock(Connection &connection, double seconds)
    {
        if (auto *pg = dynamic_cast<PostgreSqlConnection *>(&connection))
            pg->execute({QStringLiteral("SELECT ora_set_session('korva.clock_offset', $1)"), {}},
                        {QString::number(seconds, 'f', 3)});
        else
            SqliteSession::of(static_cast<SqliteConnection &>(connection).handle()).clockOffsetSeconds = qint64(seconds);
    }

    // Runs engine text on the server's maintenance database.
    static void administer(const QString &sql)
    {
        auto connection = Connection::open(settings(QStringLiteral("postgres")));
        static_cast<PostgreSqlConnection &>(*connection).executeScript(sql);
    }
};

// A database of the test cluster made for one test and dropped after it: a copy of a template
// (the demo database the test script built), or empty but for the Oracle support schema.
class ServerDatabase
{
public:
    explicit ServerDatabase(const QString &templateName = {})
    {
        static QAtomicInteger<int> counter;
        m_name = QStringLiteral("korva_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        TestServer::administer(PostgreSqlConnection::createDatabaseSql(
            m_name, templateName.isEmpty() ? QStringLiteral("template0") : templateName));
        if (templateName.isEmpty()) {
            auto connection = Connection::open(TestServer::settings(m_name));
            auto &pg = static_cast<PostgreSqlConnection &>(*connection);
            pg.installOracleSupport();
            for (const QString &schema : OracleRewriter::erpSchemas())
                pg.executeScript(QStringLiteral("CREATE SCHEMA ") + schema);
        }
    }
    ~ServerDatabase()
    {
        TestServer::administer(PostgreSqlConnection::dropDatabaseSql(m_name));
    }
    ServerDatabase(const ServerDatabase &) = delete;
    ServerDatabase &operator=(const ServerDatabase &) = delete;

    const QString &name() const { return m_name; }
    QString url() const { return TestServer::url(m_name); }

private:
    QString m_name;
};
