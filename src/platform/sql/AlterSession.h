// SPDX-License-Identifier: MIT
#pragma once

#include "SqlNode.h"

#include <QString>

// ALTER SESSION SET parameter = value ..., which neither engine knows: a query calling
// ORA_SET_NLS(parameter, value) once per setting, which each engine's support keeps for the
// session. Only the settings the Oracle functions apply are taken (NLS_DATE_LANGUAGE); any
// other is refused rather than ignored.
class AlterSession
{
public:
    AlterSession() = delete;
    static bool is(const SqlSeq &seq);
    // Throws SqlTranslationError naming what it cannot take.
    static SqlSeq calls(const SqlSeq &seq, const QString &statement);
};
