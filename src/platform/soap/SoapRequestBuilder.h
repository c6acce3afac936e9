// SPDX-License-Identifier: MIT
#pragma once

#include "SoapRegistry.h"
#include "SoapRequest.h"

#include <QVariant>

class QXmlStreamWriter;

// Turns a registered operation and its argument values into the request its binding
// describes:
// - document style: an element named as the operation in the interface's namespace with one
//   child per sent parameter in order. A simple-type parameter takes the wrapper's namespace;
//   any other parameter, and the content of a complex value, the namespace of its type; array
//   items are named as the array's item.
// - rpc style (SOAP encoding): the operation element qualified by the interface's namespace,
//   its parameters and their content unqualified, each value typed with xsi:type; arrays are
//   SOAP-ENC:Array with their item type and count.
// - plain HTTP GET and POST: the operation as a path below the endpoint, the parameters as
//   percent-encoded text pairs in the query (GET) or a form body (POST).
// The envelope is written in the interface's character set (UTF-8 when it names none);
// characters the set lacks travel as character references.
//
// Values: one argument per parameter that is sent (in and var); an invalid QVariant is sent as
// nil (an empty text over plain HTTP). Complex values are QVariantMaps by element name (only
// the given elements are written, in the type's order), arrays and repeated elements
// QVariantLists, enumerations their value names, decimals text or numbers, dates QDateTime;
// an anyType value is typed by what the QVariant holds.
class SoapRequestBuilder
{
public:
    explicit SoapRequestBuilder(const SoapRegistry &registry);

    SoapRequest build(const InvokableInterface &intf, const QString &operation, const QVariantList &arguments) const;

private:
    SoapRequest buildEnvelope(const InvokableInterface &intf, const SoapOperation &op,
                              const std::vector<const SoapParameter *> &sent, const QVariantList &arguments) const;
    SoapRequest buildHttp(const InvokableInterface &intf, const SoapOperation &op,
                          const std::vector<const SoapParameter *> &sent, const QVariantList &arguments) const;
    void writeLiteral(QXmlStreamWriter &xml, const QString &element, const QString &elementNs, const QString &defaultNs,
                      const QString &typeName, const QString &typeNs, const QVariant &value) const;
    void writeEncoded(QXmlStreamWriter &xml, const QString &element, const QString &intfNs, const QString &typeName,
                      const QString &typeNs, const QVariant &value) const;
    const RemotableType *complexType(const QString &typeName, const QString &typeNs) const;
    QString simpleText(const QString &typeName, const QVariant &value, const QString &element) const;

    const SoapRegistry &m_registry;
};
