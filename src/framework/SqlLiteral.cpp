// SPDX-License-Identifier: MIT
#include "SqlLiteral.h"
#include "core/NumberText.h"

#include <QDate>
#include <QRegularExpression>

// Turns values and names into pieces of SQL text. string() and name() double the quote character
// they enclose the text in, so O'Neil becomes 'O''Neil'. likePattern() returns a bare pattern
// without quotes. number() and date() return nothing for text they refuse, which callers must test
// before use.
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

std::optional<QString> SqlLiteral::number(const QString &text)
{
    return NumberText::plain(text, NumberText::Grouping::Refused);
}

std::optional<QString> SqlLiteral::date(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern checks only the digit counts; QDate turns down days that do not exist, such as
    // 31/02.
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    // Written from the parsed date, so 5/3 comes out padded as 05/03.
    return QStringLiteral("TO_DATE('%1','DD-MM-YYYY')").arg(date.toString(QStringLiteral("dd/MM/yyyy")));
}

QString SqlLiteral::name(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
}
