// SPDX-License-Identifier: MIT
#pragma once

#include "db/ConnectionSettings.h"

#include <QHash>
#include <QString>

// What the module needs only when it connects by itself: server, user, password and the
// database role's password. They live in a settings file readable by its owner alone, named by
// the environment variable KORVA_SETTINGS or found in the user's configuration folder; they are
// never part of the program, never logged and never shown.
struct DeploymentSettings
{
    ConnectionSettings connection;
    QString rolePassword;
    // Authorities that sign the integration's FTP server certificate, for private servers
    // ([ftp] ca_file, relative to the settings file); empty: the system's trust store.
    QString ftpCaFile;
    // Namespaces the outside services' contracts leave to the deployment ([services], keyed by
    // the names ServiceContracts gives them).
    QHash<QString, QString> serviceNamespaces;

    static QString path();
    // A missing file gives empty settings. Refused, naming the file: anything but a regular file,
    // one other users can read, one that does not parse; and naming the key, a value of the wrong
    // kind (driver, port, an overlong ca_file path).
    static DeploymentSettings load();
};
