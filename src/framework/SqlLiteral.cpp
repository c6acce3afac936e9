// SPDX-License-Identifier: MIT
#include "SqlLiteral.h"

QString SqlLiteral::string(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', QLatin1String("''")) + u'\'';
}

QString SqlLiteral::likePattern(Match match, const QString &text)
{
    const QString any = QStringLiteral("%");
    switch (match) {
    case Match::Contains: return any + text + any;
    case Match::StartsWith: return text + any;
    case Match::EndsWith: return any + text;
    }
    return text;
}
