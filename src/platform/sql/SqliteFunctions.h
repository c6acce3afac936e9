// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <functional>

struct sqlite3;

// Application functions behind the translated Oracle dialect: ORA_SYSDATE, ORA_USER, sequences
// (ORA_NEXTVAL over the table ORA_SEQUENCE) and Oracle's text, number and date functions with
// Oracle's rules (an empty text is NULL, Brazilian NLS numeric characters).
class SqliteFunctions
{
public:
    static void install(sqlite3 *handle);

    // Further functions (the server routines of a database) installed on every connection
    // opened after this call.
    using Extension = std::function<void(sqlite3 *)>;
    static void addExtension(const QString &name, Extension extension);

    // Table that holds the sequences; the database scripts create it.
    static QString sequenceTableDdl();
};
