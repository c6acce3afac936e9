// SPDX-License-Identifier: MIT
#include "GridSort.h"
#include "SqlMarkers.h"
#include "widgets/DBGrid.h"

#include "WaitCursor.h"

// Rewrites the query's sort order to the given column's field and reopens it; without a query or
// with a column out of range, nothing changes.
void GridSort::byColumn(DBGrid *grid, int column, const QString &direction)
{
    WaitCursor wait;
    Query *query = grid->dataSet();
    if (!query || column < 0 || column >= grid->columns().size())
        return;
    query->setSql(SqlMarkers::sortedBy(query->sql(), grid->columns().at(column).fieldName, direction));
    query->open();
}
