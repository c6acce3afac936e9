// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class Database;

// Whether the session's database has what the module adds to an ERP database (its change
// history, see ModuleMigrations), checked once per session at DBSync. Without it the module still
// works as the ERP's own objects allow: every save goes on, only the change history is off.
class ModuleObjects
{
public:
    ModuleObjects() = delete;

    // Checks the database of the session; when something is missing, tells the user once and
    // names the command that adds it.
    static void checkAtSync(Database &database);
    // Takes the result of a check (also for a database nobody checked: the history is on).
    static void reset();

    // The change history can be recorded and read.
    static bool historyAvailable() { return reason().isEmpty(); }
    // Why it cannot, with the command that adds what is missing; empty when it can.
    static const QString &reason();

private:
    static QString &state();
};
