// SPDX-License-Identifier: MIT
#include "SqliteStatement.h"
#include "core/KorvaException.h"

#include <sqlite3.h>

// Wraps one SQLite statement from prepare to finalize. Callers bind parameters from index 1, then
// either step() and read columns from index 0, or call run(), which allows binding again. Binders
// return the statement so calls can be chained, and errors from preparing or stepping are thrown
// through fail().
SqliteStatement::SqliteStatement(sqlite3 *handle, const char *sql) : m_handle(handle)
{
    // A throwing constructor skips the destructor, but a failed prepare leaves m_statement null,
    // so nothing leaks.
    if (sqlite3_prepare_v2(handle, sql, -1, &m_statement, nullptr) != SQLITE_OK)
        fail();
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

void SqliteStatement::fail() const
{
    throw KorvaException(QString::fromUtf8(sqlite3_errmsg(m_handle)));
}

SqliteStatement &SqliteStatement::bindValue(int index, sqlite3_value *value)
{
    sqlite3_bind_value(m_statement, index, value);
    return *this;
}

SqliteStatement &SqliteStatement::bindInteger(int index, qint64 value)
{
    sqlite3_bind_int64(m_statement, index, value);
    return *this;
}

SqliteStatement &SqliteStatement::bindReal(int index, double value)
{
    sqlite3_bind_double(m_statement, index, value);
    return *this;
}

SqliteStatement &SqliteStatement::bindText(int index, std::string_view utf8)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes before returning; the QString overload relies
    // on this, as its buffer is local.
    sqlite3_bind_text64(m_statement, index, utf8.data(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    return *this;
}

SqliteStatement &SqliteStatement::bindText(int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return bindText(index, std::string_view(utf8.constData(), size_t(utf8.size())));
}

SqliteStatement &SqliteStatement::bindNull(int index)
{
    sqlite3_bind_null(m_statement, index);
    return *this;
}

bool SqliteStatement::step()
{
    switch (sqlite3_step(m_statement)) {
    case SQLITE_ROW:
        return true;
    case SQLITE_DONE:
        return false;
    default:
        fail();
    }
}

void SqliteStatement::run()
{
    while (step()) {
    }
    // SQLite refuses new bindings on a stepped statement until it is reset.
    sqlite3_reset(m_statement);
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

qint64 SqliteStatement::integer(int column) const
{
    // NULL reads as 0 here, so only isNull() tells the two apart.
    return sqlite3_column_int64(m_statement, column);
}

QString SqliteStatement::text(int column) const
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column)),
                             sqlite3_column_bytes(m_statement, column));
}
