// SPDX-License-Identifier: MIT
#include "Database.h"
#include "Connection.h"
#include "ConnectionRegistry.h"
#include "DatabaseError.h"
#include "Query.h"

#include <QHash>

namespace {
// Created on first use, so components built during static initialisation can already register.
// Keys are upper case, and the pointers are not owned.
QHash<QString, Database *> &aliases()
{
    static QHash<QString, Database *> registry;
    return registry;
}
} // namespace

Database::Database(QObject *parent) : QObject(parent) {}

Database::~Database()
{
    // Datasets close while the connection still exists; dropping the alias afterwards keeps
    // byAlias() from returning a destroyed component.
    close();
    setAliasName({});
}

void Database::setAliasName(const QString &alias)
{
    // The entry is removed only while it still points here, because another component may have
    // taken the same alias since.
    if (!m_alias.isEmpty() && aliases().value(m_alias.toUpper()) == this)
        aliases().remove(m_alias.toUpper());
    m_alias = alias;
    if (!alias.isEmpty())
        aliases().insert(alias.toUpper(), this);
}

Database &Database::byAlias(const QString &alias)
{
    Database *db = aliases().value(alias.toUpper());
    if (!db)
        throw DatabaseError(QStringLiteral("Alias de banco de dados desconhecido: %1").arg(alias));
    return *db;
}

QString Database::param(const QString &name) const
{
    for (const QString &line : m_params) {
        // The first matching line wins. The name is trimmed but the value is not: "A = 5" gives "
        // 5" for A.
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

void Database::setHandle(quintptr handle)
{
    // Looked up before the own entry is removed, so the new connection is already held by then.
    std::shared_ptr<Connection> adopted = handle ? ConnectionRegistry::find(handle) : nullptr;
    if (m_ownsHandle)
        ConnectionRegistry::remove(m_handle);
    m_connection = std::move(adopted);
    m_handle = handle;
    m_ownsHandle = false;
}

void Database::open()
{
    if (m_connection)
        return;
    // Runs before the settings are checked, so the hook can still fill them in.
    if (beforeConnect)
        beforeConnect(*this);
    if (m_settings.databaseName.isEmpty())
        throw DatabaseError(QStringLiteral("Sem conexão com o banco de dados: nenhuma conexão foi recebida e não há "
                                           "configuração para abrir uma."));
    m_connection = Connection::open(m_settings);
    m_handle = ConnectionRegistry::add(m_connection);
    m_ownsHandle = true;
    if (afterConnect) {
        try {
            afterConnect(*this);
        } catch (...) {
            // Without this, a failed hook would leave m_connection set and the next open() would
            // return at once without running the hook.
            close();
            throw;
        }
    }
}

void Database::close()
{
    closeDataSets();
    setHandle(0);
}

Connection &Database::connection()
{
    if (!m_connection)
        open();
    return *m_connection;
}

void Database::closeDataSets()
{
    // A copy is walked, so a query that unregisters itself while closing cannot disturb the loop.
    const QList<Query *> open = m_dataSets;
    for (Query *q : open)
        q->close();
}

void Database::registerDataSet(Query *query)
{
    if (!m_dataSets.contains(query))
        m_dataSets.append(query);
}

void Database::unregisterDataSet(Query *query)
{
    m_dataSets.removeAll(query);
}

bool Database::inTransaction()
{
    // Asks m_connection directly, since connection() would open a connection just to answer.
    return m_connection && m_connection->inTransaction();
}

void Database::startTransaction()
{
    connection().startTransaction();
}

void Database::commit()
{
    connection().commit();
}

void Database::rollback()
{
    connection().rollback();
}
