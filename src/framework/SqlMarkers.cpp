// SPDX-License-Identifier: MIT
#include "SqlMarkers.h"
#include "SqlLiteral.h"

qsizetype SqlMarkers::lastLine(const QStringList &lines, const QString &marker)
{
    // Where the scan stands: in the statement, in a quoted literal or name (`quote`), or in a
    // comment; a literal or comment may run on over lines.
    enum class In { Sql, Quoted, Comment } in = In::Sql;
    QChar quote;
    qsizetype found = -1;
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const QStringView line = lines.at(l);
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            const QStringView rest = line.mid(i);
            if (in == In::Quoted) {
                if (c == quote) // a doubled quote closes and opens again
                    in = In::Sql;
            } else if (in == In::Comment) {
                if (rest.startsWith(u"*/")) {
                    in = In::Sql;
                    ++i;
                }
            } else if (c == u'\'' || c == u'"') {
                in = In::Quoted;
                quote = c;
            } else if (rest.startsWith(marker)) {
                found = l;
                i += marker.size() - 1;
            } else if (rest.startsWith(u"/*")) {
                in = In::Comment;
                ++i;
            } else if (rest.startsWith(u"--")) {
                break;
            }
        }
    }
    return found;
}

QStringList SqlMarkers::sortedBy(QStringList lines, const QString &field, const QString &direction)
{
    const bool hasWhere = lastLine(lines, where()) >= 0;
    if (const qsizetype order = lastLine(lines, orderBy()); order > 0)
        lines.erase(lines.begin() + order, lines.end());
    if (!hasWhere)
        lines << where();
    QString clause = QStringLiteral("ORDER BY ") + SqlLiteral::name(field);
    if (!direction.isEmpty())
        clause += u' ' + direction;
    lines << orderBy() << clause;
    return lines;
}
