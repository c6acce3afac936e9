// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

class Query;

// Copying the rows of one of the detail screen's lists (authorisation and sub-record lists)
// from another company's list. A copied row goes through the list's own query: it is inserted
// and posted there, so its key comes from the list's sequence, its company is this company's,
// the list's checks run and the row is written as any row added by hand.
class ListCopy
{
public:
    struct List
    {
        QString query;
        QString key;
        QString companyColumn;
        // The columns that make two rows the same entry: such a row is not copied again.
        QStringList sameEntry;
    };

    // Every list of the screen, from UserListTable and SubRecordTable.
    static const std::vector<List> &lists();
    static const List *find(const QString &query);
    // The list of a query that must have one; a name without is refused naming it.
    static const List &named(const QString &query);

    // The rows of `company` in a list: the list's own statement with its company parameter.
    static std::unique_ptr<Query> sourceRows(const Query &list, const QVariant &company);
    // The rows of `source` that `target` does not hold yet.
    static QVector<int> newRows(Query &target, Query &source, const List &list);
    // Adds to `target` the rows of `company` it does not hold; returns how many.
    static int copy(Query &target, const List &list, const QVariant &company);

    ListCopy() = delete;
};
