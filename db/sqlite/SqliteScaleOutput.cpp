// SPDX-License-Identifier: MIT
#include "SqliteScaleOutput.h"
#include "db/SqliteConnection.h"

// Turns rows of variant values into runs of prepared SQLite inserts. table() prepares one
// statement and returns its position in m_inserts, which row() uses to find it, so a table must be
// declared before its rows. Each row is written as it arrives, which leaves finish() nothing to
// do. The connection is held by reference and must outlive this object.
SqliteScaleOutput::SqliteScaleOutput(SqliteConnection &connection) : m_connection(connection)
{
    // Benchmark data is rebuilt rather than recovered; a large page cache keeps the index
    // inserts of one big transaction in memory.
    connection.executeScript(QStringLiteral("PRAGMA synchronous = OFF; PRAGMA cache_size = -262144"));
}

int SqliteScaleOutput::table(const char *name, std::vector<const char *> columns)
{
    // The dotted name is quoted whole because it is a single SQLite table name. Columns A and B
    // give (A, B) VALUES (?1, ?2).
    std::string sql = std::string("INSERT INTO \"") + name + "\" (";
    std::string values;
    for (size_t i = 0; i < columns.size(); ++i) {
        sql += (i ? ", " : "") + std::string(columns[i]);
        values += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    sql += ") VALUES (" + values + ')';
    m_inserts.push_back(std::make_unique<SqliteStatement>(m_connection.handle(), sql.c_str()));
    return int(m_inserts.size() - 1);
}

void SqliteScaleOutput::row(int table, const std::vector<Value> &values)
{
    SqliteStatement &insert = *m_inserts[size_t(table)];
    // Bindings survive the reset in run(), so a shorter row would repeat the previous row's
    // trailing values.
    for (size_t i = 0; i < values.size(); ++i) {
        const int at = int(i + 1);
        std::visit(
            [&](const auto &value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::monostate>)
                    insert.bindNull(at);
                else if constexpr (std::is_same_v<T, qint64>)
                    insert.bindInteger(at, value);
                else if constexpr (std::is_same_v<T, double>)
                    insert.bindReal(at, value);
                else
                    insert.bindText(at, std::string_view(value));
            },
            values[i]);
    }
    insert.run();
}
