// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The detail screen's lists of users allowed to perform a guarded operation, one row per list:
// how its rows are written and what adding one takes. The select, the grid and the buttons of
// each list are in DetailQueryTable under the same query name; the flags are the grid's
// check-box columns.
class UserListTable
{
public:
    // What the modify statement rewrites, by the key as read.
    enum class Modify { AllColumns, FlagsOnly, Nothing };
    // When a row receives its key from the sequence and its company.
    enum class KeyGiven { OnInsert, BeforeEveryPost };
    // Where the company of a new row (and of the search) comes from.
    enum class Company { CompanyList, MainTable };
    // The search statement's shape.
    enum class Search { Standard, StandardLowerAnd, AnyCompany, Capitals, Tabs, Commission };

    struct List
    {
        const char *query;
        const char *updateObject;
        const char *table;
        const char *key;
        const char *sequence;
        Modify modify = Modify::AllColumns;
        KeyGiven keyGiven = KeyGiven::BeforeEveryPost;
        Company company = Company::CompanyList;
        Search search = Search::Standard;
        bool savesRowFirst = false;    // *save and keep editing* before the search
        bool checksInactive = true;    // refuses a user whose entity is inactive
        bool deleteWithoutFrom = false;
        bool reopensAfterInsert = false;
        bool reopensAfterDelete = false;
        const char *checkedOnInsert = nullptr; // the one flag a new row starts with checked
    };

    static const std::vector<List> &lists();
    // The list of the query named, or null.
    static const List *find(const QString &query);

    // The flag columns of a list (its grid's check boxes).
    static QStringList flags(const List &list);
    static QStringList insertSql(const List &list);
    static QStringList modifySql(const List &list);
    static QStringList deleteSql(const List &list);
    // The employees the search offers: active, with a login, linked to an entity and not yet in
    // the list (of `company`, or of any company for the 2nd copies).
    static QString searchSql(const List &list, const QString &company);

    UserListTable() = delete;
};
