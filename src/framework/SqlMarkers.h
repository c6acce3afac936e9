// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

// The marker comment lines of the screens' SQL: filter conditions follow the WHERE marker and
// everything from the ORDER BY marker on is the sort, rewritten when the user sorts.
class SqlMarkers
{
public:
    static QString where() { return QStringLiteral("/* Clausula WHERE */"); }
    static QString orderBy() { return QStringLiteral("/* Clausula ORDER BY */"); }

    // The index of the last line holding `marker` in the statement itself, never inside a quoted
    // literal or name or another comment (a value the user typed may hold the marker's text);
    // -1 when none does.
    static qsizetype lastLine(const QStringList &lines, const QString &marker);

    // The lines sorted by one field: what follows the last ORDER BY marker is replaced (the
    // WHERE marker is added when missing), and the field is quoted as a name with any double
    // quote doubled. `direction` is empty, "ASC" or "DESC".
    static QStringList sortedBy(QStringList lines, const QString &field, const QString &direction = {});
};
