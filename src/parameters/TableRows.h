// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <stdexcept>
#include <string>
#include <vector>

// The rows of the screen's list tables, found by the name of their query.
namespace TableRows {

inline bool isNamed(const char *query, const QString &name) { return name == QString::fromUtf8(query); }
inline bool isNamed(const QString &query, const QString &name) { return name == query; }

// The row of the query named, or null.
template<class Row> const Row *find(const std::vector<Row> &rows, const QString &query)
{
    for (const Row &row : rows) {
        if (isNamed(row.query, query))
            return &row;
    }
    return nullptr;
}

// The row of a query that must have one: a name without is a fault of the tables, refused
// (std::logic_error) naming it and the table, as the screen is built.
template<class Row> const Row &named(const std::vector<Row> &rows, const QString &query, const char *table)
{
    if (const Row *row = find(rows, query))
        return *row;
    throw std::logic_error(std::string(table) + " has no list " + query.toStdString());
}

} // namespace TableRows
