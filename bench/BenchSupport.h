// SPDX-License-Identifier: MIT
#pragma once

#include "db/Database.h"
#include "db/PostgreSqlConnection.h"
#include "db/SqliteConnection.h"
#include "sql/SqliteSession.h"
#include "widgets/MessageService.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

// What the screen benchmarks share: timing, the engine's side of a read, and messages that go
// to standard error instead of waiting for a click.
namespace BenchSupport {

inline double elapsedMs(const std::function<void()> &run)
{
    QElapsedTimer t;
    t.start();
    run();
    return double(t.nsecsElapsed()) / 1e6;
}

inline double median(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

inline double medianOf(int runs, const std::function<void()> &run)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i)
        ms.push_back(elapsedMs(run));
    return median(ms);
}

// The module's side and the engine's, interleaved run after run so that load on the machine
// hits both alike; the median of each.
inline std::pair<double, double> interleaved(int runs, const std::function<void()> &module,
                                             const std::function<void()> &engine)
{
    std::vector<double> a, b;
    for (int i = 0; i < runs; ++i) {
        a.push_back(elapsedMs(module));
        b.push_back(elapsedMs(engine));
    }
    return {median(a), median(b)};
}

// Steps a translated statement with the sqlite3 API alone, reading every column of its first
// `limit` rows (all by default) and turning texts into QString, as any Qt program must to show
// them; `binds` go to its parameters in order.
inline int engineRead(sqlite3 *db, const QString &sql, int limit = std::numeric_limits<int>::max(),
                      std::initializer_list<qint64> binds = {})
{
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr);
    int index = 0;
    for (const qint64 value : binds)
        sqlite3_bind_int64(s, ++index, value);
    int rows = 0;
    while (rows < limit && sqlite3_step(s) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            if (sqlite3_column_type(s, c) == SQLITE_TEXT)
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
            else
                sqlite3_column_double(s, c);
        }
    }
    sqlite3_finalize(s);
    return rows;
}

// The rows of a libpq result read as any Qt program must to show them: numbers parsed, texts
// turned into QString; returns the number of rows.
inline int pgReadRows(PGresult *result)
{
    const int rows = PQntuples(result);
    const int columns = PQnfields(result);
    std::vector<bool> numeric;
    for (int c = 0; c < columns; ++c) {
        const Oid type = PQftype(result, c);
        numeric.push_back(type == 1700 || type == 20 || type == 21 || type == 23 || type == 700 || type == 701);
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(result, r, c))
                continue;
            const char *value = PQgetvalue(result, r, c);
            const int length = PQgetlength(result, r, c);
            if (numeric[size_t(c)]) {
                double number = 0;
                std::from_chars(value, value + length, number);
            } else {
                QString::fromUtf8(value, length);
            }
        }
    }
    return rows;
}

// Runs engine text through libpq alone and reads its whole result as above.
inline int pgEngineRead(PGconn *connection, const QString &sql, const QList<QByteArray> &params = {})
{
    std::vector<const char *> values;
    for (const QByteArray &p : params)
        values.push_back(p.isEmpty() ? nullptr : p.constData());
    PGresult *result = PQexecParams(connection, sql.toUtf8().constData(), int(values.size()), nullptr, values.data(),
                                    nullptr, nullptr, 0);
    if (PQresultStatus(result) != PGRES_TUPLES_OK && PQresultStatus(result) != PGRES_COMMAND_OK) {
        std::fprintf(stderr, "engine: %s", PQresultErrorMessage(result));
        std::exit(1);
    }
    const int rows = pgReadRows(result);
    PQclear(result);
    return rows;
}

// The engine's read of a translated statement on either engine.
inline int engineRead(Connection &connection, const QString &sql)
{
    if (auto *pg = dynamic_cast<PostgreSqlConnection *>(&connection))
        return pgEngineRead(pg->handle(), sql);
    return engineRead(static_cast<SqliteConnection &>(connection).handle(), sql);
}

// Opens a demo database (a file or a postgresql:// URL) as the session alias Data_Base for the
// DEMO login, who sees every company.
inline Connection &openDemo(Database &database, const QString &target)
{
    database.setAliasName(QStringLiteral("Data_Base"));
    database.setConnectionSettings(ConnectionSettings::parse(target));
    database.open();
    database.connection().setSessionUser(QStringLiteral("DEMO"));
    return database.connection();
}

// Opens a database file as the session alias Data_Base for the DEMO login, who sees every
// company; returns its SQLite connection.
inline SqliteConnection &openAsDemo(Database &database, const QString &path)
{
    database.setAliasName(QStringLiteral("Data_Base"));
    database.openSqlite(path);
    auto &sqlite = static_cast<SqliteConnection &>(database.connection());
    SqliteSession::of(sqlite.handle()).user = QStringLiteral("DEMO");
    return sqlite;
}

// Kilobytes of a line of /proc/self/status ("VmRSS", "VmHWM").
inline qint64 statusKb(const char *name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(qsizetype(qstrlen(name)) + 1).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

inline void messagesToStandardError()
{
    MessageService::setResponder([](MessageService::Kind, const QString &text, MessageService::Buttons) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return int(MessageService::Ok);
    });
}

} // namespace BenchSupport
