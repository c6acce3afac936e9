// SPDX-License-Identifier: MIT
#pragma once

#include "M52816_TK30417.h"
#include "db/ConnectionRegistry.h"

#include <QString>
#include <memory>

// What the ERP host does around the module: it owns the database session (opened on a SQLite
// file or a PostgreSQL server, the session user and current company set, the connection parameters handed over in
// korva.korva_session) and loads the module to call its three exports.
class HostSession
{
public:
    struct Options
    {
        QString databasePath;   // a SQLite file that exists or a PostgreSQL URL; empty: the default file, created with the demo data when missing
        QString user = QStringLiteral("DEMO"); // empty on a server: its login
        QString language = QStringLiteral("1");
        double company = 1;
        QString modulePath;     // default: M52816_TK30417.so beside the host
    };

    // Throws naming the database file when it is missing, is not a database of the ERP, cannot
    // be reached, or does not know the user (or knows them as inactive) or the company.
    explicit HostSession(Options options);
    ~HostSession();

    static QString defaultDatabasePath();
    // A server's message as a user reads it: without the numbers that prefix the server's own
    // messages ("ORA-20001: ").
    static QString userText(const QString &serverText);
    static QString defaultModulePath();

    quintptr handle() const { return m_registration.handle(); }
    Connection &connection() const { return *m_connection; }
    // Writes the hand-over rows "*BDE*<name>" the module reads once in DBSync.
    void handOver();

    void load();
    // The loaded library, for looking up its symbols.
    void *library() const { return m_library; }
    int dbSync();
    int open(bool modal);
    int libExit();
    void unload();

private:
    void checkSession();

    Options m_options;
    std::shared_ptr<Connection> m_connection;
    ConnectionRegistry::Registration m_registration;
    void *m_library = nullptr;
    // The exports as the module declares them, looked up in the library loaded.
    decltype(&DBSync) m_dbSync = nullptr;
    decltype(&Ex_F_ParametrosTransportadora) m_open = nullptr;
    decltype(&LibExit) m_libExit = nullptr;
};
