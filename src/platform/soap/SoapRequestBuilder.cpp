// SPDX-License-Identifier: MIT
#include "SoapRequestBuilder.h"
#include "SoapError.h"
#include "SoapNamespaces.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QStringConverter>
#include <QXmlStreamWriter>

namespace {

// The one schema name whose wire type depends on the value. writeEncoded compares against it
// before choosing xsi:type, and hands it on to the items of an untyped list.
const QString anyType = QStringLiteral("anyType");

// The checks every style makes before it writes a value of a registered type.
QString enumerationValue(const RemotableType &type, const QVariant &value)
{
    // A type registered without value names accepts the text as it is, since there is nothing to
    // check it against.
    const QString name = value.toString();
    if (!type.values.isEmpty() && !type.values.contains(name))
        throw SoapError(QStringLiteral("%1 is not a value of %2").arg(name, type.name));
    return name;
}

// Refuses other kinds here because toList() would turn a map into an empty list, and the call
// would go out as an array without items. A QStringList passes, as toList() converts it item by
// item.
QVariantList listValue(const QVariant &value, const QString &element, const QString &itemName)
{
    if (value.typeId() != QMetaType::QVariantList && value.typeId() != QMetaType::QStringList)
        throw SoapError(QStringLiteral("%1 takes a list of %2").arg(element, itemName));
    return value.toList();
}

// Both writers walk the type's elements and look each one up in the map, so a misspelt name would
// drop out of the request unnoticed without this check. Leaving elements out is allowed; adding
// unknown ones is not.
QVariantMap membersValue(const RemotableType &type, const QVariant &value, const QString &element)
{
    if (value.typeId() != QMetaType::QVariantMap)
        throw SoapError(QStringLiteral("%1 takes the elements of %2").arg(element, type.name));
    const QVariantMap members = value.toMap();
    for (auto it = members.cbegin(); it != members.cend(); ++it)
        if (!type.element(it.key()))
            throw SoapError(QStringLiteral("%1 has no registered element %2").arg(type.name, it.key()));
    return members;
}

// The XML Schema type an anyType value travels as, by what it holds.
QString xsdTypeOf(const QVariant &value, const QString &element)
{
    // The name chosen here serves twice in writeEncoded: as the xsi:type and as the typeName
    // simpleText formats by. A new case therefore needs a name whose rule in simpleText accepts
    // that QVariant: a Bool gives "boolean", which simpleText writes as true or false.
    switch (value.typeId()) {
    case QMetaType::Bool:
        return QStringLiteral("boolean");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QStringLiteral("int");
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QStringLiteral("long");
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("double");
    case QMetaType::QDateTime:
        return QStringLiteral("dateTime");
    case QMetaType::QByteArray:
        return QStringLiteral("base64Binary");
    case QMetaType::QString:
        return QStringLiteral("string");
    default:
        // Maps end here as well: without a registered type there is no name to send them under.
        throw SoapError(QStringLiteral("%1 takes a simple value or a list of them").arg(element));
    }
}

// The document in its character set, declared in its heading. Latin-1 lacks most of Unicode:
// what it lacks travels as character references, which every XML reader resolves.
QByteArray encodedDocument(const QString &text, const QString &charset)
{
    // An unknown name yields an empty optional, which equals neither encoding below and so ends in
    // the refusal, as does a set Qt knows but this code does not write, such as UTF-16.
    const auto encoding = QStringConverter::encodingForName(charset.toLatin1().constData());
    if (encoding == QStringConverter::Utf8)
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + text.toUtf8();
    if (encoding != QStringConverter::Latin1)
        throw SoapError(QStringLiteral("The character set %1 is not supported").arg(charset));
    // This works on the finished markup. A reference inserted before the XML writer ran would have
    // its ampersand escaped and reach the peer as literal characters.
    QString escaped;
    escaped.reserve(text.size());
    // UCS-4 joins surrogate pairs, so U+1F600 becomes the single reference 128512; references to
    // the two halves would not be valid XML. The euro sign (U+20AC) becomes reference 8364, while
    // U+00E9 stays one byte.
    for (const char32_t c : text.toUcs4()) {
        if (c > 0xFF)
            escaped += QStringLiteral("&#%1;").arg(uint(c));
        else
            escaped += QChar(c);
    }
    return "<?xml version=\"1.0\" encoding=\"" + charset.toLatin1() + "\"?>" + escaped.toLatin1();
}

} // namespace

SoapRequestBuilder::SoapRequestBuilder(const SoapRegistry &registry)
    : m_registry(registry)
{
}

SoapRequest SoapRequestBuilder::build(const InvokableInterface &intf, const QString &operation,
                                      const QVariantList &arguments) const
{
    // The operation and the parameter pointers collected below point into intf, so they are good
    // only while the caller's interface lives. Nothing keeps them once build() returns.
    const SoapOperation *op = intf.operation(operation);
    if (!op)
        throw SoapError(QStringLiteral("%1 has no operation %2").arg(intf.name, operation));
    std::vector<const SoapParameter *> sent;
    for (const SoapParameter &p : op->parameters)
        if (p.direction != SoapParameter::Direction::Out)
            sent.push_back(&p);
    // Arguments pair with sent parameters by position, and both builders index the list without a
    // further check. With parameters in, out and var, two arguments are due: the first for the in
    // parameter, the second for the var. A value to be left unset still needs its place, as an
    // invalid QVariant.
    if (qsizetype(sent.size()) != arguments.size())
        throw SoapError(QStringLiteral("%1 takes %2 arguments, %3 given").arg(operation).arg(sent.size()).arg(arguments.size()));
    if (intf.binding == InvokableInterface::Binding::Soap)
        return buildEnvelope(intf, *op, sent, arguments);
    return buildHttp(intf, *op, sent, arguments);
}

SoapRequest SoapRequestBuilder::buildEnvelope(const InvokableInterface &intf, const SoapOperation &op,
                                              const std::vector<const SoapParameter *> &sent, const QVariantList &arguments) const
{
    const bool rpc = intf.style == InvokableInterface::Style::Rpc;
    QString text;
    // The writer produces text without an XML heading; encodedDocument adds one that names the
    // character set.
    QXmlStreamWriter xml(&text);
    xml.writeStartElement(QStringLiteral("SOAP-ENV:Envelope"));
    // Prefixes are declared as ordinary attributes and written as part of each name, so the names
    // used further down must match these declarations. xsi is needed in both styles, for nil
    // values.
    xml.writeAttribute(QStringLiteral("xmlns:SOAP-ENV"), SoapNamespaces::envelope);
    xml.writeAttribute(QStringLiteral("xmlns:xsd"), SoapNamespaces::xsd);
    xml.writeAttribute(QStringLiteral("xmlns:xsi"), SoapNamespaces::xsi);
    if (rpc)
        xml.writeAttribute(QStringLiteral("xmlns:SOAP-ENC"), SoapNamespaces::encoding);
    xml.writeStartElement(QStringLiteral("SOAP-ENV:Body"));
    if (rpc) {
        xml.writeAttribute(QStringLiteral("SOAP-ENV:encodingStyle"), SoapNamespaces::encoding);
        xml.writeStartElement(QLatin1String("NS1:") + op.name);
        // writeEncoded writes the NS1 prefix for types of the interface's namespace and relies on
        // this declaration being in scope, so the prefix must change in both places together.
        xml.writeAttribute(QStringLiteral("xmlns:NS1"), intf.ns);
    } else {
        xml.writeStartElement(op.name);
        // This default namespace is inherited by the parameters, which is why writeLiteral
        // receives intf.ns as defaultNs and declares xmlns again only where an element departs
        // from it.
        xml.writeAttribute(QStringLiteral("xmlns"), intf.ns);
    }
    for (size_t i = 0; i < sent.size(); ++i) {
        const SoapParameter &p = *sent[i];
        const QVariant &value = arguments.at(qsizetype(i));
        if (rpc)
            writeEncoded(xml, p.name, intf.ns, p.typeName, p.typeNamespace, value);
        else
            writeLiteral(xml, p.name, p.ns.isEmpty() ? intf.ns : p.ns, intf.ns, p.typeName, p.typeNamespace, value);
    }
    // Closes the operation, Body and Envelope elements, which are still open at this point.
    xml.writeEndDocument();

    const QString charset = intf.encoding.isEmpty() ? QStringLiteral("utf-8") : intf.encoding;
    SoapRequest request;
    request.body = encodedDocument(text, charset);
    request.soapAction = intf.soapActionFor(op.name);
    request.contentType = QLatin1String("text/xml; charset=") + charset;
    return request;
}

SoapRequest SoapRequestBuilder::buildHttp(const InvokableInterface &intf, const SoapOperation &op,
                                          const std::vector<const SoapParameter *> &sent, const QVariantList &arguments) const
{
    QByteArrayList pairs;
    for (size_t i = 0; i < sent.size(); ++i) {
        const SoapParameter &p = *sent[i];
        // Structured values have no form as name=value text. An enumeration from the contract's
        // own namespace is refused too, although its value is a plain name.
        if (p.typeNamespace != SoapNamespaces::xsd)
            throw SoapError(QStringLiteral("%1 of %2 is a %3: plain HTTP carries simple values only").arg(p.name, op.name, p.typeName));
        const QVariant &value = arguments.at(qsizetype(i));
        const QString text = value.isValid() ? simpleText(p.typeName, value, p.name) : QString();
        // Name and value are encoded before they are joined, so separators inside a value cannot
        // split it: "a b&c" for parameter x gives x=a%20b%26c. An invalid value leaves the pair in
        // place as "x=".
        pairs << QUrl::toPercentEncoding(p.name) + '=' + QUrl::toPercentEncoding(text);
    }
    SoapRequest request;
    request.path = u'/' + op.name;
    if (intf.binding == InvokableInterface::Binding::HttpGet) {
        request.method = SoapRequest::Method::Get;
        request.query = pairs.join('&');
    } else {
        request.body = pairs.join('&');
        request.contentType = QStringLiteral("application/x-www-form-urlencoded");
    }
    return request;
}

// Throws instead of returning null, so the writers dereference the result directly. The type stays
// owned by the registry.
const RemotableType *SoapRequestBuilder::complexType(const QString &typeName, const QString &typeNs) const
{
    const RemotableType *type = m_registry.findType(typeNs, typeName);
    if (!type)
        throw SoapError(QStringLiteral("Type %1 of %2 is not registered").arg(typeName, typeNs));
    return type;
}

// Calls itself for each array item and member, passing its own elementNs as their defaultNs,
// because that is the namespace in force inside this element. With the wrapper in urn:a, a
// parameter in urn:b declares xmlns="urn:b" and its members, named in that type's namespace,
// declare nothing. A member whose own type is in urn:c is still named in urn:b; the change to
// urn:c comes on its children.
void SoapRequestBuilder::writeLiteral(QXmlStreamWriter &xml, const QString &element, const QString &elementNs,
                                      const QString &defaultNs, const QString &typeName, const QString &typeNs,
                                      const QVariant &value) const
{
    xml.writeStartElement(element);
    if (elementNs != defaultNs)
        xml.writeAttribute(QStringLiteral("xmlns"), elementNs);
    // Tests validity, not nullness: a QVariant holding a null QString is valid and gives an empty
    // element, not nil.
    if (!value.isValid()) {
        xml.writeAttribute(QStringLiteral("xsi:nil"), QStringLiteral("true"));
        xml.writeEndElement();
        return;
    }
    if (typeNs == SoapNamespaces::xsd) {
        xml.writeCharacters(simpleText(typeName, value, element));
        xml.writeEndElement();
        return;
    }
    const RemotableType &type = *complexType(typeName, typeNs);
    if (type.kind == RemotableType::Kind::Enumeration) {
        xml.writeCharacters(enumerationValue(type, value));
    } else if (type.kind == RemotableType::Kind::Array) {
        for (const QVariant &item : listValue(value, element, type.itemName))
            writeLiteral(xml, type.itemName, type.ns, elementNs, type.itemTypeName, type.itemTypeNamespace, item);
    } else {
        const QVariantMap members = membersValue(type, value, element);
        // Only the elements that were given are written: the others are not specified.
        for (const RemotableElement &e : type.elements) {
            if (!members.contains(e.name))
                continue;
            // A repeated element has no wrapper: its items are siblings of the same name, and an
            // empty list writes nothing. A member of an array type instead gets one element with
            // the items inside.
            if (!e.repeated) {
                writeLiteral(xml, e.name, type.ns, elementNs, e.typeName, e.typeNamespace, members.value(e.name));
                continue;
            }
            for (const QVariant &item : listValue(members.value(e.name), e.name, e.typeName))
                writeLiteral(xml, e.name, type.ns, elementNs, e.typeName, e.typeNamespace, item);
        }
    }
    xml.writeEndElement();
}

void SoapRequestBuilder::writeEncoded(QXmlStreamWriter &xml, const QString &element, const QString &intfNs,
                                      const QString &typeName, const QString &typeNs, const QVariant &value) const
{
    xml.writeStartElement(element);
    // Types of the interface's namespace use the operation's prefix; others declare theirs here.
    auto qualified = [&](const QString &name, const QString &ns) -> QString {
        // The last case writes a declaration, so this must run while the start tag is still open,
        // and at most once per element, since a second xmlns:NS2 on one tag would be a duplicate
        // attribute. A nested element may bind NS2 afresh; the inner binding holds for its own
        // content.
        if (ns == SoapNamespaces::xsd)
            return QLatin1String("xsd:") + name;
        if (ns == intfNs)
            return QLatin1String("NS1:") + name;
        xml.writeAttribute(QStringLiteral("xmlns:NS2"), ns);
        return QLatin1String("NS2:") + name;
    };
    auto writeArray = [&](const QString &itemName, const QString &itemType, const QString &itemNs, const QVariantList &items) {
        xml.writeAttribute(QStringLiteral("xsi:type"), QStringLiteral("SOAP-ENC:Array"));
        // qualified() runs before this attribute is written, so an NS2 declaration lands ahead of
        // it. Three items of type long give "xsd:long[3]".
        xml.writeAttribute(QStringLiteral("SOAP-ENC:arrayType"), qualified(itemType, itemNs) + QStringLiteral("[%1]").arg(items.size()));
        for (const QVariant &item : items)
            writeEncoded(xml, itemName, intfNs, itemType, itemNs, item);
    };

    if (!value.isValid()) {
        xml.writeAttribute(QStringLiteral("xsi:nil"), QStringLiteral("true"));
    } else if (typeNs == SoapNamespaces::xsd && typeName == anyType && value.typeId() == QMetaType::QVariantList) {
        // An untyped list has no registered item name, hence the fixed "item". Passing anyType on
        // lets each item take its type from its own value, and a list within the list becomes a
        // nested array.
        writeArray(QStringLiteral("item"), anyType, SoapNamespaces::xsd, value.toList());
    } else if (typeNs == SoapNamespaces::xsd) {
        // The concrete name is settled first because simpleText has no rule for anyType. An Int 5
        // goes out as xsd:int with the text 5.
        const QString actual = typeName == anyType ? xsdTypeOf(value, element) : typeName;
        xml.writeAttribute(QStringLiteral("xsi:type"), QLatin1String("xsd:") + actual);
        xml.writeCharacters(simpleText(actual, value, element));
    } else {
        const RemotableType &type = *complexType(typeName, typeNs);
        if (type.kind == RemotableType::Kind::Enumeration) {
            xml.writeAttribute(QStringLiteral("xsi:type"), qualified(type.name, type.ns));
            xml.writeCharacters(enumerationValue(type, value));
        } else if (type.kind == RemotableType::Kind::Array) {
            writeArray(type.itemName, type.itemTypeName, type.itemTypeNamespace, listValue(value, element, type.itemName));
        } else {
            const QVariantMap members = membersValue(type, value, element);
            xml.writeAttribute(QStringLiteral("xsi:type"), qualified(type.name, type.ns));
            for (const RemotableElement &e : type.elements) {
                if (!members.contains(e.name))
                    continue;
                const QVariant member = members.value(e.name);
                // The one-item list lets a single loop serve both cases. A nil member stays in it
                // as an invalid value and is written as nil, where a member that was not given is
                // skipped above.
                const QVariantList items = e.repeated ? listValue(member, e.name, e.typeName) : QVariantList{member};
                for (const QVariant &item : items)
                    writeEncoded(xml, e.name, intfNs, e.typeName, e.typeNamespace, item);
            }
        }
    }
    xml.writeEndElement();
}

QString SoapRequestBuilder::simpleText(const QString &typeName, const QVariant &value, const QString &element) const
{
    auto refuse = [&] {
        return SoapError(QStringLiteral("%1 is not a valid %2 for %3").arg(value.toString(), typeName, element));
    };
    if (typeName == u"boolean") {
        // No conversion is attempted: the text "false" or the number 0 is refused.
        if (value.typeId() != QMetaType::Bool)
            throw refuse();
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    if (typeName == u"int" || typeName == u"long" || typeName == u"short" || typeName == u"unsignedByte") {
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        // toLongLong() rounds a double and still reports success, so the result is compared with
        // the original: 2.5 no longer matches and is refused, 3.0 passes and is written as 3.
        if (!ok || (value.typeId() == QMetaType::Double && double(n) != value.toDouble()))
            throw refuse();
        return QString::number(n);
    }
    if (typeName == u"decimal") {
        // Text keeps every digit; numbers are written without exponent.
        static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
        // Text bypasses double, so "0.10" keeps its last zero. The pattern below applies to both
        // forms: it takes "5." and ".5" but refuses "1e5", "1,5", and the inf or nan a double can
        // print as.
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
    if (typeName == u"base64Binary")
        return QString::fromLatin1(value.toByteArray().toBase64());
    // The remaining names, string and double among them, are sent as QVariant converts them to
    // text.
    return value.toString();
}
