// SPDX-License-Identifier: MIT
#pragma once

#include "SqlToken.h"

// Splits Oracle-dialect SQL into tokens; joining the texts of the tokens gives the input back.
class SqlTokenizer
{
public:
    // Throws SqlTranslationError on an unterminated string, quoted name or comment.
    static SqlTokens tokenize(const QString &sql);
    static QString join(const SqlTokens &tokens);
};
