// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The detail screen's captions in Spanish and English. The screen itself shows them in
// Portuguese; the setting search also finds them by the words of the user's own language.
class SettingCaptionTable
{
public:
    // The caption in `language` (2 Spanish, 3 English), or empty when it has no translation
    // (names such as "CFOP" or "IRRF" read alike in every language).
    static QString translate(const QString &portuguese, int language);

    SettingCaptionTable() = delete;
};
