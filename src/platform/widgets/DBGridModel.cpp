// SPDX-License-Identifier: MIT
#include "DBGridModel.h"
#include "ControlCaption.h"
#include "ExceptionGuard.h"
#include "db/FieldValueError.h"
#include "db/DataSource.h"
#include "db/Query.h"

namespace {
// Rows asked of the query each time the view reaches the last one fetched.
constexpr int fetchBatch = 64;
} // namespace

// Presents the active query of a data source as a table and writes changed cells back to it.
// Signals of the source drive it: reload resets the table, appended announces fetched rows, and
// currentRowChanged refreshes a single row. m_rows is the count the view has been told, which can
// lag behind the query until the signal for a fetch arrives. m_columns and m_dropDowns run in
// parallel, one entry list per column, and must keep the same length. Reads and writes of the
// query that may throw run under ExceptionGuard.
DBGridModel::DBGridModel(QObject *parent) : QAbstractTableModel(parent) {}

// A closed query counts as none, so the other methods need only one null test.
Query *DBGridModel::dataSet() const
{
    Query *query = m_source ? m_source->dataSet() : nullptr;
    return query && query->isActive() ? query : nullptr;
}

void DBGridModel::setDataSource(DataSource *source)
{
    // The old connections go first, or a former source would keep resetting this model and setting
    // the same source twice would deliver its signals twice.
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_source = source;
    if (source) {
        m_connections << connect(source, &DataSource::dataSetChanged, this, &DBGridModel::reload)
                      << connect(source, &DataSource::rowsAppended, this, &DBGridModel::appended)
                      << connect(source, &DataSource::recordChanged, this, &DBGridModel::currentRowChanged)
                      << connect(source, &DataSource::stateChanged, this, &DBGridModel::currentRowChanged);
    }
    // Without an active query this leaves zero rows, while the columns stay as they are.
    reload();
}

void DBGridModel::setColumns(const QVector<DBGridColumn> &columns)
{
    // From here on reload no longer derives columns from the fields, even when the given list is
    // empty.
    m_autoColumns = false;
    beginResetModel();
    m_columns = columns;
    // Done inside the reset, so that a view asking for texts afterwards finds a list for each new
    // column.
    readDropDowns();
    endResetModel();
    for (const auto &c : std::as_const(m_lookupConnections))
        disconnect(c);
    m_lookupConnections.clear();
    for (const DBGridColumn &column : std::as_const(m_columns)) {
        if (column.lookupSource)
            m_lookupConnections << connect(column.lookupSource, &DataSource::dataSetChanged, this, [this] {
                // Rereads the lists of all columns, not just the one whose source changed, then
                // has the view refresh the rows it knows.
                readDropDowns();
                if (m_rows > 0)
                    Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
            });
    }
    Q_EMIT columnsChanged();
}

void DBGridModel::readDropDowns()
{
    m_dropDowns.clear();
    for (const DBGridColumn &column : std::as_const(m_columns)) {
        QVector<LookupList::Item> items;
        for (const QString &value : column.pickList)
            items.append({value, value});
        // A lookup list replaces the fixed items when a column has both. If the read throws, the
        // assignment does not happen and the fixed items remain.
        if (column.lookupSource)
            ExceptionGuard::run(parent(), [&] {
                items = LookupList::read(column.lookupSource, column.lookupKeyField, column.lookupListField);
            });
        // Empty lists are appended too, so that a position in m_dropDowns is the column's number.
        m_dropDowns.append(items);
    }
}

// Hiding does not take the column out of the model: columnCount and the column numbers stay the
// same, and listeners to columnsChanged act on the flag. The column must be a valid index.
void DBGridModel::setColumnVisible(int column, bool visible)
{
    m_columns[column].visible = visible;
    Q_EMIT columnsChanged();
}

void DBGridModel::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // An empty table has no valid corner indexes to report, so it sends nothing.
    if (m_rows > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
}

void DBGridModel::reload()
{
    const Query *query = dataSet();
    bool newColumns = false;
    beginResetModel();
    // Counts the rows fetched so far, not the whole result; the rest arrives through fetchMore and
    // appended.
    m_rows = query ? query->fetchedCount() : 0;
    // Generated columns follow the fields; the same fields keep their columns (and what the
    // screen did to them, such as hiding one) across a reopen.
    if (m_autoColumns && query) {
        QStringList names;
        for (int i = 0; i < query->fieldCount(); ++i)
            names << query->field(i).fieldName();
        QStringList current;
        for (const DBGridColumn &column : std::as_const(m_columns))
            current << column.fieldName;
        if (names != current) {
            m_columns.clear();
            for (const QString &name : std::as_const(names)) {
                DBGridColumn column;
                column.fieldName = name;
                m_columns.append(column);
            }
            // Generated columns have no entries, but still need an empty list each to keep the two
            // vectors parallel.
            m_dropDowns = QVector<QVector<LookupList::Item>>(m_columns.size());
            newColumns = true;
        }
    }
    endResetModel();
    // Sent after the reset has ended, when listeners can read the new columns.
    if (newColumns)
        Q_EMIT columnsChanged();
}

void DBGridModel::appended(int first, int last)
{
    // The query has the rows already; the view learns of them only now.
    if (first != m_rows) {
        // The batch does not join on to the rows the view knows. With 64 rows known, a batch from
        // 64 to 127 is inserted and m_rows becomes 128, while one starting at 128 leads here.
        reload();
        return;
    }
    beginInsertRows({}, first, last);
    m_rows = last + 1;
    endInsertRows();
}

void DBGridModel::currentRowChanged()
{
    const Query *query = dataSet();
    const int row = query ? query->recNo() : -1;
    // recNo counts from 0 like the model's rows. A row the view has not been told of yet is
    // skipped, as it has no valid index.
    if (row >= 0 && row < m_rows && !m_columns.isEmpty())
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int DBGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DBGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// Looks the field up by name on each call, so no field pointer is kept across a reopen. Callers
// treat null as an empty cell that cannot be changed.
Field *DBGridModel::fieldOf(int column) const
{
    const Query *query = dataSet();
    return query && column >= 0 && column < m_columns.size() ? query->findField(m_columns[column].fieldName) : nullptr;
}

QString DBGridModel::displayText(int column, const Field &field, const QVariant &value) const
{
    if (m_columns[column].isDropDown()) {
        const QVector<LookupList::Item> &items = m_dropDowns[column];
        // With an entry of key 3 and text Oak, the value 3 shows as Oak; the value 7, having no
        // entry, shows as its own text.
        const int at = LookupList::indexOf(items, value);
        return at >= 0 ? items[at].text : Field::toText(value);
    }
    return field.displayText(value);
}

QVariant DBGridModel::data(const QModelIndex &index, int role) const
{
    const Field *field = fieldOf(index.column());
    if (!field || index.row() >= m_rows)
        return {};
    const DBGridColumn &column = m_columns[index.column()];
    const QVariant value = dataSet()->value(index.row(), field->index());
    switch (role) {
    case Qt::DisplayRole:
        // A check-box cell gives no text, so nothing is drawn beside the box.
        return column.checkBox ? QVariant() : QVariant(displayText(index.column(), *field, value));
    case Qt::EditRole:
        // A drop-down needs the raw key to find its entry; other cells are edited as plain text,
        // without the field's display format.
        return column.isDropDown() ? value : QVariant(Field::toText(value));
    case Qt::CheckStateRole:
        if (column.checkBox)
            return Field::toText(value) == column.valueChecked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        if (column.alignment.toInt() != 0)
            return column.alignment.toInt();
        if (column.checkBox)
            return int(Qt::AlignCenter);
        return int((field->dataType() == FieldType::Float ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant DBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const DBGridColumn &column = m_columns[section];
    switch (role) {
    case Qt::DisplayRole:
        return column.title.isEmpty() ? column.fieldName : column.title;
    case Qt::TextAlignmentRole:
        return int(column.titleAlignment | Qt::AlignVCenter);
    default:
        return {};
    }
}

Qt::ItemFlags DBGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Field *field = fieldOf(index.column());
    if (m_readOnly || !field || field->readOnly() || m_columns[index.column()].readOnly)
        return flags;
    // The two flags exclude each other: a check-box cell is toggled in place and opens no editor.
    return flags | (m_columns[index.column()].checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

bool DBGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Field *field = fieldOf(index.column());
    if (!field || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const DBGridColumn &column = m_columns[index.column()];
    QVariant stored;
    // A check box takes only a check state and other cells only an edit value; a mismatch is
    // refused before the query is touched. With the default texts, Qt::Checked is stored as 1 and
    // Qt::Unchecked as 0.
    if (column.checkBox && role == Qt::CheckStateRole)
        stored = value.toInt() == Qt::Checked ? column.valueChecked : column.valueUnchecked;
    else if (!column.checkBox && role == Qt::EditRole)
        stored = value;
    else
        return false;
    Query *query = dataSet();
    const int row = index.row();
    return ExceptionGuard::run(parent(), [&] {
        // The move comes first because edit and the field write act on the query's current row. It
        // is skipped when the query already stands there.
        if (query->recNo() != row)
            query->setRecNo(row);
        query->edit();
        try {
            field->setValue(stored);
        } catch (const FieldValueError &e) {
            // The field does not know the grid's titles, so the error is given the column's title
            // before it reaches the guard. Leaving here also skips the post.
            throw e.naming(ControlCaption::plain(column.title));
        }
        query->post();
    });
}

bool DBGridModel::canFetchMore(const QModelIndex &parent) const
{
    const Query *query = dataSet();
    return !parent.isValid() && query && query->canFetchMore();
}

void DBGridModel::fetchMore(const QModelIndex &parent)
{
    // m_rows is left alone here: appended raises it when the source reports the new rows, and
    // counting them twice would break its test for a gap.
    if (Query *query = parent.isValid() ? nullptr : dataSet())
        ExceptionGuard::run(this->parent(), [query] { query->fetchMore(fetchBatch); });
}
