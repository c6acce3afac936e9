// SPDX-License-Identifier: MIT
#include "SecretColumns.h"

#include <QStringList>

namespace {

// Keeps the list of secret columns and answers from it in two forms: a lookup with a mask for
// values in memory, and an SQL condition for history rows already stored.
struct Secret
{
    const char *table;
    const char *column;
};

// Names must be upper case: the SQL below compares them, unfolded, with UPPER(...) of the stored
// names.
const Secret secrets[] = {
    {"KORVA_VEN.PARAMETROS", "SENHA_FTP_INTEGRACAO"},
};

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

const QString &mask()
{
    static const QString text = QStringLiteral("******");
    return text;
}

QString masked(const QVariant &value)
{
    // Null and empty both give a null string; any other value gives the same six asterisks,
    // whatever its length.
    return value.isNull() || value.toString().isEmpty() ? QString() : mask();
}

QString historyEntriesHoldingSecrets()
{
    QStringList columns;
    for (const Secret &s : secrets)
        columns << QStringLiteral("(UPPER(TABELA) = '%1' AND UPPER(CAMPO) = '%2')").arg(QLatin1String(s.table), QLatin1String(s.column));
    // The outer parentheses keep the OR list together, since AND binds tighter. A null text
    // compared with <> is not true, so an entry with no values and null or masked texts is not
    // picked.
    return QStringLiteral("(") + columns.join(QStringLiteral(" OR "))
        + QStringLiteral(") AND (VALOR_ANTERIOR IS NOT NULL OR VALOR_NOVO IS NOT NULL OR TEXTO_ANTERIOR <> '%1'"
                         " OR TEXTO_NOVO <> '%1')").arg(mask());
}

}
