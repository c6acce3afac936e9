// SPDX-License-Identifier: MIT
// Requests built from a registered contract, compared with hand-written envelopes.
#include "soap/SoapContractLoader.h"
#include "soap/SoapError.h"
#include "soap/SoapRequestBuilder.h"
#include "support/DemoContract.h"

#include <QtTest>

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

private:
    SoapRequest build(const QString &operation, const QVariantList &arguments) const
    {
        return SoapRequestBuilder(m_registry).build(*m_registry.findInterface(QStringLiteral("IPedidos")), operation, arguments);
    }

    SoapRegistry m_registry;
};

namespace {

const QString head = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><SOAP-ENV:Body>");
const QString tail = QStringLiteral("</SOAP-ENV:Body></SOAP-ENV:Envelope>\n");

} // namespace

void tst_SoapRequestBuilder::initTestCase()
{
    SoapContractLoader(m_registry, QStringLiteral("Demo"), DemoContract::variables()).load(QString::fromUtf8(DemoContract::text));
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
    QTest::newRow("simple and enumeration") << "Buscar" << QVariantList{12, "Aberto", 0, 50}
        << "<Buscar xmlns=\"http://example.test/pedidos/\"><codigo>12</codigo>"
           "<situacao xmlns=\"http://schemas.datacontract.org/2004/07/Demo.Pedidos\">Aberto</situacao>"
           "<inicio>0</inicio><limite>50</limite></Buscar>";
    QTest::newRow("array of int") << "Listar" << QVariantList{QVariantList{1, 2}}
        << "<Listar xmlns=\"http://example.test/pedidos/\">"
           "<codigos xmlns=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\"><int>1</int><int>2</int></codigos></Listar>";
    QTest::newRow("no parameters") << "Contar" << QVariantList{} << "<Contar xmlns=\"http://example.test/pedidos/\"/>";
    QTest::newRow("nil and empty object") << "Gravar" << QVariantList{QVariantMap{}, QVariant()}
        << "<Gravar xmlns=\"http://example.test/pedidos/\">"
           "<pedido xmlns=\"http://schemas.datacontract.org/2004/07/Demo.Pedidos\"/><confirmar xsi:nil=\"true\"/></Gravar>";
}

void tst_SoapRequestBuilder::envelope()
{
    QFETCH(QString, operation);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, body);
    QCOMPARE(QString::fromUtf8(build(operation, arguments).envelope), head + body + tail);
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
    QTest::newRow("not an element") << "Gravar" << QVariantList{QVariantMap{{"Codgo", 1}}, true} << "Pedido has no registered element Codgo";
    QTest::newRow("not a value") << "Buscar" << QVariantList{1, "Aberta", 0, 1} << "Aberta is not a value of Situacao";
    QTest::newRow("not an int") << "Buscar" << QVariantList{"doze", "Aberto", 0, 1} << "doze is not a valid int for codigo";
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

QTEST_MAIN(tst_SoapRequestBuilder)
#include "tst_SoapRequestBuilder.moc"
