// SPDX-License-Identifier: MIT
#pragma once

#include "db/Field.h"
#include "db/Query.h"

#include <QStringList>

// Every row of an open query from the first on, its columns joined by '|', NULL as "<null>":
// a whole result compared in one line.
inline QStringList joinedRows(Query &q)
{
    QStringList out;
    for (q.first(); !q.eof(); q.next()) {
        QStringList row;
        for (int c = 0; c < q.fieldCount(); ++c)
            row << (q.field(c).isNull() ? QStringLiteral("<null>") : q.field(c).asString());
        out << row.join(u'|');
    }
    return out;
}
