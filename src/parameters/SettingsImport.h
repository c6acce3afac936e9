// SPDX-License-Identifier: MIT
#pragma once

#include "DetailPageTable.h"
#include "SettingsPackage.h"

#include <vector>

class TF_ParametroTransportadoraDetalhe;

// A company of a settings package held against the company the detail screen edits: the
// settings whose value differs (this database's value and the package's, as the copy dialog
// shows them), the list entries the package would add, and why any of them cannot be imported.
// What is chosen is written into the screen's row and saved by the screen's own save, with its
// rules, its concurrent-edit check and the history action "Importado de <arquivo>".
class SettingsImport
{
public:
    struct Setting
    {
        const SettingsPackage::Setting *setting;
        const DetailPageTable::Control *control;
        QString here;    // this company's value, as the screen shows it
        QString theirs;  // the package's
        QString refusal; // why it is not importable; empty when it is
        QVariantMap filled; // a code's: what it fills in this database (its description, the id behind it)
    };

    struct List
    {
        const SettingsPackage::List *list;
        std::vector<const QVariantMap *> added; // the package's entries this company lacks
    };

    // Throws, naming the place in the file, when the package's company holds what this screen
    // does not know (a column, a list, a list's column) or a value of the wrong type.
    SettingsImport(TF_ParametroTransportadoraDetalhe &screen, const SettingsPackage::Company &company,
                   const QString &fileName);

    const std::vector<Setting> &settings() const { return m_settings; }
    const std::vector<List> &lists() const { return m_lists; }
    QString action() const;

    // Writes the settings chosen into the screen's row and has the lists chosen completed at
    // the next save, which records the entries as the import. Refused settings are never written.
    void apply(const std::vector<const Setting *> &chosen, const std::vector<const List *> &lists) const;

private:
    void compareSettings();
    void compareLists();

    TF_ParametroTransportadoraDetalhe &m_screen;
    const SettingsPackage::Company &m_company;
    QString m_fileName;
    std::vector<Setting> m_settings;
    std::vector<List> m_lists;
};
