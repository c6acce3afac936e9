// SPDX-License-Identifier: MIT
#pragma once

#include "CompanySettingsComparison.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TF_ParametroTransportadoraDetalhe;
class TF_ParametrosTransportadora;

// "Aplicar a várias empresas": one company's settings (and list rows) written into other
// companies, company by company, each in its own transaction and through exactly the save a user
// makes on the detail screen: its save rules with their messages, the check for another user's
// change, the change history (as "Aplicado a partir da empresa N"). It works on screens of its
// own that nobody sees, so the screens the user has open keep their rows. A company's code that
// the target does not have is not written there (CompanySettingsComparison); a company a rule
// refuses is left as it was, and the others go on.
class ApplyToCompanies
{
public:
    // The settings by their column (a switch's column stands for it and its code) and the lists
    // by their query.
    struct Choice
    {
        QStringList settings;
        QStringList lists;
    };

    // Cancelled: not reached, the user stopped the run before it.
    enum class Outcome { Applied, Refused, Unchanged, Cancelled };

    // What one company gets, or got.
    struct Result
    {
        double company = 0;
        QString name;
        Outcome outcome = Outcome::Unchanged;
        QStringList changes;   // "page › setting: before → after", "list: n linha(s) a acrescentar"
        QStringList notCopied; // "page › setting: reason"
        QString refusal;       // Refused: the rule's message, or the error
    };

    explicit ApplyToCompanies(double source);
    ~ApplyToCompanies();

    double source() const { return m_source; }
    // The action the change history records.
    QString action() const;

    // Every setting and list of the source that may go to other companies, to choose from.
    const CompanySettingsComparison &everything() const { return *m_everything; }

    // The companies the user may write into: those he may access that have parameters, but the
    // source; code and "(NN) name", in the order of their names.
    std::vector<std::pair<double, QString>> targets() const;

    // What applying `choice` would change in `company`; nothing is written.
    Result preview(double company, const Choice &choice);
    // Applies `choice` to `company` in a transaction of its own.
    Result apply(double company, const Choice &choice);

private:
    // Stands the working screens on `company`, with the lists named open on it.
    TF_ParametroTransportadoraDetalhe *standOn(double company, const QStringList &lists);
    Result plan(double company, const CompanySettingsComparison &comparison, const Choice &choice,
                std::vector<const CompanySettingsComparison::Setting *> &settings, QStringList &lists) const;

    double m_source;
    std::unique_ptr<TF_ParametrosTransportadora> m_screens;
    std::unique_ptr<CompanySettingsComparison> m_everything;
};
