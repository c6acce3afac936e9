// SPDX-License-Identifier: MIT
#include "Connection.h"
#include "DatabaseError.h"
#include "PostgreSqlConnection.h"
#include "SqliteConnection.h"

#include <QAtomicInteger>
#include <QSqlError>

Connection::~Connection()
{
    // The name is read first because the handle no longer has it once reset. Qt wants no
    // QSqlDatabase using the connection when removeDatabase runs, so the member is emptied before
    // that call.
    const QString name = m_database.connectionName();
    m_database.close();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

std::shared_ptr<Connection> Connection::open(const ConnectionSettings &settings)
{
    // Qt would replace an existing connection of the same name; the atomic counter gives each open
    // its own, even across threads.
    static QAtomicInteger<quint64> counter;
    const QString name = QStringLiteral("korva-%1").arg(++counter);
    {
        // The enclosing block ends the life of `db` before the removeDatabase call that follows
        // it.
        QSqlDatabase db = QSqlDatabase::addDatabase(settings.driver, name);
        db.setDatabaseName(settings.databaseName);
        db.setHostName(settings.host);
        if (settings.port > 0)
            db.setPort(settings.port);
        db.setUserName(settings.userName);
        db.setPassword(settings.password);
        if (!db.open()) {
            // The driver's text names the server; were it ever to quote the address, no password.
            const QString message = ConnectionSettings::shown(db.lastError().text());
            // Still inside the block, so the handle is emptied by hand before the name is removed.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw DatabaseError(message);
        }
        if (settings.driver == u"QSQLITE")
            return std::make_shared<SqliteConnection>(db);
        if (settings.driver == u"QPSQL")
            return std::make_shared<PostgreSqlConnection>(db);
        // Qt has a driver that opened, but no dialect class here matches it.
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    throw DatabaseError(QStringLiteral("Banco de dados não suportado: %1").arg(settings.driver));
}
