// SPDX-License-Identifier: MIT
#pragma once

#include "SqlCatalog.h"
#include "SqlTranslator.h"

#include <QSet>
#include <QStringList>

// Oracle dialect → SQLite. Schema-qualified tables become one table named "SCHEMA.TABLE" in the
// database file, package routines become application functions named "SCHEMA.PACKAGE.ROUTINE",
// (+) outer joins become LEFT JOINs, and Oracle's functions map to ORA_* application functions
// that keep Oracle's semantics (an empty text is NULL); operators and comparisons are rewritten
// by OracleExpressions with the column types of the catalog.
class SqliteTranslator : public SqlTranslator
{
public:
    // Without a catalog, comparisons keep the engine's own conversions.
    explicit SqliteTranslator(const QStringList &schemas = erpSchemas(), const SqlCatalog *catalog = nullptr);

    // The schemas of the ERP database.
    static QStringList erpSchemas();
    static const SqliteTranslator &instance();

protected:
    TranslatedStatement rewrite(const QString &oracleSql) const override;

private:
    QSet<QString> m_schemas;
    const SqlCatalog *m_catalog;
};
