// SPDX-License-Identifier: MIT
#include "SqlLiteral.h"

QString SqlLiteral::string(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', QLatin1String("''")) + u'\'';
}

QString SqlLiteral::likePattern(Match match, const QString &text, bool escaped)
{
    QString body;
    if (escaped) {
        body.reserve(text.size());
        for (const QChar c : text) {
            if (c == u'%' || c == u'_' || c == escapeCharacter())
                body += escapeCharacter();
            body += c;
        }
    } else {
        body = text;
    }
    const QString any = QStringLiteral("%");
    switch (match) {
    case Match::Contains: return any + body + any;
    case Match::StartsWith: return body + any;
    case Match::EndsWith: return any + body;
    }
    return body;
}

QString SqlLiteral::escapeClause()
{
    return QStringLiteral(" ESCAPE ") + string(escapeCharacter());
}
