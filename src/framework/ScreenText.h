// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// The texts of the dialogs and views that have no form translation table of their own, in the
// module's active language.
class ScreenText
{
public:
    // 1 Portuguese, 2 Spanish, 3 English; Portuguese while no session is loaded.
    static int language();
    // From texts in the order Portuguese, Spanish, English; a missing one falls back to Portuguese.
    static QString pick(const QStringList &texts);

    ScreenText() = delete;
};
