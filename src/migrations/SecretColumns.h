// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QVariant>

// The columns that hold a secret (a password): masked on screen, and the change history records
// that one changed, by whom and when, never its value. A new secret column is named here only.
namespace SecretColumns {

// `column` of `table` (upper or lower case, schema included) holds a secret.
bool contains(const QString &table, const QString &column);

// What stands for a secret that has a value.
const QString &mask();

// What the history and listings show for a secret: a mask when it has a value, nothing otherwise.
QString masked(const QVariant &value);

// The history entries of secret columns that still hold a value, written before the history
// masked them: an Oracle-dialect condition on KORVA_VEN.HISTORICO_PARAMETROS.
QString historyEntriesHoldingSecrets();

}
