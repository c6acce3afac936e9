// SPDX-License-Identifier: MIT
#pragma once

#include "OracleFormat.h"

#include <QByteArray>
#include <QString>
#include <cmath>
#include <exception>
#include <sqlite3.h>

// What every application function shares: our exceptions become the calling statement's error,
// and texts are returned as UTF-8.
class SqliteUdf
{
public:
    using Body = void (*)(sqlite3_context *, int, sqlite3_value **);

    template<Body body>
    static void guarded(sqlite3_context *ctx, int argc, sqlite3_value **argv)
    {
        try {
            body(ctx, argc, argv);
        } catch (const std::exception &e) {
            sqlite3_result_error(ctx, e.what(), -1);
        }
    }

    // A value as Oracle's text functions take it: a number as TO_CHAR prints it.
    static QString text(sqlite3_value *v)
    {
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return QString::number(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return OracleFormat::numberToChar(sqlite3_value_double(v), {}).toString();
        default:
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
        }
    }

    // A whole-number argument; text is read as Oracle reads a number (ORA-01722 otherwise).
    static qint64 integer(sqlite3_value *v)
    {
        const int type = sqlite3_value_type(v);
        if (type == SQLITE_INTEGER)
            return sqlite3_value_int64(v);
        return qint64(std::trunc(type == SQLITE_FLOAT ? sqlite3_value_double(v) : OracleFormat::toNumber(text(v).trimmed())));
    }

    static void resultText(sqlite3_context *ctx, const QString &value)
    {
        const QByteArray utf8 = value.toUtf8();
        sqlite3_result_text64(ctx, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
};
