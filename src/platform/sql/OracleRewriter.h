// SPDX-License-Identifier: MIT
#pragma once

#include "SqlCatalog.h"
#include "TranslatedStatement.h"

#include <QHash>
#include <QSet>
#include <QString>

// What sets one engine's translation apart; the rest of the rewriting is the same for all.
struct OracleTarget
{
    // Schemas of their own (PostgreSQL): SCHEMA.TABLE stays as it is and package routines are
    // functions named PACKAGE$ROUTINE of their schema. Otherwise (SQLite) a table is named
    // "SCHEMA.TABLE" and a routine "SCHEMA.PACKAGE.ROUTINE".
    bool realSchemas = false;
    // Operators and comparisons rewritten into calls that apply Oracle's rules (OracleExpressions);
    // an engine whose own operators do that already leaves them as written.
    bool oracleOperators = true;
    QChar bindPrefix = QLatin1Char('?');
    size_t maxJoinedTables = 64;
    // The engine folds unquoted names to lower case: a quoted name in upper case, which Oracle
    // takes for the same name unquoted, is written unquoted (or quoted in lower case where it is
    // one of the engine's reserved words).
    bool foldsToLowerCase = false;
    // Tables joined with commas before LEFT JOINs become CROSS JOINs, so an ON condition may name
    // any of them (PostgreSQL scopes ON to the join's own operands).
    bool crossJoinInnerTables = false;
    // A sub-query in FROM must have an alias; one that has none gets one.
    bool aliasDerivedTables = false;
    // The engine locks the rows a SELECT ... FOR UPDATE reads; elsewhere that stays refused.
    bool locksRows = false;
    // LIKE takes the backslash for an escape unless told otherwise; Oracle has no escape
    // character unless one is given.
    bool likeEscapesByDefault = false;
    // A bind takes its type from what it meets (a whole number makes it an integer, refusing
    // 2.5): numbers compared with a bind are written as NUMERIC.
    bool bindsTypedByUse = false;
    // Aggregates take an ORDER BY of their own (LISTAGG becomes STRING_AGG); elsewhere LISTAGG
    // is the application aggregate ORA_LISTAGG(value, separator, key, descending, ...).
    bool orderedAggregates = false;
    // UNION, INTERSECT and MINUS may leave their rows in any order (hashed, not sorted).
    bool hashesSetOperations = false;
    // The engine takes the first row of a sub-query used as a value that returns several: the
    // name of its aggregate that refuses a second row as Oracle does (ScalarSubqueries).
    QString scalarAggregate;
    // The engine's name for a row's identity.
    QString rowid = QStringLiteral("ROWID");
    // Oracle functions the engine knows under another name.
    QHash<QString, QString> functions;
};

// Oracle dialect → one engine, from the token tree: schema-qualified names, package routines,
// DUAL, SYSDATE, sequences, (+) outer joins as LEFT JOINs, DECODE/NVL2 as CASE, anonymous
// blocks as a list of statements, named binds as numbered ones, '' as NULL; and a clear refusal
// of what it cannot rewrite exactly.
class OracleRewriter
{
public:
    OracleRewriter() = delete;
    // The schemas of the ERP database.
    static QStringList erpSchemas();
    static TranslatedStatement rewrite(const QString &oracleSql, const OracleTarget &target,
                                       const QSet<QString> &schemas, const SqlCatalog *catalog);
};
