// SPDX-License-Identifier: MIT
#include "PostgreSqlTranslator.h"
#include "OracleRewriter.h"

namespace {

// Supplies OracleRewriter with what it needs to turn Oracle SQL into PostgreSQL SQL: the target's
// options, the schema names and an optional catalog. The options are built on first use and shared
// unchanged by all translators, while the schema set and the catalog pointer belong to each
// instance. rewrite() only passes them on.
const OracleTarget &postgreSqlTarget()
{
    static const OracleTarget target = [] {
        OracleTarget t;
        t.realSchemas = true;
        t.oracleOperators = false;
        t.bindPrefix = QLatin1Char('$');
        // The largest size_t, so in practice the number of joined tables has no limit.
        t.maxJoinedTables = size_t(-1);
        t.rowid = QStringLiteral("CTID");
        t.aliasDerivedTables = true;
        t.foldsToLowerCase = true;
        t.crossJoinInnerTables = true;
        t.locksRows = true;
        t.likeEscapesByDefault = true;
        t.bindsTypedByUse = true;
        t.hashesSetOperations = true;
        t.orderedAggregates = true;
        // Functions whose PostgreSQL namesakes read their arguments otherwise (masks and
        // separators, negative positions, empty results); the support schema has them as ORA_*.
        for (const char *f : {"TO_CHAR", "TO_DATE", "TO_NUMBER", "SUBSTR", "INSTR", "MOD", "MONTHS_BETWEEN", "GREATEST",
                              "LEAST", "TRIM", "LTRIM", "RTRIM", "LPAD", "RPAD", "REPLACE", "INITCAP", "LENGTH",
                              "REMAINDER"})
            t.functions.insert(QString::fromLatin1(f), QStringLiteral("ORA_") + QString::fromLatin1(f));
        t.functions.insert(QStringLiteral("NVL"), QStringLiteral("COALESCE"));
        return t;
    }();
    return target;
}

} // namespace

// The catalog is kept as a plain pointer and used by each rewrite, so it must outlive the
// translator.
PostgreSqlTranslator::PostgreSqlTranslator(const SqlCatalog *catalog) : m_catalog(catalog)
{
    for (const QString &s : OracleRewriter::erpSchemas())
        m_schemas.insert(s);
}

TranslatedStatement PostgreSqlTranslator::rewrite(const QString &oracleSql) const
{
    return OracleRewriter::rewrite(oracleSql, postgreSqlTarget(), m_schemas, m_catalog);
}
