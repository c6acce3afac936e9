// SPDX-License-Identifier: MIT
#include "SecretColumns.h"
#include "db/Connection.h"
#include "db/RowStore.h"
#include "sql/SqlTranslator.h"

#include <QStringList>

namespace {

struct Secret
{
    const char *table;
    const char *column;
};

// What stands for a secret that has a value.
const QString mask = QStringLiteral("******");

const Secret secrets[] = {
    {"KORVA_VEN.PARAMETROS", "SENHA_FTP_INTEGRACAO"},
};

// The history entries of secret columns that still hold a value.
QString entriesHoldingSecrets()
{
    QStringList columns;
    for (const Secret &s : secrets)
        columns << QStringLiteral("(UPPER(TABELA) = '%1' AND UPPER(CAMPO) = '%2')").arg(QLatin1String(s.table), QLatin1String(s.column));
    return QStringLiteral(" WHERE (") + columns.join(QStringLiteral(" OR "))
        + QStringLiteral(") AND (VALOR_ANTERIOR IS NOT NULL OR VALOR_NOVO IS NOT NULL OR TEXTO_ANTERIOR <> '%1'"
                         " OR TEXTO_NOVO <> '%1')").arg(mask);
}

std::unique_ptr<Cursor> run(Connection &connection, const QString &sql)
{
    return connection.execute(connection.translator().translate(sql)->parts.front(), {});
}

} // namespace

namespace SecretColumns {

bool contains(const QString &table, const QString &column)
{
    for (const Secret &s : secrets) {
        if (table.compare(QLatin1String(s.table), Qt::CaseInsensitive) == 0
            && column.compare(QLatin1String(s.column), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString masked(const QVariant &value)
{
    return value.isNull() || value.toString().isEmpty() ? QString() : mask;
}

void clearHistory(Connection &connection)
{
    // Looked for first: a login that may only add to the history (the server's grants) runs
    // the update only where there is something to clear.
    const QString where = entriesHoldingSecrets();
    const auto found = run(connection, QStringLiteral("SELECT 1 FROM DUAL WHERE EXISTS (SELECT 1 FROM KORVA_VEN.HISTORICO_PARAMETROS")
                                           + where + u')');
    RowStore row;
    row.reset({found->columnType(0)});
    if (!found->fetch(row))
        return;
    run(connection, QStringLiteral("UPDATE KORVA_VEN.HISTORICO_PARAMETROS"
                                   "   SET VALOR_ANTERIOR = NULL, VALOR_NOVO = NULL,"
                                   "       TEXTO_ANTERIOR = CASE WHEN TEXTO_ANTERIOR IS NULL THEN NULL ELSE '%1' END,"
                                   "       TEXTO_NOVO = CASE WHEN TEXTO_NOVO IS NULL THEN NULL ELSE '%1' END")
                            .arg(mask)
                        + where);
}

}
