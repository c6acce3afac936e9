// SPDX-License-Identifier: MIT
#include "PostgreSqlCatalog.h"

#include <QRegularExpression>
#include <libpq-fe.h>

SqlCatalog::Column PostgreSqlCatalog::column(const QString &table, const QString &name) const
{
    auto it = m_tables.find(table);
    if (it == m_tables.end())
        it = m_tables.insert(table, columnsOf(table));
    return it->value(name.toUpper());
}

QHash<QString, SqlCatalog::Column> PostgreSqlCatalog::columnsOf(const QString &table) const
{
    // to_regclass folds the name as the parser does; anything but a plain name (a quoted alias,
    // a sub-query's name) would raise inside the caller's transaction, so it is not asked.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$"));
    QHash<QString, Column> columns;
    if (!plain.match(table).hasMatch())
        return columns;
    const QByteArray name = table.toUtf8();
    const char *params[] = {name.constData()};
    PGresult *result = PQexecParams(m_handle,
                                    "SELECT upper(attname), format_type(atttypid, atttypmod), attnotnull FROM pg_attribute "
                                    "WHERE attrelid = to_regclass($1) AND attnum > 0 AND NOT attisdropped",
                                    1, nullptr, params, nullptr, nullptr, 0);
    if (PQresultStatus(result) == PGRES_TUPLES_OK) {
        for (int r = 0; r < PQntuples(result); ++r)
            columns.insert(QString::fromUtf8(PQgetvalue(result, r, 0)),
                           {typeOf(QString::fromUtf8(PQgetvalue(result, r, 1))), *PQgetvalue(result, r, 2) == 't'});
    }
    PQclear(result);
    return columns;
}
