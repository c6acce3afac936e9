// SPDX-License-Identifier: MIT
#pragma once

#include "ScaleOutput.h"
#include "SqliteStatement.h"

class SqliteConnection;

// Scale data into a SQLite file: one prepared insert per table, run per row.
class SqliteScaleOutput : public ScaleOutput
{
public:
    explicit SqliteScaleOutput(SqliteConnection &connection);

    int table(const char *name, std::vector<const char *> columns) override;
    void row(int table, const std::vector<Value> &values) override;
    void finish() override {}

private:
    SqliteConnection &m_connection;
    std::vector<std::unique_ptr<SqliteStatement>> m_inserts;
};
