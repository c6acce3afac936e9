// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// The values sequences handed out, recorded in a file of their own beside the database
// ("<file>-sequences") and committed by a connection of their own: a value is never handed out
// twice, whatever becomes of the caller's transaction, and also across connections, processes
// and crashes. One per session, opened on its first NEXTVAL; its statements are prepared once.
class SequenceStore
{
public:
    explicit SequenceStore(const char *databaseFile);
    ~SequenceStore();
    SequenceStore(const SequenceStore &) = delete;
    SequenceStore &operator=(const SequenceStore &) = delete;

    // The next value after `last` (the database's) and after every value handed out before,
    // committed before it is returned.
    qint64 reserve(const QString &name, qint64 last, qint64 increment);

private:
    [[noreturn]] void fail() const;
    void run(const char *sql) const;

    sqlite3 *m_store = nullptr;
    sqlite3_stmt *m_high = nullptr;
    sqlite3_stmt *m_write = nullptr;
};
