// SPDX-License-Identifier: MIT
#include "SqliteScalarAggregate.h"

#include <sqlite3.h>

namespace {

// Keeps the value of a group's only row and makes a second row an error. step finds its state in
// memory that SQLite zeroes on the first request, so seen starts false.
struct Scalar
{
    sqlite3_value *value;
    bool seen;
};

Scalar *state(sqlite3_context *ctx, int bytes)
{
    return static_cast<Scalar *>(sqlite3_aggregate_context(ctx, bytes));
}

void step(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Scalar *s = state(ctx, sizeof(Scalar));
    if (!s)
        return sqlite3_result_error_nomem(ctx);
    if (s->seen)
        return sqlite3_result_error(ctx, "ORA-01427: a subconsulta de uma única linha retorna mais de uma linha", -1);
    s->seen = true;
    // The argument is valid only during this call, so a copy is kept until final frees it.
    s->value = sqlite3_value_dup(argv[0]);
}

void final(sqlite3_context *ctx)
{
    // Size 0 allocates nothing: a null state means that step never ran.
    Scalar *s = state(ctx, 0);
    if (!s || !s->value)
        return sqlite3_result_null(ctx);
    sqlite3_result_value(ctx, s->value);
    sqlite3_value_free(s->value);
}

} // namespace

void SqliteScalarAggregate::install(sqlite3 *handle)
{
    sqlite3_create_function_v2(handle, "ORA_SCALAR", 1, SQLITE_UTF8, nullptr, nullptr, step, final, nullptr);
}
