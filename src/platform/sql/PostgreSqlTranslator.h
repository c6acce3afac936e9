// SPDX-License-Identifier: MIT
#pragma once

#include "SqlTranslator.h"

#include <QSet>

// Oracle dialect → PostgreSQL. The ERP's schemas are real schemas there, package routines are
// functions PACKAGE$ROUTINE of their schema, and Oracle's operators, DATE arithmetic and the
// functions PostgreSQL lacks or reads differently come from the support schema "ora", which
// every connection searches first (db/postgresql); ROWID is the row's CTID.
class PostgreSqlTranslator : public SqlTranslator
{
public:
    PostgreSqlTranslator();

protected:
    TranslatedStatement rewrite(const QString &oracleSql) const override;

private:
    QSet<QString> m_schemas;
};
