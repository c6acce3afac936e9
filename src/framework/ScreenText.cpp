// SPDX-License-Identifier: MIT
#include "ScreenText.h"
#include "i18n/LanguageDispatcher.h"
#include "session/U_Datamodule_Library.h"

// Chooses among parallel texts by the session's active language, asked anew on each call, so texts
// already picked do not follow a later change.
int ScreenText::language()
{
    return DataModule_Library ? DataModule_Library->siLangDispatcher_Main.activeLanguage() : int(LanguageDispatcher::Portuguese);
}

QString ScreenText::pick(const QStringList &texts)
{
    return LanguageDispatcher::textIn(language(), texts);
}
