// SPDX-License-Identifier: MIT
#include "PostgreSqlCursor.h"
#include "PostgreSqlConnection.h"

#include <charconv>
#include <libpq-fe.h>

namespace {

// Type oids of the catalog (pg_type), fixed across servers.
enum Oid : unsigned {
    Bool = 16, Bytea = 17, Int8 = 20, Int2 = 21, Int4 = 23, Text = 25, Float4 = 700, Float8 = 701,
    Bpchar = 1042, Varchar = 1043, Date = 1082, Timestamp = 1114, TimestampTz = 1184, Numeric = 1700
};

FieldType typeOf(const PGresult *result, int column)
{
    switch (PQftype(result, column)) {
    case Bool: case Int2: case Int4: case Int8: case Float4: case Float8: case Numeric:
        return FieldType::Float;
    case Varchar: case Bpchar:
        return FieldType::String;
    // CLOB columns are text; a text that is not a table's column is an expression.
    case Text:
        return PQftable(result, column) != InvalidOid ? FieldType::Memo : FieldType::Unknown;
    case Date: case Timestamp: case TimestampTz:
        return FieldType::DateTime;
    case Bytea:
        return FieldType::Blob;
    default:
        return FieldType::Unknown;
    }
}

// Oracle reports an unquoted name in upper case; only a quoted alias keeps its letters.
QString oracleName(const char *engineName, const QString &sql)
{
    const QString name = QString::fromUtf8(engineName);
    if (name != name.toLower() || sql.contains(u'"' + name + u'"'))
        return name;
    return name.toUpper();
}

int hexValue(char c)
{
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// A first batch fills the first page of a grid; later ones grow, so reading a large
// result to its end takes few round trips.
constexpr int firstBatch = 64;
constexpr int largestBatch = 8192;

} // namespace

PostgreSqlCursor::PostgreSqlCursor(pg_result *result, const QString &sql) : m_result(result)
{
    describe(sql);
    m_rows = PQntuples(result);
    const char *tuples = PQcmdTuples(result);
    m_changes = m_names.isEmpty() && tuples && *tuples ? std::atoll(tuples) : 0;
}

PostgreSqlCursor::PostgreSqlCursor(std::shared_ptr<PostgreSqlConnection> connection, const QString &sql,
                                   QList<QByteArray> params)
    : m_server(std::make_unique<Server>())
{
    Server &s = *m_server;
    s.connection = std::move(connection);
    s.name = s.connection->newCursorName();
    s.sql = sql;
    s.params = std::move(params);
    s.batch = firstBatch;
    s.transaction = s.connection->cursorTransaction();
    pg_result *first = s.connection->declareCursor(s.name, sql, s.params, 0, s.batch);
    s.transaction = s.connection->cursorTransaction();
    take(first);
    describe(sql);
}

PostgreSqlCursor::~PostgreSqlCursor()
{
    PQclear(m_result);
    if (m_server && !m_server->finished) {
        try {
            m_server->connection->closeCursor(m_server->name, m_server->transaction, false);
        } catch (...) {
            // a lost connection took the cursor with it
        }
    }
}

void PostgreSqlCursor::describe(const QString &sql)
{
    const int columns = PQnfields(m_result);
    for (int c = 0; c < columns; ++c) {
        m_names << oracleName(PQfname(m_result, c), sql);
        m_types << typeOf(m_result, c);
        m_bytea << (PQftype(m_result, c) == Bytea);
        m_computed << (PQftable(m_result, c) == 0); // InvalidOid: no table
    }
}

void PostgreSqlCursor::take(pg_result *batch)
{
    PQclear(m_result);
    m_result = batch;
    m_rows = PQntuples(batch);
    m_next = 0;
    Server &s = *m_server;
    if (m_rows < s.batch) {
        s.finished = true;
        s.connection->closeCursor(s.name, s.transaction, true);
    }
}

bool PostgreSqlCursor::nextBatch()
{
    if (!m_server || m_server->finished)
        return false;
    Server &s = *m_server;
    PostgreSqlConnection &connection = *s.connection;
    s.batch = std::min(s.batch * 2, largestBatch);
    if (s.transaction == connection.cursorTransaction()) {
        take(connection.fetchCursor(s.name, s.batch, s.sql));
    } else {
        // Its transaction ended (committed by a save, say): read the query again past the rows
        // already given.
        pg_result *batch = connection.declareCursor(s.name, s.sql, s.params, s.delivered, s.batch);
        s.transaction = connection.cursorTransaction();
        take(batch);
    }
    return m_rows > 0;
}

bool PostgreSqlCursor::fetch(RowStore &into)
{
    if (m_next >= m_rows && !nextBatch())
        return false;
    const int r = m_next++;
    if (m_server)
        ++m_server->delivered;
    for (int c = 0; c < m_names.size(); ++c) {
        if (PQgetisnull(m_result, r, c)) {
            into.addNull();
            continue;
        }
        const char *value = PQgetvalue(m_result, r, c);
        const int length = PQgetlength(m_result, r, c);
        if (m_bytea[c]) {
            // Text form "\x0a1b..."
            QByteArray bytes;
            bytes.reserve((length - 2) / 2);
            for (int i = 2; i + 1 < length; i += 2)
                bytes.append(char(hexValue(value[i]) << 4 | hexValue(value[i + 1])));
            into.addBlob(bytes.constData(), int(bytes.size()));
        } else if (m_types[c] == FieldType::Float) {
            double number = 0;
            if (*value == 't' || *value == 'f')
                number = *value == 't' ? 1 : 0;
            else
                std::from_chars(value, value + length, number);
            into.addNumber(number);
        } else {
            into.addText(value, length);
        }
    }
    return true;
}
