// SPDX-License-Identifier: MIT
#include "DBGrid.h"
#include "BandHeaderView.h"
#include "DBGridDelegate.h"
#include "DBGridModel.h"
#include "ExceptionGuard.h"
#include "db/DataSource.h"
#include "db/Query.h"

#include <QScopedValueRollback>

// Shows a query's rows in a table and keeps the table's current row and the query's record in
// step. Column settings live in the model; its columnsChanged signal leads to applyColumns, which
// passes visibility, widths and bands on to the view and header. followQuery moves the grid after
// the query, currentChanged moves the query after the user, and m_following keeps the first from
// setting off the second.
DBGrid::DBGrid(QWidget *parent)
    : QTableView(parent), m_model(new DBGridModel(this)), m_header(new BandHeaderView(this))
{
    setHorizontalHeader(m_header);
    setModel(m_model);
    setItemDelegate(new DBGridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click is the screen's (open the row), never an editor.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setShowGrid(true);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QFont titles = m_header->font();
    titles.setBold(true);
    m_header->setFont(titles);
    m_header->setSectionsClickable(true);
    m_header->setHighlightSections(false);
    m_header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_header, &QHeaderView::sectionClicked, this, &DBGrid::titleClicked);
    connect(m_model, &DBGridModel::columnsChanged, this, &DBGrid::applyColumns);
    // Connected after setModel, so the view's own reset handling has run before followQuery picks
    // the row again.
    connect(m_model, &QAbstractItemModel::modelReset, this, &DBGrid::followQuery);
}

void DBGrid::setDataSource(DataSource *source)
{
    // Without this the former source would go on moving the grid.
    disconnect(m_scrolled);
    m_model->setDataSource(source);
    if (source)
        m_scrolled = connect(source, &DataSource::scrolled, this, &DBGrid::followQuery);
    // The new source may already stand on a row, with no scroll to announce it.
    followQuery();
}

DataSource *DBGrid::dataSource() const
{
    return m_model->dataSource();
}

Query *DBGrid::dataSet() const
{
    return m_model->dataSet();
}

void DBGrid::setColumns(const QVector<DBGridColumn> &columns)
{
    m_model->setColumns(columns);
}

const QVector<DBGridColumn> &DBGrid::columns() const
{
    return m_model->columns();
}

void DBGrid::setColumnVisible(int column, bool visible)
{
    m_model->setColumnVisible(column, visible);
}

void DBGrid::setBands(const QStringList &titles)
{
    m_bandTitles = titles;
    applyColumns();
}

bool DBGrid::isReadOnly() const
{
    return m_model->isReadOnly();
}

void DBGrid::setReadOnly(bool readOnly)
{
    m_model->setReadOnly(readOnly);
}

void DBGrid::applyColumns()
{
    const QVector<DBGridColumn> &columns = m_model->columns();
    QVector<int> bands;
    for (int i = 0; i < columns.size(); ++i) {
        setColumnHidden(i, !columns[i].visible);
        // A width of 0 or less leaves the column's present width alone.
        if (columns[i].width > 0)
            setColumnWidth(i, columns[i].width);
        bands << columns[i].band;
    }
    m_header->setBands(m_bandTitles, bands);
    // Bands double the header's height hint, so the view has to lay itself out again.
    updateGeometries();
}

int DBGrid::visibleColumnFrom(int column) const
{
    const QVector<DBGridColumn> &columns = m_model->columns();
    const int count = int(columns.size());
    // Guards the remainder below against division by zero.
    if (count == 0)
        return 0;
    // Wraps in both directions, as % keeps the sign in C++: with 5 columns, -1 gives 4 and 7 gives
    // 2.
    int target = ((column % count) + count) % count;
    // The step count ends the search when every column is hidden; target is then back where it
    // began.
    for (int step = 0; step < count && !columns[target].visible; ++step)
        target = (target + 1) % count;
    return target;
}

void DBGrid::setSelectedIndex(int column)
{
    // Remembered even without a current row, so followQuery can use the column later.
    m_selectedIndex = visibleColumnFrom(column);
    if (currentIndex().isValid())
        setCurrentIndex(m_model->index(currentIndex().row(), m_selectedIndex));
}

// The query moved (or was reopened): the grid's current row follows it.
void DBGrid::followQuery()
{
    const Query *query = dataSet();
    const int row = query ? query->recNo() : -1;
    // Being on the right row already also ends here, which leaves the user's column as it is.
    if (row < 0 || row >= m_model->rowCount() || currentIndex().row() == row)
        return;
    // setCurrentIndex calls currentChanged before it returns; the flag stops that call from moving
    // the query, and is restored on every way out.
    QScopedValueRollback following(m_following, true);
    setCurrentIndex(m_model->index(row, visibleColumnFrom(m_selectedIndex)));
}

// The user moved: the query follows to the grid's row. A row that cannot be left (its post
// failed) keeps the grid where the query is.
void DBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    // Stored before the checks below, so a move within the same row is remembered too.
    m_selectedIndex = current.column();
    Query *query = dataSet();
    if (m_following || !query || query->recNo() == current.row())
        return;
    const int row = current.row();
    // On failure the grid already stands on the new row, so it is led back to the query's record.
    if (!ExceptionGuard::run(this, [query, row] { query->setRecNo(row); }))
        followQuery();
}
