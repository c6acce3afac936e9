// SPDX-License-Identifier: MIT
#pragma once

struct sqlite3;

// Oracle's REGEXP_LIKE, REGEXP_REPLACE, REGEXP_SUBSTR, REGEXP_INSTR and REGEXP_COUNT as the
// application functions ORA_REGEXP_* (see OracleRegex). A pattern is compiled once per statement
// where it is a constant, and kept for a while where it is not.
class SqliteRegexFunctions
{
public:
    static void install(sqlite3 *handle);
};
