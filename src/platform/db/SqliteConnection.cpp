// SPDX-License-Identifier: MIT
#include "SqliteConnection.h"
#include "DatabaseError.h"
#include "SqliteCursor.h"
#include "sql/SqliteCatalog.h"
#include "sql/SqliteFunctions.h"
#include "sql/SqliteSession.h"
#include "sql/SqliteTranslator.h"

#include <QDateTime>
#include <QSqlDriver>
#include <cerrno>
#include <sqlite3.h>

namespace {

// How long a statement waits for another connection's write to end before it gives up.
constexpr int busyMilliseconds = 5000;

// A full disk reads the same whichever way SQLite met it: a database that could not grow
// (SQLITE_FULL) or a write the system refused for want of space (an I/O error with ENOSPC).
// A write that waited out the busy timeout behind other users is theirs to retry, in words.
QString engineMessage(sqlite3 *handle, const char *text)
{
    const int code = sqlite3_extended_errcode(handle) & 0xff;
    if (code == SQLITE_FULL || (code == SQLITE_IOERR && sqlite3_system_errno(handle) == ENOSPC))
        return QStringLiteral("Disco cheio: não há espaço para gravar no banco de dados (database or disk is full).");
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        return QStringLiteral("O banco de dados está em uso por outro programa ou usuário, que não o liberou em %1 segundos; "
                              "tente de novo (database is locked).")
            .arg(busyMilliseconds / 1000);
    return QString::fromUtf8(text);
}

void bind(sqlite3_stmt *statement, int index, const QVariant &value)
{
    if (value.isNull()) {
        sqlite3_bind_null(statement, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(statement, index, value.toDouble());
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Bool:
        sqlite3_bind_int64(statement, index, value.toLongLong());
        break;
    case QMetaType::QDateTime:
        sqlite3_bind_text(statement, index, value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8(),
                          -1, SQLITE_TRANSIENT);
        break;
    case QMetaType::QDate:
        sqlite3_bind_text(statement, index, value.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8(), -1,
                          SQLITE_TRANSIENT);
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        if (bytes.isEmpty())
            sqlite3_bind_null(statement, index);
        else
            sqlite3_bind_blob64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        // Oracle stores an empty text as NULL.
        const QByteArray text = value.toString().toUtf8();
        if (text.isEmpty())
            sqlite3_bind_null(statement, index);
        else
            sqlite3_bind_text64(statement, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                                SQLITE_UTF8);
    }
    }
}

} // namespace

SqliteConnection::SqliteConnection(QSqlDatabase database) : Connection(std::move(database))
{
    const QVariant h = qtDatabase().driver()->handle();
    m_handle = h.isValid() ? *static_cast<sqlite3 *const *>(h.data()) : nullptr;
    if (!m_handle)
        throw DatabaseError(QStringLiteral("Conexão SQLite sem handle do driver"));
    // Strings in double quotes are names, LIKE is case-sensitive and foreign keys hold, as on Oracle.
    sqlite3_db_config(m_handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(m_handle, busyMilliseconds);
    executeScript(QStringLiteral("PRAGMA foreign_keys = ON; PRAGMA case_sensitive_like = ON;"));
    // Write-ahead logging, kept in the file: a reader (a user paging through a list) never holds
    // back another user's commit, and a commit never waits for readers, so writers queue only
    // behind each other. The file gets "-wal" and "-shm" companions. A file this connection may
    // not write keeps its mode.
    if (sqlite3_db_readonly(m_handle, "main") == 0)
        executeScript(QStringLiteral("PRAGMA journal_mode = WAL"));
    SqliteFunctions::install(m_handle);
    m_catalog = std::make_unique<SqliteCatalog>(m_handle);
    m_translator = std::make_unique<SqliteTranslator>(SqliteTranslator::erpSchemas(), m_catalog.get());
}

SqliteConnection::~SqliteConnection()
{
    for (sqlite3_stmt *s : std::as_const(m_idle))
        sqlite3_finalize(s);
    m_catalog.reset(); // its statements go before the driver closes the handle
}

const SqlTranslator &SqliteConnection::translator() const
{
    if (m_catalog->schemaChanged())
        m_translator->clearCache();
    return *m_translator;
}

void SqliteConnection::fail(const QString &sql) const
{
    throw DatabaseError(engineMessage(m_handle, sqlite3_errmsg(m_handle)), sql, sqlite3_extended_errcode(m_handle));
}

sqlite3_stmt *SqliteConnection::prepare(const QString &sql)
{
    if (auto it = m_idle.find(sql); it != m_idle.end()) {
        sqlite3_stmt *s = it.value();
        m_idle.erase(it);
        return s;
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v3(m_handle, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr)
        != SQLITE_OK)
        fail(sql);
    return statement;
}

void SqliteConnection::recycle(const QString &sql, sqlite3_stmt *statement)
{
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // A handful of copies per text is plenty; the rest are dropped.
    if (m_idle.count(sql) < 4 && m_idle.size() < 256)
        m_idle.insert(sql, statement);
    else
        sqlite3_finalize(statement);
}

std::unique_ptr<Cursor> SqliteConnection::execute(const TranslatedPart &part, const QVector<QVariant> &values)
{
    sqlite3_stmt *statement = prepare(part.sql);
    for (int i = 0; i < values.size(); ++i)
        bind(statement, i + 1, values.at(i));
    return std::make_unique<SqliteCursor>(shared_from_this(), part.sql, statement);
}

void SqliteConnection::executeScript(const QString &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(m_handle, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = engineMessage(m_handle, error);
        sqlite3_free(error);
        throw DatabaseError(message, sql, sqlite3_extended_errcode(m_handle));
    }
}

void SqliteConnection::setSessionUser(const QString &user)
{
    SqliteSession::of(m_handle).user = user;
}

bool SqliteConnection::inTransaction() const
{
    return sqlite3_get_autocommit(m_handle) == 0;
}

void SqliteConnection::startTransaction()
{
    // A list still being read (a grid fetching as it scrolls) holds the file as it was when its
    // reading began. SQLite refuses to turn that read into a write at once, without waiting,
    // when another user wrote since or is writing: its rows are read now instead.
    for (SqliteCursor *cursor : QSet<SqliteCursor *>(m_reading))
        cursor->readRest();
    // Transactions here are for writing: taking the write lock at once keeps a row read inside
    // one from being changed by another connection before this one writes it.
    executeScript(QStringLiteral("BEGIN IMMEDIATE"));
}

void SqliteConnection::commit()
{
    executeScript(QStringLiteral("COMMIT"));
}

void SqliteConnection::rollback()
{
    executeScript(QStringLiteral("ROLLBACK"));
}

void SqliteConnection::savepoint()
{
    executeScript(QStringLiteral("SAVEPOINT KORVA_STATEMENT"));
}

void SqliteConnection::releaseSavepoint()
{
    executeScript(QStringLiteral("RELEASE KORVA_STATEMENT"));
}

void SqliteConnection::rollbackToSavepoint()
{
    executeScript(QStringLiteral("ROLLBACK TO KORVA_STATEMENT; RELEASE KORVA_STATEMENT"));
}
