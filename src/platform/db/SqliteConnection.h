// SPDX-License-Identifier: MIT
#pragma once

#include "Connection.h"

#include <QHash>
#include <QSet>

class SqliteCatalog;
class SqliteCursor;
class SqliteTranslator;

struct sqlite3;
struct sqlite3_stmt;

// A SQLite session opened through Qt's QSQLITE driver and driven through its sqlite3 handle, so
// rows are read without Qt's per-row overhead and application functions can be registered.
class SqliteConnection : public Connection, public std::enable_shared_from_this<SqliteConnection>
{
public:
    explicit SqliteConnection(QSqlDatabase database);
    ~SqliteConnection() override;

    Engine engine() const override { return Engine::Sqlite; }
    const SqlTranslator &translator() const override;
    std::unique_ptr<Cursor> execute(const TranslatedPart &part, const QVector<QVariant> &values) override;

    void setSessionUser(const QString &user) override;
    bool inTransaction() const override;
    void startTransaction() override;
    void commit() override;
    void rollback() override;
    void savepoint() override;
    void releaseSavepoint() override;
    void rollbackToSavepoint() override;

    sqlite3 *handle() const { return m_handle; }
    // Runs engine text directly (schema scripts, pragmas); several statements allowed.
    void executeScript(const QString &sql);

    // A prepared statement back from a finished cursor, kept for the next run of the same text.
    void recycle(const QString &sql, sqlite3_stmt *statement);
    [[noreturn]] void fail(const QString &sql) const;

    // A cursor with rows still to read holds a read transaction open on the file.
    void startedReading(SqliteCursor *cursor) { m_reading.insert(cursor); }
    void stoppedReading(SqliteCursor *cursor) { m_reading.remove(cursor); }

private:
    sqlite3_stmt *prepare(const QString &sql);

    sqlite3 *m_handle = nullptr;
    // Translations depend on this file's column types, so each connection has its own.
    std::unique_ptr<SqliteCatalog> m_catalog;
    std::unique_ptr<SqliteTranslator> m_translator;
    QMultiHash<QString, sqlite3_stmt *> m_idle;
    QSet<SqliteCursor *> m_reading;
};
