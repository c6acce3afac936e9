// SPDX-License-Identifier: MIT
#pragma once

#include "SqlCatalog.h"
#include "SqlTranslator.h"

#include <QSet>

// Oracle dialect → PostgreSQL. The ERP's schemas are real schemas there, package routines are
// functions PACKAGE$ROUTINE of their schema, and Oracle's operators, DATE arithmetic and the
// functions PostgreSQL lacks or reads differently come from the support schema "ora", which
// every connection searches first (db/postgresql); ROWID is the row's CTID. With a catalog,
// text is converted where Oracle converts it by a column's type (a text column compared with
// a number is read as a number), which PostgreSQL never does by itself.
class PostgreSqlTranslator : public SqlTranslator
{
public:
    explicit PostgreSqlTranslator(const SqlCatalog *catalog = nullptr);

protected:
    TranslatedStatement rewrite(const QString &oracleSql) const override;

private:
    QSet<QString> m_schemas;
    const SqlCatalog *m_catalog;
};
