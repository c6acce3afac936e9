// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>
#include <memory>
#include <utility>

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

    // Owns one entry: the connection is registered for as long as this object lives, so a
    // failure after registering (a constructor that throws) never leaves it behind.
    class Registration
    {
    public:
        Registration() = default;
        explicit Registration(std::shared_ptr<Connection> connection) : m_handle(add(std::move(connection))) {}
        ~Registration() { release(); }
        Registration(Registration &&other) noexcept : m_handle(std::exchange(other.m_handle, 0)) {}
        Registration &operator=(Registration &&other) noexcept
        {
            if (this != &other) {
                release();
                m_handle = std::exchange(other.m_handle, 0);
            }
            return *this;
        }

        quintptr handle() const { return m_handle; }

    private:
        void release()
        {
            if (m_handle)
                remove(std::exchange(m_handle, 0));
        }

        quintptr m_handle = 0;
    };
};
