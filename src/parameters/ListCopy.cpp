// SPDX-License-Identifier: MIT
#include "ListCopy.h"
#include "DetailQueryTable.h"
#include "SubRecordTable.h"
#include "TableRows.h"
#include "UserListTable.h"
#include "db/Field.h"
#include "db/Query.h"

#include <QSet>

namespace {

QString utf8(const char *text) { return QString::fromUtf8(text); }

// The values that say which entry row `row` of `rows` is.
QString entryOf(const Query &rows, int row, const QVector<int> &columns)
{
    QStringList values;
    for (int column : columns)
        values << Field::toText(rows.value(row, column));
    // The separator keeps neighbouring values apart: "1","23" and "12","3" would both join to
    // "123" without it.
    return values.join(QChar(0x1f));
}

// Positions are looked up in each query separately, so target and source need not have their
// columns in the same order.
QVector<int> columnsOf(const Query &rows, const QStringList &names)
{
    QVector<int> columns;
    for (const QString &name : names)
        columns << rows.fieldByName(name).index();
    return columns;
}

} // namespace

const std::vector<ListCopy::List> &ListCopy::lists()
{
    // Built on the first call and kept for the whole run, so the pointers and references given by
    // find and named stay valid.
    static const std::vector<List> all = [] {
        std::vector<List> built;
        // A user is an entry of a list once, whatever the flags.
        for (const UserListTable::List &l : UserListTable::lists())
            built.push_back({utf8(l.query), utf8(l.key), QStringLiteral("CODIGO_EMPRESA"), {QStringLiteral("USUARIO")}});
        for (const SubRecordTable::List &l : SubRecordTable::lists()) {
            QStringList same;
            for (const char *column : l.sameEntry)
                same << utf8(column);
            built.push_back({utf8(l.query), utf8(l.key), utf8(l.companyColumn), same});
        }
        return built;
    }();
    return all;
}

const ListCopy::List *ListCopy::find(const QString &query)
{
    return TableRows::find(lists(), query);
}

const ListCopy::List &ListCopy::named(const QString &query)
{
    return TableRows::named(lists(), query, "ListCopy");
}

std::unique_ptr<Query> ListCopy::sourceRows(const Query &list, const QVariant &company)
{
    // A second query with the same statement reads the other company, so the list on the screen
    // keeps its own rows and parameter.
    auto rows = std::make_unique<Query>();
    rows->setDatabaseName(list.databaseName());
    rows->setSql(list.sql());
    rows->setParam(utf8(DetailQueryTable::named(list.objectName()).param), company);
    rows->open();
    rows->fetchAll();
    return rows;
}

QVector<int> ListCopy::newRows(Query &target, Query &source, const List &list)
{
    // A row not fetched yet would look absent and be copied again, so all of the target is read
    // first.
    target.fetchAll();
    QSet<QString> held;
    const QVector<int> targetColumns = columnsOf(target, list.sameEntry);
    for (int row = 0; row < target.fetchedCount(); ++row)
        held.insert(entryOf(target, row, targetColumns));
    QVector<int> added;
    const QVector<int> sourceColumns = columnsOf(source, list.sameEntry);
    for (int row = 0; row < source.fetchedCount(); ++row) {
        const QString entry = entryOf(source, row, sourceColumns);
        if (!held.contains(entry)) {
            held.insert(entry); // the same entry twice in the source is copied once
            added << row;
        }
    }
    return added;
}

// The rows to add are chosen before the first insert. Each is posted on its own; an error stops
// the loop, and the rows already added remain.
int ListCopy::copy(Query &target, const List &list, const QVariant &company)
{
    const std::unique_ptr<Query> source = sourceRows(target, company);
    const QVector<int> rows = newRows(target, *source, list);
    for (int row : rows) {
        target.insert();
        try {
            // The key and the company are the list's own, given by its events.
            for (int column = 0; column < source->fieldCount(); ++column) {
                const QString name = source->field(column).fieldName();
                if (name.compare(list.key, Qt::CaseInsensitive) == 0
                    || name.compare(list.companyColumn, Qt::CaseInsensitive) == 0)
                    continue;
                // A source column the target has no field for is skipped.
                if (Field *field = target.findField(name))
                    field->setValue(source->value(row, column));
            }
            target.post();
        } catch (...) {
            // Only a row still being inserted is cancelled, since post may already have left that
            // state when it failed. The error then goes on to the caller.
            if (target.state() == Query::State::Insert)
                target.cancel();
            throw;
        }
        // Lists that write a row only inside their row dialog's save are written here.
        if (target.updatesPending()) {
            target.applyUpdates();
            target.commitUpdates();
        }
    }
    return int(rows.size());
}
