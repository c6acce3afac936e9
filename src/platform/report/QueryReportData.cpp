// SPDX-License-Identifier: MIT
#include "QueryReportData.h"
#include "db/Cursor.h"
#include "db/Query.h"

// Feeds a report from a query in one of two ways, chosen when open() starts a pass: walking the
// rows the query already holds, or running it again and fetching through a cursor into a one-row
// store. open() also gathers the fields by upper-cased name, and text() formats through them, so
// lookups ignore case.
QueryReportData::QueryReportData(Query *query) : m_query(query) {}

QueryReportData::~QueryReportData() = default;

void QueryReportData::open()
{
    close();
    // A closed query shows no rows on screen and prints none.
    if (!m_query || !m_query->isActive())
        return;
    QVector<FieldType> types;
    for (int c = 0; c < m_query->fieldCount(); ++c) {
        Field &f = m_query->field(c);
        m_fields.insert(f.fieldName().toUpper(), &f);
        types << f.dataType();
    }
    m_streaming = m_query->canFetchMore();
    if (m_streaming) {
        m_cursor = m_query->execute();
        m_row.reset(types);
    }
}

bool QueryReportData::next()
{
    if (m_streaming) {
        m_row.clear();
        m_atRow = m_cursor && m_cursor->fetch(m_row);
        if (!m_atRow)
            m_cursor.reset();
        return m_atRow;
    }
    // m_recNo starts at -1: with 3 fetched rows it steps through 0, 1 and 2, then stays at 2.
    m_atRow = m_query && m_query->isActive() && m_recNo + 1 < m_query->fetchedCount();
    if (m_atRow)
        ++m_recNo;
    return m_atRow;
}

QString QueryReportData::text(const QString &fieldName) const
{
    const Field *field = m_fields.value(fieldName.toUpper());
    if (!field || !m_atRow)
        return {};
    const int column = field->index();
    return field->displayText(m_streaming ? m_row.value(0, column) : m_query->value(m_recNo, column));
}

void QueryReportData::close()
{
    m_cursor.reset();
    m_row.clear();
    m_fields.clear();
    m_recNo = -1;
    m_atRow = false;
    m_streaming = false;
}
