// SPDX-License-Identifier: MIT
// Requests built from a registered contract, compared with hand-written envelopes.
#include "soap/SoapContractLoader.h"
#include "soap/SoapError.h"
#include "soap/SoapRequestBuilder.h"
#include "support/DemoContract.h"

#include <QtTest>

// Turns calls with QVariant arguments into SoapRequest objects and compares the bytes, headers and
// URLs with text written out by hand. Two registries are filled once in initTestCase() and then
// just read: build() works on the demo contract in document style, buildOther() on the contract
// below, which covers rpc, document and plain HTTP. The data functions supply operation, arguments
// and the expected body, form or message, and the test of the same name wraps the shared envelope
// parts around a body before comparing. Refusals are expected as SoapError while the request is
// built.
class tst_SoapRequestBuilder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void envelope_data();
    void envelope();
    void headers();
    void refused_data();
    void refused();
    void rpcEnvelope_data();
    void rpcEnvelope();
    void repeatedElements();
    void plainHttp_data();
    void plainHttp();
    void otherBindingsRefused_data();
    void otherBindingsRefused();

private:
    // The interface is dereferenced without a check, so it must be registered. The operation goes
    // in as a plain name, which leaves it to the builder to refuse an unknown one such as Apagar.
    SoapRequest build(const QString &operation, const QVariantList &arguments) const
    {
        return SoapRequestBuilder(m_registry).build(*m_registry.findInterface(QStringLiteral("IPedidos")), operation, arguments);
    }

    SoapRequest buildOther(const QString &intf, const QString &operation, const QVariantList &arguments) const
    {
        return SoapRequestBuilder(m_other).build(*m_other.findInterface(intf), operation, arguments);
    }

    SoapRegistry m_registry;
    SoapRegistry m_other;
};

namespace {

// Spelled out instead of put together from SoapNamespaces, so a change to a namespace, a prefix or
// the attribute order makes the comparisons fail. The match is exact, down to the line break at
// the end of tail.
const QString head = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><SOAP-ENV:Body>");
const QString tail = QStringLiteral("</SOAP-ENV:Body></SOAP-ENV:Envelope>\n");

// rpc (SOAP encoding, in Latin-1 and UTF-8), a sequence written inline, and the plain HTTP
// bindings.
const char16_t otherContract[] = uR"(
@ns urn:Demo-Rpc
types: Endereco, EnderecoArray, Situacao*
elements Endereco: cep string, numero int
items EnderecoArray: item Endereco
values Situacao: Ativo, Inativo
@ns urn:Demo-Outros
types: Campo, Pedido
elements Campo: key string, value string
elements Pedido: context string, fields Campo[]
interface IRpc ns=urn:Demo-Rpc action=urn:Demo-Rpc#%operationName% style=rpc encoding=ISO-8859-1
Gravar(nome: string, quantidade: int, var dados: anyType, out erros: int) string
Enderecos(lista: EnderecoArray, situacao: Situacao, desde: dateTime, ativo: boolean)
Outro(pedido: Pedido, valor: anyType, sinal: anyType)
interface IRpcUtf ns=urn:Demo-Rpc style=rpc encoding=utf-8
Gravar(nome: string)
interface IRpc16 ns=urn:Demo-Rpc style=rpc encoding=UTF-16
Gravar(nome: string)
interface IDoc ns=urn:Demo-Doc style=document
Executar(arg0: Pedido)
interface IGet ns=urn:Demo-Http binding=httpget
Consultar(Login: string, Senha: string, Placa: string) string
Gravar(pedido: Pedido)
interface IPost ns=urn:Demo-Http binding=httppost
Consultar(Login: string, Senha: string, Placa: string) string
)";

// Has no XML declaration, unlike head: the encoding differs between the rpc rows, so each row
// brings its own. The Body names the encoding style, and SOAP-ENC is declared here for the array
// attributes used inside.
const QString rpcHead = QStringLiteral(
    "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\">"
    "<SOAP-ENV:Body SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">");

} // namespace

// Runs once, before the first test. Later tests share both registries without clearing them, which
// works because build() and buildOther() are const and leave them unchanged.
void tst_SoapRequestBuilder::initTestCase()
{
    SoapContractLoader(m_registry, QStringLiteral("Demo"), DemoContract::variables()).load(QString::fromUtf8(DemoContract::text));
    SoapContractLoader(m_other, QStringLiteral("Other")).load(otherContract);
}

void tst_SoapRequestBuilder::envelope_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("body");

    // Elements come in the type's order whatever the map's, only those given; nested content
    // takes its own type's namespace; text is escaped.
    const QVariantMap pedido{
        {"Valor", "1234567890.123456789"},
        {"Codigo", 7},
        {"Tags", QStringList{"a&b", "c"}},
        {"Situacao", "Fechado"},
        {"Emissao", QDateTime(QDate(2026, 3, 2), QTime(10, 30, 5, 120), Qt::UTC)},
        {"Cliente", QVariantMap{{"Nome", "Zé <Ltda>"}, {"Ativo", true}}},
    };
    // A QVariantMap sorts by key, which would put Tags before Valor and Ativo before Nome; the
    // output has them the other way round, as the types declare them. Cliente itself stays in the
    // namespace of Pedido, and its children each declare Demo.Pessoas. Valor is given as text
    // because its 19 digits are more than a double can hold.
    QTest::newRow("nested object") << "Gravar" << QVariantList{pedido, false}
        << "<Gravar xmlns=\"http://example.test/pedidos/\">"
           "<pedido xmlns=\"http://schemas.datacontract.org/2004/07/Demo.Pedidos\">"
           "<Cliente><Nome xmlns=\"http://schemas.datacontract.org/2004/07/Demo.Pessoas\">Zé &lt;Ltda&gt;</Nome>"
           "<Ativo xmlns=\"http://schemas.datacontract.org/2004/07/Demo.Pessoas\">true</Ativo></Cliente>"
           "<Codigo>7</Codigo><Emissao>2026-03-02T10:30:05.120Z</Emissao><Situacao>Fechado</Situacao>"
           "<Valor>1234567890.123456789</Valor>"
           "<Tags><string xmlns=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">a&amp;b</string>"
           "<string xmlns=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">c</string></Tags>"
           "</pedido><confirmar>false</confirmar></Gravar>";
    // codigo, inicio and limite inherit the operation's namespace. situacao declares that of its
    // enumeration on the parameter element itself, although it holds plain text.
    QTest::newRow("simple and enumeration") << "Buscar" << QVariantList{12, "Aberto", 0, 50}
        << "<Buscar xmlns=\"http://example.test/pedidos/\"><codigo>12</codigo>"
           "<situacao xmlns=\"http://schemas.datacontract.org/2004/07/Demo.Pedidos\">Aberto</situacao>"
           "<inicio>0</inicio><limite>50</limite></Buscar>";
    // The outer list holds the arguments, the inner one is the single array argument. The
    // parameter element declares the arrays namespace, so the int items inherit it, whereas under
    // Tags above each string has to declare it.
    QTest::newRow("array of int") << "Listar" << QVariantList{QVariantList{1, 2}}
        << "<Listar xmlns=\"http://example.test/pedidos/\">"
           "<codigos xmlns=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\"><int>1</int><int>2</int></codigos></Listar>";
    QTest::newRow("no parameters") << "Contar" << QVariantList{} << "<Contar xmlns=\"http://example.test/pedidos/\"/>";
    // An empty map is an object with nothing given and becomes an empty element. A null QVariant
    // becomes xsi:nil and is not held to the boolean form that confirmar otherwise demands.
    QTest::newRow("nil and empty object") << "Gravar" << QVariantList{QVariantMap{}, QVariant()}
        << "<Gravar xmlns=\"http://example.test/pedidos/\">"
           "<pedido xmlns=\"http://schemas.datacontract.org/2004/07/Demo.Pedidos\"/><confirmar xsi:nil=\"true\"/></Gravar>";
}

void tst_SoapRequestBuilder::envelope()
{
    QFETCH(QString, operation);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, body);
    QCOMPARE(QString::fromUtf8(build(operation, arguments).body), head + body + tail);
}

void tst_SoapRequestBuilder::headers()
{
    const SoapRequest request = build(QStringLiteral("Contar"), {});
    QCOMPARE(request.soapAction, QStringLiteral("http://example.test/pedidos/IPedidos/Contar"));
    QCOMPARE(request.soapActionHeader(), QByteArray("\"http://example.test/pedidos/IPedidos/Contar\""));
    QCOMPARE(request.contentType, QStringLiteral("text/xml; charset=utf-8"));
}

void tst_SoapRequestBuilder::refused_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown operation") << "Apagar" << QVariantList{} << "IPedidos has no operation Apagar";
    QTest::newRow("too few") << "Buscar" << QVariantList{1} << "Buscar takes 4 arguments, 1 given";
    // A misspelt key has to be refused: elements not given are simply left out, so ignoring Codgo
    // would send a Pedido without its Codigo and no sign of it.
    QTest::newRow("not an element") << "Gravar" << QVariantList{QVariantMap{{"Codgo", 1}}, true} << "Pedido has no registered element Codgo";
    QTest::newRow("not a value") << "Buscar" << QVariantList{1, "Aberta", 0, 1} << "Aberta is not a value of Situacao";
    QTest::newRow("not an int") << "Buscar" << QVariantList{"doze", "Aberto", 0, 1} << "doze is not a valid int for codigo";
    // A double with a fraction is neither rounded nor cut to 1. The row gives just the start of
    // the message, which is enough because refused() looks for a part of it.
    QTest::newRow("fraction for int") << "Buscar" << QVariantList{1.5, "Aberto", 0, 1} << "1.5 is not a valid int";
    QTest::newRow("not a boolean") << "Gravar" << QVariantList{QVariantMap{}, "sim"} << "sim is not a valid boolean";
    QTest::newRow("not a decimal") << "Gravar" << QVariantList{QVariantMap{{"Valor", "1,5"}}, true} << "1,5 is not a valid decimal";
    QTest::newRow("not a list") << "Listar" << QVariantList{1} << "codigos takes a list of int";
    QTest::newRow("not an object") << "Gravar" << QVariantList{"x", true} << "pedido takes the elements of Pedido";
    QTest::newRow("elements not registered") << "Avisar" << QVariantList{QVariantMap{{"Nome", "x"}}}
                                             << "Contato has no registered element Nome";
}

void tst_SoapRequestBuilder::refused()
{
    QFETCH(QString, operation);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, message);
    try {
        build(operation, arguments);
        QFAIL("built");
    } catch (const SoapError &e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
}

void tst_SoapRequestBuilder::rpcEnvelope_data()
{
    QTest::addColumn<QString>("intf");
    QTest::addColumn<QString>("operation");
    // Out parameters are not counted among the arguments: Gravar of IRpc declares four parameters,
    // but with erros being out a call passes three, for nome, quantidade and dados.
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QByteArray>("declaration");
    // Expected text for the Latin-1 rows may hold just characters Latin-1 has. In the first row ã
    // stays as it is, while the euro sign, U+20AC, is written as the reference 8364, its decimal
    // value.
    QTest::addColumn<QString>("body");

    // The out parameter is not sent, the var one is; anyType values are typed by what they
    // hold; Latin-1 carries what it lacks as character references.
    QTest::newRow("latin-1, var and out") << "IRpc" << "Gravar" << QVariantList{QString::fromUtf8("João 5 €"), 3, QVariantList{1, "x"}}
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")
        << QString::fromUtf8("<NS1:Gravar xmlns:NS1=\"urn:Demo-Rpc\"><nome xsi:type=\"xsd:string\">João 5 &#8364;</nome>"
                             "<quantidade xsi:type=\"xsd:int\">3</quantidade>"
                             "<dados xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"xsd:anyType[2]\">"
                             "<item xsi:type=\"xsd:int\">1</item><item xsi:type=\"xsd:string\">x</item></dados></NS1:Gravar>");
    // The null entry counts towards Endereco[2] and is written as a nil item. Endereco and
    // Situacao share the operation's namespace, so their types reuse NS1. Just the operation
    // element is prefixed; the accessors inside are not.
    QTest::newRow("array of structs and enumeration") << "IRpc" << "Enderecos"
        << QVariantList{QVariantList{QVariantMap{{"numero", 5}, {"cep", "01310-100"}}, QVariant()}, "Ativo",
                        QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC), false}
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")
        << QStringLiteral("<NS1:Enderecos xmlns:NS1=\"urn:Demo-Rpc\">"
                          "<lista xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS1:Endereco[2]\">"
                          "<item xsi:type=\"NS1:Endereco\"><cep xsi:type=\"xsd:string\">01310-100</cep><numero xsi:type=\"xsd:int\">5</numero></item>"
                          "<item xsi:nil=\"true\"/></lista><situacao xsi:type=\"NS1:Situacao\">Ativo</situacao>"
                          "<desde xsi:type=\"xsd:dateTime\">2026-03-02T08:00:00.000Z</desde><ativo xsi:type=\"xsd:boolean\">false</ativo>"
                          "</NS1:Enderecos>");
    // A type of another namespace declares its prefix where it is used; repeated elements
    // are repeated accessors.
    QTest::newRow("other namespace") << "IRpc" << "Outro"
        << QVariantList{QVariantMap{{"context", "c"}, {"fields", QVariantList{QVariantMap{{"key", "k"}}}}}, 2.5, true}
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")
        << QStringLiteral("<NS1:Outro xmlns:NS1=\"urn:Demo-Rpc\">"
                          "<pedido xmlns:NS2=\"urn:Demo-Outros\" xsi:type=\"NS2:Pedido\"><context xsi:type=\"xsd:string\">c</context>"
                          "<fields xmlns:NS2=\"urn:Demo-Outros\" xsi:type=\"NS2:Campo\"><key xsi:type=\"xsd:string\">k</key></fields></pedido>"
                          "<valor xsi:type=\"xsd:double\">2.5</valor><sinal xsi:type=\"xsd:boolean\">true</sinal></NS1:Outro>");
    // UTF-8 has the euro sign, so it needs no character reference here. The declaration says UTF-8
    // in capitals although the contract writes utf-8.
    QTest::newRow("utf-8") << "IRpcUtf" << "Gravar" << QVariantList{QString::fromUtf8("€")}
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
        << QString::fromUtf8("<NS1:Gravar xmlns:NS1=\"urn:Demo-Rpc\"><nome xsi:type=\"xsd:string\">€</nome></NS1:Gravar>");
}

void tst_SoapRequestBuilder::rpcEnvelope()
{
    QFETCH(QString, intf);
    QFETCH(QString, operation);
    QFETCH(QVariantList, arguments);
    QFETCH(QByteArray, declaration);
    QFETCH(QString, body);
    const SoapRequest request = buildOther(intf, operation, arguments);
    // Equality is on the whole name, so IRpcUtf does not match. The flag picks the conversion of
    // the expected text as well: ã is one byte in Latin-1 and two in UTF-8, and comparing bytes
    // shows whether the body really is in the encoding it declares.
    const bool latin1 = intf == u"IRpc";
    QCOMPARE(request.body, declaration + (latin1 ? (rpcHead + body + tail).toLatin1() : (rpcHead + body + tail).toUtf8()));
    QCOMPARE(request.contentType, latin1 ? QStringLiteral("text/xml; charset=ISO-8859-1") : QStringLiteral("text/xml; charset=utf-8"));
    QCOMPARE(request.method, SoapRequest::Method::Post);
    QVERIFY(request.path.isEmpty() && request.query.isEmpty());
    if (latin1)
        QCOMPARE(request.soapActionHeader(), "\"urn:Demo-Rpc#" + operation.toLatin1() + '"');
}

void tst_SoapRequestBuilder::repeatedElements()
{
    const QVariantMap pedido{{"fields", QVariantList{QVariantMap{{"key", "a"}, {"value", "1"}}, QVariantMap{{"key", "b"}}}},
                             {"context", "PagamentoFrete"}};
    // fields has no wrapper: each list entry becomes its own fields element, in list order, and
    // the second omits value because none was given. Campo shares the namespace of Pedido, so arg0
    // declares it once for everything inside.
    QCOMPARE(QString::fromUtf8(buildOther("IDoc", "Executar", {pedido}).body),
             head + "<Executar xmlns=\"urn:Demo-Doc\"><arg0 xmlns=\"urn:Demo-Outros\"><context>PagamentoFrete</context>"
                    "<fields><key>a</key><value>1</value></fields><fields><key>b</key></fields></arg0></Executar>" + tail);
}

void tst_SoapRequestBuilder::plainHttp_data()
{
    QTest::addColumn<QString>("intf");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QByteArray>("form");
    // Reserved characters are escaped, a plus sign too (a form reads it as a blank); numbers,
    // flags and dates travel as their text; nil as an empty value.
    const QVariantList arguments{"frota", "s&nh a+=", QString::fromUtf8("ÇÃO-1")};
    // The value "s&nh a+=" becomes s%26nh%20a%2B%3D, with the blank as %20 and not as a plus. Ç
    // and Ã are escaped as their UTF-8 bytes, C3 87 and C3 83, and the hyphen stays.
    const QByteArray form = "Login=frota&Senha=s%26nh%20a%2B%3D&Placa=%C3%87%C3%83O-1";
    QTest::newRow("GET") << "IGet" << arguments << form;
    QTest::newRow("POST") << "IPost" << arguments << form;
    // The three parameters are declared as string, yet a number, a flag and a date are accepted
    // and sent as text. In the date the colons are escaped, but not the hyphens or the dot.
    QTest::newRow("values as text") << "IGet" << QVariantList{12, true, QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC)}
                                    << QByteArray("Login=12&Senha=true&Placa=2026-03-02T08%3A00%3A00.000Z");
    QTest::newRow("nil") << "IPost" << QVariantList{"a", QVariant(), ""} << QByteArray("Login=a&Senha=&Placa=");
}

void tst_SoapRequestBuilder::plainHttp()
{
    QFETCH(QString, intf);
    QFETCH(QVariantList, arguments);
    QFETCH(QByteArray, form);
    const SoapRequest request = buildOther(intf, QStringLiteral("Consultar"), arguments);
    const QUrl endpoint(QStringLiteral("http://rastreio.example.test/ws/Servico.asmx"));
    QVERIFY(request.soapAction.isEmpty());
    // The operation travels as a path, which url() appends to the endpoint's own: /ws/Servico.asmx
    // and /Consultar become /ws/Servico.asmx/Consultar.
    QCOMPARE(request.path, QStringLiteral("/Consultar"));
    if (intf == u"IGet") {
        QCOMPARE(request.method, SoapRequest::Method::Get);
        QCOMPARE(request.query, form);
        QVERIFY(request.body.isEmpty() && request.contentType.isEmpty());
        // The query is already escaped when it reaches url(), so it must come out unchanged.
        // Escaping it again would turn %26 into %2526, and decoding %2B would give a plus, which a
        // form reads as a blank.
        QCOMPARE(request.url(endpoint).toEncoded(), "http://rastreio.example.test/ws/Servico.asmx/Consultar?" + form);
    } else {
        QCOMPARE(request.method, SoapRequest::Method::Post);
        QCOMPARE(request.body, form);
        QCOMPARE(request.contentType, QStringLiteral("application/x-www-form-urlencoded"));
        QCOMPARE(request.url(endpoint).toEncoded(), QByteArray("http://rastreio.example.test/ws/Servico.asmx/Consultar"));
    }
}

void tst_SoapRequestBuilder::otherBindingsRefused_data()
{
    QTest::addColumn<QString>("intf");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("message");
    // The type of the parameter decides, not its content: even an empty map is refused. The
    // contract itself loads with such an operation, so the refusal comes with the first attempt to
    // build a request.
    QTest::newRow("object over HTTP") << "IGet" << "Gravar" << QVariantList{QVariantMap{}}
                                      << "pedido of Gravar is a Pedido: plain HTTP carries simple values only";
    // IRpc16 was loaded without complaint in initTestCase(); its character set is refused when a
    // request is built.
    QTest::newRow("charset") << "IRpc16" << "Gravar" << QVariantList{"x"} << "The character set UTF-16 is not supported";
    QTest::newRow("object as anyType") << "IRpc" << "Outro" << QVariantList{QVariantMap{}, QVariantMap{{"a", 1}}, 1}
                                       << "valor takes a simple value or a list of them";
    QTest::newRow("repeated not a list") << "IDoc" << "Executar" << QVariantList{QVariantMap{{"fields", "x"}}}
                                         << "fields takes a list of Campo";
    QTest::newRow("rpc enumeration") << "IRpc" << "Enderecos" << QVariantList{QVariantList{}, "Morto", QVariant(), true}
                                     << "Morto is not a value of Situacao";
    QTest::newRow("rpc int") << "IRpc" << "Gravar" << QVariantList{"a", "tres", 1} << "tres is not a valid int for quantidade";
}

void tst_SoapRequestBuilder::otherBindingsRefused()
{
    QFETCH(QString, intf);
    QFETCH(QString, operation);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, message);
    try {
        buildOther(intf, operation, arguments);
        QFAIL("built");
    } catch (const SoapError &e) {
        // The whole message is compared here, while refused() accepts a part of it. A change of
        // wording in the builder therefore has to be matched in these rows exactly.
        QCOMPARE(e.message(), message);
    }
}

// Defines main(), as the loader test does in its own file, so the two have to be built as separate
// executables.
QTEST_MAIN(tst_SoapRequestBuilder)
#include "tst_SoapRequestBuilder.moc"
