// SPDX-License-Identifier: MIT
#pragma once

#include "FieldType.h"

#include <QString>
#include <QVariant>

// A named statement parameter, or one named value of a parameter list.
class Param
{
public:
    // Built from a name alone, a parameter has type Unknown and a null value until setValue().
    Param(QString name, FieldType dataType = FieldType::Unknown, QVariant value = {})
        : m_name(std::move(name)), m_dataType(dataType), m_value(std::move(value)) {}

    const QString &name() const { return m_name; }
    FieldType dataType() const { return m_dataType; }
    const QVariant &value() const { return m_value; }
    void setValue(const QVariant &value) { m_value = value; }
    // Only the value goes; name and type stay for the next use.
    void clear() { m_value = QVariant(); }
    bool isNull() const { return m_value.isNull(); }
    // Plain QVariant text, without the separators Field::toText() applies; null gives an empty
    // text.
    QString asString() const { return m_value.toString(); }

private:
    QString m_name;
    FieldType m_dataType;
    QVariant m_value;
};
