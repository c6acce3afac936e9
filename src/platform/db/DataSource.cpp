// SPDX-License-Identifier: MIT
#include "DataSource.h"
#include "Query.h"

// Keeps the link with a query two-sided: the old query is detached before the new one is attached,
// then listeners are signalled.
DataSource::DataSource(QObject *parent) : QObject(parent) {}

DataSource::~DataSource()
{
    setDataSet(nullptr);
}

void DataSource::setDataSet(Query *query)
{
    if (m_query == query)
        return;
    if (m_query)
        m_query->detachDataSource(this);
    m_query = query;
    if (m_query)
        m_query->attachDataSource(this);
    Q_EMIT dataSetChanged();
}
