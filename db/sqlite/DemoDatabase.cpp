// SPDX-License-Identifier: MIT
#include "DemoDatabase.h"
#include "ModuleMigrations.h"
#include "StandInRoutines.h"
#include "core/KorvaException.h"
#include "db/SqliteConnection.h"
#include "sql/SqliteFunctions.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

const QString resourceRoot = QStringLiteral(":/db/sqlite/");

QString readScript(const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        throw KorvaException(QStringLiteral("Script %1 não encontrado").arg(resource));
    return QString::fromUtf8(file.readAll());
}

void removeDatabaseFile(const QString &path)
{
    for (const QString &suffix : DemoDatabase::fileSuffixes()) {
        QFile file(path + suffix);
        if (file.exists() && !file.remove())
            throw KorvaException(QStringLiteral("Não foi possível substituir %1: %2").arg(file.fileName(), file.errorString()));
    }
}

// The schema mark kept in the file's user_version: a digest of the scripts that built it, so a
// file from scripts that have changed since is told apart.
int scriptsMark()
{
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const QString &script : DemoDatabase::scripts())
        digest.addData(readScript(script).toUtf8());
    const QByteArray bytes = digest.result();
    return int(((quint32(quint8(bytes[0])) << 24) | (quint8(bytes[1]) << 16) | (quint8(bytes[2]) << 8) | quint8(bytes[3]))
               & 0x7fffffffu) | 1; // never 0, the mark of a file nobody marked
}

void build(const QString &path, const DemoOptions &options)
{
    const std::shared_ptr<Connection> connection = Connection::open(ConnectionSettings::sqliteFile(path));
    auto &sqlite = static_cast<SqliteConnection &>(*connection);
    // A builder that fails leaves no file behind, so the disk need not survive a crash mid-way.
    sqlite.executeScript(QStringLiteral("PRAGMA synchronous = OFF"));
    sqlite.startTransaction();
    sqlite.executeScript(SqliteFunctions::sequenceTableDdl());
    for (const QString &script : DemoDatabase::scripts()) {
        try {
            sqlite.executeScript(readScript(script));
        } catch (const KorvaException &e) {
            throw KorvaException(QStringLiteral("%1: %2").arg(script.mid(resourceRoot.size()), e.message()));
        }
    }
    if (!options.rolePassword.isEmpty())
        StandInRoutines::storeRolePassword(sqlite.handle(), QStringLiteral("KORVA_USER"), options.rolePassword);
    sqlite.executeScript(QStringLiteral("PRAGMA user_version = %1").arg(scriptsMark()));
    sqlite.commit();
    if (options.moduleObjects)
        ModuleMigrations::migrate(sqlite);
}

} // namespace

const QStringList &DemoDatabase::fileSuffixes()
{
    static const QStringList suffixes{QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm"),
                                      QStringLiteral("-sequences"), QStringLiteral("-sequences-wal"),
                                      QStringLiteral("-sequences-shm")};
    return suffixes;
}

QStringList DemoDatabase::scripts()
{
    QStringList out;
    for (const QString &group : {QStringLiteral("schema"), QStringLiteral("demo")}) {
        const QDir dir(resourceRoot + group);
        for (const QString &name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            out << dir.filePath(name);
    }
    return out;
}

void DemoDatabase::create(const QString &path, const DemoOptions &options)
{
    removeDatabaseFile(path);
    try {
        build(path, options);
    } catch (...) {
        removeDatabaseFile(path);
        throw;
    }
}

bool DemoDatabase::isCurrent(const QString &path, int busyMilliseconds)
{
    if (!QFileInfo::exists(path))
        return false;
    sqlite3 *db = nullptr;
    int mark = 0;
    int status = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (status == SQLITE_OK) {
        // Another program's write ends on its own: wait for it as every connection does. Reading
        // alone would not wait (in write-ahead-log mode readers go on beside a writer), and the
        // file is brought up to date or put aside next. A file nobody may write is only read.
        sqlite3_busy_timeout(db, busyMilliseconds);
        if (sqlite3_db_readonly(db, "main") == 0)
            status = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    if (status == SQLITE_OK) {
        sqlite3_stmt *read = nullptr;
        status = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &read, nullptr);
        if (status == SQLITE_OK) {
            status = sqlite3_step(read);
            if (status == SQLITE_ROW) {
                mark = sqlite3_column_int(read, 0);
                status = SQLITE_OK;
            }
        }
        sqlite3_finalize(read);
    }
    const QString error = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(status));
    if (db && sqlite3_get_autocommit(db) == 0)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if ((status & 0xff) == SQLITE_BUSY || (status & 0xff) == SQLITE_LOCKED)
        throw KorvaException(QStringLiteral("%1: o banco de dados está em uso por outro programa; feche-o e tente de novo").arg(path));
    if (status != SQLITE_OK)
        throw KorvaException(QStringLiteral("%1: o banco de dados não pôde ser lido: %2").arg(path, error));
    return mark == scriptsMark();
}
