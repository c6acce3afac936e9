// SPDX-License-Identifier: MIT
#include "LanguageDispatcher.h"

void LanguageDispatcher::setActiveLanguage(int language)
{
    if (language < Portuguese || language > English)
        language = Portuguese;
    m_active = language;
    Q_EMIT languageChanged(language);
}
