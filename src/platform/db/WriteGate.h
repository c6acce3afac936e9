// SPDX-License-Identifier: MIT
#pragma once

#include "UpdateSql.h"

#include <QObject>
#include <QString>

class Connection;

// Asked before every row a cached update writes, before anything of it is read or written: it
// throws when the session may not make that write. One place for every screen and list, so no
// path that writes through an update object can go around it. A QObject, so that the
// connection's pointer to it clears itself when it goes.
class WriteGate : public QObject
{
public:
    // `table` is the table written, upper case with its schema; empty when the statement names
    // none that can be read off it (a block).
    virtual void check(Connection &connection, UpdateSql::Kind kind, const QString &table) = 0;
};
