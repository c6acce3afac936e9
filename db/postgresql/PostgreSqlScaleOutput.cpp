// SPDX-License-Identifier: MIT
#include "PostgreSqlScaleOutput.h"
#include "core/KorvaException.h"
#include "db/PostgreSqlConnection.h"

#include <charconv>
#include <libpq-fe.h>

namespace {

// Sent once this much is pending: large enough for few round trips, small enough for memory.
constexpr qsizetype flushBytes = 8 * 1024 * 1024;

// COPY's text form: backslash escapes for the separators and the backslash itself.
void appendText(QByteArray &out, const std::string &text)
{
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
}

void appendValue(QByteArray &out, const ScaleOutput::Value &value)
{
    // Room enough: a qint64 takes at most 20 characters and the shortest exact form of a double at
    // most 24. to_chars ignores the locale and writes no terminator, so the length comes from the
    // returned pointer.
    char number[32];
    if (const auto *whole = std::get_if<qint64>(&value))
        out.append(number, std::to_chars(number, number + sizeof number, *whole).ptr - number);
    else if (const auto *real = std::get_if<double>(&value))
        out.append(number, std::to_chars(number, number + sizeof number, *real).ptr - number);
    else if (const auto *text = std::get_if<std::string>(&value); text && !text->empty())
        appendText(out, *text);
    else
        out += "\\N"; // NULL, and the empty text, which Oracle does not have
}

} // namespace

int PostgreSqlScaleOutput::table(const char *name, std::vector<const char *> columns)
{
    Table t;
    t.name = QString::fromLatin1(name).toLower();
    // KORVA_MAT.MATERIAL with NOME and UNIDADE becomes COPY korva_mat.material (nome, unidade)
    // FROM STDIN; values in row() must follow this column order.
    t.copy = "COPY " + t.name.toLatin1() + " (";
    for (size_t i = 0; i < columns.size(); ++i)
        t.copy += (i ? ", " : "") + QByteArray(columns[i]).toLower();
    t.copy += ") FROM STDIN";
    m_tables.push_back(std::move(t));
    // The index stays valid because tables are only ever appended; row() uses it unchecked.
    return int(m_tables.size() - 1);
}

void PostgreSqlScaleOutput::row(int table, const std::vector<Value> &values)
{
    QByteArray &out = m_tables[size_t(table)].pending;
    const qsizetype before = out.size();
    for (size_t i = 0; i < values.size(); ++i) {
        if (i)
            out += '\t';
        appendValue(out, values[i]);
    }
    out += '\n';
    // Counts the bytes of all tables together, so many small tables trigger a flush just as one
    // large one does.
    m_pending += out.size() - before;
    if (m_pending >= flushBytes)
        flush();
}

void PostgreSqlScaleOutput::flush()
{
    for (Table &t : m_tables) {
        if (!t.pending.isEmpty())
            copy(t);
        t.pending.clear();
    }
    m_pending = 0;
}

void PostgreSqlScaleOutput::copy(const Table &table)
{
    PGconn *handle = m_connection.handle();
    const auto failed = [&](PGresult *result) {
        const QString message = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(handle)).trimmed();
        // Frees the result only after its message was copied; PQclear accepts the null passed when
        // sending failed.
        PQclear(result);
        while (PGresult *rest = PQgetResult(handle)) // the connection is ready again only past every result
            PQclear(rest);
        throw KorvaException(QStringLiteral("%1: %2").arg(table.name, message));
    };
    PGresult *start = PQexec(handle, table.copy.constData());
    if (PQresultStatus(start) != PGRES_COPY_IN)
        failed(start);
    PQclear(start);
    // The length fits an int: flush() runs at 8 MiB over all tables, so a buffer exceeds that by
    // one row at most.
    if (PQputCopyData(handle, table.pending.constData(), int(table.pending.size())) != 1
        || PQputCopyEnd(handle, nullptr) != 1)
        failed(nullptr);
    // Rows the server rejects, for a bad value or a broken constraint, are reported here, after
    // the end of the data.
    PGresult *end = PQgetResult(handle);
    if (PQresultStatus(end) != PGRES_COMMAND_OK)
        failed(end);
    PQclear(end);
    // libpq takes no new command until PQgetResult has returned null.
    while (PGresult *rest = PQgetResult(handle))
        PQclear(rest);
}

void PostgreSqlScaleOutput::finish()
{
    // The last rows must be in the tables before ANALYZE samples them.
    flush();
    QStringList names;
    for (const Table &t : m_tables)
        names << t.name;
    m_connection.executeScript(QStringLiteral("ANALYZE ") + names.join(QStringLiteral(", ")));
}
