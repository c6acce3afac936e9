// SPDX-License-Identifier: MIT
#pragma once

#include "DetailQueryTable.h"
#include "SubRecordTable.h"

#include <QObject>
#include <QVariant>
#include <functional>
#include <map>

class Query;
class QToolButton;
class SubRecordDialog;
class TF_ParametroTransportadoraDetalhe;
class UpdateSql;

// One of the detail screen's sub-record lists. Its query writes through cached updates
// (statements from SubRecordTable); a new row takes its key from the sequence and the company,
// and the row dialog's checks run before every post. Add, change and remove (the buttons, the
// grid's context menu and double click) first store the parameters row, then open the dialog on
// the list's query, then reopen the list. A list may remove without the dialog (asking, and
// writing the removal at once), and a list without a dialog adds its rows through `addsRow`.
class SubRecordList : public QObject
{
    Q_OBJECT
public:
    // `dialog` edits the list's rows; null for a list without a row dialog.
    SubRecordList(TF_ParametroTransportadoraDetalhe &screen, const SubRecordTable::List &list, SubRecordDialog *dialog);

    // Before an add or a change: false opens nothing (the rule has told the user why).
    std::function<bool()> mayOpen;
    // After every add, change and remove, once the list was reopened.
    std::function<void()> afterChange;
    // How a list without a row dialog adds a row to its query (the parameters row is stored).
    std::function<void(Query &rows)> addsRow;

    void adiciona() { execute(DetailQueryTable::Role::Add); }
    void modifica() { execute(DetailQueryTable::Role::Change); }
    void exclui() { execute(DetailQueryTable::Role::Remove); }

private:
    void bindQuery();
    void bindCommands();
    void execute(DetailQueryTable::Role role);
    void openDialog(DetailQueryTable::Role role);
    // Asks, then deletes the current row; false when the user said No.
    bool removeAtOnce();
    void refresh();
    // The company of the list's rows.
    QVariant company() const;

    TF_ParametroTransportadoraDetalhe &m_screen;
    const SubRecordTable::List &m_list;
    SubRecordDialog *m_dialog;
    Query *m_query;
    UpdateSql *m_update;
    std::map<DetailQueryTable::Role, QToolButton *> m_buttons;
    bool m_inDialog = false; // an add, change or remove through the dialog is under way
};
