// SPDX-License-Identifier: MIT
// Contracts written as text become registered interfaces and types, checked whole.
#include "soap/SoapContractLoader.h"
#include "soap/SoapError.h"
#include "soap/SoapNamespaces.h"
#include "support/DemoContract.h"

#include <QtTest>

// Loads small contract texts into one SoapRegistry and reads back what was registered: namespaces,
// kinds, element order, parameter directions and result elements. Except in
// directionsAndOptions(), the demo contract goes in first through loadDemo(); some tests then load
// a second text under another unit name to see how units share types and are released. Expected
// lists are flattened to strings of name, type and namespace, so one comparison covers the content
// and its order. Each refusal row pairs a faulty text with part of the message it must raise, and
// refused() checks that the registry stays as it was.
class tst_SoapContractLoader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init() before each test function and before each row of refused(). Without the
    // clear, the next loadDemo() would find IPedidos still registered, and registering an
    // interface twice is refused.
    void init() { m_registry.clear(); }
    void interfaceAndOperations();
    void typesInOrder();
    void genericEnvelopes();
    void arrays();
    void directionsAndOptions();
    void unitsReleasedApart();
    void ownTypesFirstAndResultElements();
    void refused_data();
    void refused();

private:
    void loadDemo() { SoapContractLoader(m_registry, QStringLiteral("Demo"), DemoContract::variables()).load(QString::fromUtf8(DemoContract::text)); }
    static QString dc(const char *name) { return SoapNamespaces::dataContractPrefix + QLatin1String(name); }
    // Gives one string per parameter, in declared order. A parameter without a namespace leaves
    // the blank at the end, as in "codigo int ", so the expected strings must keep it.
    static QStringList describe(const SoapOperation &op)
    {
        QStringList out;
        for (const SoapParameter &p : op.parameters)
            out << p.name + u' ' + p.typeName + u' ' + p.ns;
        return out;
    }

    SoapRegistry m_registry;
};

void tst_SoapContractLoader::interfaceAndOperations()
{
    loadDemo();
    const InvokableInterface *intf = m_registry.findInterface(QStringLiteral("IPedidos"));
    QVERIFY(intf);
    QCOMPARE(intf->ns, DemoContract::tns);
    QCOMPARE(intf->style, InvokableInterface::Style::Document);
    QCOMPARE(intf->encoding, QStringLiteral("utf-8"));
    QCOMPARE(intf->soapActionFor(QStringLiteral("Gravar")), DemoContract::tns + QLatin1String("IPedidos/Gravar"));
    QCOMPARE(intf->operations.size(), size_t(5));
    QCOMPARE(intf->operations[1].name, QStringLiteral("Buscar"));
    // Simple types carry no namespace of their own; the others carry their type's.
    QCOMPARE(describe(intf->operations[1]),
             QStringList({"codigo int ", "situacao Situacao " + dc("Demo.Pedidos"), "inicio int ", "limite int "}));
    QCOMPARE(describe(intf->operations[2]), QStringList{"codigos ArrayOfint " + SoapNamespaces::serializationArrays});
    const SoapOperation *buscar = intf->operation(QStringLiteral("Buscar"));
    QCOMPARE(buscar->resultType, QStringLiteral("RetornoOfPaginacaoOfPedidoPd9xQ2aBZz1Zz1Zz"));
    QCOMPARE(buscar->resultTypeNamespace, dc("Demo.Servico"));
    QCOMPARE(buscar->resultElement, QStringLiteral("BuscarResult"));
    QVERIFY(intf->operation(QStringLiteral("Contar"))->parameters.empty());
    QVERIFY(intf->operation(QStringLiteral("Avisar"))->resultType.isEmpty());
}

void tst_SoapContractLoader::typesInOrder()
{
    loadDemo();
    const RemotableType *pedido = m_registry.findType(dc("Demo.Pedidos"), QStringLiteral("Pedido"));
    QVERIFY(pedido);
    QStringList elements;
    for (const RemotableElement &e : pedido->elements) {
        elements << e.name + u' ' + e.typeName + u' ' + e.typeNamespace;
        QVERIFY(e.optional);
    }
    // Tags comes after Valor, so the order is the contract's and not alphabetical; requests write
    // their elements in this order. Unlike simple parameters, simple elements do carry a
    // namespace, the XSD one.
    QCOMPARE(elements, QStringList({"Cliente Cliente " + dc("Demo.Pessoas"), "Codigo int " + SoapNamespaces::xsd,
                                    "Emissao dateTime " + SoapNamespaces::xsd, "Situacao Situacao " + dc("Demo.Pedidos"),
                                    "Valor decimal " + SoapNamespaces::xsd,
                                    "Tags ArrayOfstring " + SoapNamespaces::serializationArrays}));
    const RemotableType *situacao = m_registry.findType(dc("Demo.Pedidos"), QStringLiteral("Situacao"));
    QCOMPARE(situacao->kind, RemotableType::Kind::Enumeration);
    QCOMPARE(situacao->values, QStringList({"Aberto", "Fechado", "Cancelado"}));
    const RemotableType *contato = m_registry.findType(dc("Demo.Pessoas"), QStringLiteral("Contato"));
    QVERIFY(contato && contato->elements.empty() && contato->kind == RemotableType::Kind::Class);
    QCOMPARE(m_registry.typeCount(), 14);
}

void tst_SoapContractLoader::genericEnvelopes()
{
    loadDemo();
    auto elements = [this](const char *name) {
        const RemotableType *t = m_registry.findType(dc("Demo.Servico"), QLatin1String(name));
        QStringList out;
        for (const RemotableElement &e : t->elements)
            out << e.name + u' ' + e.typeName + u' ' + e.typeNamespace;
        return out;
    };
    const QString xsd = SoapNamespaces::xsd;
    QCOMPARE(elements("RetornoOfboolean"), QStringList({"Codigo int " + xsd, "Objeto boolean " + xsd, "Status boolean " + xsd}));
    // What follows RetornoOf is the payload, ArrayOfPedidoPd9xQ2aB. Its suffix Pd9xQ2aB leads to
    // Demo.Pedidos and is cut off, which leaves ArrayOfPedido. Index 1 is Objeto, between Codigo
    // and Status.
    QCOMPARE(elements("RetornoOfArrayOfPedidoPd9xQ2aB")[1], "Objeto ArrayOfPedido " + dc("Demo.Pedidos"));
    // With nested generics just the last suffix is cut: PaginacaoOfPedidoPd9xQ2aBZz1Zz1Zz loses
    // Zz1Zz1Zz, while the inner Pd9xQ2aB stays because it belongs to the registered name of the
    // payload type.
    QCOMPARE(elements("RetornoOfPaginacaoOfPedidoPd9xQ2aBZz1Zz1Zz")[1], "Objeto PaginacaoOfPedidoPd9xQ2aB " + dc("Demo.Servico"));
    QCOMPARE(elements("PaginacaoOfPedidoPd9xQ2aB"), QStringList({"Itens ArrayOfPedido " + dc("Demo.Pedidos"), "Total int " + xsd}));
    // A simple payload has no suffix to cut. Its array belongs to the serialization arrays
    // namespace, whereas ArrayOfPedido above lies in the namespace of Pedido.
    QCOMPARE(elements("PaginacaoOfint")[0], "Itens ArrayOfint " + SoapNamespaces::serializationArrays);
}

void tst_SoapContractLoader::arrays()
{
    loadDemo();
    const RemotableType *pedidos = m_registry.findType(dc("Demo.Pedidos"), QStringLiteral("ArrayOfPedido"));
    QCOMPARE(pedidos->kind, RemotableType::Kind::Array);
    QCOMPARE(pedidos->itemName, QStringLiteral("Pedido"));
    QCOMPARE(pedidos->itemTypeNamespace, dc("Demo.Pedidos"));
    const RemotableType *ints = m_registry.findType(SoapNamespaces::serializationArrays, QStringLiteral("ArrayOfint"));
    QCOMPARE(ints->itemName, QStringLiteral("int"));
    QCOMPARE(ints->itemTypeNamespace, SoapNamespaces::xsd);
}

void tst_SoapContractLoader::directionsAndOptions()
{
    // The raw string opens with a line break, so the loader has to accept a blank first line. The
    // namespace urn:Demo is kept as written, where a bare name such as A in refused_data() gets
    // the data contract prefix.
    SoapContractLoader(m_registry, QStringLiteral("Rpc")).load(uR"(
@ns urn:Demo
types: Campo, Resposta
items Resposta: fields Campo
interface IRpc ns=urn:Demo action=urn:Demo#%operationName% style=rpc encoding=ISO-8859-1
Executar(nome: string, var dados: string, out erros: int) Resposta result=return
interface IGet ns=urn:Demo binding=httpget
Ler(chave: string) string
)");
    const InvokableInterface *rpc = m_registry.findInterface(QStringLiteral("IRpc"));
    QCOMPARE(rpc->style, InvokableInterface::Style::Rpc);
    QCOMPARE(rpc->encoding, QStringLiteral("ISO-8859-1"));
    QCOMPARE(rpc->soapActionFor(QStringLiteral("Executar")), QStringLiteral("urn:Demo#Executar"));
    const SoapOperation &op = rpc->operations.front();
    // A parameter with no word before its name is In. Var and out have to be written, and a
    // written "in" is refused as a wrong shape.
    QCOMPARE(op.parameters[0].direction, SoapParameter::Direction::In);
    QCOMPARE(op.parameters[1].direction, SoapParameter::Direction::Var);
    QCOMPARE(op.parameters[2].direction, SoapParameter::Direction::Out);
    QCOMPARE(op.resultElement, QStringLiteral("return"));
    const RemotableType *resposta = m_registry.findType(QStringLiteral("urn:Demo"), QStringLiteral("Resposta"));
    QCOMPARE(resposta->kind, RemotableType::Kind::Array);
    QCOMPARE(resposta->itemName, QStringLiteral("fields"));
    QCOMPARE(resposta->itemTypeName, QStringLiteral("Campo"));
    const InvokableInterface *get = m_registry.findInterface(QStringLiteral("IGet"));
    QCOMPARE(get->binding, InvokableInterface::Binding::HttpGet);
    QVERIFY(get->soapAction.isEmpty());
}

void tst_SoapContractLoader::unitsReleasedApart()
{
    loadDemo();
    // A second unit may use the first one's types.
    SoapContractLoader(m_registry, QStringLiteral("Other")).load(u"@ns Demo.Outros\ntypes: Nota\nelements Nota: Pedido Pedido\n"
                                                                 u"interface IOutros ns=urn:Outros\nEnviar(nota: Nota) RetornoOfboolean\n");
    QCOMPARE(m_registry.interfaceCount(), 2);
    // Release goes by unit and does not follow references: IPedidos and the demo types go,
    // although Nota has an element of type Pedido. Nota and IOutros remain, hence both counts of
    // one.
    m_registry.unregisterUnit(QStringLiteral("Demo"));
    QCOMPARE(m_registry.interfaceCount(), 1);
    QCOMPARE(m_registry.typeCount(), 1);
    QVERIFY(m_registry.findInterface(QStringLiteral("IOutros")));
    QVERIFY(!m_registry.findType(dc("Demo.Pedidos"), QStringLiteral("Pedido")));
    QVERIFY(m_registry.typesNamed(QStringLiteral("Pedido")).isEmpty());
    m_registry.unregisterUnit(QStringLiteral("Other"));
    QCOMPARE(m_registry.typeCount(), 0);
}

void tst_SoapContractLoader::ownTypesFirstAndResultElements()
{
    // The demo contract has to be in place first: it brings the other Cliente, without which there
    // is no choice to test, and Pedido, which the text uses without declaring.
    loadDemo();
    // Cliente is also a registered type of Demo.Pessoas: the text's own one is meant.
    SoapContractLoader(m_registry, QStringLiteral("Own")).load(uR"(
@ns urn:Own
types: Cliente, Nota
elements Nota: cliente Cliente, itens string[], pedido Pedido
interface IOwn ns=urn:Own
Enviar(c: Cliente) Nota
interface IOwnRpc ns=urn:Own style=rpc
Enviar(c: Cliente) Nota
Avisar(c: Cliente)
interface IOwnGet ns=urn:Own binding=httpget
Enviar(c: string) Nota@urn:Own
Avisar(c: string)
)");
    const RemotableType *nota = m_registry.findType(QStringLiteral("urn:Own"), QStringLiteral("Nota"));
    QStringList elements;
    for (const RemotableElement &e : nota->elements)
        elements << e.name + u' ' + e.typeName + u' ' + e.typeNamespace + (e.repeated ? QStringLiteral(" repeated") : QString());
    // string[] on an element does not turn into ArrayOfstring: the type stays string and the
    // repeated flag is set. Pedido is not declared by this text, so it is found among the
    // registered types.
    QCOMPARE(elements, QStringList({"cliente Cliente urn:Own", "itens string " + SoapNamespaces::xsd + " repeated",
                                    "pedido Pedido " + dc("Demo.Pedidos")}));
    auto op = [this](const char *intf, const char *name) {
        return m_registry.findInterface(QLatin1String(intf))->operation(QLatin1String(name));
    };
    QCOMPARE(op("IOwn", "Enviar")->parameters[0].ns, QStringLiteral("urn:Own"));
    // Each binding's usual place of the answer.
    QCOMPARE(op("IOwn", "Enviar")->resultElement, QStringLiteral("EnviarResult"));
    // None of these interfaces gives result=. Document style then appends Result to the operation
    // name, rpc uses return, and HTTP GET uses the name of the result type without its @urn:Own
    // qualifier. Avisar returns nothing and so has no result element.
    QCOMPARE(op("IOwnRpc", "Enviar")->resultElement, QStringLiteral("return"));
    QCOMPARE(op("IOwnRpc", "Avisar")->resultElement, QString());
    QCOMPARE(op("IOwnGet", "Enviar")->resultElement, QStringLiteral("Nota"));
    QCOMPARE(op("IOwnGet", "Avisar")->resultElement, QString());
}

void tst_SoapContractLoader::refused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown type") << "@ns A\ntypes: X\nelements X: y Nada" << "line 3: type Nada is not registered";
    // A text's own types win over registered ones, but here both X are its own, one in A and one
    // in B, so the bare name cannot be decided.
    QTest::newRow("ambiguous type") << "@ns A\ntypes: X\n@ns B\ntypes: X, Y\nelements Y: x X"
                                    << "line 5: type X is in more than one namespace";
    QTest::newRow("repeated unknown") << "@ns A\ntypes: X\nelements X: y Nada[]" << "line 3: type Nada is not registered";
    QTest::newRow("qualified type elsewhere") << "@ns A\ntypes: X\nelements X: y X@B" << "type X of " + dc("B") + " is not registered";
    QTest::newRow("type twice") << "@ns A\ntypes: X, X" << "line 2: type X of " + dc("A") + " declared twice";
    QTest::newRow("elements of undeclared") << "@ns A\nelements X: a int" << "type X is not declared";
    QTest::newRow("values of a class") << "@ns A\ntypes: X\nvalues X: a" << "X is not an enumeration";
    // The second F is refused although its parameters are the same, since operations are looked up
    // by name alone.
    QTest::newRow("operation twice") << "interface I ns=urn:a\nF()\nF()" << "line 3: operation F of I given twice";
    QTest::newRow("operation first") << "F()" << "operation before any interface";
    QTest::newRow("not an operation") << "interface I ns=urn:a\nF(a int" << "not an operation";
    QTest::newRow("parameter shape") << "interface I ns=urn:a\nF(in a: int)" << "is not '[var|out] name: type'";
    QTest::newRow("unknown variable") << "@ns {nada}" << "unknown namespace variable {nada}";
    QTest::newRow("interface without ns") << "interface I style=document" << "interface I has no ns=";
    QTest::newRow("unknown option") << "interface I ns=urn:a style=chunky" << "unknown interface option 'style=chunky'";
    // RetornoOfboolean loads because boolean is a simple type. Coisa is not simple and ends in no
    // known suffix, so there is no way to tell its namespace.
    QTest::newRow("payload without suffix") << "@ns A\ntypes: RetornoOfCoisa\ngeneric RetornoOf: Objeto $"
                                            << "payload Coisa has no known namespace suffix";
    // This row depends on refused() loading the demo contract first, which already registers
    // IPedidos.
    QTest::newRow("interface twice") << "interface IPedidos ns=urn:a" << "interface IPedidos registered twice";
}

void tst_SoapContractLoader::refused()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    loadDemo();
    const int types = m_registry.typeCount();
    try {
        SoapContractLoader(m_registry, QStringLiteral("Bad")).load(text);
        QFAIL("accepted");
    } catch (const SoapError &e) {
        QVERIFY2(e.message().startsWith(QLatin1String("Bad, line ")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
    // Nothing of a refused text is registered.
    QCOMPARE(m_registry.typeCount(), types);
    QCOMPARE(m_registry.interfaceCount(), 1);
}

QTEST_MAIN(tst_SoapContractLoader)
#include "tst_SoapContractLoader.moc"
