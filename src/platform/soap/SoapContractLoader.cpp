// SPDX-License-Identifier: MIT
#include "SoapContractLoader.h"
#include "SoapError.h"
#include "SoapNamespaces.h"

#include <QRegularExpression>
#include <QSet>
#include <optional>

namespace {

// Turns contract text into registered types and interfaces in two passes. parse reads the text
// line by line into pending structures, where type references stay as written with their line
// number. resolveAndRegister then fills in generics, resolves the references to names and
// namespaces, and hands the results to the registry. The delay lets a reference name a type that
// is declared further down. Some lines govern later ones: @ns sets the namespace for type lines,
// and operations join the last interface. load builds a new Parser for each text, since
// registering moves the pending data out.
const QSet<QString> &simpleTypes()
{
    static const QSet<QString> names{
        QStringLiteral("int"), QStringLiteral("long"), QStringLiteral("short"), QStringLiteral("string"),
        QStringLiteral("boolean"), QStringLiteral("decimal"), QStringLiteral("dateTime"), QStringLiteral("double"),
        QStringLiteral("float"), QStringLiteral("unsignedByte"), QStringLiteral("base64Binary"), QStringLiteral("anyType")};
    return names;
}

// The newline keeps the two parts apart: names are cut from single lines and cannot hold one, so
// "a" with "bc" and "ab" with "c" give different keys.
QString typeKey(const QString &ns, const QString &name)
{
    return ns + u'\n' + name;
}

// A type reference as written, Name or Name@namespace, with the line it stood on. Resolution runs
// after the last line is read, so an error needs the reference's own line.
struct Ref
{
    QString text;
    int line = 0;
};

struct PendingElement
{
    QString name;
    Ref type;
    bool repeated = false;
};

struct PendingType
{
    RemotableType type;
    std::vector<PendingElement> elements;
    std::optional<Ref> itemType;
    bool elementsGiven = false;
    int line = 0;
};

// parameterTypes[i] is the type of op.parameters[i]; parseOperation appends to both in step.
// Without a result the operation answers nothing.
struct PendingOperation
{
    SoapOperation op;
    std::vector<Ref> parameterTypes;
    std::optional<Ref> result;
};

struct PendingInterface
{
    InvokableInterface intf;
    std::vector<PendingOperation> operations;
};

// One generic line. Element types stay plain text, since $ and $[] can be replaced only once a
// declared type supplies the payload.
struct Generic
{
    QString prefix;
    std::vector<std::pair<QString, QString>> elements;
    int line = 0;
};

class Parser
{
public:
    Parser(const SoapRegistry &registry, const QString &unit, const QHash<QString, QString> &variables)
        : m_registry(registry), m_unit(unit), m_variables(variables)
    {
        // Inserted after the caller's variables are copied, so these three names override the
        // caller's.
        m_variables.insert(QStringLiteral("arrays"), SoapNamespaces::serializationArrays);
        m_variables.insert(QStringLiteral("message"), SoapNamespaces::message);
        m_variables.insert(QStringLiteral("xsd"), SoapNamespaces::xsd);
    }

    void parse(QStringView text)
    {
        int number = 0;
        for (QStringView raw : text.split(u'\n')) {
            ++number;
            m_line = number;
            // '#' starts a comment at the line's start or after a blank; SOAP actions hold it too
            const qsizetype hash = raw.startsWith(u'#') ? 0 : raw.indexOf(QLatin1String(" #"));
            // Trimming also drops the carriage return of CRLF line ends. A '#' with no blank
            // before it stays, as in urn:x#Op.
            const QString line = (hash < 0 ? raw : raw.left(hash)).trimmed().toString();
            if (!line.isEmpty())
                parseLine(line);
        }
    }

    // All references are resolved before the first registration, so one that cannot be resolved
    // throws with the registry unchanged. Types go in before the interfaces that use them.
    void resolveAndRegister(SoapRegistry &registry)
    {
        // Generics come first because they add elements whose references the next loop must
        // resolve. Applying them only now lets generic and suffix lines stand below the types they
        // serve.
        for (auto &pending : m_types)
            applyGeneric(*pending);
        for (auto &pending : m_types) {
            for (const PendingElement &e : pending->elements) {
                const auto [typeName, ns] = resolve(e.type);
                pending->type.elements.push_back({e.name, typeName, ns, true, e.repeated});
            }
            if (pending->type.kind == RemotableType::Kind::Array)
                resolveItem(*pending);
        }
        for (PendingInterface &pending : m_interfaces) {
            for (PendingOperation &op : pending.operations) {
                for (size_t i = 0; i < op.parameterTypes.size(); ++i) {
                    SoapParameter &p = op.op.parameters[i];
                    std::tie(p.typeName, p.typeNamespace) = resolve(op.parameterTypes[i]);
                    // A type outside XML Schema carries its own namespace; for int or string p.ns
                    // stays empty. Both tests are needed, as a declared type may share a simple
                    // type's name.
                    if (!simpleTypes().contains(p.typeName) || p.typeNamespace != SoapNamespaces::xsd)
                        p.ns = p.typeNamespace;
                }
                if (op.result)
                    std::tie(op.op.resultType, op.op.resultTypeNamespace) = resolve(*op.result);
                pending.intf.operations.push_back(std::move(op.op));
            }
        }
        for (auto &pending : m_types)
            registry.registerType(std::move(pending->type));
        for (PendingInterface &pending : m_interfaces)
            registry.registerInterface(std::move(pending.intf));
    }

private:
    // A line of 0 stands for the line being parsed. After parsing, m_line rests on the last line,
    // so errors in references pass their own.
    [[noreturn]] void fail(const QString &why, int line = 0) const
    {
        throw SoapError(QStringLiteral("%1, line %2: %3").arg(m_unit).arg(line ? line : m_line).arg(why));
    }

    // Variables are replaced before the test for ':', so {xsd} becomes a URI and is returned as it
    // is, while a plain Shop.Orders gets the data-contract prefix.
    QString expandNamespace(const QString &written) const
    {
        QString ns = written;
        static const QRegularExpression variable(QStringLiteral("\\{(\\w+)\\}"));
        for (QRegularExpressionMatchIterator it = variable.globalMatch(written); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (!m_variables.contains(m.captured(1)))
                fail(QStringLiteral("unknown namespace variable {%1}").arg(m.captured(1)));
            ns.replace(m.captured(0), m_variables.value(m.captured(1)));
        }
        if (ns.contains(u':'))
            return ns;
        return SoapNamespaces::dataContractPrefix + ns;
    }

    static QStringList list(const QString &text)
    {
        QStringList items;
        for (const QString &item : text.split(u','))
            if (!item.trimmed().isEmpty())
                items << item.trimmed();
        return items;
    }

    // "Name: a, b" → Name and the list
    std::pair<QString, QString> head(const QString &rest) const
    {
        // Only the first colon splits, so a URI after it keeps its own: "x: T@urn:a" gives x and "
        // T@urn:a". The second part is not trimmed; callers trim or split it.
        const qsizetype colon = rest.indexOf(u':');
        if (colon < 0)
            fail(QStringLiteral("':' expected"));
        return {rest.left(colon).trimmed(), rest.mid(colon + 1)};
    }

    // Looks only among this text's types in the current @ns, so a types line must come before the
    // elements, values or items line that names its type, under the same namespace.
    PendingType &declared(const QString &name)
    {
        PendingType *t = m_typeByKey.value(typeKey(m_ns, name));
        if (!t)
            fail(QStringLiteral("type %1 is not declared in %2").arg(name, m_ns));
        return *t;
    }

    // The name decides the kind: "Color*" becomes the enumeration Color, "ArrayOfint" an array
    // with items named int, anything else a class. The '*' is tested first, so "ArrayOfX*" is an
    // enumeration.
    void declare(QString name)
    {
        if (m_ns.isEmpty())
            fail(QStringLiteral("types declared before @ns"));
        auto pending = std::make_unique<PendingType>();
        pending->line = m_line;
        if (name.endsWith(u'*')) {
            name.chop(1);
            pending->type.kind = RemotableType::Kind::Enumeration;
        } else if (name.startsWith(QLatin1String("ArrayOf"))) {
            pending->type.kind = RemotableType::Kind::Array;
            pending->type.itemName = name.mid(7);
        }
        pending->type.unit = m_unit;
        pending->type.name = name;
        pending->type.ns = m_ns;
        const QString key = typeKey(m_ns, name);
        // The registry is asked here as well, because registerType would refuse the duplicate only
        // after earlier types had gone in. The same name in two namespaces passes.
        if (m_typeByKey.contains(key) || m_registry.findType(m_ns, name))
            fail(QStringLiteral("type %1 of %2 declared twice").arg(name, m_ns));
        m_typeByKey.insert(key, pending.get());
        m_typesByName.insert(name, pending.get());
        m_types.push_back(std::move(pending));
    }

    void setElements(PendingType &t, const QString &text)
    {
        // A flag rather than a test for an empty list, so that a line listing no elements also
        // counts as given.
        if (t.elementsGiven)
            fail(QStringLiteral("elements of %1 given twice").arg(t.type.name));
        t.elementsGiven = true;
        for (const QString &item : list(text)) {
            const QStringList parts = item.split(u' ', Qt::SkipEmptyParts);
            if (parts.size() != 2)
                fail(QStringLiteral("element '%1' is not 'name type'").arg(item));
            const bool repeated = parts[1].endsWith(QLatin1String("[]"));
            t.elements.push_back({parts[0], Ref{repeated ? parts[1].chopped(2) : parts[1], m_line}, repeated});
        }
    }

    // The first word selects the directive. Any other line is taken as an operation, so a
    // misspelled directive such as "elemnts T: a int" is reported as not being an operation.
    void parseLine(const QString &line)
    {
        const qsizetype space = line.indexOf(u' ');
        const QString word = space < 0 ? line : line.left(space);
        const QString rest = space < 0 ? QString() : line.mid(space + 1).trimmed();
        if (word == u"@ns") {
            m_ns = expandNamespace(rest);
        } else if (word == u"types:") {
            for (const QString &name : list(rest))
                declare(name);
        } else if (word == u"elements") {
            const auto [name, text] = head(rest);
            setElements(declared(name), text);
        } else if (word == u"values") {
            const auto [name, text] = head(rest);
            PendingType &t = declared(name);
            if (t.type.kind != RemotableType::Kind::Enumeration)
                fail(QStringLiteral("%1 is not an enumeration").arg(name));
            t.type.values = list(text);
        } else if (word == u"items") {
            const auto [name, text] = head(rest);
            PendingType &t = declared(name);
            const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
            if (parts.isEmpty() || parts.size() > 2)
                fail(QStringLiteral("items of %1: 'name [type]' expected").arg(name));
            // Makes an array of a type whose name does not start with ArrayOf, and replaces the
            // item name taken from one that does. The kind also keeps applyGeneric away from it.
            t.type.kind = RemotableType::Kind::Array;
            t.type.itemName = parts[0];
            // Without a type here, resolveItem looks for one by the item's name.
            if (parts.size() == 2)
                t.itemType = Ref{parts[1], m_line};
        } else if (word == u"suffix") {
            const QStringList parts = rest.split(u' ', Qt::SkipEmptyParts);
            if (parts.size() != 2)
                fail(QStringLiteral("suffix: 'code namespace' expected"));
            m_suffixes.insert(parts[0], expandNamespace(parts[1]));
        } else if (word == u"generic") {
            const auto [prefix, text] = head(rest);
            Generic g{prefix, {}, m_line};
            for (const QString &item : list(text)) {
                const QStringList parts = item.split(u' ', Qt::SkipEmptyParts);
                if (parts.size() != 2)
                    fail(QStringLiteral("element '%1' is not 'name type'").arg(item));
                g.elements.emplace_back(parts[0], parts[1]);
            }
            m_generics.push_back(std::move(g));
        } else if (word == u"interface") {
            parseInterface(rest);
        } else {
            parseOperation(line);
        }
    }

    // The line is split at blanks, so an option's value cannot contain one. ns= is required; style
    // and binding keep the struct's defaults, document and soap, when left out.
    void parseInterface(const QString &rest)
    {
        const QStringList parts = rest.split(u' ', Qt::SkipEmptyParts);
        if (parts.isEmpty())
            fail(QStringLiteral("interface name expected"));
        PendingInterface pending;
        InvokableInterface &intf = pending.intf;
        intf.unit = m_unit;
        intf.name = parts[0];
        for (const QString &option : parts.mid(1)) {
            // Only the first '=' splits, so a value may contain more. Without one eq is -1, key
            // and value both hold the whole option, and the first branch fails.
            const qsizetype eq = option.indexOf(u'=');
            const QString key = option.left(eq);
            const QString value = option.mid(eq + 1);
            if (eq < 0)
                fail(QStringLiteral("option '%1' is not key=value").arg(option));
            else if (key == u"ns")
                intf.ns = expandNamespace(value);
            else if (key == u"action")
                intf.soapAction = expandVariables(value);
            else if (key == u"encoding")
                intf.encoding = value;
            else if (key == u"style" && (value == u"document" || value == u"rpc"))
                intf.style = value == u"rpc" ? InvokableInterface::Style::Rpc : InvokableInterface::Style::Document;
            else if (key == u"binding" && value == u"soap")
                intf.binding = InvokableInterface::Binding::Soap;
            else if (key == u"binding" && value == u"httpget")
                intf.binding = InvokableInterface::Binding::HttpGet;
            else if (key == u"binding" && value == u"httppost")
                intf.binding = InvokableInterface::Binding::HttpPost;
            else
                fail(QStringLiteral("unknown interface option '%1'").arg(option));
        }
        if (intf.ns.isEmpty())
            fail(QStringLiteral("interface %1 has no ns=").arg(intf.name));
        if (m_registry.findInterface(intf.name))
            fail(QStringLiteral("interface %1 registered twice").arg(intf.name));
        m_interfaces.push_back(std::move(pending));
    }

    // Adds no prefix, unlike expandNamespace, since the result is a SOAP action. %operationName%
    // stays in place for soapActionFor. A '{' left over counts as an unknown variable.
    QString expandVariables(QString text) const
    {
        for (auto it = m_variables.cbegin(); it != m_variables.cend(); ++it)
            text.replace(u'{' + it.key() + u'}', it.value());
        if (text.contains(u'{'))
            fail(QStringLiteral("unknown variable in '%1'").arg(text));
        return text;
    }

    // "Find(id: int, out item: Item) boolean" gives the operation Find with id as In, item as Out
    // and the result boolean, whose element is FindResult for a document-style SOAP interface.
    void parseOperation(const QString &line)
    {
        // The result type's character set has no '=', so in "Op() result=Answer" the third group
        // backs off to nothing and the fourth captures Answer.
        static const QRegularExpression shape(QStringLiteral("^(\\w+)\\(([^)]*)\\)\\s*([\\w@.:{}/-]+)?\\s*(?:result=(\\w+))?$"));
        const QRegularExpressionMatch m = shape.match(line);
        if (!m.hasMatch())
            fail(QStringLiteral("not an operation: %1").arg(line));
        if (m_interfaces.empty())
            fail(QStringLiteral("operation before any interface"));
        PendingInterface &intf = m_interfaces.back();
        PendingOperation pending;
        SoapOperation &op = pending.op;
        op.name = m.captured(1);
        for (const PendingOperation &other : intf.operations)
            if (other.op.name == op.name)
                fail(QStringLiteral("operation %1 of %2 given twice").arg(op.name, intf.intf.name));
        for (const QString &item : list(m.captured(2))) {
            const auto [left, type] = head(item);
            QStringList words = left.split(u' ', Qt::SkipEmptyParts);
            SoapParameter p;
            if (words.size() == 2 && words[0] == u"var")
                p.direction = SoapParameter::Direction::Var;
            else if (words.size() == 2 && words[0] == u"out")
                p.direction = SoapParameter::Direction::Out;
            else if (words.size() != 1)
                fail(QStringLiteral("parameter '%1' is not '[var|out] name: type'").arg(item));
            p.name = words.last();
            op.parameters.push_back(p);
            pending.parameterTypes.push_back(Ref{type.trimmed(), m_line});
        }
        if (m.hasCaptured(3))
            pending.result = Ref{m.captured(3), m_line};
        // An explicit result= wins over the binding's usual element. With no result type,
        // captured(3) is empty and so is the default.
        op.resultElement = m.hasCaptured(4) ? m.captured(4) : defaultResultElement(intf.intf, op.name, m.captured(3));
        intf.operations.push_back(std::move(pending));
    }

    // Where each binding puts the answer unless the contract names it: plain HTTP answers the
    // result type's document, rpc its first accessor (conventionally "return"), document style
    // the operation's name followed by "Result". An operation that answers nothing has none.
    static QString defaultResultElement(const InvokableInterface &intf, const QString &operation, const QString &result)
    {
        if (result.isEmpty())
            return {};
        if (intf.binding != InvokableInterface::Binding::Soap)
            return result.section(u'@', 0, 0);
        if (intf.style == InvokableInterface::Style::Rpc)
            return QStringLiteral("return");
        return operation + QLatin1String("Result");
    }

    bool exists(const QString &ns, const QString &name) const
    {
        return m_typeByKey.contains(typeKey(ns, name)) || m_registry.findType(ns, name);
    }

    // Tries the explicit Name@namespace, then the simple types, this text's types and the
    // registry. A simple name therefore wins over a declared type of that name, which is reached
    // only with '@'.
    std::pair<QString, QString> resolve(const Ref &ref) const
    {
        const qsizetype at = ref.text.indexOf(u'@');
        if (at >= 0) {
            const QString name = ref.text.left(at);
            const QString ns = expandNamespace(ref.text.mid(at + 1));
            const bool simple = ns == SoapNamespaces::xsd && simpleTypes().contains(name);
            if (!simple && !exists(ns, name))
                fail(QStringLiteral("type %1 of %2 is not registered").arg(name, ns), ref.line);
            return {name, ns};
        }
        if (simpleTypes().contains(ref.text))
            return {ref.text, SoapNamespaces::xsd};
        // The text's own types come before those other units registered.
        QStringList found;
        for (const PendingType *t : m_typesByName.values(ref.text))
            found << t->type.ns;
        if (found.isEmpty())
            for (const RemotableType *t : m_registry.typesNamed(ref.text))
                found << t->ns;
        if (found.isEmpty())
            fail(QStringLiteral("type %1 is not registered").arg(ref.text), ref.line);
        // A name occurs once per namespace, so several entries mean several namespaces, and
        // nothing in the reference tells which one is meant.
        if (found.size() > 1)
            fail(QStringLiteral("type %1 is in more than one namespace (%2): name it as %1@namespace")
                     .arg(ref.text, found.join(QLatin1String(", "))),
                 ref.line);
        return {ref.text, found.front()};
    }

    // An explicit type comes first, then a simple type named like the items, then a type in the
    // array's own namespace, and last a look-up by name alone. Trying the own namespace earlier
    // avoids an ambiguity: ArrayOfOrder takes the Order beside it even if another namespace has
    // one too.
    void resolveItem(PendingType &pending)
    {
        RemotableType &t = pending.type;
        if (pending.itemType) {
            std::tie(t.itemTypeName, t.itemTypeNamespace) = resolve(*pending.itemType);
        } else if (simpleTypes().contains(t.itemName)) {
            t.itemTypeName = t.itemName;
            t.itemTypeNamespace = SoapNamespaces::xsd;
        } else if (exists(t.ns, t.itemName)) {
            t.itemTypeName = t.itemName;
            t.itemTypeNamespace = t.ns;
        } else {
            std::tie(t.itemTypeName, t.itemTypeNamespace) = resolve(Ref{t.itemName, pending.line});
        }
    }

    // The first generic line whose prefix fits is used, in text order, so a longer prefix must
    // stand above a shorter one that begins it. Arrays and enumerations are left alone.
    void applyGeneric(PendingType &pending)
    {
        for (const Generic &g : m_generics) {
            if (!pending.type.name.startsWith(g.prefix) || pending.type.kind != RemotableType::Kind::Class)
                continue;
            const auto [payload, payloadNs] = decodePayload(pending.type.name.mid(g.prefix.size()), pending.line);
            pending.elementsGiven = true;
            for (const auto &[name, type] : g.elements) {
                QString ref = type;
                // For a payload Order in namespace N, $ becomes Order@N and $[] becomes
                // ArrayOfOrder@N. For int, $[] becomes ArrayOfint in the serializer's array
                // namespace instead of XML Schema's. The type named this way must exist when the
                // reference is resolved.
                if (type == u"$")
                    ref = payload + u'@' + payloadNs;
                else if (type == u"$[]")
                    ref = QLatin1String("ArrayOf") + payload + u'@'
                        + (payloadNs == SoapNamespaces::xsd ? SoapNamespaces::serializationArrays : payloadNs);
                pending.elements.push_back({name, Ref{ref, pending.line}});
            }
            return;
        }
    }

    // Splits a payload from its suffix: with the code Xy for namespace N, "OrderXy" gives Order
    // and N. A payload without a known suffix must be a simple type.
    std::pair<QString, QString> decodePayload(const QString &rest, int line) const
    {
        // The size test skips a name made of the suffix alone, which would leave an empty payload.
        for (auto it = m_suffixes.cbegin(); it != m_suffixes.cend(); ++it)
            if (rest.endsWith(it.key()) && rest.size() > it.key().size())
                return {rest.chopped(it.key().size()), it.value()};
        if (!simpleTypes().contains(rest))
            fail(QStringLiteral("payload %1 has no known namespace suffix").arg(rest), line);
        return {rest, SoapNamespaces::xsd};
    }

    const SoapRegistry &m_registry;
    QString m_unit;
    QHash<QString, QString> m_variables;
    int m_line = 0;
    QString m_ns;
    // Owns the pending types in the order of declaration, which is also the order of registration.
    // The two indexes below only point to them.
    std::vector<std::unique_ptr<PendingType>> m_types;
    QHash<QString, PendingType *> m_typeByKey;
    QMultiHash<QString, PendingType *> m_typesByName;
    QHash<QString, QString> m_suffixes;
    std::vector<Generic> m_generics;
    std::vector<PendingInterface> m_interfaces;
};

} // namespace

// The registry is held by reference and must outlive the loader.
SoapContractLoader::SoapContractLoader(SoapRegistry &registry, QString unit, QHash<QString, QString> variables)
    : m_registry(registry), m_unit(std::move(unit)), m_variables(std::move(variables))
{
}

void SoapContractLoader::load(QStringView text)
{
    Parser parser(m_registry, m_unit, m_variables);
    parser.parse(text);
    parser.resolveAndRegister(m_registry);
}
