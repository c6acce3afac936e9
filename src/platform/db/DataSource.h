// SPDX-License-Identifier: MIT
#pragma once

#include "Query.h"

#include <QObject>
#include <QPointer>

Q_DECLARE_METATYPE(Field *)

// Links data-aware controls to a query and tells them what changed.
class DataSource : public QObject
{
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr);
    ~DataSource() override;

    void setDataSet(Query *query);
    Query *dataSet() const { return m_query; }

Q_SIGNALS:
    // Opened, closed, re-queried, or rows inserted, deleted, restored.
    void dataSetChanged();
    // Rows [first, last] were fetched and appended.
    void rowsAppended(int first, int last);
    // A value of the current row changed; field is null when the whole row did.
    void recordChanged(Field *field);
    // Another row became the current one.
    void scrolled();
    void stateChanged();

private:
    QPointer<Query> m_query;
};
