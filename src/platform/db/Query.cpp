// SPDX-License-Identifier: MIT
#include "Query.h"
#include "Connection.h"
#include "DataSource.h"
#include "Database.h"
#include "DatabaseError.h"
#include "UpdateSql.h"
#include "sql/SqlTokenizer.h"
#include "sql/SqlTranslator.h"

namespace {

// Rows fetched at open and per step while browsing; grids ask for more as they scroll.
constexpr int fetchBatch = 64;

// Names come back in upper case, each once, in the order they first appear, so two spellings of a
// bind that differ only in case share one parameter.
QStringList bindNames(const QString &sql)
{
    QStringList names;
    for (const SqlToken &t : SqlTokenizer::tokenize(sql)) {
        if (t.kind == SqlToken::Kind::Bind) {
            const QString n = t.bindName().toUpper();
            if (!names.contains(n))
                names << n;
        }
    }
    return names;
}

} // namespace

Query::Query(QObject *parent) : QObject(parent) {}

// Does the part of close() that others depend on, without firing afterClose. database() throws
// when the alias is no longer known; the exception is caught because one leaving a destructor
// would end the program.
Query::~Query()
{
    m_cursor.reset();
    if (isActive()) {
        try {
            database().unregisterDataSet(this);
        } catch (const DatabaseError &) {
            // the alias is gone already
        }
    }
    // Looping over a copy keeps the iteration valid should setDataSet() lead back to
    // detachDataSource(), which changes m_sources.
    const auto sources = m_sources;
    for (const auto &s : sources) {
        if (s)
            s->setDataSet(nullptr);
    }
}

// The alias is looked up at each call and no reference is kept, so any use may throw DatabaseError
// once the alias is gone.
Database &Query::database() const
{
    return Database::byAlias(m_databaseName);
}

// Emits one signal on each attached source. The sources are held as QPointer, so one destroyed
// without detaching reads as null and is skipped.
template<class Signal, class... Args>
void Query::notify(Signal signal, Args... args)
{
    for (const auto &s : std::as_const(m_sources)) {
        if (s)
            Q_EMIT(s->*signal)(args...);
    }
}

void Query::attachDataSource(DataSource *source)
{
    m_sources.append(source);
}

void Query::detachDataSource(DataSource *source)
{
    m_sources.removeAll(source);
}

// Closing comes first because the rows, cursor and cached changes belong to the old statement;
// changes not yet applied are dropped.
void Query::setSql(const QStringList &lines)
{
    close();
    m_sql = lines;
    m_params.rebuild(bindNames(sqlText()));
}

// The values follow the order of `names`, which the callers take from the translated part, not the
// order of the parameter list.
QVector<QVariant> Query::bindValues(const QStringList &names) const
{
    QVector<QVariant> values;
    values.reserve(names.size());
    for (const QString &n : names)
        values << m_params.value(n);
    return values;
}

void Query::open()
{
    // An open query is left as it is: new parameter values take effect only after close() and
    // open().
    if (isActive())
        return;
    fire(beforeOpen);
    Database &db = database();
    // m_state changes only after execute() and buildFields() succeed, so a statement that fails
    // leaves the query inactive. buildFields() needs the cursor for its columns and lays out
    // m_store, so it must run before the first fetch.
    m_cursor = execute();
    buildFields();
    m_deleted.clear();
    m_current = 0;
    m_state = State::Browse;
    db.registerDataSet(this);
    fetchMore(fetchBatch);
    // Both flags are true at once for an empty result; otherwise only bof is, with the first row
    // current.
    m_bof = true;
    m_eof = isEmpty();
    notify(&DataSource::dataSetChanged);
    notify(&DataSource::stateChanged);
    fire(afterOpen);
    if (!isEmpty())
        fire(afterScroll);
}

std::unique_ptr<Cursor> Query::execute() const
{
    Connection &connection = database().connection();
    const auto translated = connection.translator().translate(sqlText());
    // One cursor can stand for only one result, so a statement translated into several parts is
    // refused even if it returns rows.
    if (!translated->returnsRows || translated->parts.size() != 1)
        throw DatabaseError(QStringLiteral("O comando não retorna registros"), sqlText());
    const TranslatedPart &part = translated->parts.front();
    try {
        return connection.executeReading(part, bindValues(part.params));
    } catch (const DatabaseError &e) {
        // The error is thrown again with the query's own text in place of the translated one,
        // keeping message and code.
        throw DatabaseError(e.message(), sqlText(), e.code());
    }
}

void Query::buildFields()
{
    // Fields of the same name survive a reopen, with their display settings.
    std::vector<std::unique_ptr<Field>> previous = std::move(m_fields);
    m_fields.clear();
    m_fieldIndex.clear();
    for (int c = 0; c < m_cursor->columnCount(); ++c) {
        QString name = m_cursor->columnName(c);
        // Repeated column names get a number, as m_fieldIndex holds one column per name: ID, ID,
        // ID become ID, ID_1, ID_2. The test ignores case, like the lookups.
        for (int n = 1; m_fieldIndex.contains(name.toUpper()); ++n)
            name = m_cursor->columnName(c) + u'_' + QString::number(n);
        std::unique_ptr<Field> field;
        // A matched field is moved out and leaves null behind, so it can't be taken twice. Fields
        // left in `previous` are destroyed on return: a Field pointer held elsewhere outlives a
        // reopen only if its name is still in the result.
        for (auto &old : previous) {
            if (old && old->fieldName() == name) {
                field = std::move(old);
                break;
            }
        }
        FieldType type = m_cursor->columnType(c);
        if (!field)
            field = std::make_unique<Field>(this, name, type, c);
        // A kept field may have moved to another position, so its index is set again along with
        // the flags that describe this result.
        field->m_index = c;
        field->m_modified = false;
        field->m_computed = m_cursor->columnComputed(c);
        m_fieldIndex.insert(name.toUpper(), c);
        m_fields.push_back(std::move(field));
    }
    QVector<FieldType> types;
    for (const auto &f : m_fields)
        types << f->m_dataType;
    m_store.reset(types);
}

// Returns how many rows were added, which may be fewer than asked. With 10 rows left, a call for
// 64 adds 10, drops the cursor and returns 10. With exactly 64 left the cursor stays, and the next
// call finds the end and returns 0.
int Query::fetchMore(int rows)
{
    if (!m_cursor)
        return 0;
    const int first = rowCount();
    int fetched = 0;
    for (; fetched < rows; ++fetched) {
        if (!m_cursor->fetch(m_store)) {
            m_cursor.reset();
            break;
        }
    }
    // Columns of expressions take their type from the first value read.
    if (first == 0 && fetched > 0) {
        // Only the batch that fills an empty store decides types, from row 0. A null there matches
        // neither case, so the column becomes String whatever later rows hold.
        for (int c = 0; c < fieldCount(); ++c) {
            Field &f = *m_fields[size_t(c)];
            if (f.m_dataType != FieldType::Unknown)
                continue;
            switch (m_store.value(0, c).typeId()) {
            case QMetaType::Double: f.m_dataType = FieldType::Float; break;
            case QMetaType::QByteArray: f.m_dataType = FieldType::Blob; break;
            default: f.m_dataType = FieldType::String;
            }
            m_store.setType(c, f.m_dataType);
        }
    }
    // The range is inclusive: 64 rows added to 64 are announced as 64 to 127.
    if (fetched > 0)
        notify(&DataSource::rowsAppended, first, first + fetched - 1);
    return fetched;
}

void Query::fetchAll()
{
    // Ends because fetchMore() resets m_cursor when the cursor has no more rows.
    while (m_cursor)
        fetchMore(4096);
}

int Query::recordCount()
{
    fetchAll();
    return rowCount();
}

// Edits not posted and cached changes are discarded unwritten. m_fields stays, so that
// buildFields() can carry the fields over to the next open.
void Query::close()
{
    if (!isActive())
        return;
    m_cursor.reset();
    m_store.clear();
    m_deleted.clear();
    m_buffer.clear();
    m_state = State::Inactive;
    m_eof = m_bof = true;
    m_current = 0;
    try {
        database().unregisterDataSet(this);
    } catch (const DatabaseError &) {
        // the alias is gone already
    }
    notify(&DataSource::dataSetChanged);
    notify(&DataSource::stateChanged);
    fire(afterClose);
}

qint64 Query::execSql()
{
    Connection &connection = database().connection();
    const auto translated = connection.translator().translate(sqlText());
    qint64 changed = 0;
    try {
        // All parts run inside one runAtomically() call and their counts are added up: parts
        // changing 3 and 2 rows give 5. The rows this query holds are not touched.
        connection.runAtomically(translated->block, [&] {
            for (const TranslatedPart &part : translated->parts) {
                auto cursor = connection.execute(part, bindValues(part.params));
                RowStore sink;
                // Rows a part returns are read to the end and thrown away with the sink, before
                // its count is taken.
                sink.reset(QVector<FieldType>(cursor->columnCount(), FieldType::Unknown));
                while (cursor->fetch(sink)) {
                }
                changed += cursor->rowsAffected();
            }
        });
    } catch (const DatabaseError &e) {
        throw DatabaseError(e.message(), sqlText(), e.code());
    }
    return changed;
}

// Keys are stored in upper case, so the name is found in any case; the result is null when there
// is no such field.
Field *Query::findField(const QString &name) const
{
    const auto it = m_fieldIndex.constFind(name.toUpper());
    return it == m_fieldIndex.cend() ? nullptr : m_fields[size_t(it.value())].get();
}

Field &Query::fieldByName(const QString &name) const
{
    if (Field *f = findField(name))
        return *f;
    throw DatabaseError(QStringLiteral("Campo '%1' não encontrado").arg(name), sqlText());
}

void Query::requireActive() const
{
    if (!isActive())
        throw DatabaseError(QStringLiteral("A consulta não está aberta"), sqlText());
}

// Moving to another row posts the row being edited, as the screens expect.
void Query::checkBrowse()
{
    requireActive();
    // When post() fails it throws through here, so the caller's move is not made and the row stays
    // in edit.
    if (m_state == State::Edit || m_state == State::Insert)
        post();
}

void Query::scrolled()
{
    notify(&DataSource::scrolled);
    fire(afterScroll);
}

void Query::setRecNo(int row)
{
    checkBrowse();
    // Fetches only as far as needed: for row 200 with 64 rows held, the count goes to 128, 192,
    // then 256. A row past the end becomes the last one, and a negative one the first.
    while (row >= rowCount() && canFetchMore())
        fetchMore(fetchBatch);
    if (isEmpty())
        return;
    m_current = std::clamp(row, 0, rowCount() - 1);
    m_bof = m_eof = false;
    scrolled();
}

void Query::first()
{
    checkBrowse();
    m_current = 0;
    m_bof = true;
    m_eof = isEmpty();
    scrolled();
}

// eof turns true only when a step finds no further row, and the current row then stays the last
// one with no scroll event. A loop "until eof" therefore visits the last row before it stops.
void Query::next()
{
    checkBrowse();
    if (m_current + 1 >= rowCount())
        fetchMore(fetchBatch);
    if (m_current + 1 < rowCount()) {
        ++m_current;
        m_bof = false;
        scrolled();
    } else {
        m_eof = true;
    }
}

// The mirror of next(): bof is set by the step that fails, not by reaching row 0.
void Query::prior()
{
    checkBrowse();
    if (m_current > 0) {
        --m_current;
        m_eof = false;
        scrolled();
    } else {
        m_bof = true;
    }
}

// The last row is known only once the whole result is in memory, so this reads all that remains.
void Query::last()
{
    checkBrowse();
    fetchAll();
    m_current = std::max(0, rowCount() - 1);
    m_eof = true;
    m_bof = isEmpty();
    scrolled();
}

QVariant Query::value(int row, int column) const
{
    // The row being edited is read from the buffer, so grids show what is typed before it is
    // posted. The other rows come from the store.
    if ((m_state == State::Edit || m_state == State::Insert) && row == m_current)
        return m_buffer.value(column);
    return m_store.value(row, column);
}

// With `deletedRow`, `row` is an index into m_deleted and not a row of the store. `original` stays
// empty until a row is changed, and the present values are then those read. An inserted row has no
// old values.
QVariant Query::oldValue(int row, int column, bool deletedRow) const
{
    if (deletedRow) {
        const DeletedRow &d = m_deleted.at(size_t(row));
        return (d.original.isEmpty() ? d.values : d.original).value(column);
    }
    const RowState &r = m_store.state(row);
    if (r.status == UpdateStatus::Inserted)
        return {};
    return r.original.isEmpty() ? m_store.value(row, column) : r.original.value(column);
}

QVariant Query::deletedValue(int row, int column) const
{
    return m_deleted.at(size_t(row)).values.value(column);
}

QVariant Query::currentValue(int column) const
{
    if (!isActive() || isEmpty())
        return {};
    return value(m_current, column);
}

QVariant Query::currentOldValue(int column) const
{
    if (!isActive() || isEmpty())
        return {};
    if (m_state == State::Insert)
        return {};
    return oldValue(m_current, column);
}

void Query::setFieldValue(int column, const QVariant &v)
{
    if (m_state != State::Edit && m_state != State::Insert)
        throw DatabaseError(QStringLiteral("A consulta não está em modo de edição ou inclusão"), sqlText());
    // Only the buffer changes; the store keeps the earlier values until post(), which is what lets
    // cancel() simply drop the buffer.
    m_buffer[column] = v;
    notify(&DataSource::recordChanged, m_fields[size_t(column)].get());
}

void Query::startInsert(int at)
{
    // Posts a row still in edit before the new one shifts the indexes.
    checkBrowse();
    fire(beforeInsert);
    m_buffer = QVector<QVariant>(fieldCount());
    // The blank row enters the store at once, marked Inserted, so that it has a place in the grid.
    // cancel() takes it out again, and updatesPending() leaves it out until it is posted.
    m_store.insertRow(at, m_buffer, RowState{{}, UpdateStatus::Inserted});
    m_current = at;
    m_state = State::Insert;
    m_bof = m_eof = false;
    notify(&DataSource::dataSetChanged);
    notify(&DataSource::stateChanged);
    fire(afterInsert);
    scrolled();
}

void Query::insert()
{
    requireActive();
    startInsert(isEmpty() ? 0 : m_current);
}

void Query::append()
{
    requireActive();
    // Without this, rows fetched later would land after the new one, and it would not be the last.
    fetchAll();
    startInsert(rowCount());
}

void Query::edit()
{
    requireActive();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    // With no row to edit, editing means inserting the first; the insert events fire instead of
    // the edit ones.
    if (isEmpty()) {
        insert();
        return;
    }
    fire(beforeEdit);
    m_buffer = m_store.row(m_current);
    m_state = State::Edit;
    notify(&DataSource::stateChanged);
    fire(afterEdit);
}

// With cached updates nothing is written here and the row's status alone records the change for
// applyUpdates(). Otherwise an update object is required.
void Query::writeRow(int row, UpdateStatus pending)
{
    if (m_cachedUpdates)
        return;
    if (!m_updateObject)
        throw DatabaseError(QStringLiteral("A consulta não permite alterações"), sqlText());
    m_updateObject->apply(pending == UpdateStatus::Inserted ? UpdateSql::Kind::Insert : UpdateSql::Kind::Modify, *this, row);
}

void Query::post()
{
    requireActive();
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    fire(beforePost);
    RowState &row = m_store.stateToChange(m_current);
    // A cached new row that is edited again stays Inserted, as the database does not have it yet
    // and needs an insert, not a modify.
    const bool inserting = m_state == State::Insert || row.status == UpdateStatus::Inserted;
    // The row takes the buffer only once it is written (at once when not cached), so a failed
    // write leaves the row in edit with the values typed.
    const RowState before = row;
    const QVector<QVariant> stored = m_store.row(m_current);
    // Only the first change saves the values read: a column going from 5 to 6 to 7 over two posts
    // keeps 5 as its old value.
    if (!inserting && row.original.isEmpty())
        row.original = stored;
    row.status = inserting ? UpdateStatus::Inserted : UpdateStatus::Modified;
    m_store.setRow(m_current, m_buffer);
    try {
        writeRow(m_current, row.status);
    } catch (...) {
        m_store.stateToChange(m_current) = before;
        m_store.setRow(m_current, stored);
        throw;
    }
    // Once written, the new values count as the values read, so the next edit starts from a clean
    // state.
    if (!m_cachedUpdates)
        m_store.stateToChange(m_current) = RowState{};
    m_state = State::Browse;
    m_buffer.clear();
    notify(&DataSource::recordChanged, static_cast<Field *>(nullptr));
    notify(&DataSource::stateChanged);
    fire(afterPost);
}

void Query::cancel()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    if (m_state == State::Insert) {
        // Removes the blank row startInsert() added. If it was the last, the row before it becomes
        // current.
        m_store.removeRow(m_current);
        if (m_current >= rowCount())
            m_current = std::max(0, rowCount() - 1);
        m_eof = isEmpty();
    }
    m_state = State::Browse;
    m_buffer.clear();
    notify(&DataSource::dataSetChanged);
    notify(&DataSource::stateChanged);
    fire(afterCancel);
}

void Query::deleteRecord()
{
    requireActive();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    // Drops the typed values first, so the copy taken below holds the stored row.
    if (m_state == State::Edit)
        cancel();
    if (isEmpty())
        throw DatabaseError(QStringLiteral("Não há registro para excluir"), sqlText());
    fire(beforeDelete);
    const RowState &row = m_store.state(m_current);
    DeletedRow deleted{m_store.row(m_current), row.original, m_current};
    if (!m_cachedUpdates) {
        if (!m_updateObject)
            throw DatabaseError(QStringLiteral("A consulta não permite alterações"), sqlText());
        // The update object reads a deleted row by its index in m_deleted, so the row is listed
        // there just while the statement runs and taken off again on success or failure.
        m_deleted.push_back(std::move(deleted));
        try {
            m_updateObject->apply(UpdateSql::Kind::Delete, *this, int(m_deleted.size()) - 1, true);
        } catch (...) {
            m_deleted.pop_back();
            throw;
        }
        m_deleted.pop_back();
    } else if (row.status != UpdateStatus::Inserted) {
        // A cached row that was itself inserted is not listed: the database never had it, so there
        // is nothing to delete.
        m_deleted.push_back(std::move(deleted));
    }
    m_store.removeRow(m_current);
    // After the last fetched row is deleted, more rows are fetched before stepping back, so the
    // one that followed it becomes current if there is one.
    if (m_current >= rowCount()) {
        fetchMore(fetchBatch);
        m_current = std::max(0, rowCount() - 1);
    }
    m_eof = isEmpty();
    notify(&DataSource::dataSetChanged);
    fire(afterDelete);
    scrolled();
}

void Query::applyUpdates()
{
    requireActive();
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    if (!updatesPending())
        return;
    if (!m_updateObject)
        throw DatabaseError(QStringLiteral("A consulta não tem comandos de atualização"), sqlText());
    Database &db = database();
    // Inside a transaction the caller opened, commit and rollback are left to the caller.
    const bool own = !db.inTransaction();
    if (own)
        db.startTransaction();
    try {
        // Deletes go first, so a key freed by a deleted row can be used by an inserted or modified
        // one. Row states are not cleared here: until commitUpdates() is called, another call
        // writes the same changes again.
        for (int i = 0; i < int(m_deleted.size()); ++i)
            m_updateObject->apply(UpdateSql::Kind::Delete, *this, i, true);
        for (int i = 0; i < rowCount(); ++i) {
            switch (m_store.state(i).status) {
            case UpdateStatus::Modified: m_updateObject->apply(UpdateSql::Kind::Modify, *this, i); break;
            case UpdateStatus::Inserted: m_updateObject->apply(UpdateSql::Kind::Insert, *this, i); break;
            default: break;
            }
        }
    } catch (...) {
        if (own && db.inTransaction())
            db.rollback();
        throw;
    }
    if (own)
        db.commit();
}

void Query::setOldValue(int column, const QVariant &value)
{
    requireActive();
    if (isEmpty() || m_state == State::Insert)
        throw DatabaseError(QStringLiteral("Não há registro lido para atualizar"), sqlText());
    // An unmodified row gets its `original` here but keeps its status. post() leaves a filled
    // `original` alone, so the value set here is the one oldValue() reports for the later write.
    RowState &row = m_store.stateToChange(m_current);
    if (row.status == UpdateStatus::Inserted)
        throw DatabaseError(QStringLiteral("Não há registro lido para atualizar"), sqlText());
    if (row.original.isEmpty())
        row.original = m_store.row(m_current);
    row.original[column] = value;
}

// Only forgets the recorded changes; it does not commit anything in the database.
void Query::commitUpdates()
{
    m_store.clearStates();
    m_deleted.clear();
}

void Query::cancelUpdates()
{
    // Ends an open edit or insert first, so the loops below meet only posted rows.
    cancel();
    // Runs backwards because removing a row shifts the ones after it.
    for (int i = rowCount(); i-- > 0;) {
        const RowState &r = m_store.state(i);
        if (r.status == UpdateStatus::Inserted) {
            m_store.removeRow(i);
        } else if (r.status == UpdateStatus::Modified) {
            m_store.setRow(i, r.original);
            m_store.stateToChange(i) = RowState{};
        }
    }
    // The latest deletion is undone first, as each deletedAt counts the rows as they stood then.
    // From A, B, C, deleting row 0 twice removes A, then B; putting B back at 0 and then A at 0
    // restores the order.
    for (auto it = m_deleted.rbegin(); it != m_deleted.rend(); ++it) {
        const int at = std::clamp(it->deletedAt, 0, rowCount());
        m_store.insertRow(at, it->original.isEmpty() ? it->values : it->original);
    }
    m_deleted.clear();
    if (isActive()) {
        m_current = std::clamp(m_current, 0, std::max(0, rowCount() - 1));
        m_eof = isEmpty();
        notify(&DataSource::dataSetChanged);
    }
}

bool Query::updatesPending() const
{
    if (!m_deleted.empty())
        return true;
    // A row being inserted is not in the cache until it is posted.
    for (int i = 0; i < rowCount(); ++i) {
        if (m_store.state(i).status != UpdateStatus::Unmodified && !(m_state == State::Insert && i == m_current))
            return true;
    }
    return false;
}

Query::UpdateStatus Query::updateStatus() const
{
    if (!isActive() || isEmpty())
        return UpdateStatus::Unmodified;
    return m_store.state(m_current).status;
}
