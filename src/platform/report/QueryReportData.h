// SPDX-License-Identifier: MIT
#pragma once

#include "ReportData.h"
#include "db/RowStore.h"

#include <QHash>
#include <QPointer>
#include <memory>

class Cursor;
class Field;
class Query;

// The rows of a Query for a report, formatted by the query's fields as a grid shows them.
// When the query holds its whole result, the pass walks those rows (edits not yet applied
// included) without moving the query. When more rows wait in the database, the pass runs the
// statement again and reads it forward one row at a time, keeping only that row: a listing of
// a hundred thousand rows neither copies them into the query nor holds them all at once.
class QueryReportData : public ReportData
{
public:
    explicit QueryReportData(Query *query);
    ~QueryReportData() override;

    Query *query() const { return m_query; }
    // Whether the current pass reads the database rather than the query's rows.
    bool streaming() const { return m_streaming; }

    void open() override;
    bool next() override;
    QString text(const QString &fieldName) const override;
    void close() override;

private:
    QPointer<Query> m_query;
    std::unique_ptr<Cursor> m_cursor;
    RowStore m_row;
    QHash<QString, Field *> m_fields;
    int m_recNo = -1;
    bool m_atRow = false;
    bool m_streaming = false;
};
