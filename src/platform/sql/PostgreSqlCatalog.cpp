// SPDX-License-Identifier: MIT
#include "PostgreSqlCatalog.h"
#include "PostgreSqlScript.h"

#include <QRegularExpression>
#include <libpq-fe.h>

const PostgreSqlCatalog::Table &PostgreSqlCatalog::table(const QString &table) const
{
    auto it = m_tables.find(table);
    if (it == m_tables.end())
        it = m_tables.insert(table, columnsOf(table));
    return *it;
}

SqlCatalog::Column PostgreSqlCatalog::column(const QString &table, const QString &name) const
{
    return this->table(table).columns.value(name.toUpper());
}

QStringList PostgreSqlCatalog::columnNames(const QString &table) const
{
    return this->table(table).names;
}

PostgreSqlCatalog::Table PostgreSqlCatalog::columnsOf(const QString &table) const
{
    // to_regclass folds the name as the parser does; anything but a plain name (a quoted alias,
    // a sub-query's name) would raise inside the caller's transaction, so it is not asked.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$"));
    Table columns;
    if (!plain.match(table).hasMatch())
        return columns;
    const QByteArray name = table.toUtf8();
    const char *params[] = {name.constData()};
    PGresult *result = PQexecParams(m_handle,
                                    "SELECT upper(attname), format_type(atttypid, atttypmod), attnotnull, "
                                    "coalesce(col_description(attrelid, attnum), '') FROM pg_attribute "
                                    "WHERE attrelid = to_regclass($1) AND attnum > 0 AND NOT attisdropped ORDER BY attnum",
                                    1, nullptr, params, nullptr, nullptr, 0);
    if (PQresultStatus(result) == PGRES_TUPLES_OK) {
        for (int r = 0; r < PQntuples(result); ++r) {
            const QString name = QString::fromUtf8(PQgetvalue(result, r, 0));
            // The server checks a NUMBER's size itself, a VARCHAR2's only in characters: the
            // translation checks its length in bytes.
            Column column = declared(QString::fromUtf8(PQgetvalue(result, r, 1)), *PQgetvalue(result, r, 2) == 't');
            column.precision = column.scale = 0;
            column.characters = QString::fromUtf8(PQgetvalue(result, r, 3)) == PostgreSqlScript::characterSemantics();
            columns.columns.insert(name, column);
            columns.names << name;
        }
    }
    PQclear(result);
    return columns;
}
