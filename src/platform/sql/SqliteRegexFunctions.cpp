// SPDX-License-Identifier: MIT
#include "SqliteRegexFunctions.h"
#include "OracleRegex.h"
#include "SqliteUdf.h"
#include "core/KorvaException.h"

#include <QCache>
#include <sqlite3.h>

namespace {

// Runs Oracle-style regular expressions for SQL statements on an SQLite connection. Each SQL
// function checks its argument count, answers NULL when a required argument is NULL, takes a
// compiled OracleRegex from regex() and passes it the source text. Compiled patterns are reused
// from two places: the data SQLite keeps with the statement, and a small cache per thread. install
// registers the functions through SqliteUdf::guarded, so an exception thrown on the way becomes
// the statement's error instead of crossing SQLite's C code.
bool isNull(sqlite3_value *v) { return sqlite3_value_type(v) == SQLITE_NULL; }

QString textArg(int argc, sqlite3_value **argv, int i)
{
    return i < argc ? SqliteUdf::text(argv[i]) : QString();
}

// The regular expression of argv[1] under the match parameter argv[parameterAt]: the one kept
// with the statement while the pattern is a constant, otherwise one of the last compiled (valid
// until the function returns).
const OracleRegex &regex(sqlite3_context *ctx, int argc, sqlite3_value **argv, int parameterAt)
{
    const QString parameter = textArg(argc, argv, parameterAt);
    // The kept object hangs on argument 1 alone, so a constant pattern can still meet a match
    // parameter that changes from row to row; comparing it here prevents matching under the
    // previous row's parameter.
    if (const auto *kept = static_cast<const OracleRegex *>(sqlite3_get_auxdata(ctx, 1));
        kept && kept->matchParameter() == parameter)
        return *kept;
    const QString pattern = SqliteUdf::text(argv[1]);
    // One cache per thread needs no lock. Every entry costs 1 by default, so it holds at most 64
    // patterns.
    thread_local QCache<QString, OracleRegex> recent(64);
    // The parameter is part of the key because the same pattern compiles differently under another
    // one.
    const QString key = parameter + u'\n' + pattern;
    OracleRegex *made = recent.object(key);
    if (!made) {
        made = new OracleRegex(pattern, parameter);
        recent.insert(key, made);
    }
    // SQLite may free what it is given at once, so it gets a copy of its own (sharing the
    // compiled pattern).
    sqlite3_set_auxdata(ctx, 1, new OracleRegex(*made), [](void *p) { delete static_cast<OracleRegex *>(p); });
    // This is the cache's object, not the copy given to SQLite. A later insert on this thread may
    // evict it, so callers use the reference at once and never store it.
    return *made;
}

// A position, occurrence, option or sub-expression argument: its default when not given, NULL
// (the result is NULL) when given as NULL.
bool integerArg(int argc, sqlite3_value **argv, int i, qint64 fallback, qint64 least, qint64 &value)
{
    // With two arguments given, i = 2 is past the end and yields the fallback, so each caller
    // states its own default.
    if (i >= argc) {
        value = fallback;
        return true;
    }
    if (isNull(argv[i]))
        return false;
    value = OracleRegex::argument(SqliteUdf::integer(argv[i]), least);
    return true;
}

void arity(int argc, int most)
{
    // The functions are registered for any number of arguments, so this check must run before
    // argv[0] and argv[1] are read.
    if (argc < 2 || argc > most)
        throw KorvaException(QStringLiteral("ORA-00909: número inválido de argumentos"));
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    // A null QString means no result; without this branch it would be returned as an empty text.
    if (s.isNull())
        sqlite3_result_null(ctx);
    else
        SqliteUdf::resultText(ctx, s);
}

void like(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    arity(argc, 3);
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, regex(ctx, argc, argv, 2).like(SqliteUdf::text(argv[0])));
}

void replace(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    arity(argc, 6);
    qint64 position = 0, occurrence = 0;
    // These checks come before the one on the pattern: a NULL position or occurrence gives NULL
    // even when there is no pattern. Occurrence defaults to 0 here, but to 1 in substr and instr.
    if (isNull(argv[0]) || !integerArg(argc, argv, 3, 1, 1, position) || !integerArg(argc, argv, 4, 0, 0, occurrence))
        return sqlite3_result_null(ctx);
    if (isNull(argv[1])) // no pattern replaces nothing
        return resultText(ctx, SqliteUdf::text(argv[0]));
    resultText(ctx, regex(ctx, argc, argv, 5).replace(SqliteUdf::text(argv[0]), textArg(argc, argv, 2), position, occurrence));
}

void substr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    arity(argc, 6);
    qint64 position = 0, occurrence = 0, subexpression = 0;
    // The match parameter sits at index 4, between occurrence (3) and sub-expression (5), hence
    // the jump in the indexes.
    if (isNull(argv[0]) || isNull(argv[1]) || !integerArg(argc, argv, 2, 1, 1, position)
        || !integerArg(argc, argv, 3, 1, 1, occurrence) || !integerArg(argc, argv, 5, 0, 0, subexpression))
        return sqlite3_result_null(ctx);
    resultText(ctx, regex(ctx, argc, argv, 4).substr(SqliteUdf::text(argv[0]), position, occurrence, subexpression));
}

void instr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    arity(argc, 7);
    qint64 position = 0, occurrence = 0, option = 0, subexpression = 0;
    // The return option at index 4 moves the match parameter to 5 and the sub-expression to 6, one
    // further than in substr.
    if (isNull(argv[0]) || isNull(argv[1]) || !integerArg(argc, argv, 2, 1, 1, position)
        || !integerArg(argc, argv, 3, 1, 1, occurrence) || !integerArg(argc, argv, 4, 0, 0, option)
        || !integerArg(argc, argv, 6, 0, 0, subexpression))
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, regex(ctx, argc, argv, 5).instr(SqliteUdf::text(argv[0]), position, occurrence, option,
                                                              subexpression));
}

void count(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    arity(argc, 4);
    qint64 position = 0;
    if (isNull(argv[0]) || isNull(argv[1]) || !integerArg(argc, argv, 2, 1, 1, position))
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, regex(ctx, argc, argv, 3).count(SqliteUdf::text(argv[0]), position));
}

} // namespace

void SqliteRegexFunctions::install(sqlite3 *handle)
{
    const struct
    {
        const char *name;
        SqliteUdf::Body body;
    } functions[] = {
        {"ORA_REGEXP_LIKE", SqliteUdf::guarded<like>},     {"ORA_REGEXP_REPLACE", SqliteUdf::guarded<replace>},
        {"ORA_REGEXP_SUBSTR", SqliteUdf::guarded<substr>}, {"ORA_REGEXP_INSTR", SqliteUdf::guarded<instr>},
        {"ORA_REGEXP_COUNT", SqliteUdf::guarded<count>},
    };
    // The count -1 accepts any number of arguments under one name. The deterministic flag lets
    // SQLite reuse a result for equal arguments, so a body may depend on nothing else.
    for (const auto &f : functions)
        sqlite3_create_function_v2(handle, f.name, -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, f.body, nullptr,
                                   nullptr, nullptr);
}
