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
    const auto sources = m_sources;
    for (const auto &s : sources) {
        if (s)
            s->setDataSet(nullptr);
    }
}

Database &Query::database() const
{
    return Database::byAlias(m_databaseName);
}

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

void Query::setSql(const QStringList &lines)
{
    close();
    m_sql = lines;
    m_params.rebuild(bindNames(sqlText()));
}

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
    if (isActive())
        return;
    fire(beforeOpen);
    Database &db = database();
    Connection &connection = db.connection();
    const auto translated = connection.translator().translate(sqlText());
    if (!translated->returnsRows || translated->parts.size() != 1)
        throw DatabaseError(QStringLiteral("O comando não retorna registros"), sqlText());
    const TranslatedPart &part = translated->parts.front();
    try {
        m_cursor = connection.execute(part, bindValues(part.params));
    } catch (const DatabaseError &e) {
        throw DatabaseError(e.message(), sqlText(), e.code());
    }
    buildFields();
    m_rows.clear();
    m_deleted.clear();
    m_current = 0;
    m_state = State::Browse;
    db.registerDataSet(this);
    fetchMore(fetchBatch);
    m_bof = true;
    m_eof = m_rows.empty();
    notify(&DataSource::dataSetChanged);
    notify(&DataSource::stateChanged);
    fire(afterOpen);
    if (!m_rows.empty())
        fire(afterScroll);
}

void Query::buildFields()
{
    // Fields of the same name survive a reopen, with their display settings.
    std::vector<std::unique_ptr<Field>> previous = std::move(m_fields);
    m_fields.clear();
    m_fieldIndex.clear();
    for (int c = 0; c < m_cursor->columnCount(); ++c) {
        QString name = m_cursor->columnName(c);
        for (int n = 1; m_fieldIndex.contains(name.toUpper()); ++n)
            name = m_cursor->columnName(c) + u'_' + QString::number(n);
        std::unique_ptr<Field> field;
        for (auto &old : previous) {
            if (old && old->fieldName() == name) {
                field = std::move(old);
                break;
            }
        }
        FieldType type = m_cursor->columnType(c);
        if (!field)
            field = std::make_unique<Field>(this, name, type, c);
        field->m_index = c;
        field->m_modified = false;
        m_fieldIndex.insert(name.toUpper(), c);
        m_fields.push_back(std::move(field));
    }
}

int Query::fetchMore(int rows)
{
    if (!m_cursor)
        return 0;
    const int first = int(m_rows.size());
    const int columns = int(m_fields.size());
    int fetched = 0;
    for (; fetched < rows; ++fetched) {
        Row row;
        row.values.resize(columns);
        if (!m_cursor->fetch(row.values.data())) {
            m_cursor.reset();
            break;
        }
        // Columns of expressions take their type from the first value read.
        if (first == 0 && fetched == 0) {
            for (int c = 0; c < columns; ++c) {
                Field &f = *m_fields[size_t(c)];
                if (f.m_dataType != FieldType::Unknown)
                    continue;
                switch (row.values[c].typeId()) {
                case QMetaType::Double: f.m_dataType = FieldType::Float; break;
                case QMetaType::QByteArray: f.m_dataType = FieldType::Blob; break;
                default: f.m_dataType = FieldType::String;
                }
            }
        }
        m_rows.push_back(std::move(row));
    }
    if (fetched > 0)
        notify(&DataSource::rowsAppended, first, first + fetched - 1);
    return fetched;
}

void Query::fetchAll()
{
    while (m_cursor)
        fetchMore(4096);
}

int Query::recordCount()
{
    fetchAll();
    return int(m_rows.size());
}

void Query::close()
{
    if (!isActive())
        return;
    m_cursor.reset();
    m_rows.clear();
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
    for (const TranslatedPart &part : translated->parts) {
        try {
            auto cursor = connection.execute(part, bindValues(part.params));
            QVector<QVariant> sink(cursor->columnCount());
            while (cursor->fetch(sink.data())) {
            }
            changed += cursor->rowsAffected();
        } catch (const DatabaseError &e) {
            throw DatabaseError(e.message(), sqlText(), e.code());
        }
    }
    return changed;
}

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
    while (row >= int(m_rows.size()) && canFetchMore())
        fetchMore(fetchBatch);
    if (m_rows.empty())
        return;
    m_current = std::clamp(row, 0, int(m_rows.size()) - 1);
    m_bof = m_eof = false;
    scrolled();
}

void Query::first()
{
    checkBrowse();
    m_current = 0;
    m_bof = true;
    m_eof = m_rows.empty();
    scrolled();
}

void Query::next()
{
    checkBrowse();
    if (m_current + 1 >= int(m_rows.size()))
        fetchMore(fetchBatch);
    if (m_current + 1 < int(m_rows.size())) {
        ++m_current;
        m_bof = false;
        scrolled();
    } else {
        m_eof = true;
    }
}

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

void Query::last()
{
    checkBrowse();
    fetchAll();
    m_current = std::max(0, int(m_rows.size()) - 1);
    m_eof = true;
    m_bof = m_rows.empty();
    scrolled();
}

QVariant Query::value(int row, int column) const
{
    if (m_state == State::Edit || m_state == State::Insert) {
        if (row == m_current)
            return m_buffer.value(column);
    }
    return m_rows.at(size_t(row)).values.value(column);
}

QVariant Query::oldValue(int row, int column, bool deletedRow) const
{
    const Row &r = deletedRow ? m_deleted.at(size_t(row)) : m_rows.at(size_t(row));
    if (r.status == UpdateStatus::Inserted && r.original.isEmpty())
        return {};
    return (r.original.isEmpty() ? r.values : r.original).value(column);
}

QVariant Query::deletedValue(int row, int column) const
{
    return m_deleted.at(size_t(row)).values.value(column);
}

QVariant Query::currentValue(int column) const
{
    if (!isActive() || m_rows.empty())
        return {};
    return value(m_current, column);
}

QVariant Query::currentOldValue(int column) const
{
    if (!isActive() || m_rows.empty())
        return {};
    if (m_state == State::Insert)
        return {};
    return oldValue(m_current, column);
}

void Query::setFieldValue(int column, const QVariant &v)
{
    if (m_state != State::Edit && m_state != State::Insert)
        throw DatabaseError(QStringLiteral("A consulta não está em modo de edição ou inclusão"), sqlText());
    m_buffer[column] = v;
    notify(&DataSource::recordChanged, m_fields[size_t(column)].get());
}

void Query::startInsert(int at)
{
    checkBrowse();
    fire(beforeInsert);
    Row row;
    row.values.resize(int(m_fields.size()));
    row.status = UpdateStatus::Inserted;
    m_rows.insert(m_rows.begin() + at, std::move(row));
    m_current = at;
    m_buffer = m_rows[size_t(at)].values;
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
    startInsert(m_rows.empty() ? 0 : m_current);
}

void Query::append()
{
    requireActive();
    fetchAll();
    startInsert(int(m_rows.size()));
}

void Query::edit()
{
    requireActive();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (m_rows.empty()) {
        insert();
        return;
    }
    fire(beforeEdit);
    m_buffer = m_rows[size_t(m_current)].values;
    m_state = State::Edit;
    notify(&DataSource::stateChanged);
    fire(afterEdit);
}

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
    Row &row = m_rows[size_t(m_current)];
    const bool inserting = m_state == State::Insert;
    const bool wasInserted = row.status == UpdateStatus::Inserted;
    // The row takes the buffer only once it is written (at once when not cached), so a failed
    // write leaves the row in edit with the values typed.
    Row before = row;
    if (!inserting && !wasInserted && row.original.isEmpty())
        row.original = row.values;
    row.values = m_buffer;
    row.status = (inserting || wasInserted) ? UpdateStatus::Inserted : UpdateStatus::Modified;
    try {
        writeRow(m_current, row.status);
    } catch (...) {
        m_rows[size_t(m_current)] = std::move(before);
        throw;
    }
    if (!m_cachedUpdates) {
        Row &written = m_rows[size_t(m_current)];
        written.original.clear();
        written.status = UpdateStatus::Unmodified;
    }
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
        m_rows.erase(m_rows.begin() + m_current);
        if (m_current >= int(m_rows.size()))
            m_current = std::max(0, int(m_rows.size()) - 1);
        m_eof = m_rows.empty();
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
    if (m_state == State::Edit)
        cancel();
    if (m_rows.empty())
        throw DatabaseError(QStringLiteral("Não há registro para excluir"), sqlText());
    fire(beforeDelete);
    Row &row = m_rows[size_t(m_current)];
    if (!m_cachedUpdates) {
        if (!m_updateObject)
            throw DatabaseError(QStringLiteral("A consulta não permite alterações"), sqlText());
        m_deleted.push_back(row);
        try {
            m_updateObject->apply(UpdateSql::Kind::Delete, *this, int(m_deleted.size()) - 1, true);
        } catch (...) {
            m_deleted.pop_back();
            throw;
        }
        m_deleted.pop_back();
    } else if (row.status != UpdateStatus::Inserted) {
        row.status = UpdateStatus::Deleted;
        row.deletedAt = m_current;
        m_deleted.push_back(std::move(row));
    }
    m_rows.erase(m_rows.begin() + m_current);
    if (m_current >= int(m_rows.size())) {
        fetchMore(fetchBatch);
        m_current = std::max(0, int(m_rows.size()) - 1);
    }
    m_eof = m_rows.empty();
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
    const bool own = !db.inTransaction();
    if (own)
        db.startTransaction();
    try {
        for (int i = 0; i < int(m_deleted.size()); ++i)
            m_updateObject->apply(UpdateSql::Kind::Delete, *this, i, true);
        for (int i = 0; i < int(m_rows.size()); ++i) {
            switch (m_rows[size_t(i)].status) {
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

void Query::commitUpdates()
{
    for (Row &r : m_rows) {
        r.original.clear();
        r.status = UpdateStatus::Unmodified;
    }
    m_deleted.clear();
}

void Query::cancelUpdates()
{
    cancel();
    for (size_t i = m_rows.size(); i-- > 0;) {
        Row &r = m_rows[i];
        if (r.status == UpdateStatus::Inserted) {
            m_rows.erase(m_rows.begin() + qsizetype(i));
        } else if (r.status == UpdateStatus::Modified) {
            r.values = std::move(r.original);
            r.original.clear();
            r.status = UpdateStatus::Unmodified;
        }
    }
    for (auto it = m_deleted.rbegin(); it != m_deleted.rend(); ++it) {
        Row r = std::move(*it);
        const int at = std::clamp(r.deletedAt, 0, int(m_rows.size()));
        if (!r.original.isEmpty())
            r.values = std::move(r.original);
        r.original.clear();
        r.status = UpdateStatus::Unmodified;
        m_rows.insert(m_rows.begin() + at, std::move(r));
    }
    m_deleted.clear();
    if (isActive()) {
        m_current = std::clamp(m_current, 0, std::max(0, int(m_rows.size()) - 1));
        m_eof = m_rows.empty();
        notify(&DataSource::dataSetChanged);
    }
}

bool Query::updatesPending() const
{
    if (!m_deleted.empty())
        return true;
    return std::any_of(m_rows.begin(), m_rows.end(), [](const Row &r) { return r.status != UpdateStatus::Unmodified; });
}

Query::UpdateStatus Query::updateStatus() const
{
    if (!isActive() || m_rows.empty())
        return UpdateStatus::Unmodified;
    return m_rows[size_t(m_current)].status;
}
