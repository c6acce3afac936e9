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
};
