// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>

#include <array>

// The names of months and days in one NLS_DATE_LANGUAGE, as TO_CHAR prints them (upper case)
// and TO_DATE and NEXT_DAY read them. The module runs in Portuguese, Spanish and English;
// Brazilian Portuguese is the session's language until ALTER SESSION SET NLS_DATE_LANGUAGE.
struct OracleDateLanguage
{
    std::array<QStringView, 12> months;
    std::array<QStringView, 12> monthAbbreviations;
    std::array<QStringView, 7> days; // from Sunday
    std::array<QStringView, 7> dayAbbreviations;

    static const OracleDateLanguage &portuguese();
    // By Oracle's name of the language ("BRAZILIAN PORTUGUESE", "AMERICAN", "SPANISH"...), in any
    // case; ORA-12705 for one it does not have.
    static const OracleDateLanguage &named(const QString &name);
    // The language that the NLS parameters of a TO_CHAR or TO_DATE ("NLS_DATE_LANGUAGE = ENGLISH")
    // name, `session` where they name none; ORA-12702 for parameters it cannot read.
    static const OracleDateLanguage &ofParameters(const QString &parameters, const OracleDateLanguage &session);
};
