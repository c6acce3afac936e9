// SPDX-License-Identifier: MIT
#pragma once

#include "SettingsPackage.h"

#include <QList>

// Reads companies' transport settings from the database of the alias "Data_Base" into a
// settings package: every setting of the detail screen by its column, page and caption (a code
// with its description), the rows of the screen's lists by the columns that name an entry. Only
// companies the session user may see are read; secrets are never read into a package.
class SettingsReader
{
public:
    // The name a package records for a database address: a file's name, a server database's
    // name; never its folder, server or login.
    static QString databaseName(const QString &address);

    // The ERP user of the session, as the database answers it.
    static QString sessionUser();
    // `database`: the name recorded; `user`: the ERP user exporting.
    static SettingsPackage read(const QList<double> &companies, const QString &database, const QString &user);
    // One company as the package holds it; throws when the user may not see its parameters.
    static SettingsPackage::Company company(double code);
    // Every company with transport parameters the session user may see.
    static QList<double> accessibleCompanies();

    SettingsReader() = delete;
};
