// SPDX-License-Identifier: MIT
#pragma once

#include "core/KorvaException.h"

// An error reported by the database engine, with the statement that caused it.
class DatabaseError : public KorvaException
{
public:
    DatabaseError(const QString &message, const QString &statement = {}, int code = 0)
        : KorvaException(message), m_statement(statement), m_code(code) {}

    const QString &statement() const noexcept { return m_statement; }
    // The engine's own error code (SQLite: extended result code).
    int code() const noexcept { return m_code; }

private:
    QString m_statement;
    int m_code;
};
