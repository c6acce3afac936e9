// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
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

    static void resultText(sqlite3_context *ctx, const QString &value)
    {
        const QByteArray utf8 = value.toUtf8();
        sqlite3_result_text64(ctx, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
};
