// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

struct sqlite3;

// Application functions behind the translated Oracle dialect: ORA_SYSDATE, ORA_USER, sequences
// (ORA_NEXTVAL over the table ORA_SEQUENCE) and Oracle's text, number and date functions with
// Oracle's rules (an empty text is NULL, Brazilian NLS numeric characters).
class SqliteFunctions
{
public:
    static void install(sqlite3 *handle);

    // Table that holds the sequences; the database scripts create it.
    static QString sequenceTableDdl();
};
