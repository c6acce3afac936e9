// SPDX-License-Identifier: MIT
// Answers read by the contract, one of them over a real socket from a loopback server.
#include "soap/SoapContractLoader.h"
#include "soap/SoapFault.h"
#include "soap/SoapNamespaces.h"
#include "soap/SoapRequestBuilder.h"
#include "soap/SoapResponseReader.h"
#include "support/DemoContract.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

// Feeds SOAP answers to SoapResponseReader and compares the QVariant trees it returns, or the
// exceptions it throws, with fixed expectations. initTestCase has to run first, since it loads the
// demo contract into the registry that most of the tests read from. Those tests go through a
// helper that wraps a body in an envelope, while otherBindings passes whole documents to a
// registry of its own. The loopback test also covers the way out: it builds a request, posts it to
// a QTcpServer on the same thread and reads the answer from the reply.
class tst_SoapResponseReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void typedResult();
    void nilAndUntyped();
    void refused_data();
    void refused();
    void fault();
    void otherBindings_data();
    void otherBindings();
    void overLoopbackHttp();

private:
    // intf() is dereferenced unchecked, so the contract must be loaded and must declare IPedidos.
    QVariant read(const QString &operation, const QString &body) const
    {
        return SoapResponseReader(m_registry).read(*intf(), operation, envelope(body));
    }
    const InvokableInterface *intf() const { return m_registry.findInterface(QStringLiteral("IPedidos")); }
    // The s prefix is declared here, so a body can use it as fault() does. The body goes in
    // unescaped, which is how the "not xml" row can spoil the whole document.
    static QByteArray envelope(const QString &body)
    {
        return ("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>" + body + "</s:Body></s:Envelope>").toUtf8();
    }

    SoapRegistry m_registry;
};

namespace {

// How a data-contract service answers: the result element in the service's namespace, the
// envelope's members prefixed with their data-contract namespace.
const QString pagedAnswer = QStringLiteral(
    "<BuscarResponse xmlns=\"http://example.test/pedidos/\">"
    "<BuscarResult xmlns:a=\"http://schemas.datacontract.org/2004/07/Demo.Servico\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
    "<a:Codigo>0</a:Codigo>"
    "<a:Objeto><a:Itens xmlns:b=\"http://schemas.datacontract.org/2004/07/Demo.Pedidos\">"
    "<b:Pedido><b:Codigo>7</b:Codigo><b:Emissao>2026-03-02T10:30:05.120Z</b:Emissao><b:Situacao>Fechado</b:Situacao>"
    "<b:Valor>10.50</b:Valor><b:Tags xmlns:c=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\"><c:string>x</c:string></b:Tags></b:Pedido>"
    "<b:Pedido><b:Codigo>8</b:Codigo><b:Cliente i:nil=\"true\"/></b:Pedido>"
    "</a:Itens><a:Total>2</a:Total></a:Objeto>"
    "<a:Status>true</a:Status></BuscarResult></BuscarResponse>");

} // namespace

void tst_SoapResponseReader::initTestCase()
{
    SoapContractLoader(m_registry, QStringLiteral("Demo"), DemoContract::variables()).load(QString::fromUtf8(DemoContract::text));
}

// Goes from the outside in, through result, Objeto and Itens to a single item, so the first
// failing line tells at which level the reading went wrong.
void tst_SoapResponseReader::typedResult()
{
    const QVariantMap result = read(QStringLiteral("Buscar"), pagedAnswer).toMap();
    QCOMPARE(result.value("Codigo"), QVariant(0));
    QCOMPARE(result.value("Status"), QVariant(true));
    const QVariantMap page = result.value("Objeto").toMap();
    QCOMPARE(page.value("Total"), QVariant(2));
    const QVariantList items = page.value("Itens").toList();
    // A failed QCOMPARE returns from the test, so the list is not indexed below unless both items
    // are there.
    QCOMPARE(items.size(), 2);
    const QVariantMap first = items[0].toMap();
    QCOMPARE(first.value("Codigo"), QVariant(7));
    // QDateTime compares instants: taking the Z time as local time would fail wherever local time
    // differs from UTC.
    QCOMPARE(first.value("Emissao").toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(10, 30, 5, 120), Qt::UTC));
    QCOMPARE(first.value("Situacao"), QVariant("Fechado"));
    QCOMPARE(first.value("Valor"), QVariant("10.50")); // decimals keep their digits as text
    // The c:string wrapper disappears, and a single child still gives a list.
    QCOMPARE(first.value("Tags"), QVariant(QVariantList{"x"}));
    // Two checks are needed because value() returns an invalid QVariant for a missing key too. A
    // nil member must keep its key and have no value.
    QVERIFY(items[1].toMap().contains("Cliente"));
    QVERIFY(!items[1].toMap().value("Cliente").isValid());
}

void tst_SoapResponseReader::nilAndUntyped()
{
    // Nil on the result element itself makes the whole answer an invalid QVariant, not an empty
    // map.
    QVERIFY(!read(QStringLiteral("Gravar"), "<GravarResponse><GravarResult i:nil=\"true\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"/></GravarResponse>").isValid());
    // An answer's element the contract does not know is kept by name.
    const QVariantMap r = read(QStringLiteral("Gravar"), "<GravarResponse><GravarResult><Objeto>false</Objeto><Extra><Sub>1</Sub></Extra></GravarResult></GravarResponse>").toMap();
    // Objeto is a boolean in this operation and a map in Buscar, so its type has to come from the
    // operation's own result type.
    QCOMPARE(r.value("Objeto"), QVariant(false));
    // Nothing in the contract gives Sub a type, so its 1 stays text.
    QCOMPARE(r.value("Extra"), QVariant(QVariantMap{{"Sub", "1"}}));
}

// Each row pairs a body with a fragment of the expected message. The first row parses but lacks
// the result element, the next two fail while a leaf is converted, and the last leaves
// GravarResponse open, so the closing Body tag does not match.
void tst_SoapResponseReader::refused_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("message");
    QTest::newRow("no result") << "<GravarResponse/>" << "The answer to Gravar has no GravarResult element";
    QTest::newRow("bad int") << "<GravarResponse><GravarResult><Codigo>x</Codigo></GravarResult></GravarResponse>" << "'x' is not a valid int";
    QTest::newRow("bad boolean") << "<GravarResponse><GravarResult><Status>sim</Status></GravarResult></GravarResponse>" << "'sim' is not a valid boolean";
    QTest::newRow("not xml") << "<GravarResponse>" << "is not valid XML";
}

void tst_SoapResponseReader::refused()
{
    QFETCH(QString, body);
    QFETCH(QString, message);
    try {
        read(QStringLiteral("Gravar"), body);
        // Records a failure and returns, so an answer that is accepted by mistake cannot pass
        // silently.
        QFAIL("read");
    } catch (const SoapError &e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
}

// A fault has to surface as an exception, not as a result. The code keeps its s: prefix and the
// text its accent.
void tst_SoapResponseReader::fault()
{
    try {
        read(QStringLiteral("Gravar"), "<s:Fault><faultcode>s:Client</faultcode><faultstring>Protocolo inválido</faultstring></s:Fault>");
        QFAIL("read a fault");
    } catch (const SoapFault &f) {
        QCOMPARE(f.faultCode(), QStringLiteral("s:Client"));
        QCOMPARE(f.message(), QStringLiteral("Protocolo inválido"));
    }
}

void tst_SoapResponseReader::otherBindings_data()
{
    QTest::addColumn<QString>("intf");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QVariant>("value");
    // %1 takes a header or nothing and %2 the body. Both are replaced in one arg() call, so
    // inserted text is not searched for markers again. The xsd prefix appears only inside
    // attribute values, so the XML parses without declaring it.
    const QString soap = QStringLiteral(
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\">%1<SOAP-ENV:Body>%2</SOAP-ENV:Body></SOAP-ENV:Envelope>");
    // rpc: the first accessor of the response, whatever its name and the items' names.
    QTest::newRow("rpc array") << "IRpc" << "Consulta"
        << soap.arg("", "<NS1:ConsultaResponse xmlns:NS1=\"urn:R\"><return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS1:Cep[2]\">"
                        "<item xsi:type=\"NS1:Cep\"><cep xsi:type=\"xsd:string\">01310-100</cep><numero xsi:type=\"xsd:int\">5</numero></item>"
                        "<Cep><cep>20040-002</cep></Cep></return></NS1:ConsultaResponse>")
        << QVariant(QVariantList{QVariantMap{{"cep", "01310-100"}, {"numero", 5}}, QVariantMap{{"cep", "20040-002"}}});
    // The header's Sessao must not be taken for the answer. Of the two accessors the first gives
    // the value, and extra is dropped.
    QTest::newRow("rpc accessor named otherwise") << "IRpc" << "Texto"
        << soap.arg("<SOAP-ENV:Header><Sessao><Id>9</Id></Sessao></SOAP-ENV:Header>",
                    "<NS1:TextoResponse xmlns:NS1=\"urn:R\"><Resultado xsi:type=\"xsd:string\">ok</Resultado><extra>no</extra></NS1:TextoResponse>")
        << QVariant("ok");
    // The contract sets result=return for this operation. The second fields element has no value
    // child, so its map has no such key.
    QTest::newRow("answer in return") << "IDoc" << "execute"
        << soap.arg("", "<ns2:executeResponse xmlns:ns2=\"urn:R\"><return><fields><key>status</key><value>0</value></fields>"
                        "<fields><key>msg</key></fields></return></ns2:executeResponse>")
        << QVariant(QVariantList{QVariantMap{{"key", "status"}, {"value", "0"}}, QVariantMap{{"key", "msg"}}});
    // Repeats of itens are siblings without a wrapper and are gathered under one key. The
    // contract's int[] decides this, not the count: the single itens in the next row gives a list
    // as well.
    QTest::newRow("repeated elements") << "IDoc" << "Listar"
        << soap.arg("", "<ListarResponse><ListarResult><nome>a</nome><itens>1</itens><itens>2</itens></ListarResult></ListarResponse>")
        << QVariant(QVariantMap{{"nome", "a"}, {"itens", QVariantList{1, 2}}});
    // Plain HTTP answers the result type's document itself.
    QTest::newRow("plain HTTP") << "IGet" << "Status"
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?><Lista xmlns=\"urn:R\"><nome>b</nome><itens>3</itens></Lista>"
        << QVariant(QVariantMap{{"nome", "b"}, {"itens", QVariantList{3}}});
}

void tst_SoapResponseReader::otherBindings()
{
    QFETCH(QString, intf);
    QFETCH(QString, operation);
    QFETCH(QString, answer);
    QFETCH(QVariant, value);
    SoapRegistry registry;
    // CepArray names its entries item, yet the "rpc array" row sends the second one as Cep and
    // expects both to be read.
    SoapContractLoader(registry, QStringLiteral("Other")).load(uR"(
@ns urn:R
types: Cep, CepArray, Campo, Resposta, Lista
elements Cep: cep string, numero int
items CepArray: item Cep
elements Campo: key string, value string
items Resposta: fields Campo
elements Lista: nome string, itens int[]
interface IRpc ns=urn:R style=rpc
Consulta(cep: string) CepArray
Texto(a: string) string
interface IDoc ns=urn:R
execute(arg0: string) Resposta result=return
Listar() Lista
interface IGet ns=urn:R binding=httpget
Status(placa: string) Lista
)");
    QCOMPARE(SoapResponseReader(registry).read(*registry.findInterface(intf), operation, answer.toUtf8()), value);
}

void tst_SoapResponseReader::overLoopbackHttp()
{
    QTcpServer server;
    // With no port given the system picks a free one, which serverPort() supplies to the URL
    // below.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QByteArray received;
    connect(&server, &QTcpServer::newConnection, this, [&] {
        QTcpSocket *socket = server.nextPendingConnection();
        // TCP may deliver the request in pieces, so each call appends what has come and returns
        // until the request is complete. socket is captured by value because the outer lambda's
        // local is gone by then.
        connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
            received += socket->readAll();
            const qsizetype end = received.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray lengthHeader = "content-length: ";
            // Header names ignore case in HTTP. toLower() keeps the length, so the position also
            // holds in received.
            const qsizetype at = received.toLower().indexOf(lengthHeader);
            const int length = received.mid(at + lengthHeader.size(), received.indexOf("\r\n", at) - at - lengthHeader.size()).toInt();
            // The 4 is the blank line's \r\n\r\n: with end at 200 and a length of 512, the answer
            // waits for 716 bytes.
            if (received.size() < end + 4 + length)
                return;
            const QByteArray answer = envelope(pagedAnswer);
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nConnection: close\r\nContent-Length: "
                          + QByteArray::number(answer.size()) + "\r\n\r\n" + answer);
            // Closes only after the pending bytes are written, so the answer is not cut short.
            socket->disconnectFromHost();
        });
    });

    const SoapRequest request = SoapRequestBuilder(m_registry).build(*intf(), QStringLiteral("Buscar"), {12, "Aberto", 0, 50});
    QNetworkAccessManager manager;
    QNetworkRequest http(QUrl(QStringLiteral("http://127.0.0.1:%1/Pedidos.svc").arg(server.serverPort())));
    http.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);
    http.setRawHeader("SOAPAction", request.soapActionHeader());
    QNetworkReply *reply = manager.post(http, request.body);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // Runs the event loop that serves both the server's slots and the client; before this line no
    // answer can be sent.
    QVERIFY(finished.wait(10000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);

    QVERIFY(received.startsWith("POST /Pedidos.svc HTTP/1.1\r\n"));
    // setRawHeader sends the value as it is given, so the quotes come from soapActionHeader().
    QVERIFY(received.contains("SOAPAction: \"http://example.test/pedidos/IPedidos/Buscar\"\r\n"));
    QVERIFY(received.contains("Content-Type: text/xml; charset=utf-8\r\n"));
    QVERIFY(received.endsWith(request.body));
    const QVariantMap result = SoapResponseReader(m_registry).read(*intf(), QStringLiteral("Buscar"), reply->readAll()).toMap();
    QCOMPARE(result.value("Objeto").toMap().value("Total"), QVariant(2));
    reply->deleteLater();
}

QTEST_MAIN(tst_SoapResponseReader)
#include "tst_SoapResponseReader.moc"
