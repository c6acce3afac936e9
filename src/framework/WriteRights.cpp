// SPDX-License-Identifier: MIT
#include "WriteRights.h"
#include "UserRights.h"
#include "core/KorvaException.h"
#include "db/Connection.h"
#include "db/Database.h"

#include <utility>

namespace {

// Everything runs on the user-interface thread.
bool creatingRow = false;

} // namespace

std::shared_ptr<WriteRights> WriteRights::on(Database &database, const QStringList &ownTables)
{
    Connection &connection = database.connection();
    std::shared_ptr<WriteRights> gate;
    // With no gate, or one of another class, the cast gives null and a new gate is installed.
    // Sharing the installed one relies on every gate having been made by make_shared.
    if (auto *installed = dynamic_cast<WriteRights *>(connection.writeGate()))
        gate = installed->shared_from_this();
    else {
        gate = std::make_shared<WriteRights>();
        // The connection gets a plain pointer, so the caller has to hold the returned gate for as
        // long as it should work.
        connection.setWriteGate(gate.get());
    }
    // Tables add up over the calls: a later screen widens the set for all who share the gate.
    for (const QString &table : ownTables)
        gate->m_ownTables.insert(table.toUpper());
    return gate;
}

QString WriteRights::refusalInsert()
{
    return QStringLiteral("Sem permissão: o usuário não pode incluir registros nesta tela. Nada foi gravado.");
}

QString WriteRights::refusalUpdate()
{
    return QStringLiteral("Sem permissão: o usuário não pode alterar registros nesta tela. Nada foi gravado.");
}

QString WriteRights::refusalDelete()
{
    return QStringLiteral("Sem permissão: o usuário não pode excluir registros nesta tela. Nada foi gravado.");
}

void WriteRights::check(Connection &connection, UpdateSql::Kind kind, const QString &table)
{
    // Asked at every write, not remembered: the session's user may change, and the server's
    // answer is the one that counts.
    const UserRights rights = UserRights::read(connection);
    const bool own = m_ownTables.contains(table);
    if (own && kind == UpdateSql::Kind::Insert) {
        if (rights.NO_Insert)
            throw KorvaException(refusalInsert());
        return;
    }
    if (own && kind == UpdateSql::Kind::Delete) {
        if (rights.NO_Delete)
            throw KorvaException(refusalDelete());
        return;
    }
    // Own inserts and deletes have returned by now, so this is an update that completes a new row:
    // a user with the insert right but not the update right can still finish it.
    if (own && creatingRow) {
        if (rights.NO_Insert)
            throw KorvaException(refusalInsert());
        return;
    }
    if (rights.NO_Update)
        throw KorvaException(refusalUpdate());
}

// The earlier value is kept so that scopes can nest: a NewRow(false) inside a NewRow(true) gives
// back true when it ends.
WriteRights::NewRow::NewRow(bool creating) : m_previous(std::exchange(creatingRow, creating)) {}

WriteRights::NewRow::~NewRow()
{
    creatingRow = m_previous;
}
