// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>
#include <memory>
#include <string>
#include <variant>
#include <vector>

class Connection;

// Where the scale data's rows go, in bulk, inside the caller's transaction: prepared inserts
// into a SQLite file, COPY into a PostgreSQL database. Rows of each table keep their order,
// and the rows of a table declared earlier are written before those of a later one, so keys
// point only at rows already written.
class ScaleOutput
{
public:
    // A column's value: NULL, a whole number, a real number or UTF-8 text.
    using Value = std::variant<std::monostate, qint64, double, std::string>;

    // The output for the engine of the connection.
    static std::unique_ptr<ScaleOutput> on(Connection &connection);

    virtual ~ScaleOutput() = default;
    // Declares a table ("SCHEMA.TABLE", as the scripts name it) and the columns its rows fill;
    // returns the number row() takes.
    virtual int table(const char *name, std::vector<const char *> columns) = 0;
    virtual void row(int table, const std::vector<Value> &values) = 0;
    // Writes what is pending and prepares the engine's plans for the new rows.
    virtual void finish() = 0;
};
