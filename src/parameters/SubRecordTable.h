// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <vector>

// The detail screen's lists whose rows are edited in a row dialog, as data: the table behind
// each list's query, its key and the sequence that gives it, where the row's company comes
// from, and how the list's commands behave. The statements that write a row are generated
// from the columns.
class SubRecordTable
{
public:
    // Where a new row's company comes from: the parameters row, or the screen's company list.
    enum class Company { Row, CompanyList };
    // When a row takes its key from the sequence: once, as it is inserted, or at every post.
    enum class KeyGiven { OnInsert, EveryPost };
    // The grid's context menu: add, change and remove; add and remove only; none.
    enum class Menu { Full, WithoutChange, None };

    struct List
    {
        const char *query;
        const char *table;
        const char *key;
        const char *sequence;
        const char *companyColumn;
        // The table's other columns, the company's among them.
        std::vector<const char *> columns;
        Company company = Company::Row;
        KeyGiven keyGiven = KeyGiven::OnInsert;
        bool modifyWritesKey = true;
        bool appliesAfterPost = false; // a post or delete outside the dialog is written at once
        bool onlyWhileEnabled = false; // a command does nothing while its button is disabled
        Menu menu = Menu::Full;
        bool reopens = true;        // the list is read again after each of its commands
        // A removal asks itself and deletes the row, written at once (appliesAfterPost), without
        // the row dialog.
        bool removesAtOnce = false;
        // The columns that make two rows the same entry of the list (the related company, the
        // customer, the bank, the account): a row copied from another company's list is added
        // only when the list has no entry with the same values.
        std::vector<const char *> sameEntry = {};
    };

    static const std::vector<List> &lists();
    // The list of the query named, or null.
    static const List *find(const QString &query);
    // The list of a query that must have one; a name without is refused naming it.
    static const List &named(const QString &query);

    // The update statements of a list: by the key as read.
    static QStringList modifySql(const List &list);
    static QStringList insertSql(const List &list);
    static QStringList deleteSql(const List &list);

    SubRecordTable() = delete;
};
