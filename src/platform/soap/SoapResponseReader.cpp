// SPDX-License-Identifier: MIT
#include "SoapResponseReader.h"
#include "SoapFault.h"
#include "SoapNamespaces.h"

#include <QDateTime>
#include <QXmlStreamReader>

namespace {

bool isNil(const QXmlStreamReader &xml)
{
    // Looked up by namespace, so the prefix the peer chose for it does not matter.
    return xml.attributes().value(SoapNamespaces::xsi, QLatin1String("nil")) == u"true";
}

QVariant simpleValue(const QString &typeName, const QString &text)
{
    bool ok = false;
    if (typeName == u"int" || typeName == u"long" || typeName == u"short" || typeName == u"unsignedByte") {
        // Surrounding white space is dropped, so " 42 " reads as 42. Empty text fails the
        // conversion and is refused.
        const qlonglong n = text.trimmed().toLongLong(&ok);
        if (!ok)
            throw SoapError(QStringLiteral("'%1' is not a valid %2").arg(text, typeName));
        return typeName == u"long" ? QVariant(n) : QVariant(int(n));
    }
    if (typeName == u"boolean") {
        const QString t = text.trimmed();
        if (t != u"true" && t != u"false" && t != u"1" && t != u"0")
            throw SoapError(QStringLiteral("'%1' is not a valid boolean").arg(text));
        return t == u"true" || t == u"1";
    }
    if (typeName == u"dateTime") {
        const QDateTime d = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
        if (!d.isValid())
            throw SoapError(QStringLiteral("'%1' is not a valid dateTime").arg(text));
        return d;
    }
    // Strings, decimals and doubles arrive here and stay untrimmed: white space may be content,
    // and a decimal keeps its digits as sent.
    return text;
}

// An element whose type the contract does not give: its text, or its children by name.
QVariant readUntyped(QXmlStreamReader &xml)
{
    QVariantMap children;
    QString text;
    // The recursive call reads a child through its end tag, so an end tag met here closes this
    // element. atEnd() stops the loop when the document breaks off and no end tag will come.
    while (xml.readNext() != QXmlStreamReader::EndElement && !xml.atEnd()) {
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement())
            children.insert(xml.name().toString(), readUntyped(xml));
    }
    // Text beside child elements, such as indentation, is dropped.
    return children.isEmpty() ? QVariant(text) : QVariant(children);
}

} // namespace

SoapResponseReader::SoapResponseReader(const SoapRegistry &registry)
    : m_registry(registry)
{
}

QVariant SoapResponseReader::read(const InvokableInterface &intf, const QString &operation, const QByteArray &response) const
{
    const SoapOperation *op = intf.operation(operation);
    if (!op)
        throw SoapError(QStringLiteral("%1 has no operation %2").arg(intf.name, operation));
    // Plain HTTP answers an operation without result with an empty body.
    if (op->resultType.isEmpty() && intf.binding != InvokableInterface::Binding::Soap && response.trimmed().isEmpty())
        return {};
    // rpc answers its result as the first accessor of the response element, whatever its name
    const bool rpc = intf.binding == InvokableInterface::Binding::Soap && intf.style == InvokableInterface::Style::Rpc;
    QXmlStreamReader xml(response);
    int depth = 0;
    // Zero until Body is met, so header elements cannot pass for the rpc result. With Envelope at
    // depth 1 and Body at 2, the response element is at 3 and its first accessor at 4, which is
    // bodyDepth + 2.
    int bodyDepth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement)
            --depth;
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        // Faults are looked for before the result type is considered, so an operation without
        // result still reports them.
        const bool envelopeElement = xml.namespaceUri() == SoapNamespaces::envelope;
        if (envelopeElement && xml.name() == u"Fault")
            return readFault(xml);
        if (envelopeElement && xml.name() == u"Body")
            bodyDepth = depth;
        else if (op->resultType.isEmpty())
            continue;
        else if (rpc ? bodyDepth && depth == bodyDepth + 2 : xml.name() == op->resultElement)
            return readValue(xml, op->resultType, op->resultTypeNamespace);
    }
    // Must precede the test for an empty result type, or a broken answer to such an operation
    // would count as success.
    if (xml.hasError())
        throw SoapError(QStringLiteral("The answer to %1 is not valid XML: %2").arg(operation, xml.errorString()));
    if (op->resultType.isEmpty())
        return {}; // an operation that answers nothing succeeded unless the peer sent a fault
    throw SoapError(QStringLiteral("The answer to %1 has no %2 element").arg(operation, op->resultElement));
}

// Ends by throwing; the return type merely lets read() hand over in a return statement.
QVariant SoapResponseReader::readFault(QXmlStreamReader &xml) const
{
    QString code;
    QString text;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"faultcode")
            code = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.name() == u"faultstring")
            text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else
            xml.skipCurrentElement();
    }
    throw SoapFault(code.trimmed(), text.trimmed());
}

// Whichever branch is taken, the reader is left on this element's end tag. The loops below depend
// on that to find the next sibling, so a new branch must consume its whole element too, as the nil
// case does by skipping.
QVariant SoapResponseReader::readValue(QXmlStreamReader &xml, const QString &typeName, const QString &typeNs) const
{
    if (isNil(xml)) {
        xml.skipCurrentElement();
        return {};
    }
    if (typeNs == SoapNamespaces::xsd)
        return simpleValue(typeName, xml.readElementText(QXmlStreamReader::IncludeChildElements));
    const RemotableType *type = m_registry.findType(typeNs, typeName);
    // A type the registry cannot describe is read by its shape, whereas SoapRequestBuilder refuses
    // to send one.
    if (!type || (type->kind == RemotableType::Kind::Class && type->elements.empty()))
        return readUntyped(xml);
    if (type->kind == RemotableType::Kind::Enumeration)
        return xml.readElementText();
    if (type->kind == RemotableType::Kind::Array) {
        QVariantList items;
        // Items are taken by position; their element names are not compared with itemName.
        while (xml.readNextStartElement())
            items << readValue(xml, type->itemTypeName, type->itemTypeNamespace);
        return items;
    }
    QVariantMap members;
    while (xml.readNextStartElement()) {
        const QString name = xml.name().toString();
        const RemotableElement *e = type->element(name);
        // Elements the type does not list are kept rather than refused, unlike on sending.
        const QVariant value = e ? readValue(xml, e->typeName, e->typeNamespace) : readUntyped(xml);
        // On the first occurrence the lookup gives an empty list, so even a single occurrence
        // comes back as a list of one, the shape the builder requires for a repeated element.
        if (e && e->repeated)
            members[name] = members.value(name).toList() << value;
        else
            members.insert(name, value);
    }
    return members;
}
