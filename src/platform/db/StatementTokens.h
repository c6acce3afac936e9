// SPDX-License-Identifier: MIT
#pragma once

#include "sql/SqlTokenizer.h"
#include "sql/SqlTranslationError.h"

#include <QHash>
#include <QMutex>
#include <memory>
#include <optional>

// What the statement shapes (ModifyStatement, RowStatement) share: their tokens and a cache of
// the shape of each distinct text.
namespace StatementTokens {

// The tokens without blanks and comments, which never change a statement's shape; none when
// the text does not tokenize.
inline std::optional<SqlTokens> significant(const QString &sql)
{
    SqlTokens out;
    try {
        for (SqlToken &t : SqlTokenizer::tokenize(sql)) {
            if (!t.isTrivia())
                out.push_back(std::move(t));
        }
    } catch (const SqlTranslationError &) {
        return std::nullopt;
    }
    return out;
}

inline QString joined(SqlTokens::const_iterator from, SqlTokens::const_iterator to)
{
    QString text;
    for (auto it = from; it != to; ++it) {
        // "schema.table" stays one name; everything else is kept apart by a blank.
        if (!text.isEmpty() && !it->isSymbol(QLatin1StringView(".")) && !text.endsWith(u'.'))
            text += u' ';
        text += it->text;
    }
    return text;
}

// The shape of `sql` parsed by `parse` once per distinct text; null when it does not parse.
template<class Shape, class Parse>
std::shared_ptr<const Shape> parsedOnce(const QString &sql, Parse parse)
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const Shape>> cache;
    QMutexLocker lock(&mutex);
    if (const auto it = cache.constFind(sql); it != cache.cend())
        return it.value();
    auto shape = std::make_shared<Shape>();
    std::shared_ptr<const Shape> parsed;
    if (parse(*shape, sql))
        parsed = std::move(shape);
    cache.insert(sql, parsed);
    return parsed;
}

} // namespace StatementTokens
