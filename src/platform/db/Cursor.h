// SPDX-License-Identifier: MIT
#pragma once

#include "FieldType.h"
#include "RowStore.h"

#include <QString>
#include <QVariant>

// The rows of one executed statement, read forward on demand.
class Cursor
{
public:
    virtual ~Cursor() = default;

    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    // Declared type of the column; Unknown for expressions.
    virtual FieldType columnType(int column) const = 0;
    // The column is an expression, not a column of a table.
    virtual bool columnComputed(int column) const { return columnType(column) == FieldType::Unknown; }
    // Appends the next row to the store; false at the end.
    virtual bool fetch(RowStore &into) = 0;
    virtual qint64 rowsAffected() const = 0;
};
