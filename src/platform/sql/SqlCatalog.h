// SPDX-License-Identifier: MIT
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// What a translator may ask the database about its columns: Oracle converts implicitly by the
// declared type (text compared with a DATE column is read as a date, text compared with a
// NUMBER as a number), so a translation that keeps Oracle's meaning needs those types.
class SqlCatalog
{
public:
    enum class Type { Unknown, Number, Text, Date };

    virtual ~SqlCatalog() = default;

    struct Column
    {
        Type type = Type::Unknown; // Unknown also when there is no such column
        bool notNull = false;
        // The declared size, 0 where none is declared: VARCHAR2(length), NUMBER(precision, scale).
        int length = 0;
        // VARCHAR2(length CHAR) and NVARCHAR2 count characters; VARCHAR2(length [BYTE]) counts the
        // bytes of the value's UTF-8, as Oracle does by default.
        bool characters = false;
        int precision = 0;
        int scale = 0;
    };

    // A column of a table or view named as the engine names it ("KORVA_FIS.EMPRESA").
    virtual Column column(const QString &table, const QString &name) const = 0;
    Type columnType(const QString &table, const QString &name) const { return column(table, name).type; }
    // The names of a table's columns in their order (none when there is no such table).
    virtual QStringList columnNames(const QString &table) const = 0;

    // The Oracle type class of a declared type ("VARCHAR2(40)" is Text).
    static Type typeOf(const QString &declared)
    {
        const QString t = declared.toUpper();
        if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIMESTAMP")))
            return Type::Date;
        if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
            return Type::Text;
        for (const char *n : {"NUMBER", "INT", "NUMERIC", "DECIMAL", "FLOAT", "REAL", "DOUBLE"}) {
            if (t.contains(QLatin1String(n)))
                return Type::Number;
        }
        return Type::Unknown;
    }

    // A column of a declared type, with its size.
    static Column declared(const QString &declaredType, bool notNull)
    {
        static const QRegularExpression sized(
            QStringLiteral("^\\s*(N?VARCHAR2?|N?CHAR|CHARACTER VARYING|CHARACTER|NUMBER|NUMERIC|DECIMAL)\\s*\\(\\s*(\\d+)\\s*(?:,\\s*(-?\\d+)\\s*)?(BYTE|CHAR)?\\s*\\)"),
            QRegularExpression::CaseInsensitiveOption);
        Column c{typeOf(declaredType), notNull};
        const QRegularExpressionMatch m = sized.match(declaredType);
        if (m.hasMatch() && c.type == Type::Text) {
            c.length = m.captured(2).toInt();
            c.characters = m.captured(4).compare(QLatin1String("CHAR"), Qt::CaseInsensitive) == 0
                || m.captured(1).startsWith(u'N', Qt::CaseInsensitive);
        } else if (m.hasMatch() && c.type == Type::Number)
            c.precision = m.captured(2).toInt(), c.scale = m.captured(3).toInt();
        return c;
    }
};
