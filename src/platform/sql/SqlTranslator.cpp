// SPDX-License-Identifier: MIT
#include "SqlTranslator.h"

std::shared_ptr<const TranslatedStatement> SqlTranslator::translate(const QString &oracleSql) const
{
    {
        QMutexLocker lock(&m_mutex);
        if (auto it = m_cache.constFind(oracleSql); it != m_cache.cend())
            return it.value();
    }
    auto translated = std::make_shared<const TranslatedStatement>(rewrite(oracleSql));
    QMutexLocker lock(&m_mutex);
    // Statements carrying a searched word as a literal are one-offs: keep the cache bounded.
    if (m_cache.size() >= maxCached)
        m_cache.clear();
    m_cache.insert(oracleSql, translated);
    return translated;
}

void SqlTranslator::clearCache() const
{
    QMutexLocker lock(&m_mutex);
    m_cache.clear();
}
