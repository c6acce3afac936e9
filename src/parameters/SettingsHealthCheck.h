// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TF_ParametrosTransportadora;

// "Verificar configurações": for each company the user may access that has parameters, the
// checks the detail screen makes when it opens and saves: every code field's existence check
// with its condition, the save rules (tax situations, CFOPs, the issuer and its entity, the
// accounts they read), and the users of the authorisation lists whose entity is inactive.
// Nothing is written: the save rules run on a row of screens of its own, which is then dropped.
class SettingsHealthCheck
{
public:
    // Error: a save of the company is refused; Warning: the screen complains when the field is left.
    enum class Severity { Error, Warning };

    struct Problem
    {
        double company = 0;
        QString companyName;
        QString setting; // "page › frame › caption", or the list's; empty: the whole row
        QString problem; // in the rule's own words
        Severity severity = Severity::Warning;
        int index = -1;  // the setting's index in SettingIndex, for the setting search's jump
    };

    SettingsHealthCheck();
    ~SettingsHealthCheck();

    // The companies checked, in the list's order.
    const std::vector<double> &companies() const { return m_companies; }
    // The problems of companies()[i].
    std::vector<Problem> check(int i);

private:
    void codeChecks(Problem &base, std::vector<Problem> &found);
    void saveRules(Problem &base, std::vector<Problem> &found);
    void readListUsers();
    bool exists(const QString &table, const QString &column, const QString &key, const QString &condition,
                const QVariant &code);

    std::unique_ptr<TF_ParametrosTransportadora> m_screens;
    std::vector<double> m_companies;
    std::vector<int> m_rows; // companies()[i] is MainTable's row m_rows[i]
    // Lookups already made: most codes are shared by many companies.
    QHash<QString, bool> m_found;
    // The users of each company's authorisation lists whose entity is inactive: "list\x1fuser".
    QHash<double, QStringList> m_inactiveUsers;
};
