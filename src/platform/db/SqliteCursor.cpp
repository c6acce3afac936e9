// SPDX-License-Identifier: MIT
#include "SqliteCursor.h"
#include "SqliteConnection.h"

#include <QScopeGuard>
#include <sqlite3.h>

namespace {

FieldType declaredType(const char *decl)
{
    if (!decl)
        return FieldType::Unknown;
    const QByteArray d = QByteArray(decl).toUpper();
    if (d.contains("DATE") || d.contains("TIME"))
        return FieldType::DateTime;
    if (d.contains("CLOB"))
        return FieldType::Memo;
    if (d.contains("CHAR") || d.contains("TEXT"))
        return FieldType::String;
    if (d.contains("BLOB"))
        return FieldType::Blob;
    return FieldType::Float;
}

} // namespace

SqliteCursor::SqliteCursor(std::shared_ptr<SqliteConnection> connection, QString sql, sqlite3_stmt *statement)
    : m_connection(std::move(connection)), m_sql(std::move(sql)), m_statement(statement)
{
    m_columns = sqlite3_column_count(statement);
    m_types.reserve(m_columns);
    for (int c = 0; c < m_columns; ++c)
        m_types << declaredType(sqlite3_column_decltype(statement, c));
    const qint64 before = sqlite3_total_changes64(m_connection->handle());
    try {
        step();
    } catch (...) {
        m_connection->recycle(m_sql, m_statement); // the destructor will not run
        throw;
    }
    // The rows the statement itself wrote: not those its triggers or foreign keys wrote besides
    // (a cascade), nor, after a statement that wrote nothing, the count of an earlier one.
    if (sqlite3_total_changes64(m_connection->handle()) != before)
        m_changes = sqlite3_changes64(m_connection->handle());
    if (m_hasRow)
        m_connection->startedReading(this);
}

SqliteCursor::~SqliteCursor()
{
    m_connection->stoppedReading(this);
    m_connection->recycle(m_sql, m_statement);
}

void SqliteCursor::readRest()
{
    if (!m_rest) {
        m_rest = std::make_unique<RowStore>();
        m_rest->reset(m_types);
    }
    while (fetchFromStatement(*m_rest)) {
    }
    sqlite3_reset(m_statement);
}

QString SqliteCursor::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

void SqliteCursor::step()
{
    int rc = sqlite3_step(m_statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE
        && sqlite3_extended_errcode(m_connection->handle()) == SQLITE_ABORT_ROLLBACK) {
        // A rollback on the connection ended this read; read again past the rows already given.
        sqlite3_reset(m_statement);
        rc = sqlite3_step(m_statement);
        for (qint64 skipped = 0; rc == SQLITE_ROW && skipped < m_delivered; ++skipped)
            rc = sqlite3_step(m_statement);
    }
    if (rc == SQLITE_ROW) {
        m_hasRow = true;
    } else if (rc == SQLITE_DONE) {
        m_hasRow = false;
        m_connection->stoppedReading(this);
    } else {
        m_hasRow = false;
        m_connection->fail(m_sql);
    }
}

bool SqliteCursor::fetch(RowStore &into)
{
    if (m_rest && m_restFetched < m_rest->rowCount()) {
        for (int c = 0; c < m_columns; ++c)
            into.addVariant(m_rest->value(m_restFetched, c));
        ++m_restFetched;
        return true;
    }
    return fetchFromStatement(into);
}

bool SqliteCursor::fetchFromStatement(RowStore &into)
{
    // Step only when the next row is asked for, so a failing step never loses a row already read.
    if (m_stepPending) {
        m_stepPending = false;
        step();
    }
    if (!m_hasRow)
        return false;
    // Each value is read once through its sqlite3_value, under the connection's mutex held for
    // the whole row (so the values are protected), instead of a lock per type, text and length.
    sqlite3_mutex *mutex = sqlite3_db_mutex(m_connection->handle());
    sqlite3_mutex_enter(mutex);
    const auto unlock = qScopeGuard([mutex] { sqlite3_mutex_leave(mutex); });
    for (int c = 0; c < m_columns; ++c) {
        sqlite3_value *v = sqlite3_column_value(m_statement, c);
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            into.addNumber(sqlite3_value_double(v));
            break;
        case SQLITE_TEXT: {
            const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
            into.addText(text, sqlite3_value_bytes(v));
            break;
        }
        case SQLITE_BLOB:
            into.addBlob(sqlite3_value_blob(v), sqlite3_value_bytes(v));
            break;
        default:
            into.addNull();
        }
    }
    ++m_delivered;
    m_stepPending = true;
    return true;
}
