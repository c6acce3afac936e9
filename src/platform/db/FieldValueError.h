// SPDX-License-Identifier: MIT
#pragma once

#include "DatabaseError.h"
#include "core/QuotedText.h"

// A typed value that the field's type cannot hold. It first names the field by its column; the
// control the user typed into names it again by the caption the user sees. The message quotes
// only a short prefix of what was typed. A database error as every refusal of a field's value is.
class FieldValueError : public DatabaseError
{
public:
    FieldValueError(const QString &text, const QString &name)
        : DatabaseError(wording(text, name)), m_text(text) {}

    const QString &text() const noexcept { return m_text; }
    // The same error naming the field as `caption`; as it was when there is no caption.
    FieldValueError naming(const QString &caption) const
    {
        return caption.isEmpty() ? *this : FieldValueError(m_text, caption);
    }

private:
    static QString wording(const QString &text, const QString &name)
    {
        const QString quoted = QuotedText::prefix(text);
        return name.isEmpty() ? QStringLiteral("'%1' não é um valor válido").arg(quoted)
                              : QStringLiteral("'%1' não é um valor válido para o campo %2").arg(quoted, name);
    }

    QString m_text;
};
