// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

// A prepared statement on a raw SQLite handle, finalized when it goes out of scope. The server
// routines and the data builders run their engine SQL through it; errors become KorvaException
// with the engine's text.
class SqliteStatement
{
public:
    SqliteStatement(sqlite3 *handle, const char *sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    SqliteStatement &bindValue(int index, sqlite3_value *value);
    SqliteStatement &bindInteger(int index, qint64 value);
    SqliteStatement &bindReal(int index, double value);
    SqliteStatement &bindText(int index, std::string_view utf8);
    SqliteStatement &bindText(int index, const QString &text);
    SqliteStatement &bindNull(int index);

    // Next row: true while there is one, false at the end.
    bool step();
    // Runs a statement that returns no rows and makes it ready for the next bindings.
    void run();

    bool isNull(int column) const;
    qint64 integer(int column) const;
    QString text(int column) const;

private:
    [[noreturn]] void fail() const;

    sqlite3 *m_handle;
    sqlite3_stmt *m_statement = nullptr;
};
