// SPDX-License-Identifier: MIT
#pragma once

#include "Connection.h"

#include <memory>
#include <vector>

class PostgreSqlCatalog;
class PostgreSqlTranslator;

struct pg_conn;
struct pg_result;

// A PostgreSQL session opened through Qt's QPSQL driver and driven through its libpq handle.
// Each statement inside a transaction runs in a savepoint of its own, so a failing statement
// undoes only itself and the transaction goes on, as on Oracle.
class PostgreSqlConnection : public Connection, public std::enable_shared_from_this<PostgreSqlConnection>
{
public:
    explicit PostgreSqlConnection(QSqlDatabase database);
    ~PostgreSqlConnection() override;

    Engine engine() const override { return Engine::PostgreSql; }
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

    pg_conn *handle() const { return m_handle; }
    // Runs engine text directly (schema scripts, settings); several statements allowed.
    void executeScript(const QString &sql);

    // The session settings every connection runs with: where the Oracle support routines are
    // found, ISO dates, and what the server routines keep per session.
    static QString sessionSetup();
    // Statements that make an empty database (or a copy of a template) with the Brazilian order
    // of texts, and drop one even while sessions are connected to it.
    static QString createDatabaseSql(const QString &name, const QString &templateName = QStringLiteral("template0"));
    static QString dropDatabaseSql(const QString &name);
    // Creates or updates the schema "ora" of this database (needs the right to create schemas).
    void installOracleSupport();

private:
    [[noreturn]] void fail(pg_result *result, const QString &sql) const;
    // Runs a rollback, keeping what the session holds as Oracle keeps its package state.
    void undoKeepingSession(const QString &undo);
    // Forgets column types and translations after text that may change a definition.
    void schemaMayChange(const QString &sql);

    pg_conn *m_handle = nullptr;
    // Per open savepoint: whether it began the transaction it lives in (a savepoint outside a
    // transaction opens one, as SQLite's does), so releasing it commits.
    std::vector<bool> m_savepointBegan;
    std::unique_ptr<PostgreSqlCatalog> m_catalog;
    std::unique_ptr<PostgreSqlTranslator> m_translator;
};
