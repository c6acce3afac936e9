// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

struct DemoOptions
{
    // Password of the role KORVA_USER, from the deployment settings. Empty: no password is
    // stored and the role cannot be enabled.
    QString rolePassword;
    // Also the module's own objects (ModuleMigrations), as an ERP database has them once an
    // administrator added them; without them, only the objects of the ERP's contract.
    bool moduleObjects = true;
};

// Builds the ERP database stand-in as a SQLite file: the sequence table, every schema script,
// then every demo data script (each group in file-name order), compiled into the library; then
// the module's own objects through the same steps an administrator runs on an ERP database.
class DemoDatabase
{
public:
    // Replaces any file at path. Throws naming the script that failed; no file is left then.
    static void create(const QString &path, const DemoOptions &options = {});

    // The files that make one database, as suffixes of its path: the file itself, its journal or
    // write-ahead log with its shared memory, and its sequences' record with theirs. They are
    // kept, moved and replaced together.
    static const QStringList &fileSuffixes();

    // The scripts, as resource paths in the order they run.
    static QStringList scripts();

    // A file built by this program's scripts (its schema mark matches them); false for a missing
    // file, one built by an earlier version or one not built by DemoDatabase at all. A file that
    // cannot be read (busy past `busyMilliseconds`, locked, damaged) is neither: that throws,
    // naming the file, so that nobody takes it for an outdated one.
    static bool isCurrent(const QString &path, int busyMilliseconds = 5000);
};
