// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QVariant>

class Connection;

// The columns that hold a secret (a password): masked on screen, and the change history records
// that one changed, by whom and when, never its value. A new secret column is named here only.
namespace SecretColumns {

// `column` of `table` (upper or lower case, schema included) holds a secret.
bool contains(const QString &table, const QString &column);

// What the history and listings show for a secret: a mask when it has a value, nothing otherwise.
QString masked(const QVariant &value);

// Clears the values of secret columns from history entries written before the history masked
// them. Harmless to run again: it changes nothing once no entry holds a value.
void clearHistory(Connection &connection);

}
