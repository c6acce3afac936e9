// SPDX-License-Identifier: MIT
#pragma once

#include "ChangeRecorder.h"
#include "ConnectionSettings.h"
#include "WriteGate.h"
#include "Cursor.h"

#include <QPointer>
#include <QSqlDatabase>
#include <QVector>
#include <memory>

class SqlTranslator;
struct TranslatedPart;

// One open database session and the dialect layer of its engine.
class Connection
{
public:
    enum class Engine { Sqlite, PostgreSql };

    virtual ~Connection();

    // Opens a connection of the engine named by settings.driver.
    static std::shared_ptr<Connection> open(const ConnectionSettings &settings);

    virtual Engine engine() const = 0;
    // A read "FOR UPDATE" holds its rows until the transaction ends; SQLite has no row locks (its
    // first write takes the whole file), so the read there goes without it.
    bool locksRows() const { return engine() == Engine::PostgreSql; }
    virtual const SqlTranslator &translator() const = 0;
    // Runs one translated statement with its parameter values in bind order.
    virtual std::unique_ptr<Cursor> execute(const TranslatedPart &part, const QVector<QVariant> &values) = 0;
    // The same for a read whose rows the caller takes as it needs them (a list, a lookup), which
    // may be many: an engine whose results would otherwise arrive whole sends them in batches.
    virtual std::unique_ptr<Cursor> executeReading(const TranslatedPart &part, const QVector<QVariant> &values)
    {
        return execute(part, values);
    }

    // The ERP login the session works for (the server routines' session user); the database
    // login may be a shared one.
    virtual void setSessionUser(const QString &user) = 0;

    virtual bool inTransaction() const = 0;
    virtual void startTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    // Statement-level atomicity inside or outside a transaction: a savepoint, released when
    // the work succeeded, rolled back to (and released) when it failed.
    virtual void savepoint() = 0;
    virtual void releaseSavepoint() = 0;
    virtual void rollbackToSavepoint() = 0;

    // Runs `work`; when `atomic` (an anonymous block), inside a savepoint, so what it did is
    // undone when it fails.
    template<class Work>
    void runAtomically(bool atomic, Work work)
    {
        if (!atomic)
            return work();
        savepoint();
        try {
            work();
        } catch (...) {
            rollbackToSavepoint();
            throw;
        }
        releaseSavepoint();
    }

    const QSqlDatabase &qtDatabase() const { return m_database; }

    // Who is told of the rows cached updates write on this connection; none once it is gone.
    // A guarded pointer: the recorder may live in a module unloaded before the connection closes.
    void setChangeRecorder(ChangeRecorder *recorder) { m_changeRecorder = recorder; }
    ChangeRecorder *changeRecorder() const { return m_changeRecorder.data(); }

    // Who decides, before each row cached updates write on this connection, whether the session
    // may write it; none once it is gone. Guarded for the same reason as the recorder.
    void setWriteGate(WriteGate *gate) { m_writeGate = gate; }
    WriteGate *writeGate() const { return m_writeGate.data(); }

protected:
    explicit Connection(QSqlDatabase database) : m_database(std::move(database)) {}

private:
    QSqlDatabase m_database;
    QPointer<ChangeRecorder> m_changeRecorder;
    QPointer<WriteGate> m_writeGate;
};
