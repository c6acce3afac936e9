// SPDX-License-Identifier: MIT
#include "SqliteSession.h"
#include "OracleDateLanguage.h"
#include "SequenceStore.h"
#include "core/KorvaException.h"

#include <QMutex>
#include <sqlite3.h>

namespace {
// Maps each open SQLite handle to its session, so that code holding only the handle can reach the
// session's state. attach adds the entry, of looks it up and detach removes and deletes it, all
// under one mutex.
QMutex registryMutex;
QHash<sqlite3 *, SqliteSession *> registry;
} // namespace

// Defined here because the header only forward-declares SequenceStore, which unique_ptr must see
// complete to delete.
SqliteSession::~SqliteSession() = default;

QString SqliteSession::dateFormat() const
{
    const QVariant format = variables.value(QStringLiteral("NLS_SESSION_PARAMETERS.NLS_DATE_FORMAT"));
    return format.isValid() ? format.toString() : QStringLiteral("DD/MM/YYYY");
}

const OracleDateLanguage &SqliteSession::dateLanguage() const
{
    const QVariant language = variables.value(QStringLiteral("NLS_SESSION_PARAMETERS.NLS_DATE_LANGUAGE"));
    return language.isValid() ? OracleDateLanguage::named(language.toString()) : OracleDateLanguage::portuguese();
}

SqliteSession &SqliteSession::of(sqlite3 *handle)
{
    QMutexLocker lock(&registryMutex);
    SqliteSession *s = registry.value(handle);
    if (!s)
        throw KorvaException(QStringLiteral("Conexão SQLite sem sessão preparada"));
    // The lock ends here, so the reference is good only until detach.
    return *s;
}

void SqliteSession::attach(sqlite3 *handle, SqliteSession *session)
{
    QMutexLocker lock(&registryMutex);
    registry.insert(handle, session);
}

void SqliteSession::detach(void *session)
{
    QMutexLocker lock(&registryMutex);
    // Only the session pointer is known, not its handle, so the search goes by value.
    for (auto it = registry.begin(); it != registry.end(); ++it) {
        if (it.value() == session) {
            registry.erase(it);
            break;
        }
    }
    delete static_cast<SqliteSession *>(session);
}
