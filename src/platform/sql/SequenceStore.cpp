// SPDX-License-Identifier: MIT
#include "SequenceStore.h"
#include "core/KorvaException.h"

#include <sqlite3.h>

#include <algorithm>

namespace {

// Resets a statement of the store when a reservation leaves it, whichever way.
struct StatementReset
{
    // Not owned: it is reset for the next use, not finalized. The scopes in reserve() close before
    // COMMIT, and unwinding runs before the catch block, so neither statement is still active when
    // the transaction ends.
    sqlite3_stmt *statement;
    ~StatementReset() { sqlite3_reset(statement); }
};

} // namespace

SequenceStore::SequenceStore(const char *databaseFile)
{
    const QByteArray path = QByteArray(databaseFile) + "-sequences";
    if (sqlite3_open_v2(path.constData(), &m_store, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close.
        const QString error = QString::fromUtf8(sqlite3_errmsg(m_store));
        sqlite3_close(m_store);
        throw KorvaException(error);
    }
    try {
        // Waits up to 10 seconds for another connection's lock instead of failing at once. It is
        // set first so that the statements below benefit as well.
        sqlite3_busy_timeout(m_store, 10000);
        // WAL with NORMAL sync survives a crash of the process; the table is created on first use.
        run("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; "
            "CREATE TABLE IF NOT EXISTS SEQUENCE_HIGH (NAME TEXT PRIMARY KEY, HIGH INTEGER NOT NULL)");
        if (sqlite3_prepare_v3(m_store, "SELECT HIGH FROM SEQUENCE_HIGH WHERE NAME = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                               &m_high, nullptr)
                != SQLITE_OK
            || sqlite3_prepare_v3(m_store, "INSERT OR REPLACE INTO SEQUENCE_HIGH (NAME, HIGH) VALUES (?1, ?2)", -1,
                                  SQLITE_PREPARE_PERSISTENT, &m_write, nullptr)
                != SQLITE_OK)
            fail();
    } catch (...) {
        // The destructor doesn't run when a constructor throws, so the handles are released here.
        // m_high may be null, which sqlite3_finalize accepts; m_write is prepared last and is null
        // whenever this point is reached.
        sqlite3_finalize(m_high);
        sqlite3_close(m_store);
        throw;
    }
}

SequenceStore::~SequenceStore()
{
    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // some.
    sqlite3_finalize(m_high);
    sqlite3_finalize(m_write);
    sqlite3_close(m_store);
}

// Reports the connection's latest error, so it must be called before any other call on m_store.
void SequenceStore::fail() const
{
    throw KorvaException(QString::fromUtf8(sqlite3_errmsg(m_store)));
}

void SequenceStore::run(const char *sql) const
{
    if (sqlite3_exec(m_store, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail();
}

qint64 SequenceStore::reserve(const QString &name, qint64 last, qint64 increment)
{
    // Takes the write lock before the read, so two processes can't both read the same high value
    // and hand out the same number.
    run("BEGIN IMMEDIATE");
    try {
        const QByteArray key = name.toUtf8();
        qint64 from = last;
        {
            const StatementReset reset{m_high};
            sqlite3_bind_text(m_high, 1, key.constData(), int(key.size()), SQLITE_STATIC);
            const int rc = sqlite3_step(m_high);
            if (rc == SQLITE_ROW) {
                const qint64 high = sqlite3_column_int64(m_high, 0);
                // Takes whichever is further along in the sequence's direction. With increment 5,
                // last 100 and high 120 the result is 125; with increment -1, last 10 and high 7
                // it is 6. Without a row, last alone counts.
                from = increment > 0 ? std::max(last, high) : std::min(last, high);
            } else if (rc != SQLITE_DONE) {
                fail();
            }
        }
        const qint64 value = from + increment;
        {
            const StatementReset reset{m_write};
            sqlite3_bind_text(m_write, 1, key.constData(), int(key.size()), SQLITE_STATIC);
            sqlite3_bind_int64(m_write, 2, value);
            if (sqlite3_step(m_write) != SQLITE_DONE)
                fail();
        }
        run("COMMIT");
        return value;
    } catch (...) {
        // Called directly rather than through run(), so that a failing rollback can't replace the
        // exception being rethrown.
        sqlite3_exec(m_store, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}
