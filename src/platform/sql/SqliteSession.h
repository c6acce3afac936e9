// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>

struct sqlite3;
class SequenceStore;
struct OracleDateLanguage;

// What Oracle keeps per session and SQLite has no place for: the session user, the last value
// handed out by each sequence, and a clock offset (tests move the server clock with it).
class SqliteSession
{
public:
    QString user;
    qint64 clockOffsetSeconds = 0;
    QHash<QString, qint64> currentValues;
    // Package variables of the server routines, by "SCHEMA.PACKAGE.VARIABLE".
    QVariantHash variables;
    // The record of the values sequences handed out (opened on first use).
    std::unique_ptr<SequenceStore> sequenceStore;

    SqliteSession() = default;
    ~SqliteSession();
    SqliteSession(const SqliteSession &) = delete;
    SqliteSession &operator=(const SqliteSession &) = delete;

    // NLS_DATE_FORMAT of the session (what SET_NLS_PARAMETERS set; DD/MM/YYYY before that):
    // the format of Oracle's implicit conversions between text and dates.
    QString dateFormat() const;
    // NLS_DATE_LANGUAGE of the session (what ALTER SESSION set; Brazilian Portuguese before that).
    const OracleDateLanguage &dateLanguage() const;

    // The session of an open SQLite connection prepared by SqliteFunctions::install.
    static SqliteSession &of(sqlite3 *handle);

private:
    friend class SqliteFunctions;
    static void attach(sqlite3 *handle, SqliteSession *session);
    static void detach(void *session);
};
