// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

struct sqlite3;

// The ERP database's server routines on SQLite: the packages and functions the module calls
// (current company, rights, company visibility, error wording, accounting inconsistencies,
// leaf accounts, role enabling), registered as application functions on every connection.
// Their per-connection state lives in the connection's SqliteSession.
class StandInRoutines
{
public:
    // Registers the routines on one connection and creates its hand-over table
    // "KORVA.KORVA_SESSION" and its accounting inconsistencies
    // "KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO" (TEMP tables: every connection has its own).
    static void install(sqlite3 *handle);
    // Installs the routines on every connection opened from now on.
    static void registerExtension();

    // Stores the salted hash of a role's password in "KORVA.PAPEL", replacing an earlier one.
    static void storeRolePassword(sqlite3 *handle, const QString &role, const QString &password);
};
