// SPDX-License-Identifier: MIT
#pragma once

#include "DBGridColumn.h"

#include <QTableView>

class BandHeaderView;
class DBGridModel;
class Query;

// A grid over a data source's query: the columns the screen defines (or one per field), bold
// titles that can be clicked, optional bands over the titles, row and column lines and the
// current row highlighted. The grid's current row is the query's current row, both ways; rows
// are fetched as the user scrolls. Unless read-only, a changed cell is written and posted at
// once. Double clicks are QAbstractItemView::doubleClicked.
class DBGrid : public QTableView
{
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
public:
    explicit DBGrid(QWidget *parent = nullptr);

    void setDataSource(DataSource *source);
    DataSource *dataSource() const;
    Query *dataSet() const;

    void setColumns(const QVector<DBGridColumn> &columns);
    const QVector<DBGridColumn> &columns() const;
    void setColumnVisible(int column, bool visible);
    // Band titles, indexed by DBGridColumn::band; empty for a grid without bands.
    void setBands(const QStringList &titles);

    bool isReadOnly() const;
    void setReadOnly(bool readOnly);

    // The current column, an index into columns(). Setting a hidden column selects the next
    // visible one, wrapping around after the last.
    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int column);

    DBGridModel *gridModel() const { return m_model; }
    BandHeaderView *bandHeader() const { return m_header; }

Q_SIGNALS:
    void titleClicked(int column);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void applyColumns();
    void followQuery();
    int visibleColumnFrom(int column) const;

    DBGridModel *m_model;
    BandHeaderView *m_header;
    QStringList m_bandTitles;
    QMetaObject::Connection m_scrolled;
    int m_selectedIndex = 0;
    bool m_following = false;
};
