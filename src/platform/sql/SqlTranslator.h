// SPDX-License-Identifier: MIT
#pragma once

#include "TranslatedStatement.h"

#include <QHash>
#include <QMutex>
#include <memory>

// Rewrites Oracle-dialect text for one engine. Translations are cached by statement text, so a
// statement the screens run again and again is only rewritten once.
class SqlTranslator
{
public:
    virtual ~SqlTranslator() = default;

    std::shared_ptr<const TranslatedStatement> translate(const QString &oracleSql) const;
    // Forgets every translation (the schema they were made for changed).
    void clearCache() const;

protected:
    virtual TranslatedStatement rewrite(const QString &oracleSql) const = 0;

private:
    static constexpr qsizetype maxCached = 2048;
    mutable QMutex m_mutex;
    mutable QHash<QString, std::shared_ptr<const TranslatedStatement>> m_cache;
};
