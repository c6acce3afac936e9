// SPDX-License-Identifier: MIT
#include "SqliteTranslator.h"
#include "OracleRewriter.h"

namespace {

// Oracle functions that run as application functions of the same meaning (see SqliteFunctions).
const OracleTarget &sqliteTarget()
{
    // Built once, on the first call, and shared by every translator afterwards.
    static const OracleTarget target = [] {
        OracleTarget t;
        // Each name gets the ORA_ prefix: TO_CHAR becomes ORA_TO_CHAR.
        for (const char *f : {"TO_CHAR", "TO_DATE", "TO_NUMBER", "RPAD", "LPAD", "SUBSTR", "INSTR", "TRIM",
                              "LTRIM", "RTRIM", "UPPER", "LOWER", "INITCAP", "REPLACE", "TRUNC", "CONCAT",
                              "ADD_MONTHS", "LAST_DAY", "MOD", "CHR", "ROUND", "MONTHS_BETWEEN", "NEXT_DAY",
                              "GREATEST", "LEAST", "REMAINDER", "LENGTH"})
            t.functions.insert(QString::fromLatin1(f), QStringLiteral("ORA_") + QString::fromLatin1(f));
        // NVL needs no application function, since SQLite's own IFNULL also returns the first of
        // two values that is not NULL.
        t.functions.insert(QStringLiteral("NVL"), QStringLiteral("IFNULL"));
        // Must stay the name that SqliteScalarAggregate::install registers.
        t.scalarAggregate = QStringLiteral("ORA_SCALAR");
        return t;
    }();
    return target;
}

} // namespace

// The catalog is kept as a plain pointer and not owned, so it must outlive the translator.
SqliteTranslator::SqliteTranslator(const QStringList &schemas, const SqlCatalog *catalog) : m_catalog(catalog)
{
    // Upper case makes "erp" and "ERP" one entry.
    for (const QString &s : schemas)
        m_schemas.insert(s.toUpper());
}

QStringList SqliteTranslator::erpSchemas()
{
    return OracleRewriter::erpSchemas();
}

const SqliteTranslator &SqliteTranslator::instance()
{
    static const SqliteTranslator translator;
    return translator;
}

TranslatedStatement SqliteTranslator::rewrite(const QString &oracleSql) const
{
    return OracleRewriter::rewrite(oracleSql, sqliteTarget(), m_schemas, m_catalog);
}
