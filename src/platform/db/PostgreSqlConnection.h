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
// A session the server ended (a restart, a crash, an administrator) is opened again before the
// next statement, with what ora_set_session kept; a transaction it had open is reported as
// undone, and a statement cut off is reported, never run again.
class PostgreSqlConnection : public Connection, public std::enable_shared_from_this<PostgreSqlConnection>
{
public:
    explicit PostgreSqlConnection(QSqlDatabase database);
    ~PostgreSqlConnection() override;

    Engine engine() const override { return Engine::PostgreSql; }
    const SqlTranslator &translator() const override;
    std::unique_ptr<Cursor> execute(const TranslatedPart &part, const QVector<QVariant> &values) override;
    // A SELECT's rows come through a server-side cursor, a batch at a time (PostgreSqlCursor).
    std::unique_ptr<Cursor> executeReading(const TranslatedPart &part, const QVector<QVariant> &values) override;

    void setSessionUser(const QString &user) override;
    bool inTransaction() const override;
    void startTransaction() override;
    void commit() override;
    void rollback() override;
    void savepoint() override;
    void releaseSavepoint() override;
    void rollbackToSavepoint() override;

    pg_conn *handle() const { return m_handle; }
    // Tries to open a session again this many times, waiting longer after each failure.
    static constexpr int reconnectAttempts = 8;
    // Runs engine text directly (schema scripts, settings); several statements allowed.
    void executeScript(const QString &sql);

    // Server-side cursors of the reads. A cursor lives in the open transaction or, when none is
    // open, in a reading transaction of its own: a transaction started later takes that one
    // over, a statement run outside a transaction ends it first (so its work is committed at
    // once), and it ends with its last cursor. A cursor whose transaction ended (a save's
    // commit) is declared again past the rows already read; cursorTransaction() tells it so.
    quint64 cursorTransaction() const { return m_cursorTransaction; }
    QByteArray newCursorName() { return "korva_cursor_" + QByteArray::number(++m_cursorNames); }
    // Declares the cursor, skips `skip` rows and fetches `rows`, in one round trip; the caller
    // clears the result.
    pg_result *declareCursor(const QByteArray &name, const QString &sql, const QList<QByteArray> &params, qint64 skip,
                             int rows);
    pg_result *fetchCursor(const QByteArray &name, int rows, const QString &sql);
    // The cursor is done with: its last row was read (`finished`) or its reader went away.
    void closeCursor(const QByteArray &name, quint64 transaction, bool finished);
    // Parameter values in libpq's text form; an empty one stands for NULL.
    static QList<QByteArray> bindTexts(const QVector<QVariant> &values);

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
    [[noreturn]] void fail(pg_result *result, const QString &sql);
    // Reads what the server sent unasked while the session was idle; true when the server ended
    // the session. What the session had open is then gone: see noteLoss.
    bool serverEnded();
    // Notes the end of the server session: its cursors and transaction are gone; a transaction
    // the user had open stays "lost" until rolled back. True when the session is gone.
    bool noteLoss();
    // Before a statement: a session the server ended is opened again first; a transaction it
    // took with it is reported.
    void ensureConnected();
    // Opens a new server session on the same handle and restores the session's settings and
    // the values ora_set_session kept; throws when the server cannot be reached.
    void reconnect();
    // A statement cut off by the end of the session: says what became of it, reconnects.
    [[noreturn]] void lostDuring(const QString &sql);
    static void noticed(void *connection, const pg_result *notice);
    // Runs a rollback, keeping what the session holds as Oracle keeps its package state.
    void undoKeepingSession(const QString &undo);
    // Runs control text (transactions, savepoints) as it stands.
    void run(const QString &sql);
    // Runs commands in one round trip, `params` going with the command at `paramsAt`; returns
    // the result of the command at `wanted`. On a failure it undoes the statement: back to the
    // savepoint the commands began with, or the whole reading transaction.
    pg_result *pipeline(const QList<QByteArray> &commands, int paramsAt, const QList<QByteArray> &params, int wanted,
                        const QString &sql);
    void endReading();
    // A transaction that ended took its cursors with it.
    void noteTransactionState();
    // Forgets column types and translations after text that may change a definition.
    void schemaMayChange(const QString &sql);

    pg_conn *m_handle = nullptr;
    // Per open savepoint: whether it began the transaction it lives in (a savepoint outside a
    // transaction opens one, as SQLite's does), so releasing it commits.
    std::vector<bool> m_savepointBegan;
    std::unique_ptr<PostgreSqlCatalog> m_catalog;
    std::unique_ptr<PostgreSqlTranslator> m_translator;
    bool m_reading = false; // the open transaction is the cursors' own
    bool m_transactionOpen = false;
    int m_openCursors = 0; // of the current transaction
    quint64 m_cursorTransaction = 0;
    quint64 m_cursorNames = 0;
    // The values ora_set_session set, in the order first set (the server tells each one).
    QList<std::pair<QByteArray, QByteArray>> m_sessionValues;
    // The statement that enabled the session's role with its password, run again on a new
    // server session: the server ties an enabled role to the session, not to the login. Kept in
    // memory only, as the deployment settings it came from are.
    QByteArray m_roleStatement;
    QList<QByteArray> m_roleParams;
    void (*m_defaultNotice)(void *, const pg_result *) = nullptr;
    bool m_endedByServer = false; // the server said it ends this session
    bool m_lost = false; // no server session until reconnect
    bool m_transactionLost = false; // a transaction ended by the loss, until rolled back
};
