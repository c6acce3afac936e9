// SPDX-License-Identifier: MIT
#include "ChangeRecorder.h"
#include "Field.h"
#include "Query.h"

QVariant RowWrite::value(const QString &column) const
{
    if (const Field *field = query.findField(column)) {
        // A row inserted in this transaction and modified after it has no value as read.
        const QVariant read = kind == UpdateSql::Kind::Insert ? QVariant() : query.oldValue(row, field->index(), deletedRow);
        return read.isNull() && !deletedRow ? query.value(row, field->index()) : read;
    }
    for (const ColumnChange &change : changes) {
        if (change.column.compare(column, Qt::CaseInsensitive) == 0)
            return kind == UpdateSql::Kind::Insert ? change.after : change.before;
    }
    return {};
}
