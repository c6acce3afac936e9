// SPDX-License-Identifier: MIT
#include "SoapRequestBuilder.h"
#include "SoapError.h"
#include "SoapNamespaces.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamWriter>

SoapRequestBuilder::SoapRequestBuilder(const SoapRegistry &registry)
    : m_registry(registry)
{
}

SoapRequest SoapRequestBuilder::build(const InvokableInterface &intf, const QString &operation,
                                      const QVariantList &arguments) const
{
    if (intf.binding != InvokableInterface::Binding::Soap || intf.style != InvokableInterface::Style::Document)
        throw SoapError(QStringLiteral("Requests of %1 are not built yet: only document-style SOAP is").arg(intf.name));
    const SoapOperation *op = intf.operation(operation);
    if (!op)
        throw SoapError(QStringLiteral("%1 has no operation %2").arg(intf.name, operation));
    std::vector<const SoapParameter *> sent;
    for (const SoapParameter &p : op->parameters)
        if (p.direction != SoapParameter::Direction::Out)
            sent.push_back(&p);
    if (qsizetype(sent.size()) != arguments.size())
        throw SoapError(QStringLiteral("%1 takes %2 arguments, %3 given").arg(operation).arg(sent.size()).arg(arguments.size()));

    SoapRequest request;
    QXmlStreamWriter xml(&request.envelope);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("SOAP-ENV:Envelope"));
    xml.writeAttribute(QStringLiteral("xmlns:SOAP-ENV"), SoapNamespaces::envelope);
    xml.writeAttribute(QStringLiteral("xmlns:xsd"), SoapNamespaces::xsd);
    xml.writeAttribute(QStringLiteral("xmlns:xsi"), SoapNamespaces::xsi);
    xml.writeStartElement(QStringLiteral("SOAP-ENV:Body"));
    xml.writeStartElement(op->name);
    xml.writeAttribute(QStringLiteral("xmlns"), intf.ns);
    for (size_t i = 0; i < sent.size(); ++i) {
        const SoapParameter &p = *sent[i];
        writeValue(xml, p.name, p.ns.isEmpty() ? intf.ns : p.ns, intf.ns, p.typeName, p.typeNamespace, arguments.at(qsizetype(i)));
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    request.soapAction = intf.soapActionFor(op->name);
    request.contentType = QLatin1String("text/xml; charset=") + (intf.encoding.isEmpty() ? QStringLiteral("utf-8") : intf.encoding);
    return request;
}

void SoapRequestBuilder::writeValue(QXmlStreamWriter &xml, const QString &element, const QString &elementNs,
                                    const QString &defaultNs, const QString &typeName, const QString &typeNs,
                                    const QVariant &value) const
{
    xml.writeStartElement(element);
    if (elementNs != defaultNs)
        xml.writeAttribute(QStringLiteral("xmlns"), elementNs);
    if (!value.isValid()) {
        xml.writeAttribute(QStringLiteral("xsi:nil"), QStringLiteral("true"));
        xml.writeEndElement();
        return;
    }
    const RemotableType *type = typeNs == SoapNamespaces::xsd ? nullptr : m_registry.findType(typeNs, typeName);
    if (!type) {
        if (typeNs != SoapNamespaces::xsd)
            throw SoapError(QStringLiteral("Type %1 of %2 is not registered").arg(typeName, typeNs));
        xml.writeCharacters(simpleText(typeName, value, element));
    } else if (type->kind == RemotableType::Kind::Enumeration) {
        const QString name = value.toString();
        if (!type->values.isEmpty() && !type->values.contains(name))
            throw SoapError(QStringLiteral("%1 is not a value of %2").arg(name, type->name));
        xml.writeCharacters(name);
    } else if (type->kind == RemotableType::Kind::Array) {
        if (value.typeId() != QMetaType::QVariantList && value.typeId() != QMetaType::QStringList)
            throw SoapError(QStringLiteral("%1 takes a list of %2").arg(element, type->itemName));
        for (const QVariant &item : value.toList())
            writeValue(xml, type->itemName, type->ns, elementNs, type->itemTypeName, type->itemTypeNamespace, item);
    } else {
        if (value.typeId() != QMetaType::QVariantMap)
            throw SoapError(QStringLiteral("%1 takes the elements of %2").arg(element, type->name));
        const QVariantMap members = value.toMap();
        for (auto it = members.cbegin(); it != members.cend(); ++it)
            if (!type->element(it.key()))
                throw SoapError(QStringLiteral("%1 has no registered element %2").arg(type->name, it.key()));
        // Only the elements that were given are written: the others are not specified.
        for (const RemotableElement &e : type->elements)
            if (members.contains(e.name))
                writeValue(xml, e.name, type->ns, elementNs, e.typeName, e.typeNamespace, members.value(e.name));
    }
    xml.writeEndElement();
}

QString SoapRequestBuilder::simpleText(const QString &typeName, const QVariant &value, const QString &element) const
{
    auto refuse = [&] {
        return SoapError(QStringLiteral("%1 is not a valid %2 for %3").arg(value.toString(), typeName, element));
    };
    if (typeName == u"boolean") {
        if (value.typeId() != QMetaType::Bool)
            throw refuse();
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    if (typeName == u"int" || typeName == u"long" || typeName == u"short" || typeName == u"unsignedByte") {
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        if (!ok || (value.typeId() == QMetaType::Double && double(n) != value.toDouble()))
            throw refuse();
        return QString::number(n);
    }
    if (typeName == u"decimal") {
        // Text keeps every digit; numbers are written without exponent.
        static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
        const QString text = value.typeId() == QMetaType::QString ? value.toString()
                                                                  : QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
        if (!decimal.match(text).hasMatch())
            throw refuse();
        return text;
    }
    if (typeName == u"dateTime") {
        if (value.typeId() != QMetaType::QDateTime || !value.toDateTime().isValid())
            throw refuse();
        return value.toDateTime().toString(Qt::ISODateWithMs);
    }
    return value.toString();
}
