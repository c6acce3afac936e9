// SPDX-License-Identifier: MIT
#include "DemoDatabase.h"
#include "StandInRoutines.h"
#include "core/KorvaException.h"
#include "db/SqliteConnection.h"
#include "sql/SqliteFunctions.h"

#include <QDir>
#include <QFile>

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
    // The sequences' record ("-sequences", with its own journal) belongs to the file it replaces.
    for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm"),
                                  QStringLiteral("-sequences"), QStringLiteral("-sequences-wal"),
                                  QStringLiteral("-sequences-shm")}) {
        QFile file(path + suffix);
        if (file.exists() && !file.remove())
            throw KorvaException(QStringLiteral("Não foi possível substituir %1: %2").arg(file.fileName(), file.errorString()));
    }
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
    sqlite.commit();
}

} // namespace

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
