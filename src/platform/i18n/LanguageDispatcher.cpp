// SPDX-License-Identifier: MIT
#include "LanguageDispatcher.h"

// Stores the active language and announces it on every call, even when unchanged, so that
// listeners fetch their texts again.
void LanguageDispatcher::setActiveLanguage(int language)
{
    if (language < Portuguese || language > English)
        language = Portuguese;
    m_active = language;
    Q_EMIT languageChanged(language);
}

QString LanguageDispatcher::textIn(int language, const QStringList &texts)
{
    // An index outside the list yields an empty string, which leads to the fallback.
    const QString t = texts.value(language - 1);
    return t.isEmpty() ? texts.value(0) : t;
}
