// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// One element of a complex type. Optional elements are written only when the caller gave them
// a value (their "specified" flag).
struct RemotableElement
{
    QString name;
    QString typeName;
    QString typeNamespace;
    bool optional = true;
    // A sequence written inline: one element of this name per item, with no wrapper.
    bool repeated = false;
};

// A wire type: its XML name and namespace, and what is known of its content. Types whose
// content the contract does not give keep no elements and no values.
struct RemotableType
{
    enum class Kind { Class, Enumeration, Array };

    QString unit; // the registration that owns it, released together
    QString name;
    QString ns;
    Kind kind = Kind::Class;
    std::vector<RemotableElement> elements; // in wire order
    QStringList values;                     // enumeration values in order
    QString itemName;                       // arrays: each item's element name ...
    QString itemTypeName;                   // ... and its type
    QString itemTypeNamespace;

    const RemotableElement *element(const QString &elementName) const
    {
        for (const RemotableElement &e : elements)
            if (e.name == elementName)
                return &e;
        return nullptr;
    }
};
