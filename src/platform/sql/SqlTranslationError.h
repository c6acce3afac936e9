// SPDX-License-Identifier: MIT
#pragma once

#include "core/KorvaException.h"

// A statement uses a construct the translator cannot rewrite exactly.
class SqlTranslationError : public KorvaException
{
public:
    SqlTranslationError(const QString &what, const QString &statement)
        : KorvaException(QStringLiteral("Construção SQL não suportada: %1").arg(what)),
          m_statement(statement) {}

    const QString &statement() const noexcept { return m_statement; }

private:
    QString m_statement;
};
