// SPDX-License-Identifier: MIT
#pragma once

#include "DBGridColumn.h"
#include "LookupList.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QVector>

class Field;
class Query;

// The rows of a data source's query as a table, one column per DBGridColumn. Rows come in as
// the query fetches them: canFetchMore/fetchMore ask the query for the next batch, so a view
// over a huge result only holds what it has shown. A changed cell puts the query into edit on
// that row, writes the field and posts at once.
class DBGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DBGridModel(QObject *parent = nullptr);

    void setDataSource(DataSource *source);
    DataSource *dataSource() const { return m_source; }
    Query *dataSet() const;

    // Without columns set, the grid has one per field of the query, titled by its name.
    void setColumns(const QVector<DBGridColumn> &columns);
    const QVector<DBGridColumn> &columns() const { return m_columns; }
    void setColumnVisible(int column, bool visible);
    // The entries of a drop-down column, keys and texts.
    const QVector<LookupList::Item> &dropDownItems(int column) const { return m_dropDowns[column]; }

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

Q_SIGNALS:
    // Titles, widths, visibility or bands changed.
    void columnsChanged();

private:
    Field *fieldOf(int column) const;
    QString displayText(int column, const Field &field, const QVariant &value) const;
    void reload();
    void appended(int first, int last);
    void currentRowChanged();
    void readDropDowns();

    QPointer<DataSource> m_source;
    QList<QMetaObject::Connection> m_connections;
    QList<QMetaObject::Connection> m_lookupConnections;
    QVector<DBGridColumn> m_columns;
    QVector<QVector<LookupList::Item>> m_dropDowns;
    bool m_autoColumns = true;
    bool m_readOnly = false;
    int m_rows = 0;
};
