// SPDX-License-Identifier: MIT
#pragma once

#include "UserListTable.h"

#include <QObject>
#include <QVariant>

class GridCommandMenu;
class Query;
class TF_ParametroTransportadoraDetalhe;
class UpdateSql;

// One list of users allowed to perform a guarded operation, on the detail screen. Every row
// is written at once (independently of the screen's "&Grava"): an added user, a removed one,
// a changed flag. Its buttons and its grid's context menu add and remove; the grid edits only
// the flags. What differs from list to list is the list's row in UserListTable.
class UserList : public QObject
{
    Q_OBJECT
public:
    UserList(TF_ParametroTransportadoraDetalhe &screen, const UserListTable::List &list);

    // Chooses an employee in the search dialog and stores the new row.
    void adiciona();
    // Asks, then deletes the current row.
    void exclui();

private:
    void bindQuery();
    void bindCommands();
    void giveKey(Query &row) const;
    // Applies and commits the cache; on failure the list shows what the database holds.
    void write(Query &rows);
    void reopen(const QVariant &company);
    // The company of a new row.
    QVariant company() const;
    // The parameters row's company, as the search statements write it.
    QString companyText() const;

    TF_ParametroTransportadoraDetalhe &m_screen;
    const UserListTable::List &m_list;
    Query *m_query;
    UpdateSql *m_update;
    bool m_inserting = false; // the post under way writes a new row
};
