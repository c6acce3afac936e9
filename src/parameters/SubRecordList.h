// SPDX-License-Identifier: MIT
#pragma once

#include "DetailQueryTable.h"
#include "SubRecordTable.h"

#include <QObject>
#include <QVariant>
#include <functional>
#include <map>

class QMenu;
class Query;
class QToolButton;
class SubRecordDialog;
class TF_ParametroTransportadoraDetalhe;
class UpdateSql;

// One of the detail screen's lists whose rows are edited in a row dialog. Its query writes
// through cached updates (statements from SubRecordTable); a new row takes its key from the
// sequence and the company, and the dialog's checks run before every post. Add, change and
// remove (the buttons, the grid's context menu and double click) first store the parameters
// row, then open the dialog on the list's query, then reopen the list.
class SubRecordList : public QObject
{
    Q_OBJECT
public:
    SubRecordList(TF_ParametroTransportadoraDetalhe &screen, const SubRecordTable::List &list, SubRecordDialog &dialog);

    // Before an add or a change: false opens nothing (the rule has told the user why).
    std::function<bool()> mayOpen;
    // After every add, change and remove, once the list was reopened.
    std::function<void()> afterChange;

    void adiciona() { execute(DetailQueryTable::Role::Add); }
    void modifica() { execute(DetailQueryTable::Role::Change); }
    void exclui() { execute(DetailQueryTable::Role::Remove); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bindQuery();
    void bindCommands();
    void execute(DetailQueryTable::Role role);
    void refresh();
    // The company of the list's rows.
    QVariant company() const;

    TF_ParametroTransportadoraDetalhe &m_screen;
    const SubRecordTable::List &m_list;
    SubRecordDialog &m_dialog;
    Query *m_query;
    UpdateSql *m_update;
    std::map<DetailQueryTable::Role, QToolButton *> m_buttons;
    QMenu *m_menu = nullptr; // the grid's context menu
    bool m_inDialog = false; // an add, change or remove through the dialog is under way
};
