// SPDX-License-Identifier: MIT
#pragma once

#include "parameters/SettingsPackage.h"

#include <QStringList>
#include <QTextStream>

// The work of korva-settings on a session the host's way already opened (alias "Data_Base"):
// export, diff and import of settings packages, each writing what it did to `out` and each
// refusal to `err`. Each returns the program's exit status.
class SettingsCommand
{
public:
    SettingsCommand(QTextStream &out, QTextStream &err) : m_out(out), m_err(err) {}

    // Exit 0.
    int exportTo(const QList<double> &companies, const QString &file, const QString &database, const QString &user);
    // Exit 0 when nothing differs, 1 when something does.
    int diff(const SettingsPackage &package);
    // Exit 0 when every company was imported, 1 when any was refused or any setting was not importable.
    int import(const SettingsPackage &package, const QString &file, const QStringList &only, bool dryRun);

    // `only`'s entries ("CTe/Geral", "Impostos/Empresa/INSS", a column's name, a list's name)
    // choose a setting at `page` › `caption` with `column`; an empty `only` chooses all.
    static bool chosen(const QStringList &only, const QString &page, const QString &caption, const QString &column);

private:
    // Imports one company through the screens; returns false when it was refused.
    bool importCompany(const SettingsPackage::Company &company, const QString &file, const QStringList &only,
                       bool dryRun);

    QTextStream &m_out;
    QTextStream &m_err;
};
