// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Where and as whom to connect. Deployment secrets arrive here from the settings file or the
// environment, never from program text.
struct ConnectionSettings
{
    QString driver = QStringLiteral("QSQLITE"); // QSQLITE or QPSQL
    QString databaseName;                       // SQLite file, or PostgreSQL database
    QString host;
    int port = 0;
    QString userName;
    QString password;

    static ConnectionSettings sqliteFile(const QString &path)
    {
        ConnectionSettings s;
        s.databaseName = path;
        return s;
    }

    static bool isPostgreSqlUrl(const QString &target);
    // "postgresql://user@host:port/database", the host also as "?host=/socket/folder" as libpq
    // reads it. A password in the URL is refused: it comes from the deployment settings or the
    // PostgreSQL password file, never from a command line.
    static ConnectionSettings postgreSqlUrl(const QString &url);
    // The target as it may be shown: a URL without the password a user may have put in it.
    static QString shown(const QString &target);
    // The password of `deployment` when it names the same PostgreSQL server (host and port)
    // and user as these settings, which name none: a server named elsewhere never receives the
    // deployment's password. Otherwise libpq looks in PGPASSWORD and the password file.
    void takePasswordFrom(const ConnectionSettings &deployment);
    // A PostgreSQL URL, or else the path of a SQLite file.
    static ConnectionSettings parse(const QString &target)
    {
        return isPostgreSqlUrl(target) ? postgreSqlUrl(target) : sqliteFile(target);
    }
};
