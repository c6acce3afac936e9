// SPDX-License-Identifier: MIT
#include "SqliteCatalog.h"
#include "core/KorvaException.h"

#include <sqlite3.h>

namespace {

// Looks up column types and names through two statements prepared once per connection, and keeps
// what it finds for each table. The cache is not checked against the schema on lookup:
// schemaChanged has to be called for stale entries to be dropped.
sqlite3_stmt *prepare(sqlite3 *handle, const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
        throw KorvaException(QString::fromUtf8(sqlite3_errmsg(handle)));
    return statement;
}

} // namespace

// The main version is scaled so that a change in either schema alters the sum: main 12 and temp 3
// give 12000003.
SqliteCatalog::SqliteCatalog(sqlite3 *handle)
    : m_handle(handle),
      m_version(prepare(handle, "SELECT (SELECT schema_version FROM main.pragma_schema_version) * 1000000 + "
                                "(SELECT schema_version FROM temp.pragma_schema_version)")),
      m_columns(prepare(handle, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)"))
{
}

// SQLite will not fully close a connection with unfinalized statements, so the catalog must go
// before its handle is closed.
SqliteCatalog::~SqliteCatalog()
{
    sqlite3_finalize(m_version);
    sqlite3_finalize(m_columns);
}

// A table without columns, such as an unknown one, is cached as empty. The reference lasts only
// until m_tables next changes.
const SqliteCatalog::Table &SqliteCatalog::table(const QString &table) const
{
    auto it = m_tables.find(table);
    if (it == m_tables.end()) {
        Table columns;
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(m_columns, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(m_columns) == SQLITE_ROW) {
            const QString col = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_columns, 0)));
            const QString type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_columns, 1)));
            // A primary key of one INTEGER column is the rowid, never NULL.
            const bool notNull = sqlite3_column_int(m_columns, 2) != 0
                || (sqlite3_column_int(m_columns, 3) > 0 && type.toUpper() == u"INTEGER");
            columns.columns.insert(col.toUpper(), declared(type, notNull));
            columns.names << col.toUpper();
        }
        // Resetting ends the read and lets the statement be bound again for the next table.
        sqlite3_reset(m_columns);
        it = m_tables.insert(table, columns);
    }
    return *it;
}

SqlCatalog::Column SqliteCatalog::column(const QString &table, const QString &name) const
{
    // An unknown column gives a default-constructed Column.
    return this->table(table).columns.value(name.toUpper());
}

QStringList SqliteCatalog::columnNames(const QString &table) const
{
    return this->table(table).names;
}

bool SqliteCatalog::schemaChanged()
{
    // The first successful reading differs from the initial -1, so that call reports a change.
    qint64 version = -1;
    if (sqlite3_step(m_version) == SQLITE_ROW)
        version = sqlite3_column_int64(m_version, 0);
    sqlite3_reset(m_version);
    if (version == m_schemaVersion)
        return false;
    m_schemaVersion = version;
    m_tables.clear();
    return true;
}
