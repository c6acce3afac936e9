// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>
#include <memory>

class Connection;

// Process-wide table of open connections by handle: the host hands the module a handle and the
// module's database component adopts the connection behind it.
class ConnectionRegistry
{
public:
    static quintptr add(std::shared_ptr<Connection> connection);
    // Throws DatabaseError when the handle names no open connection.
    static std::shared_ptr<Connection> find(quintptr handle);
    static void remove(quintptr handle);
};
