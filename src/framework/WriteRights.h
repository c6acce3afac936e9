// SPDX-License-Identifier: MIT
#pragma once

#include "db/WriteGate.h"

#include <QSet>
#include <QStringList>
#include <memory>

class Database;

// The gate every write of the screens passes through: before a row is written it asks the
// server for the session's rights and refuses, with a plain message and before anything is
// written or recorded, what the user may not do. The rows a screen creates and deletes as a whole
// (its own tables: the parameters row, a tax table band) need the insert right to be created
// and the delete right to be deleted; every other write, and every change of an own row, is a
// change of settings and needs the update right: also adding or removing rows of a company's
// lists and sub-records.
class WriteRights : public WriteGate, public std::enable_shared_from_this<WriteRights>
{
public:
    // The gate on the connection of `database` for as long as someone holds it, with `ownTables`
    // (upper case, schema included) added to its own tables; the screens of one connection share it.
    static std::shared_ptr<WriteRights> on(Database &database, const QStringList &ownTables);

    void check(Connection &connection, UpdateSql::Kind kind, const QString &table) override;

    // While one lives, the save under way creates a new row: the writes that complete it (its
    // columns written only after the insert, its integration settings) are part of the insert.
    class NewRow
    {
    public:
        explicit NewRow(bool creating);
        ~NewRow();
        NewRow(const NewRow &) = delete;
        NewRow &operator=(const NewRow &) = delete;

    private:
        bool m_previous;
    };

    // The message of a write refused for lack of each right.
    static QString refusalInsert();
    static QString refusalUpdate();
    static QString refusalDelete();

private:
    QSet<QString> m_ownTables;
};
