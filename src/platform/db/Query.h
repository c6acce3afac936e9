// SPDX-License-Identifier: MIT
#pragma once

#include "Field.h"
#include "Params.h"
#include "RowStore.h"
#include "UpdateSql.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <deque>
#include <vector>

class Connection;
class Cursor;
class DataSource;
class Database;

// A dataset over one Oracle-dialect statement on a database alias. Rows are fetched on demand;
// edits are posted to the rows in memory and written through an UpdateSql, either at once or,
// with cached updates, when applyUpdates runs.
class Query : public QObject
{
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using UpdateStatus = RowStore::Status;
    using Event = std::function<void(Query &)>;

    explicit Query(QObject *parent = nullptr);
    ~Query() override;

    void setDatabaseName(const QString &alias) { m_databaseName = alias; }
    const QString &databaseName() const { return m_databaseName; }
    Database &database() const;

    // The statement as lines; changing it closes the query and rebuilds the parameter list.
    const QStringList &sql() const { return m_sql; }
    void setSql(const QStringList &lines);
    void setSql(const QString &text) { setSql(QStringList{text}); }
    QString sqlText() const { return m_sql.join(u'\n'); }

    Params &params() { return m_params; }
    // Throws naming the parameter when the statement has none of that name.
    Param &paramByName(const QString &name) { return m_params.byName(name); }
    void setParam(const QString &name, const QVariant &value) { m_params.byName(name).setValue(value); }

    void open();
    void close();
    // Runs the statement again with the current parameters and hands its rows over as a
    // forward-only cursor, apart from the rows this query holds: for one pass over a result too
    // large to keep, such as a printout.
    std::unique_ptr<Cursor> execute() const;
    bool isActive() const { return m_state != State::Inactive; }
    // Runs a statement that returns no rows; returns the number of rows it changed.
    qint64 execSql();

    int fieldCount() const { return int(m_fields.size()); }
    Field &field(int index) const { return *m_fields.at(size_t(index)); }
    Field *findField(const QString &name) const;
    // Throws naming the field when the query has none of that name.
    Field &fieldByName(const QString &name) const;

    State state() const { return m_state; }
    bool isEmpty() const { return m_store.rowCount() == 0; }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    // 0-based index of the current row, -1 when there is none.
    int recNo() const { return isEmpty() ? -1 : m_current; }
    void setRecNo(int row);
    void first();
    void next();
    void prior();
    void last();
    // Rows fetched so far; recordCount() fetches them all first.
    int fetchedCount() const { return m_store.rowCount(); }
    int recordCount();
    bool canFetchMore() const { return bool(m_cursor); }
    int fetchMore(int rows);
    void fetchAll();

    void insert();
    void append();
    void edit();
    void post();
    void cancel();
    void deleteRecord();

    bool cachedUpdates() const { return m_cachedUpdates; }
    void setCachedUpdates(bool on) { m_cachedUpdates = on; }
    UpdateSql *updateObject() const { return m_updateObject; }
    void setUpdateObject(UpdateSql *update) { m_updateObject = update; }
    // Writes every cached change through the update object, inside a transaction of its own when
    // none is open. A failure leaves the cache as it was, so the user can correct and retry.
    void applyUpdates();
    // The applied changes become the values as read.
    void commitUpdates();
    // The current row's value as read of one column becomes `value`: what another user stored
    // meanwhile, once this user has seen it.
    void setOldValue(int column, const QVariant &value);
    // Every cached change is undone.
    void cancelUpdates();
    bool updatesPending() const;
    UpdateStatus updateStatus() const;

    // Values of any row, for grids and update statements.
    QVariant value(int row, int column) const;
    QVariant oldValue(int row, int column, bool deletedRow = false) const;
    QVariant deletedValue(int row, int column) const;
    int deletedCount() const { return int(m_deleted.size()); }

    Event beforeOpen, afterOpen, afterClose, beforeInsert, afterInsert, beforeEdit, afterEdit, beforePost,
        afterPost, afterCancel, beforeDelete, afterDelete, afterScroll;

private:
    friend class Field;
    friend class DataSource;

    using RowState = RowStore::RowState;
    struct DeletedRow
    {
        QVector<QVariant> values;
        QVector<QVariant> original;
        int deletedAt = -1;
    };

    QVariant currentValue(int column) const;
    QVariant currentOldValue(int column) const;
    void setFieldValue(int column, const QVariant &value);
    void attachDataSource(DataSource *source);
    void detachDataSource(DataSource *source);

    void requireActive() const;
    void checkBrowse();
    void buildFields();
    void startInsert(int at);
    void writeRow(int row, UpdateStatus pending);
    int rowCount() const { return m_store.rowCount(); }
    void scrolled();
    void fire(const Event &event) { if (event) event(*this); }
    template<class Signal, class... Args>
    void notify(Signal signal, Args... args);
    QVector<QVariant> bindValues(const QStringList &names) const;

    QString m_databaseName;
    QStringList m_sql;
    Params m_params;
    bool m_cachedUpdates = false;
    QPointer<UpdateSql> m_updateObject;

    State m_state = State::Inactive;
    std::vector<std::unique_ptr<Field>> m_fields;
    QHash<QString, int> m_fieldIndex;
    RowStore m_store; // the rows and what was done to each
    std::vector<DeletedRow> m_deleted;
    int m_current = 0;
    bool m_eof = true;
    bool m_bof = true;
    QVector<QVariant> m_buffer;

    std::unique_ptr<Cursor> m_cursor;
    QList<QPointer<DataSource>> m_sources;
};
