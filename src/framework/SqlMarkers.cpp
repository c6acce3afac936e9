// SPDX-License-Identifier: MIT
#include "SqlMarkers.h"
#include "SqlLiteral.h"

QStringList SqlMarkers::sortedBy(QStringList lines, const QString &field, const QString &direction)
{
    const bool hasWhere = std::any_of(lines.cbegin(), lines.cend(), [](const QString &l) { return l.contains(where()); });
    for (qsizetype i = lines.size() - 1; i > 0; --i) {
        if (lines.at(i).contains(orderBy())) {
            lines.erase(lines.begin() + i, lines.end());
            break;
        }
    }
    if (!hasWhere)
        lines << where();
    QString clause = QStringLiteral("ORDER BY ") + SqlLiteral::name(field);
    if (!direction.isEmpty())
        clause += u' ' + direction;
    lines << orderBy() << clause;
    return lines;
}
