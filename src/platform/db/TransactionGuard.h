// SPDX-License-Identifier: MIT
#pragma once

#include "Database.h"

// Starts a transaction and rolls it back on scope exit unless it was committed.
class TransactionGuard
{
public:
    explicit TransactionGuard(Database &database) : m_database(database) { m_database.startTransaction(); }
    ~TransactionGuard()
    {
        if (!m_done && m_database.inTransaction()) {
            try {
                m_database.rollback();
            } catch (...) {
                // nothing more can be done while unwinding
            }
        }
    }
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    void commit()
    {
        m_database.commit();
        m_done = true;
    }

private:
    Database &m_database;
    bool m_done = false;
};
