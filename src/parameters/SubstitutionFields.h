// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QPlainTextEdit;

// The fields a CT-e observation text may carry, each replaced by the trip's value when the
// document is issued. The user picks one from the search list and it goes into the text at
// the caret.
class SubstitutionFields
{
public:
    // The search list: each field with what it stands for.
    static QString searchSql();
    // Focus on `memo`, the search list, and the chosen field typed at the caret over any
    // selected text; nothing when the user cancels.
    static void choose(QPlainTextEdit *memo);

    SubstitutionFields() = delete;
};
