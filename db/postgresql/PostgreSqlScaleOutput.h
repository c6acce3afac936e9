// SPDX-License-Identifier: MIT
#pragma once

#include "ScaleOutput.h"

#include <QByteArray>
#include <QString>

class PostgreSqlConnection;

// Scale data into a PostgreSQL database through COPY: the rows of each table gather in COPY's
// text form and go to the server a few megabytes at a time, every table's pending rows in the
// order the tables were declared, so no row arrives before the rows it refers to.
class PostgreSqlScaleOutput : public ScaleOutput
{
public:
    explicit PostgreSqlScaleOutput(PostgreSqlConnection &connection) : m_connection(connection) {}

    int table(const char *name, std::vector<const char *> columns) override;
    void row(int table, const std::vector<Value> &values) override;
    // Sends what is pending and refreshes the planner's statistics of the tables written.
    void finish() override;

private:
    struct Table
    {
        QString name; // schema.table as the server names it
        QByteArray copy; // the COPY statement
        QByteArray pending; // rows in COPY's text form
    };
    void flush();
    void copy(const Table &table);

    PostgreSqlConnection &m_connection;
    std::vector<Table> m_tables;
    qsizetype m_pending = 0;
};
