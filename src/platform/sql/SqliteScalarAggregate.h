// SPDX-License-Identifier: MIT
#pragma once

struct sqlite3;

// ORA_SCALAR(value): the value of the only row of a sub-query used as a value, NULL without rows;
// a second row is Oracle's ORA-01427 (see ScalarSubqueries).
class SqliteScalarAggregate
{
public:
    SqliteScalarAggregate() = delete;
    static void install(sqlite3 *handle);
};
