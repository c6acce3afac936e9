// SPDX-License-Identifier: MIT
#pragma once

#include "FieldType.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

class Query;

// One column of a query's current row. Reads the row as it is now (the edit buffer while the
// query is editing or inserting); oldValue() is the value as read from the database.
class Field
{
public:
    Field(Query *query, QString name, FieldType dataType, int index)
        : m_query(query), m_name(std::move(name)), m_dataType(dataType), m_index(index) {}

    const QString &fieldName() const { return m_name; }
    FieldType dataType() const { return m_dataType; }
    int index() const { return m_index; }
    Query *dataSet() const { return m_query; }

    QVariant value() const;
    QVariant oldValue() const;
    bool isNull() const { return value().isNull(); }
    QString asString() const { return toText(value()); }
    double asFloat() const;
    qint64 asInteger() const { return qint64(asFloat()); }
    QDateTime asDateTime() const;
    // The value as the user sees it: through the display format when one is set.
    QString displayText() const { return displayText(value()); }
    // Any value of this column (another row's, say) as the user sees it.
    QString displayText(const QVariant &value) const;

    // Needs the query in edit or insert state; an empty text stores NULL, as Oracle does.
    void setValue(const QVariant &value);
    void setAsString(const QString &text) { setValue(text); }
    void clear() { setValue(QVariant()); }

    const QString &displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &format) { m_displayFormat = format; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // Set when a picture or long text was written since the row was read.
    bool modified() const { return m_modified; }
    // Read through an expression ("nvl(p.x, 0)") rather than straight from a table column.
    bool computed() const { return m_computed; }

    // Text form of a value: numbers and dates with the process-wide separators and date format.
    static QString toText(const QVariant &value);

private:
    friend class Query;
    QVariant converted(const QVariant &value) const;
    // A number typed with the process-wide separators; throws naming the field.
    double parseNumber(const QString &text) const;

    Query *m_query;
    QString m_name;
    FieldType m_dataType;
    int m_index;
    QString m_displayFormat;
    bool m_readOnly = false;
    bool m_modified = false;
    bool m_computed = false;
};
