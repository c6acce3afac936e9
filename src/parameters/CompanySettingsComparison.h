// SPDX-License-Identifier: MIT
#pragma once

#include "DetailPageTable.h"

#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class Query;
class TF_ParametroTransportadoraDetalhe;

// What differs between the company shown on the detail screen and another company: every
// setting of the screen's pages (DetailPageTable) whose value differs, with both values as the
// screen shows them, and every list of the screen (ListCopy) to which the other company's list
// would add rows. Settings that belong to one company only are listed but never copied.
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
        bool forbidden;  // belongs to its company: never copied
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

    // Reads the other company's row and lists and compares them with what the screen holds
    // now (its row as edited, its lists as shown).
    CompanySettingsComparison(TF_ParametroTransportadoraDetalhe &screen, double source);
    ~CompanySettingsComparison();

    double source() const { return m_source; }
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

    TF_ParametroTransportadoraDetalhe &m_screen;
    double m_source;
    std::unique_ptr<Query> m_row;   // the other company's parameters row
    std::unique_ptr<Query> m_row2;  // and its integration settings
    std::vector<Setting> m_settings;
    std::vector<ListRows> m_lists;
};
