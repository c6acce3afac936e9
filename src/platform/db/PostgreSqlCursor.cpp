// SPDX-License-Identifier: MIT
#include "PostgreSqlCursor.h"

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

} // namespace

PostgreSqlCursor::PostgreSqlCursor(pg_result *result, const QString &sql) : m_result(result)
{
    const int columns = PQnfields(result);
    for (int c = 0; c < columns; ++c) {
        m_names << oracleName(PQfname(result, c), sql);
        m_types << typeOf(result, c);
        m_bytea << (PQftype(result, c) == Bytea);
        m_computed << (PQftable(result, c) == 0); // InvalidOid: no table
    }
    m_rows = PQntuples(result);
    const char *tuples = PQcmdTuples(result);
    m_changes = columns == 0 && tuples && *tuples ? std::atoll(tuples) : 0;
}

PostgreSqlCursor::~PostgreSqlCursor()
{
    PQclear(m_result);
}

bool PostgreSqlCursor::fetch(RowStore &into)
{
    if (m_next >= m_rows)
        return false;
    const int r = m_next++;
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
