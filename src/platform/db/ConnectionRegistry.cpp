// SPDX-License-Identifier: MIT
#include "ConnectionRegistry.h"
#include "Connection.h"
#include "DatabaseError.h"

#include <QHash>
#include <QMutex>

namespace {
// Guards both the table and lastHandle, so handles stay unique when several threads add
// connections.
QMutex mutex;
QHash<quintptr, std::shared_ptr<Connection>> connections;
quintptr lastHandle = 0x4B00; // handles never start at 0, which means "no connection"
} // namespace

quintptr ConnectionRegistry::add(std::shared_ptr<Connection> connection)
{
    QMutexLocker lock(&mutex);
    connections.insert(++lastHandle, std::move(connection));
    return lastHandle;
}

std::shared_ptr<Connection> ConnectionRegistry::find(quintptr handle)
{
    QMutexLocker lock(&mutex);
    // Copies the shared pointer under the lock: the caller's connection stays alive even if its
    // handle is removed meanwhile.
    auto c = connections.value(handle);
    if (!c)
        throw DatabaseError(QStringLiteral("O handle %1 não corresponde a nenhuma conexão aberta").arg(handle));
    return c;
}

void ConnectionRegistry::remove(quintptr handle)
{
    // Declared before the lock so that it outlives it. An unknown handle takes a null pointer and
    // changes nothing.
    std::shared_ptr<Connection> released;
    QMutexLocker lock(&mutex);
    released = connections.take(handle);
    lock.unlock(); // the connection closes outside the lock
}
