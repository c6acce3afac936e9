// SPDX-License-Identifier: MIT
#pragma once

#include "DetailPageTable.h"

#include <QStringList>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

class Query;
class TF_ParametroTransportadoraDetalhe;

// What differs between the company shown on the detail screen and another company: every
// setting of the screen's pages (DetailPageTable) whose value differs, with both values as the
// screen shows them, and every list of the screen (ListCopy) to which the other company's list
// would add rows. Settings that belong to one company only are listed but never copied, and so
// is a code of the other company (CompanyCodes) that this company does not have. A switch and
// the code it turns on are one setting: copied together or not at all.
class CompanySettingsComparison
{
public:
    struct Setting
    {
        const DetailPageTable::Control *control;
        QString path;    // the page and inner page: "CTe › Geral"
        QString caption; // the frame and the control's caption
        QString mine;    // this company's value, as the screen shows it
        QString theirs;  // the other company's
        bool forbidden;  // never copied: belongs to its company, or its code is missing here
        QString reason;  // why it is never copied
        // The code a switch turns on, copied with it.
        const DetailPageTable::Control *partner = nullptr;
        // Whether the two companies differ in it (always, unless every setting was asked for).
        bool differs = true;
    };

    struct ListRows
    {
        QString query;
        QString path;
        QString caption;
        int mine;   // rows of this company's list
        int theirs; // rows of the other company's list
        int added;  // rows the copy would add
    };

    // The columns that belong to one company and are never copied: its code, the issuer and
    // its entity, the FTP login and password, the CT-e series.
    static const QStringList &forbiddenColumns();
    // The reason given for those.
    static const QString &ownSetting();
    // The companies whose settings the user may read and write: those the database lets him
    // access that have transport parameters, but `except`; code and "(NN) name", by name.
    static std::vector<std::pair<double, QString>> companiesBesides(double except);
    // Captions of the pages that lead to a frame, outermost first.
    static QStringList pathOf(const QString &frame);
    // A setting's caption as the comparison shows it: its frame's, then its own.
    static QString captionOf(const DetailPageTable::Control &c);
    // The control edits a stored column (not an action nor a column only shown).
    static bool isSetting(const DetailPageTable::Control &c);
    // A value of a setting as the screen shows it (a code with `description` beside it); a
    // drop-down's value as stored.
    static QString shownValue(const DetailPageTable::Control &c, const QVariant &value, const QString &description);
    // The columns writing a setting writes: its own, the id it stands for, their descriptions.
    static QStringList writtenColumns(const DetailPageTable::Control &c);

    // Differences: only what differs; Everything: every setting and every list the other
    // company has rows in, to choose from before the companies they go to are known.
    enum class Scope { Differences, Everything };

    // Reads the other company's row and lists and compares them with what the screen holds
    // now (its row as edited, its lists as shown).
    CompanySettingsComparison(TF_ParametroTransportadoraDetalhe &screen, double source,
                              Scope scope = Scope::Differences);
    ~CompanySettingsComparison();

    double source() const { return m_source; }
    // The company of the screen's row, which the values would go to.
    double target() const;
    const std::vector<Setting> &settings() const { return m_settings; }
    const std::vector<ListRows> &lists() const { return m_lists; }

    // Writes the other company's values of the settings chosen into the screen's row, which
    // the user then saves as usual, and has the lists chosen copied when the row is saved.
    // Forbidden settings are never written.
    void apply(const std::vector<const Setting *> &chosen, const QStringList &lists) const;

private:
    void compareSettings();
    void compareLists();
    QString shown(const DetailPageTable::Control &c, const Query &row) const;
    Query &mineOf(const DetailPageTable::Control &c) const;
    Query &theirsOf(const DetailPageTable::Control &c) const;

    void addSetting(const DetailPageTable::Control &c, const DetailPageTable::Control *partner);
    QString shownWithPartner(const DetailPageTable::Control &c, const DetailPageTable::Control *partner,
                             const Query &row) const;
    QString notCopyable(const DetailPageTable::Control &c, const DetailPageTable::Control *partner) const;

    TF_ParametroTransportadoraDetalhe &m_screen;
    double m_source;
    Scope m_scope;
    std::unique_ptr<Query> m_row;   // the other company's parameters row
    std::unique_ptr<Query> m_row2;  // and its integration settings
    std::vector<Setting> m_settings;
    std::vector<ListRows> m_lists;
};
