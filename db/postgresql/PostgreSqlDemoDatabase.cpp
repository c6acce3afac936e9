// SPDX-License-Identifier: MIT
#include "PostgreSqlDemoDatabase.h"
#include "sql/PostgreSqlScript.h"
#include "core/KorvaException.h"
#include "db/PostgreSqlConnection.h"
#include "sql/OracleRewriter.h"
#include "sql/TranslatedStatement.h"

#include <QFile>

namespace {

// Loads the embedded scripts into a PostgreSQL database over one connection. create() swaps the
// old database for an empty one from a separate maintenance connection, then hands a new
// connection to build(), which does its loading inside a single transaction. Schema statements go
// first through a retry loop that sorts out forward references; routines, indexes, demo data and
// grants follow in that order as whole scripts, and their errors carry the script's name.
QString readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw KorvaException(QStringLiteral("Script %1 não encontrado").arg(path));
    return QString::fromUtf8(file.readAll());
}

void run(PostgreSqlConnection &connection, const QString &name, const QString &sql)
{
    try {
        connection.executeScript(sql);
    } catch (const KorvaException &e) {
        throw KorvaException(QStringLiteral("%1: %2").arg(name, e.message()));
    }
}

// SQLite lets a table refer to one created later; PostgreSQL does not. Statements that fail
// wait until the others ran, as long as each round makes progress.
void runInDependencyOrder(PostgreSqlConnection &connection, QList<QPair<QString, QString>> pending)
{
    while (!pending.isEmpty()) {
        QList<QPair<QString, QString>> failed;
        QString firstError;
        for (const auto &[name, sql] : pending) {
            // An error aborts a PostgreSQL transaction as a whole; the savepoint limits the damage
            // to this statement, so the loop can go on to the next.
            connection.savepoint();
            try {
                connection.executeScript(sql);
                connection.releaseSavepoint();
            } catch (const KorvaException &e) {
                connection.rollbackToSavepoint();
                if (firstError.isEmpty())
                    firstError = QStringLiteral("%1: %2").arg(name, e.message());
                failed.append({name, sql});
            }
        }
        // A round in which nothing succeeded would only repeat itself. If A refers to B and B to
        // C, pending as A, B, C, the first round creates C, the second B and the third A.
        if (failed.size() == pending.size())
            throw KorvaException(firstError);
        pending = failed;
    }
}

} // namespace

void PostgreSqlDemoDatabase::create(const ConnectionSettings &settings, const DemoOptions &options)
{
    if (settings.databaseName.isEmpty())
        throw KorvaException(QStringLiteral("Informe o banco de dados a criar"));
    {
        // PostgreSQL refuses to drop the database a session is connected to, hence the detour
        // through postgres. Drop and create go as separate calls because neither may run inside a
        // transaction block.
        ConnectionSettings maintenance = settings;
        maintenance.databaseName = QStringLiteral("postgres");
        auto server = Connection::open(maintenance);
        auto &pg = static_cast<PostgreSqlConnection &>(*server);
        pg.executeScript(PostgreSqlConnection::dropDatabaseSql(settings.databaseName));
        pg.executeScript(PostgreSqlConnection::createDatabaseSql(settings.databaseName));
    }
    auto connection = Connection::open(settings);
    build(static_cast<PostgreSqlConnection &>(*connection), options);
}

void PostgreSqlDemoDatabase::build(PostgreSqlConnection &connection, const DemoOptions &options)
{
    connection.installOracleSupport();
    connection.startTransaction();
    try {
        for (const QString &schema : OracleRewriter::erpSchemas())
            connection.executeScript(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + schema.toLower());
        QList<QPair<QString, QString>> schema;
        QStringList demo;
        for (const QString &script : DemoDatabase::scripts()) {
            // Demo rows wait until tables, routines and indexes exist.
            if (script.contains(QLatin1String("/demo/"))) {
                demo << script;
                continue;
            }
            // Split into single statements so that each can be retried alone; the label keeps the
            // last two path parts, such as schema/x.sql.
            for (const QString &statement : PostgreSqlScript::statements(PostgreSqlScript::fromSqlite(readResource(script))))
                schema.append({script.section(u'/', -2), statement});
        }
        runInDependencyOrder(connection, schema);
        run(connection, QStringLiteral("routines.sql"), readResource(QStringLiteral(":/db/postgresql/routines.sql")));
        run(connection, QStringLiteral("indexes.sql"), readResource(QStringLiteral(":/db/postgresql/indexes.sql")));
        for (const QString &script : demo)
            run(connection, script.section(u'/', -2), PostgreSqlScript::fromSqlite(readResource(script)));
        run(connection, QStringLiteral("grants.sql"), readResource(QStringLiteral(":/db/postgresql/grants.sql")));
        if (!options.rolePassword.isEmpty())
            storeRolePassword(connection, QStringLiteral("KORVA_USER"), options.rolePassword);
        connection.commit();
    } catch (...) {
        connection.rollback();
        throw;
    }
}

void PostgreSqlDemoDatabase::storeRolePassword(PostgreSqlConnection &connection, const QString &role,
                                               const QString &password)
{
    // bcrypt: slow to try passwords against, and the salt lives in the hash.
    const TranslatedPart store{
        QStringLiteral("INSERT INTO korva.papel (papel, senha_hash) VALUES ($1, pgcrypto.crypt($2, pgcrypto.gen_salt('bf', 10))) "
                       "ON CONFLICT (papel) DO UPDATE SET senha_hash = excluded.senha_hash"),
        {}};
    // Upper case makes spellings that differ only in case share one row; the password travels as a
    // parameter, not in the SQL text.
    connection.execute(store, {role.toUpper(), password});
}
