// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class DBGrid;

// Sorting a grid's query by a column title: the SQL after the ORDER BY marker is rewritten and
// the query reopened, under the wait cursor (restored also when reopening fails).
class GridSort
{
public:
    static void byColumn(DBGrid *grid, int column, const QString &direction = {});
};
