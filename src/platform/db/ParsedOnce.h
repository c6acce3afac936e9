// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <memory>

// The shape of `sql` parsed by `parse` once per distinct text, shared by every save that writes
// with it; null when `parse` says the text has no such shape. A text `parse` throws on is not
// kept, and throws again the next time.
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
