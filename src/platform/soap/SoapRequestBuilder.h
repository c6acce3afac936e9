// SPDX-License-Identifier: MIT
#pragma once

#include "SoapRegistry.h"
#include "SoapRequest.h"

#include <QVariant>

class QXmlStreamWriter;

// Turns a registered operation and its argument values into the request its binding
// describes: for document style, an element named as the operation in the interface's
// namespace with one child per sent parameter in order. A simple-type parameter takes the
// wrapper's namespace; any other parameter, and the content of a complex value, the namespace
// of its type; array items are named as the array's item.
//
// Values: one argument per parameter that is sent (in and var); an invalid QVariant is sent as
// nil. Complex values are QVariantMaps by element name (only the given elements are written,
// in the type's order), arrays QVariantLists, enumerations their value names, decimals text or
// numbers, dates QDateTime.
class SoapRequestBuilder
{
public:
    explicit SoapRequestBuilder(const SoapRegistry &registry);

    SoapRequest build(const InvokableInterface &intf, const QString &operation, const QVariantList &arguments) const;

private:
    void writeValue(QXmlStreamWriter &xml, const QString &element, const QString &elementNs, const QString &defaultNs,
                    const QString &typeName, const QString &typeNs, const QVariant &value) const;
    QString simpleText(const QString &typeName, const QVariant &value, const QString &element) const;

    const SoapRegistry &m_registry;
};
