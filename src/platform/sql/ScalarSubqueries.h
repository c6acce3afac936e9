// SPDX-License-Identifier: MIT
#pragma once

#include "SqlNode.h"

#include <QString>

// Sub-queries used as a value. Oracle refuses one that returns more than one row (ORA-01427); an
// engine that silently takes the first row instead gets each such sub-query wrapped so that its
// rows pass through an aggregate that raises the error on a second row. A sub-query that cannot
// return more than one row (an aggregate without GROUP BY, no FROM) is left as written.
class ScalarSubqueries
{
public:
    ScalarSubqueries() = delete;
    // `aggregate`: the engine's one-row aggregate (ORA_SCALAR on SQLite).
    static void guard(SqlSeq &seq, const QString &aggregate);
};
