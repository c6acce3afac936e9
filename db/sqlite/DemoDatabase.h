// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

struct DemoOptions
{
    // Password of the role KORVA_USER, from the deployment settings. Empty: no password is
    // stored and the role cannot be enabled.
    QString rolePassword;
};

// Builds the ERP database stand-in as a SQLite file: the sequence table, every schema script,
// then every demo data script (each group in file-name order), compiled into the library.
class DemoDatabase
{
public:
    // Replaces any file at path. Throws naming the script that failed; no file is left then.
    static void create(const QString &path, const DemoOptions &options = {});

    // The scripts, as resource paths in the order they run.
    static QStringList scripts();

    // A file built by this program's scripts (its schema mark matches them); false for a missing
    // file, one built by an earlier version or one not built by DemoDatabase at all. A file that
    // cannot be read (busy past `busyMilliseconds`, locked, damaged) is neither: that throws,
    // naming the file, so that nobody takes it for an outdated one.
    static bool isCurrent(const QString &path, int busyMilliseconds = 5000);
};
