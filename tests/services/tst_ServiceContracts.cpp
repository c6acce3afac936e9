// SPDX-License-Identifier: MIT
// The freight-management service's contracts as registered: counts, sampled operations and
// types against the published contract, envelopes of a few operations, and release.
#include "services/ServiceContracts.h"
#include "soap/SoapNamespaces.h"
#include "soap/SoapRegistry.h"
#include "soap/SoapRequestBuilder.h"
#include "soap/SoapResponseReader.h"

#include <QtTest>

// Checks the SOAP contracts that ServiceContracts puts into a SoapRegistry, first as data and then
// in use. initTestCase() fills m_registry once with the namespaces in deployed, and the tests that
// follow look interfaces, operations and types up in it. Each data-driven test flattens what it
// finds into short strings and compares them with its rows, so order counts as much as content.
// The request and answer tests run SoapRequestBuilder and SoapResponseReader over the same
// registry. Tests that register under other namespaces, or release, use a registry of their own.
class tst_ServiceContracts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void counts_data();
    void counts();
    void operations_data();
    void operations();
    void soapActions();
    void deploymentNamespaces_data();
    void deploymentNamespaces();
    void deploymentNamespace();
    void otherInterfaces_data();
    void otherInterfaces();
    void otherOperations_data();
    void otherOperations();
    void otherTypes_data();
    void otherTypes();
    void otherRequests_data();
    void otherRequests();
    void otherAnswers_data();
    void otherAnswers();
    void everyOtherOperationBuilds();
    void enumerations_data();
    void enumerations();
    void types_data();
    void types();
    void arrays_data();
    void arrays();
    void everyOperationBuildsAndAnswers();
    void envelopes_data();
    void envelopes();
    void releasedInReverse();

private:
    // The name has to be a registered one, since the result is handed out as a reference. Tests
    // that must notice a missing entry work with the pointers of type(), findType() or operation()
    // and verify them first.
    const InvokableInterface &intf(const QString &name) const { return *m_registry.findInterface(name); }
    // Takes the short namespace of the data rows and expands it through uri(). The pointer is
    // verified by the callers before they use it.
    const RemotableType *type(const QString &ns, const QString &name) const { return m_registry.findType(uri(ns), name); }
    // Namespaces as the service names them; arrays and message for the serializer's own.
    static QString uri(const QString &ns)
    {
        // The three short words stand for namespaces outside the data contract prefix. Any other
        // name gets the prefix in front, so a full URI must not be passed here; otherTypes()
        // therefore asks the registry directly.
        if (ns == u"arrays")
            return SoapNamespaces::serializationArrays;
        if (ns == u"message")
            return SoapNamespaces::message;
        if (ns == u"xsd")
            return SoapNamespaces::xsd;
        return SoapNamespaces::dataContractPrefix + ns;
    }
    // The reverse of uri(), used to turn registered namespaces back into the words of the data
    // rows.
    static QString shortNs(const QString &uri)
    {
        if (uri == SoapNamespaces::serializationArrays)
            return QStringLiteral("arrays");
        if (uri == SoapNamespaces::message)
            return QStringLiteral("message");
        if (uri == SoapNamespaces::xsd)
            return QStringLiteral("xsd");
        // Works on a copy, because remove() changes the string in place. A URI without the prefix
        // comes back whole, which is why the rows for the other providers carry their full
        // namespaces.
        return QString(uri).remove(SoapNamespaces::dataContractPrefix);
    }

    // Filled once by initTestCase() and only read afterwards. A test that registered into it or
    // released it would change the counts and lookups the remaining tests rely on.
    SoapRegistry m_registry;
};

namespace {

// The namespaces a deployment sets.
const QHash<QString, QString> deployed{
    {"tns", "http://tempuri.org/"},
    {"routeTracking", "http://rastreio.example.test/ws"},
    {"meatTraceability", "http://carnes.example.test/"},
    {"routeOptimiser", "http://rotas.example.test/"},
    {"invoiceData", "http://notas.example.test/"},
    {"freightPayment", "http://pagamento.example.test/ws"},
};

// Splits the interfaces between two tests: everyOperationBuildsAndAnswers() takes the units named
// here and everyOtherOperationBuilds() leaves them out. Adding a unit moves its operations from
// one expected total to the other.
const QStringList freightUnits{"WSCargas", "WSNFe", "WSCTe", "WSMDFe"};

} // namespace

// Runs once, before the first test. The namespaces are passed in explicitly, so the expected
// strings further down can spell them out.
void tst_ServiceContracts::initTestCase()
{
    ServiceContracts::registerAll(m_registry, deployed);
}

// One row for each of the four freight interfaces. Their operation counts, 101, 34, 42 and 11, add
// up to the 188 that everyOperationBuildsAndAnswers() expects; a change to one of them has to be
// made in both places.
void tst_ServiceContracts::counts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("operations");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("ICargas") << "ICargas" << 101 << "GerarEncaixeRetira" << "AtualizarPrevisaoEntrega";
    QTest::newRow("INFe") << "INFe" << 34 << "BuscarNotasFiscaisVinculadas" << "VincularNotaFiscal";
    QTest::newRow("ICTe") << "ICTe" << 42 << "BuscarAverbacaoCTes" << "EnviarCTe";
    QTest::newRow("IMDFe") << "IMDFe" << 11 << "BuscarMDFes" << "AtualizarSituacaoMDFeAquaviario";
}

void tst_ServiceContracts::counts()
{
    QFETCH(QString, name);
    QFETCH(int, operations);
    QFETCH(QString, first);
    QFETCH(QString, last);
    // The two registry totals do not depend on the row; they cover the other providers' contracts
    // too, since all of them share m_registry. Four freight interfaces and the ten of
    // otherInterfaces_data() make 14.
    QCOMPARE(m_registry.interfaceCount(), 14);
    QCOMPARE(m_registry.typeCount(), 509 + 52);
    const InvokableInterface &i = intf(name);
    QCOMPARE(int(i.operations.size()), operations);
    // With the count, the first and last names pin the order of registration as well as the
    // extent: an operation appended or put in front shows up here.
    QCOMPARE(i.operations.front().name, first);
    QCOMPARE(i.operations.back().name, last);
    QCOMPARE(i.ns, QStringLiteral("http://tempuri.org/"));
    QCOMPARE(i.style, InvokableInterface::Style::Document);
    QCOMPARE(i.binding, InvokableInterface::Binding::Soap);
    QCOMPARE(i.encoding, QStringLiteral("utf-8"));
}

// Samples chosen to cover the kinds of parameter: simple values, classes, enumerations, arrays, a
// stream and none at all. A simple parameter has no namespace of its own, so its string ends in a
// blank, as in "int ".
void tst_ServiceContracts::operations_data()
{
    QTest::addColumn<QString>("interfaceName");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("parameters"); // name type namespace-of-the-parameter
    QTest::addColumn<QString>("result");
    const QString carga = QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga");
    QTest::newRow("GerarEncaixeRetira") << "ICargas" << "GerarEncaixeRetira"
        << QStringList{"carregamentoIntegracao Carregamento Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira"}
        << "RetornoOfArrayOfProtocolosVQbIXuKl";
    // Carregamento here and in the case above are two types with one name. Only the namespace
    // tells them apart, so it has to be part of the comparison.
    QTest::newRow("GerarCarregamento") << "ICargas" << "GerarCarregamento"
        << QStringList{"carregamento Carregamento Dominio.ObjetosDeValor.Embarcador.Carga"} << "RetornoOfint";
    // Mixes simple parameters with an enumeration in the middle. The list is compared in order, so
    // moving forma to the end would fail although the same seven parameters were there.
    QTest::newRow("AverbarCarga") << "ICargas" << "AverbarCarga"
        << QStringList{"protocoloIntegracaoCarga int ", "codigoBooking int ", "numeroBooking string ", "codigoOrdemServico int ",
                       "numeroOrgemServico string ", "forma FormaAverbacaoCTE Dominio.Enumeradores", "novoValorMercadoria decimal "}
        << "RetornoOfboolean";
    // An array of a simple type belongs to the serializer's own array namespace, written arrays
    // here, not to one of the service's.
    QTest::newRow("AgruparCargas") << "ICargas" << "AgruparCargas" << QStringList{"ProtocoloCargas ArrayOfint arrays"} << "RetornoOfint";
    // An operation without parameters: the empty list must match, and the operation is still found
    // with its result type.
    QTest::newRow("BuscarCargasPorTransportador") << "ICargas" << "BuscarCargasPorTransportador" << QStringList{}
                                                  << "RetornoOfArrayOfCargaVQbIXuKl";
    // Two parameters of one type, told apart by name and position alone.
    QTest::newRow("TransferirPedidoEntreCargas") << "ICargas" << "TransferirPedidoEntreCargas"
        << QStringList{"protocoloOriginal Protocolos " + carga, "protocoloFinal Protocolos " + carga} << "RetornoOfboolean";
    // This Protocolos is the one of Documentos, not the one of WebService.Carga used above; the
    // result types of the two also differ in the suffix of their names.
    QTest::newRow("BuscarDocumentacao") << "ICargas" << "BuscarDocumentacao"
        << QStringList{"protocolo Protocolos Dominio.ObjetosDeValor.Embarcador.Documentos"} << "RetornoOfArrayOfDocumentacaooGuvdyq5";
    // A paged result. types_data() follows this type down: its Objeto is a
    // PaginacaoOfProtocolosVQbIXuKl, whose Itens is an ArrayOfProtocolos.
    QTest::newRow("BuscarCargasPendentesIntegracao") << "ICargas" << "BuscarCargasPendentesIntegracao"
        << QStringList{"inicio int ", "limite int ", "codigoIntegracaoTipoOperacao string ", "codigoIntegracaoFilial string "}
        << "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU";
    QTest::newRow("DisponibilizarCargaPedidosDestinadoParaSeparacao") << "ICargas" << "DisponibilizarCargaPedidosDestinadoParaSeparacao"
        << QStringList{"pedidos ArrayOfPedido " + carga} << "RetornoOfboolean";
    // Four parameters from four namespaces in one operation, and with names that begin in small
    // and in capital letters. Both are compared exactly.
    QTest::newRow("IntegrarNotasFiscaisComAverbacaoeValePedagio") << "INFe" << "IntegrarNotasFiscaisComAverbacaoeValePedagio"
        << QStringList{"protocolo Protocolos " + carga, "TokensXMLNotasFiscais ArrayOfTokenNF Dominio.ObjetosDeValor.Embarcador.NFe",
                       "Averbacao Averbacao Dominio.ObjetosDeValor.Embarcador.Carga", "ValePedagio ValePedagio Dominio.ObjetosDeValor.MDFe"}
        << "RetornoOfboolean";
    QTest::newRow("EnviarImagemCanhoto") << "INFe" << "EnviarImagemCanhoto"
        << QStringList{"latitude string ", "longitude string ", "usuario int ", "canhoto int ", "tokenImagem string ",
                       "dataEntregaNotaCliente dateTime ", "chaveNFe string ", "numeroNota int ", "serieNota int ", "cnpjCpfEmissor string "}
        << "RetornoOfboolean";
    // The parameter's type comes from the message namespace, one of the special words uri() and
    // shortNs() translate.
    QTest::newRow("EnviarStreamImagemCanhoto") << "INFe" << "EnviarStreamImagemCanhoto" << QStringList{"imagem StreamBody message"}
                                               << "RetornoOfstring";
    QTest::newRow("EnvioNFeColeta") << "INFe" << "EnvioNFeColeta"
        << QStringList{"numeroOS string ", "numeroContainer string ", "taraContainer decimal ", "listaLacres ArrayOfstring arrays",
                       "listaChaves ArrayOfstring arrays"}
        << "RetornoOfboolean";
    // The enumeration sits between simple parameters and brings a namespace, while its neighbours
    // have none. Its values are checked in enumerations_data().
    QTest::newRow("BuscarCTesPorPeriodoTk") << "ICTe" << "BuscarCTesPorPeriodoTk"
        << QStringList{"dataInicial string ", "dataFinal string ", "tipoDocumentoRetorno TipoDocumentoRetorno Dominio.ObjetosDeValor.Embarcador.Enumeradores",
                       "inicio int ", "limite int ", "codigoTipoOperacao string ", "situacao string ", "token string "}
        << "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU";
    QTest::newRow("EnviarCTe") << "ICTe" << "EnviarCTe"
        << QStringList{"cte CTe Dominio.ObjetosDeValor.Embarcador.CTe", "protocoloCarga int "} << "RetornoOfboolean";
    QTest::newRow("BuscarCTePorChave") << "ICTe" << "BuscarCTePorChave" << QStringList{"chaveCTe string "} << "RetornoOfCTe_S2VakUsz";
    QTest::newRow("AtualizarSituacaoMDFeAquaviario") << "IMDFe" << "AtualizarSituacaoMDFeAquaviario"
        << QStringList{"chaveMDFe string ", "statusMDFe StatusMDFe Dominio.Enumeradores", "protocolo string ", "dataEvento dateTime ",
                       "mensagemRetornoSefaz string ", "motivo string "}
        << "RetornoOfboolean";
    // The answer wraps an enumeration instead of a class; types_data() checks that Objeto of this
    // type is StatusMDFe.
    QTest::newRow("ConsultaStatusMDFePorChaveCTe") << "IMDFe" << "ConsultaStatusMDFePorChaveCTe" << QStringList{"chaveCTe string "}
                                                   << "RetornoOfStatusMDFeCgwIm_SdB";
}

// Rebuilds each parameter as "name type namespace" and compares the whole list at once, so a
// failure shows the first parameter that differs.
void tst_ServiceContracts::operations()
{
    QFETCH(QString, interfaceName);
    QFETCH(QString, operation);
    QFETCH(QStringList, parameters);
    QFETCH(QString, result);
    const SoapOperation *op = intf(interfaceName).operation(operation);
    QVERIFY(op);
    QStringList actual;
    for (const SoapParameter &p : op->parameters) {
        // The freight operations sampled here take input only. The var and out parameters belong
        // to the other providers and are handled in otherOperations().
        QCOMPARE(p.direction, SoapParameter::Direction::In);
        // Uses the namespace of the parameter itself, p.ns, which is empty for simple types.
        // otherOperations() looks at p.typeNamespace instead, which is why its rows say xsd where
        // these have nothing.
        actual << p.name + u' ' + p.typeName + u' ' + (p.ns.isEmpty() ? QString() : shortNs(p.ns));
    }
    QCOMPARE(actual, parameters);
    QCOMPARE(op->resultType, result);
    // The result wrappers share one namespace, even where the value inside is a plain int or
    // boolean.
    QCOMPARE(op->resultTypeNamespace, uri(QStringLiteral("SGT.WebService")));
    QCOMPARE(op->resultElement, operation + QLatin1String("Result"));
}

// One sample for each freight interface: namespace, interface name, a slash and the operation. The
// namespace already ends in a slash, so none is added after it. The other providers follow
// different patterns, see otherInterfaces_data().
void tst_ServiceContracts::soapActions()
{
    QCOMPARE(intf("ICargas").soapActionFor("GerarEncaixeRetira"), QStringLiteral("http://tempuri.org/ICargas/GerarEncaixeRetira"));
    QCOMPARE(intf("INFe").soapActionFor("IntegrarNotaFiscal"), QStringLiteral("http://tempuri.org/INFe/IntegrarNotaFiscal"));
    QCOMPARE(intf("ICTe").soapActionFor("BuscarCTes"), QStringLiteral("http://tempuri.org/ICTe/BuscarCTes"));
    QCOMPARE(intf("IMDFe").soapActionFor("BuscarMDFes"), QStringLiteral("http://tempuri.org/IMDFe/BuscarMDFes"));
}

// Each row ties a key of the namespace table to the environment variable that overrides it and to
// the value used when nothing is set. Three fall back to the tempuri namespace; routeTracking,
// meatTraceability and freightPayment fall back to a URN ending in the name of the setting,
// services/routeTracking for example.
void tst_ServiceContracts::deploymentNamespaces_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<QString>("fallback");
    QTest::newRow("tns") << "tns" << QByteArray("KORVA_SGT_NAMESPACE") << "http://tempuri.org/";
    QTest::newRow("routeTracking") << "routeTracking" << QByteArray("KORVA_ROUTE_TRACKING_NAMESPACE")
                                   << "urn:korva-setting:services/routeTracking";
    QTest::newRow("meatTraceability") << "meatTraceability" << QByteArray("KORVA_MEAT_TRACEABILITY_NAMESPACE")
                                      << "urn:korva-setting:services/meatTraceability";
    QTest::newRow("routeOptimiser") << "routeOptimiser" << QByteArray("KORVA_ROUTE_OPTIMISER_NAMESPACE") << "http://tempuri.org/";
    QTest::newRow("invoiceData") << "invoiceData" << QByteArray("KORVA_INVOICE_DATA_NAMESPACE") << "http://tempuri.org/";
    QTest::newRow("freightPayment") << "freightPayment" << QByteArray("KORVA_FREIGHT_PAYMENT_NAMESPACE")
                                    << "urn:korva-setting:services/freightPayment";
}

void tst_ServiceContracts::deploymentNamespaces()
{
    QFETCH(QString, variable);
    QFETCH(QByteArray, environment);
    QFETCH(QString, fallback);
    // The environment before the settings, the settings before the fallback.
    const QHash<QString, QString> settings{{variable, QStringLiteral("http://configurado.example.test/")}};
    // Expects the variable to be unset in the environment the test is started from; a value there
    // would come before the fallback.
    QCOMPARE(ServiceContracts::deploymentNamespaces().value(variable), fallback);
    QCOMPARE(ServiceContracts::deploymentNamespaces(settings).value(variable), QStringLiteral("http://configurado.example.test/"));
    qputenv(environment.constData(), "http://ambiente.example.test/");
    // The value is taken while the variable is set and compared after it is cleared. A failing
    // QCOMPARE leaves the function at once, so comparing first could leave the variable set for
    // the rows and tests that follow.
    const QString fromEnvironment = ServiceContracts::deploymentNamespaces(settings).value(variable);
    qunsetenv(environment.constData());
    QCOMPARE(fromEnvironment, QStringLiteral("http://ambiente.example.test/"));
}

// The same environment override seen from the other end: here registerAll() gets no table, so it
// has to find the namespace by itself and carry it into the interface.
void tst_ServiceContracts::deploymentNamespace()
{
    qputenv("KORVA_SGT_NAMESPACE", "http://sgt.example.test/");
    // A registry of its own, because m_registry already holds these interfaces under the
    // namespaces in deployed.
    SoapRegistry registry;
    ServiceContracts::registerAll(registry);
    // Cleared right after registration and before the first comparison, for the same reason as in
    // deploymentNamespaces(). The registered interface keeps the namespace it was given.
    qunsetenv("KORVA_SGT_NAMESPACE");
    const InvokableInterface *cargas = registry.findInterface(QStringLiteral("ICargas"));
    QCOMPARE(cargas->ns, QStringLiteral("http://sgt.example.test/"));
    // The action follows the namespace: both are built from the one setting, so a deployment needs
    // to change one value.
    QCOMPARE(cargas->soapActionFor("FecharCarga"), QStringLiteral("http://sgt.example.test/ICargas/FecharCarga"));
}

// The values are compared as an ordered list, so a value added in the middle or two exchanged ones
// fail as well as a missing one.
void tst_ServiceContracts::enumerations_data()
{
    QTest::addColumn<QString>("ns");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("TipoDocumentoRetorno") << "Dominio.ObjetosDeValor.Embarcador.Enumeradores" << "TipoDocumentoRetorno"
                                          << QStringList{"Nenhum", "PDF", "XML", "Todos"};
    QTest::newRow("FormaAverbacaoCTE") << "Dominio.Enumeradores" << "FormaAverbacaoCTE" << QStringList{"Definitiva", "Provisoria"};
    // The same enumeration serves as a parameter of AtualizarSituacaoMDFeAquaviario and as the
    // answer of ConsultaStatusMDFePorChaveCTe.
    QTest::newRow("StatusMDFe") << "Dominio.Enumeradores" << "StatusMDFe"
        << QStringList{"Todos", "EmDigitacao", "Pendente", "Enviado", "Autorizado", "EmEncerramento", "Encerrado", "EmCancelamento",
                       "Cancelado", "Rejeicao", "EmitidoContingencia", "AguardandoCompraValePedagio", "EventoInclusaoMotoristaEnviado"};
    // Enumerations whose values the contract does not give keep none.
    QTest::newRow("TipoPessoa") << "Dominio.Enumeradores" << "TipoPessoa" << QStringList{};
    QTest::newRow("OrgaoEmissorRG") << "Dominio.ObjetosDeValor.Enumerador" << "OrgaoEmissorRG" << QStringList{};
    QTest::newRow("Vazio") << "Dominio.ObjetosDeValor.Embarcador.Enumeradores" << "Vazio" << QStringList{};
}

// An empty list of values is a valid expectation: the type must still be registered, and as an
// enumeration rather than as a class without elements.
void tst_ServiceContracts::enumerations()
{
    QFETCH(QString, ns);
    QFETCH(QString, name);
    QFETCH(QStringList, values);
    const RemotableType *t = type(ns, name);
    QVERIFY(t);
    QCOMPARE(t->kind, RemotableType::Kind::Enumeration);
    QCOMPARE(t->values, values);
}

// Expected elements are in ordinal order, capitals before small letters: in Protocolos, Remetente
// comes before protocoloIntegracaoCarga. The comparison is by position, so an element registered
// out of this order fails.
void tst_ServiceContracts::types_data()
{
    QTest::addColumn<QString>("ns");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("elements"); // name type namespace
    // The three members that come first in each Retorno type sampled here. The rows append Objeto,
    // whose type is what varies, and Status.
    const QStringList envelope{"CodigoMensagem int xsd", "DataRetorno string xsd", "Mensagem string xsd"};
    QTest::newRow("RetornoOfboolean") << "SGT.WebService" << "RetornoOfboolean"
                                      << (envelope + QStringList{"Objeto boolean xsd", "Status boolean xsd"});
    QTest::newRow("RetornoOfProtocolosVQbIXuKl") << "SGT.WebService" << "RetornoOfProtocolosVQbIXuKl"
        << (envelope + QStringList{"Objeto Protocolos Dominio.ObjetosDeValor.WebService.Carga", "Status boolean xsd"});
    // The start of a chain through the rows: Objeto leads to PaginacaoOfProtocolosVQbIXuKl, its
    // Itens to ArrayOfProtocolos, and that array's item to the Protocolos of WebService.Carga.
    QTest::newRow("RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU") << "SGT.WebService" << "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU"
        << (envelope + QStringList{"Objeto PaginacaoOfProtocolosVQbIXuKl SGT.WebService", "Status boolean xsd"});
    // The wrapper is in SGT.WebService but the array it carries is in the serializer's namespace:
    // an element's namespace is that of its type, not of the class it stands in.
    QTest::newRow("RetornoOfArrayOfstringuHEDJ7Dj") << "SGT.WebService" << "RetornoOfArrayOfstringuHEDJ7Dj"
        << (envelope + QStringList{"Objeto ArrayOfstring arrays", "Status boolean xsd"});
    QTest::newRow("RetornoOfArrayOfDadosAverbacao_S2VakUsz") << "SGT.WebService" << "RetornoOfArrayOfDadosAverbacao_S2VakUsz"
        << (envelope + QStringList{"Objeto ArrayOfDadosAverbacao Dominio.ObjetosDeValor.Embarcador.CTe", "Status boolean xsd"});
    QTest::newRow("RetornoOfStatusMDFeCgwIm_SdB") << "SGT.WebService" << "RetornoOfStatusMDFeCgwIm_SdB"
        << (envelope + QStringList{"Objeto StatusMDFe Dominio.Enumeradores", "Status boolean xsd"});
    QTest::newRow("PaginacaoOfProtocolosVQbIXuKl") << "SGT.WebService" << "PaginacaoOfProtocolosVQbIXuKl"
        << QStringList{"Itens ArrayOfProtocolos Dominio.ObjetosDeValor.WebService.Carga", "NumeroTotalDeRegistro int xsd"};
    // Differs from the row above in the suffix of its name and in the namespace of its Itens.
    // Mixing up the two would read the items as the wrong Protocolos.
    QTest::newRow("PaginacaoOfProtocolosoGuvdyq5") << "SGT.WebService" << "PaginacaoOfProtocolosoGuvdyq5"
        << QStringList{"Itens ArrayOfProtocolos Dominio.ObjetosDeValor.Embarcador.Documentos", "NumeroTotalDeRegistro int xsd"};
    QTest::newRow("PaginacaoOfint") << "SGT.WebService" << "PaginacaoOfint"
                                    << QStringList{"Itens ArrayOfint arrays", "NumeroTotalDeRegistro int xsd"};
    QTest::newRow("PaginacaoOfCanhoto6G1AQy_Sx") << "SGT.WebService" << "PaginacaoOfCanhoto6G1AQy_Sx"
        << QStringList{"Itens ArrayOfCanhoto Dominio.ObjetosDeValor.Embarcador.NFe", "NumeroTotalDeRegistro int xsd"};
    QTest::newRow("Protocolos") << "Dominio.ObjetosDeValor.WebService.Carga" << "Protocolos"
        << QStringList{"Destinatario Pessoa Dominio.ObjetosDeValor.Embarcador.Pessoas", "ParametroIdentificacaoCliente string xsd",
                       "RastreamentoPedido string xsd", "Remetente Pessoa Dominio.ObjetosDeValor.Embarcador.Pessoas",
                       "protocoloIntegracaoCarga int xsd", "protocoloIntegracaoPedido int xsd"};
    // The class that IntegrarNotaFiscal takes; envelopes_data() sends one with two of its three
    // members set.
    QTest::newRow("TokenNF") << "Dominio.ObjetosDeValor.Embarcador.NFe" << "TokenNF"
        << QStringList{"AverbacaoNF Averbacao Dominio.ObjetosDeValor.Embarcador.Carga",
                       "TipoNotaFiscalIntegrada TipoNotaFiscalIntegrada Dominio.ObjetosDeValor.Embarcador.Enumeradores", "Token string xsd"};
    // Types the contract gives by name and namespace only: registered without elements.
    QTest::newRow("Carga of Resumo") << "Dominio.ObjetosDeValor.WebService.Carga.Resumo" << "Carga" << QStringList{};
    // A second Carga and a second Protocolos, each in a namespace of its own. Looking them up by
    // name alone could return the fuller type of the same name.
    QTest::newRow("Protocolos of Documentos") << "Dominio.ObjetosDeValor.Embarcador.Documentos" << "Protocolos" << QStringList{};
    QTest::newRow("StreamBody") << "message" << "StreamBody" << QStringList{};
}

// Looks the class up by its short namespace and flattens its elements, in order, to "name type
// namespace".
void tst_ServiceContracts::types()
{
    QFETCH(QString, ns);
    QFETCH(QString, name);
    QFETCH(QStringList, elements);
    const RemotableType *t = type(ns, name);
    QVERIFY(t);
    // Types known by name only are classes too; their element list is just empty.
    QCOMPARE(t->kind, RemotableType::Kind::Class);
    QStringList actual;
    for (const RemotableElement &e : t->elements) {
        // No member of the sampled classes is mandatory. The shortened answers and arguments of
        // the later tests depend on that: they leave members out.
        QVERIFY(e.optional);
        actual << e.name + u' ' + e.typeName + u' ' + shortNs(e.typeNamespace);
    }
    QCOMPARE(actual, elements);
}

// In each array sampled here the item element is named like the item's type. That does not hold
// for the other providers: CepStructArray in otherTypes_data() calls its items item.
void tst_ServiceContracts::arrays_data()
{
    QTest::addColumn<QString>("ns");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("itemType"); // type namespace
    // The array is in the serializer's namespace and its items are plain schema types, so the two
    // namespaces of the row differ.
    QTest::newRow("ArrayOfint") << "arrays" << "ArrayOfint" << "int" << "int xsd";
    QTest::newRow("ArrayOfstring") << "arrays" << "ArrayOfstring" << "string" << "string xsd";
    QTest::newRow("ArrayOfanyType") << "arrays" << "ArrayOfanyType" << "anyType" << "anyType xsd";
    // For an array of a service type, the array and its item share one namespace.
    QTest::newRow("ArrayOfProtocolos") << "Dominio.ObjetosDeValor.WebService.Carga" << "ArrayOfProtocolos" << "Protocolos"
                                       << "Protocolos Dominio.ObjetosDeValor.WebService.Carga";
    QTest::newRow("ArrayOfPostagemCorreios") << "Dominio.ObjetosDeValor.WebService.Carga" << "ArrayOfPostagemCorreios"
                                             << "PostagemCorreios" << "PostagemCorreios Dominio.ObjetosDeValor.WebService.Carga";
    // An array of an enumeration is registered like an array of a class; the item's kind makes no
    // difference to the array.
    QTest::newRow("ArrayOfDiaSemana") << "Dominio.ObjetosDeValor.Embarcador.Enumeradores" << "ArrayOfDiaSemana" << "DiaSemana"
                                      << "DiaSemana Dominio.ObjetosDeValor.Embarcador.Enumeradores";
    QTest::newRow("ArrayOfTokenNF") << "Dominio.ObjetosDeValor.Embarcador.NFe" << "ArrayOfTokenNF" << "TokenNF"
                                    << "TokenNF Dominio.ObjetosDeValor.Embarcador.NFe";
}

void tst_ServiceContracts::arrays()
{
    QFETCH(QString, ns);
    QFETCH(QString, name);
    QFETCH(QString, item);
    QFETCH(QString, itemType);
    const RemotableType *t = type(ns, name);
    QVERIFY(t);
    QCOMPARE(t->kind, RemotableType::Kind::Array);
    QCOMPARE(t->itemName, item);
    QCOMPARE(t->itemTypeName + u' ' + shortNs(t->itemTypeNamespace), itemType);
}

// Sends each freight operation through both directions with the least input that works: null
// arguments out and an answer with two members back. It finds an operation whose types are not
// registered, which the sampled rows could miss.
void tst_ServiceContracts::everyOperationBuildsAndAnswers()
{
    const SoapRequestBuilder builder(m_registry);
    const SoapResponseReader reader(m_registry);
    int built = 0;
    for (const InvokableInterface *i : m_registry.interfaces()) {
        if (!freightUnits.contains(i->unit))
            continue;
        for (const SoapOperation &op : i->operations) {
            // The reader needs the result type to interpret the answer. Checking it first names
            // the missing type in the failure.
            QVERIFY2(m_registry.findType(op.resultTypeNamespace, op.resultType), qPrintable(op.resultType));
            // The parentheses matter: QVariantList(n) is a list of n null values, one for each
            // parameter, while braces would make a list holding the number n.
            const SoapRequest request = builder.build(*i, op.name, QVariantList(qsizetype(op.parameters.size())));
            QVERIFY(request.body.contains(QByteArray("<" + op.name.toUtf8() + " xmlns=\"http://tempuri.org/\"")));
            QCOMPARE(request.soapAction, QLatin1String("http://tempuri.org/") + i->name + u'/' + op.name);
            // The smallest answer that still proves something. The members stand under a prefix of
            // their own, as they belong to SGT.WebService while the elements around them are in
            // the service's namespace. Objeto is left out, which the optional members allow.
            const QByteArray answer = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><" + op.name.toUtf8()
                + "Response xmlns=\"http://tempuri.org/\"><" + op.resultElement.toUtf8()
                + " xmlns:a=\"http://schemas.datacontract.org/2004/07/SGT.WebService\"><a:CodigoMensagem>200</a:CodigoMensagem>"
                  "<a:Status>true</a:Status></" + op.resultElement.toUtf8() + "></" + op.name.toUtf8() + "Response></s:Body></s:Envelope>";
            const QVariantMap result = reader.read(*i, op.name, answer).toMap();
            // The two values come back through the types that the Retorno class gives them, int
            // and boolean, not as the text of the elements.
            QCOMPARE(result.value("CodigoMensagem"), QVariant(200));
            QCOMPARE(result.value("Status"), QVariant(true));
            ++built;
        }
    }
    // The total of counts_data(): 101 + 34 + 42 + 11. Without it, a filter that matched no unit
    // would let the loop pass having tested nothing.
    QCOMPARE(built, 188);
}

// Expected text is what stands between the Body tags. The arguments are given by position, in the
// order of the operation's parameters, with a map for a class and a list for an array.
void tst_ServiceContracts::envelopes_data()
{
    QTest::addColumn<QString>("interfaceName");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("body");
    // The members are written here as pedido, carga, cliente and go out as cliente, carga, pedido,
    // the order of the type. Those not given, Remetente for example, are left out altogether. The
    // parameter element carries the type's namespace and its members inherit it.
    QTest::newRow("ConfirmarFrete") << "ICargas" << "ConfirmarFrete"
        << QVariantList{QVariantMap{{"protocoloIntegracaoPedido", 88}, {"protocoloIntegracaoCarga", 1234}, {"ParametroIdentificacaoCliente", "X1"}}}
        << "<ConfirmarFrete xmlns=\"http://tempuri.org/\">"
           "<protocolo xmlns=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga\">"
           "<ParametroIdentificacaoCliente>X1</ParametroIdentificacaoCliente><protocoloIntegracaoCarga>1234</protocoloIntegracaoCarga>"
           "<protocoloIntegracaoPedido>88</protocoloIntegracaoPedido></protocolo></ConfirmarFrete>";
    // The outer list is the argument list and the inner one the single array argument. Each entry
    // becomes an element named after the array's item, int.
    QTest::newRow("AgruparCargas") << "ICargas" << "AgruparCargas" << QVariantList{QVariantList{10, 11}}
        << "<AgruparCargas xmlns=\"http://tempuri.org/\">"
           "<ProtocoloCargas xmlns=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\"><int>10</int><int>11</int></ProtocoloCargas>"
           "</AgruparCargas>";
    // An enumeration argument is passed by the name of its value and brings its namespace along;
    // the plain ones stay in the operation's. The 0 for inicio is sent like any number, not
    // treated as missing.
    QTest::newRow("BuscarMDFes") << "IMDFe" << "BuscarMDFes" << QVariantList{55, "XML", 0, 100}
        << "<BuscarMDFes xmlns=\"http://tempuri.org/\"><protocoloIntegracaoCarga>55</protocoloIntegracaoCarga>"
           "<tipoDocumentoRetorno xmlns=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores\">XML</tipoDocumentoRetorno>"
           "<inicio>0</inicio><limite>100</limite></BuscarMDFes>";
    // The decimals are passed as text and expected digit for digit, so -12 must not turn into
    // -12.0.
    QTest::newRow("CriarFaixaTemperatura") << "ICargas" << "CriarFaixaTemperatura" << QVariantList{"FT1", "Congelados", "-18.5", "-12"}
        << "<CriarFaixaTemperatura xmlns=\"http://tempuri.org/\"><codigoIntegracao>FT1</codigoIntegracao>"
           "<descricao>Congelados</descricao><faixaInicial>-18.5</faixaInicial><faixaFinal>-12</faixaFinal></CriarFaixaTemperatura>";
    // Members stay in their type's namespace; an enumeration whose values the contract does not
    // give takes any name.
    QTest::newRow("IntegrarNotaFiscal") << "INFe" << "IntegrarNotaFiscal"
        << QVariantList{QVariantMap{{"Token", "abc"}, {"TipoNotaFiscalIntegrada", "Faturamento"}}}
        << "<IntegrarNotaFiscal xmlns=\"http://tempuri.org/\">"
           "<tokenXML xmlns=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe\">"
           "<TipoNotaFiscalIntegrada>Faturamento</TipoNotaFiscalIntegrada><Token>abc</Token></tokenXML></IntegrarNotaFiscal>";
}

void tst_ServiceContracts::envelopes()
{
    QFETCH(QString, interfaceName);
    QFETCH(QString, operation);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, body);
    const QString envelope = QString::fromUtf8(SoapRequestBuilder(m_registry).build(intf(interfaceName), operation, arguments).body);
    // 15 is the length of the opening Body tag, so start points just behind it. This works for a
    // tag without attributes; the RPC requests have an encodingStyle there, and otherRequests()
    // compares them whole.
    const qsizetype start = envelope.indexOf(QLatin1String("<SOAP-ENV:Body>")) + 15;
    // mid() takes a length, hence the end position less start.
    QCOMPARE(envelope.mid(start, envelope.indexOf(QLatin1String("</SOAP-ENV:Body>")) - start), body);
}

// The ten interfaces of the other providers. The columns cover what differs between them: the way
// the action is built, RPC or document style, SOAP or plain HTTP, and the encoding.
void tst_ServiceContracts::otherInterfaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("operations");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("ns");
    QTest::addColumn<QString>("firstAction");
    QTest::addColumn<QString>("style"); // style/binding
    QTest::addColumn<QString>("encoding");
    // Twenty-seven operations over SOAP, against eleven in each of the two plain HTTP forms of the
    // same service below. The action is namespace, slash and operation, without the interface name
    // that the freight service puts in between.
    QTest::newRow("SiviraFullWebServiceSoap") << "SiviraFullWebServiceSoap" << "WSIntegracaoRavex" << 27 << "sgrImportarProgramacao"
        << "CancelarViagemPlanejada" << "http://rastreio.example.test/ws" << "http://rastreio.example.test/ws/sgrImportarProgramacao"
        << "document/soap" << "utf-8";
    // The plain HTTP forms have no SOAP action, so an empty one is expected; the operation is
    // addressed by the path instead, as otherRequests_data() shows.
    QTest::newRow("SiviraFullWebServiceHttpGet") << "SiviraFullWebServiceHttpGet" << "WSIntegracaoRavex" << 11 << "sgrCancelaProgramacao"
        << "CancelarViagemPlanejada" << "http://rastreio.example.test/ws" << "" << "document/httpget" << "utf-8";
    QTest::newRow("SiviraFullWebServiceHttpPost") << "SiviraFullWebServiceHttpPost" << "WSIntegracaoRavex" << 11 << "sgrCancelaProgramacao"
        << "CancelarViagemPlanejada" << "http://rastreio.example.test/ws" << "" << "document/httppost" << "utf-8";
    // An RPC service: its action joins namespace and operation with a # sign. It is also the one
    // interface in Latin-1, which changes both the XML declaration and the bytes sent.
    QTest::newRow("ATMWebSvrPortType") << "ATMWebSvrPortType" << "U_AverbacaoSeguroATM" << 7 << "averbaCTe" << "AddBackMail"
        << "urn:ATMWebSvr" << "urn:ATMWebSvr#averbaCTe" << "rpc/soap" << "ISO-8859-1";
    // A SOAP interface can also have an empty action. The encoding is compared as registered, so
    // UTF-8 here and utf-8 elsewhere are different values to this test.
    QTest::newRow("LeitorCarnesWS") << "LeitorCarnesWS" << "WSIntegracaoSafeTrace" << 1 << "xml" << "xml"
        << "http://carnes.example.test/" << "" << "document/soap" << "UTF-8";
    QTest::newRow("VisiLog_Rotas_PRO_WSSoap") << "VisiLog_Rotas_PRO_WSSoap" << "U_RoterizacaoVisilogWS" << 3 << "getRotas" << "getRotasPer"
        << "http://rotas.example.test/" << "http://rotas.example.test/getRotas" << "document/soap" << "utf-8";
    QTest::newRow("InvoiceCareServicesSoap") << "InvoiceCareServicesSoap" << "InvoiceCareServices1" << 2 << "ObterDadosNFe"
        << "ObterListagemNFe" << "http://notas.example.test/" << "http://notas.example.test/ObterDadosNFe" << "document/soap" << "utf-8";
    // This namespace is derived from the interface's name and is not one of those a deployment
    // sets. The types the service returns live in yet another one, urn:ActionWebService.
    QTest::newRow("ISDMCep") << "ISDMCep" << "WS_CEP" << 9 << "AS_ApplyUpdates" << "ConsultaEndereco" << "urn:U_SDM-ISDMCep"
        << "urn:U_SDM-ISDMCep#AS_ApplyUpdates" << "rpc/soap" << "utf-8";
    QTest::newRow("ISDM") << "ISDM" << "WS_MDE" << 9 << "AS_ApplyUpdates" << "ConsultaNotasDestinadas" << "urn:U_SDM-ISDM"
        << "urn:U_SDM-ISDM#AS_ApplyUpdates" << "rpc/soap" << "utf-8";
    // Neither an action nor an encoding is registered here. The request built for it is still
    // declared as UTF-8, see the execute case of otherRequests_data().
    QTest::newRow("WSTransacional") << "WSTransacional" << "WS_PamCard" << 1 << "execute" << "execute"
        << "http://pagamento.example.test/ws" << "" << "document/soap" << "";
}

void tst_ServiceContracts::otherInterfaces()
{
    QFETCH(QString, name);
    QFETCH(QString, unit);
    QFETCH(int, operations);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, ns);
    QFETCH(QString, firstAction);
    QFETCH(QString, style);
    QFETCH(QString, encoding);
    const InvokableInterface &i = intf(name);
    QCOMPARE(i.unit, unit);
    QCOMPARE(int(i.operations.size()), operations);
    QCOMPARE(i.operations.front().name, first);
    QCOMPARE(i.operations.back().name, last);
    QCOMPARE(i.ns, ns);
    // Asked for the first operation only; the pattern belongs to the interface, and
    // everyOtherOperationBuilds() compares the action of each request with this same function.
    QCOMPARE(i.soapActionFor(first), firstAction);
    // Indexed by the numeric value of the Binding enumeration, so the order of the texts has to
    // follow the order of its values.
    static const QStringList bindings{"soap", "httpget", "httppost"};
    QCOMPARE((i.style == InvokableInterface::Style::Rpc ? QStringLiteral("rpc/") : QStringLiteral("document/")) + bindings[int(i.binding)],
             style);
    QCOMPARE(i.encoding, encoding);
}

// Unlike operations_data(), each parameter states the namespace of its type, so plain ones end in
// xsd. The result has three parts, with the element's name last, because these services do not
// share one way of naming it.
void tst_ServiceContracts::otherOperations_data()
{
    QTest::addColumn<QString>("interfaceName");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("parameters"); // [var|out] name type namespace
    QTest::addColumn<QString>("result");         // type namespace element
    // Taken from the table used for registration, so the rows keep matching if the example
    // namespace is changed there.
    const QString ravex = deployed.value("routeTracking");
    QTest::newRow("sgrAdicionarProgramacao") << "SiviraFullWebServiceSoap" << "sgrAdicionarProgramacao"
        << QStringList{"Login string xsd", "Senha string xsd", "CNPJUnidade string xsd", "IdUnidade int xsd", "programacao programacao " + ravex}
        << "sgrAdicionarProgramacaoResult " + ravex + " sgrAdicionarProgramacaoResult";
    // The provider's own Pessoa and Viagem, not the freight-management service's.
    QTest::newRow("ImportarVendedor") << "SiviraFullWebServiceSoap" << "ImportarVendedor"
        << QStringList{"Login string xsd", "Senha string xsd", "Vendedor Pessoa " + ravex} << "Retorno " + ravex + " ImportarVendedorResult";
    QTest::newRow("ImportarViagemFaturada") << "SiviraFullWebServiceSoap" << "ImportarViagemFaturada"
        << QStringList{"Login string xsd", "Senha string xsd", "Viagem Viagem " + ravex} << "Retorno " + ravex + " ImportarViagemFaturadaResult";
    // An operation without an answer has an empty type, namespace and element. Joined by two
    // separators, they leave a string of two blanks, which is what the row expects.
    QTest::newRow("GravarLog answers nothing") << "SiviraFullWebServiceSoap" << "GravarLog"
        << QStringList{"Login string xsd", "Senha string xsd", "Texto string xsd", "Arquivo string xsd"} << "  ";
    // Two flags and a number with their real types. The HTTP GET case below lists the same six
    // parameters with string for each of them.
    QTest::newRow("RetornarAnomalias") << "SiviraFullWebServiceSoap" << "RetornarAnomalias"
        << QStringList{"Login string xsd", "Senha string xsd", "CNPJEmissor string xsd", "viagemFechadas boolean xsd",
                       "viagensCanceladas boolean xsd", "periodoHoras int xsd"}
        << "ArrayOfAnomalia " + ravex + " RetornarAnomaliasResult";
    // Over plain HTTP every parameter is text; the answer is the result type's document.
    QTest::newRow("HTTP GET RetornarAnomalias") << "SiviraFullWebServiceHttpGet" << "RetornarAnomalias"
        << QStringList{"Login string xsd", "Senha string xsd", "CNPJEmissor string xsd", "viagemFechadas string xsd",
                       "viagensCanceladas string xsd", "periodoHoras string xsd"}
        << "ArrayOfAnomalia " + ravex + " ArrayOfAnomalia";
    // IdUnidade is an int in the SOAP form of this service, in sgrAdicionarProgramacao for
    // instance, and a string here.
    QTest::newRow("HTTP POST sgrRetornaReservasCliente") << "SiviraFullWebServiceHttpPost" << "sgrRetornaReservasCliente"
        << QStringList{"Login string xsd", "Senha string xsd", "CNPJUnidade string xsd", "IdUnidade string xsd", "dtInicial string xsd",
                       "dtFinal string xsd"}
        << "sgrRetornaReservasClienteResult " + ravex + " sgrRetornaReservasClienteResult";
    QTest::newRow("HTTP POST GravarLog") << "SiviraFullWebServiceHttpPost" << "GravarLog"
        << QStringList{"Login string xsd", "Senha string xsd", "Texto string xsd", "Arquivo string xsd"} << "  ";
    // RPC services answer in an element called return, not in one named after the operation.
    QTest::newRow("listaErros") << "ATMWebSvrPortType" << "listaErros"
        << QStringList{"usuario string xsd", "senha string xsd", "codatm string xsd"} << "string xsd return";
    // The operation and its first parameter are both called xml, and the answer is xmlResult; the
    // lookup by operation name is not disturbed by that.
    QTest::newRow("xml") << "LeitorCarnesWS" << "xml"
        << QStringList{"xml string xsd", "codigoEmpresa string xsd", "senha string xsd"} << "string xsd xmlResult";
    QTest::newRow("ObterListagemNFe") << "InvoiceCareServicesSoap" << "ObterListagemNFe"
        << QStringList{"userName string xsd", "Password string xsd", "tipoNfe int xsd", "PeriodoMesAno string xsd"}
        << "ObterListagemNFeResult http://notas.example.test/ ObterListagemNFeResult";
    // Three directions in one operation: plain input, var parameters that travel both ways, and an
    // out parameter that the caller does not supply. Seven parameters therefore take six arguments
    // in otherRequests_data().
    QTest::newRow("AS_GetRecords") << "ISDMCep" << "AS_GetRecords"
        << QStringList{"ProviderName string xsd", "Count int xsd", "Options int xsd", "CommandText string xsd", "var Params anyType xsd",
                       "var OwnerData anyType xsd", "out RecsOut int xsd"}
        << "anyType xsd return";
    // Two var parameters but no result: what comes back in them does not make the operation one
    // with an answer.
    QTest::newRow("AS_Execute answers nothing") << "ISDM" << "AS_Execute"
        << QStringList{"ProviderName string xsd", "CommandText string xsd", "var Params anyType xsd", "var OwnerData anyType xsd"} << "  ";
    // The result type is registered under a namespace other than the interface's, so it cannot be
    // found through the namespace of the operation.
    QTest::newRow("ConsultaEndereco") << "ISDMCep" << "ConsultaEndereco"
        << QStringList{"pHashAut string xsd", "endereco string xsd", "bairro string xsd", "nome_munic string xsd", "uf string xsd",
                       "limit int xsd", "pInfo string xsd"}
        << "CepStructArray urn:ActionWebService return";
    QTest::newRow("XmlArmazenado") << "ISDM" << "XmlArmazenado" << QStringList{"grupo string xsd", "chave string xsd"}
                                   << "unsignedByte xsd return";
    QTest::newRow("execute") << "WSTransacional" << "execute" << QStringList{"arg0 requestTO http://pagamento.example.test/ws"}
                             << "responseTO http://pagamento.example.test/ws return";
}

void tst_ServiceContracts::otherOperations()
{
    QFETCH(QString, interfaceName);
    QFETCH(QString, operation);
    QFETCH(QStringList, parameters);
    QFETCH(QString, result);
    const SoapOperation *op = intf(interfaceName).operation(operation);
    QVERIFY(op);
    // Indexed by the numeric value of Direction: nothing for In, then var and out. The order here
    // has to stay that of the enumeration.
    static const QStringList directions{"", "var ", "out "};
    QStringList actual;
    for (const SoapParameter &p : op->parameters)
        actual << directions[int(p.direction)] + p.name + u' ' + p.typeName + u' ' + shortNs(p.typeNamespace);
    QCOMPARE(actual, parameters);
    // The namespace is looked at only when there is a result type, which keeps an operation
    // without answer at exactly two blanks.
    QCOMPARE(op->resultType + u' ' + (op->resultType.isEmpty() ? QString() : shortNs(op->resultTypeNamespace)) + u' ' + op->resultElement,
             result);
}

// Classes are listed as their elements and arrays as a single "items" line with the item's name
// and type. Namespaces are given in full, as these types lie outside the data contract prefix.
void tst_ServiceContracts::otherTypes_data()
{
    QTest::addColumn<QString>("ns");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("content"); // elements (name type namespace), or "items name type namespace"
    const QString ravex = deployed.value("routeTracking");
    const QString payment = deployed.value("freightPayment");
    // The elements are in the order of the provider's contract, not sorted like the freight types,
    // and that order is part of what is checked.
    QTest::newRow("programacao") << ravex << "programacao"
        << QStringList{"nrProgramacao string xsd", "cdProduto string xsd", "vlPeso decimal xsd", "cdTipoCarga string xsd",
                       "nrCGCCPFLocalCarregamento string xsd", "dtPrevIniCarreg dateTime xsd", "dtPrevFimCarreg dateTime xsd",
                       "dtConfirmacao dateTime xsd", "destinatarios ArrayOfDestinatarioProgramacao " + ravex};
    QTest::newRow("DestinatarioProgramacao") << ravex << "DestinatarioProgramacao"
        << QStringList{"nrCGCCPFLocalDescarga string xsd", "dsCliDestino string xsd", "cdCidDestino string xsd", "dtPrevChegada dateTime xsd",
                       "cdProdutoDestinatario string xsd", "vlProdutoDestinatario decimal xsd", "nrControleProgramacao1 string xsd",
                       "Observacao string xsd", "flTrocaNota string xsd"};
    QTest::newRow("ArrayOfDestinatarioProgramacao") << ravex << "ArrayOfDestinatarioProgramacao"
                                                    << QStringList{"items DestinatarioProgramacao DestinatarioProgramacao " + ravex};
    // The result wrappers of this provider are not alike: this one has ReturnID, ReturnDescription
    // and a data set, the next one Codigo and Mensagem. They cannot share a registration.
    QTest::newRow("sgrEditarProgramacaoResult") << ravex << "sgrEditarProgramacaoResult"
        << QStringList{"ReturnID int xsd", "ReturnDescription string xsd", "ReturnDataset ReturnDataset " + ravex};
    QTest::newRow("sgrCancelaProgramacaoResult") << ravex << "sgrCancelaProgramacaoResult"
                                                 << QStringList{"Codigo int xsd", "Mensagem string xsd"};
    // A class around an array: Table holds an ArrayOfTable1, whose items are elements named
    // Table1.
    QTest::newRow("sgrRetornaReservasCliente") << ravex << "sgrRetornaReservasCliente" << QStringList{"Table ArrayOfTable1 " + ravex};
    QTest::newRow("ArrayOfTable1") << ravex << "ArrayOfTable1" << QStringList{"items Table1 Table1 " + ravex};
    QTest::newRow("Retorno") << ravex << "Retorno" << QStringList{"Id int xsd", "Mensagem string xsd", "Identificador string xsd"};
    QTest::newRow("StatusVeiculo") << ravex << "StatusVeiculo" << QStringList{"Placa string xsd", "Status string xsd", "CodigoStatus int xsd"};
    QTest::newRow("ArrayOfItemAnomalia") << ravex << "ArrayOfItemAnomalia" << QStringList{"items ItemAnomalia ItemAnomalia " + ravex};
    QTest::newRow("ArrayOfEntregaPlanejada") << ravex << "ArrayOfEntregaPlanejada"
                                             << QStringList{"items EntregaPlanejada EntregaPlanejada " + ravex};
    // The sequences the service names are elements of their types, beside the array types.
    QTest::newRow("Anomalia") << ravex << "Anomalia" << QStringList{"ItensDevolvidos ArrayOfItemAnomalia " + ravex};
    QTest::newRow("RoteiroViagem") << ravex << "RoteiroViagem" << QStringList{"Coordenadas ArrayOfCoordenadaRoteiro " + ravex};
    QTest::newRow("ViagemPlanejada") << ravex << "ViagemPlanejada" << QStringList{"Entregas ArrayOfEntregaPlanejada " + ravex};
    QTest::newRow("RetornoDevolucao") << ravex << "RetornoDevolucao" << QStringList{"ItensDevolvidos ArrayOfItemDevolucao " + ravex};
    QTest::newRow("ArrayOfCoordenadaRoteiro") << ravex << "ArrayOfCoordenadaRoteiro"
                                              << QStringList{"items CoordenadaRoteiro CoordenadaRoteiro " + ravex};
    QTest::newRow("ArrayOfItemDevolucao") << ravex << "ArrayOfItemDevolucao" << QStringList{"items ItemDevolucao ItemDevolucao " + ravex};
    // Types whose content the provider's contract gives: registered by name only.
    QTest::newRow("Viagem") << ravex << "Viagem" << QStringList{};
    QTest::newRow("ObterDadosNFeResult") << "http://notas.example.test/" << "ObterDadosNFeResult" << QStringList{};
    QTest::newRow("CepStruct") << "urn:ActionWebService" << "CepStruct"
        << QStringList{"cod_munic string xsd", "cep string xsd", "endereco string xsd", "uf string xsd", "nome_munic string xsd",
                       "bairro string xsd"};
    // The items are elements called item, whatever their type. A reader looking for the type's
    // name would find none of them.
    QTest::newRow("CepStructArray") << "urn:ActionWebService" << "CepStructArray" << QStringList{"items item CepStruct urn:ActionWebService"};
    QTest::newRow("NFeStruct") << "urn:U_SDM" << "NFeStruct"
        << QStringList{"chave string xsd", "situacao string xsd", "serie string xsd", "dtautorizacao string xsd", "dtemissao string xsd",
                       "dtcancelamento string xsd", "docdestinatario string xsd", "nomedestinatario string xsd", "cnpj string xsd",
                       "nnf int xsd", "codnf int xsd", "xmldestinatario string xsd", "eventos int xsd", "email string xsd"};
    QTest::newRow("NFeStructArray") << "urn:U_SDM" << "NFeStructArray" << QStringList{"items item NFeStruct urn:U_SDM"};
    // fields is marked as repeated: it occurs several times directly inside the request, with no
    // element around the sequence. That sets it apart from an element whose type is an array.
    QTest::newRow("requestTO") << payment << "requestTO" << QStringList{"context string xsd", "fields fieldTO " + payment + " repeated"};
    QTest::newRow("fieldTO") << payment << "fieldTO" << QStringList{"key string xsd", "value string xsd"};
    // The answer consists of repeated fields elements and nothing else, so it is registered as an
    // array with the item name fields. otherAnswers_data() shows the effect: reading it gives a
    // list directly.
    QTest::newRow("responseTO") << payment << "responseTO" << QStringList{"items fields fieldTO " + payment};
}

void tst_ServiceContracts::otherTypes()
{
    QFETCH(QString, ns);
    QFETCH(QString, name);
    QFETCH(QStringList, content);
    // Asks the registry itself rather than type(), which would put the data contract prefix in
    // front of these complete namespaces.
    const RemotableType *t = m_registry.findType(ns, name);
    QVERIFY(t);
    QStringList actual;
    // An array gives its items line here and is expected to have no elements, so the loop below
    // adds nothing for it.
    if (t->kind == RemotableType::Kind::Array)
        actual << "items " + t->itemName + u' ' + t->itemTypeName + u' ' + shortNs(t->itemTypeNamespace);
    for (const RemotableElement &e : t->elements)
        actual << e.name + u' ' + e.typeName + u' ' + shortNs(e.typeNamespace) + (e.repeated ? QStringLiteral(" repeated") : QString());
    QCOMPARE(actual, content);
}

// Compares whole bodies byte by byte. Markup inside a string argument has to arrive escaped, as
// the &lt; in averbaCTe shows. In that case the literal is split after \xfa, because the c and a
// that follow would be read as further hexadecimal digits.
void tst_ServiceContracts::otherRequests_data()
{
    QTest::addColumn<QString>("interfaceName");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QByteArray>("expected"); // the whole body
    QTest::addColumn<QString>("address");     // at the endpoint http://svc.example.test/ws.asmx

    // Starts at the envelope, without the XML declaration, because the RPC services differ in the
    // encoding that the declaration names. The encoding style on the Body belongs to the RPC form;
    // docHead has none.
    const QByteArray rpcHead =
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\">"
        "<SOAP-ENV:Body SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">";
    const QByteArray docHead =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><SOAP-ENV:Body>";
    // The line break at the end is part of what the builder writes and has to stay in the expected
    // text.
    const QByteArray tail = "</SOAP-ENV:Body></SOAP-ENV:Envelope>\n";
    // otherRequests() repeats this address as the endpoint it passes to url(). The two must be
    // changed together.
    const QString endpoint = QStringLiteral("http://svc.example.test/ws.asmx");

    // Latin-1 on the wire: "ç" is one byte.
    QTest::newRow("averbaCTe") << "ATMWebSvrPortType" << "averbaCTe"
        << QVariantList{"usuario1", "s3nha", "0001", QString::fromUtf8("<CTe>Açúcar</CTe>")}
        << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + rpcHead
               + "<NS1:averbaCTe xmlns:NS1=\"urn:ATMWebSvr\"><usuario xsi:type=\"xsd:string\">usuario1</usuario>"
                 "<senha xsi:type=\"xsd:string\">s3nha</senha><codatm xsi:type=\"xsd:string\">0001</codatm>"
                 "<xmlCTe xsi:type=\"xsd:string\">&lt;CTe&gt;A\xe7\xfa" "car&lt;/CTe&gt;</xmlCTe></NS1:averbaCTe>" + tail
        << endpoint;
    // A null argument is still sent, as an element marked xsi:nil, so the position of each
    // parameter is kept. An empty string is something else: CommandText in the next case goes out
    // as an empty element of type string. The leading zero of the postcode survives because it is
    // text.
    QTest::newRow("ConsultaCep") << "ISDMCep" << "ConsultaCep" << QVariantList{"h4sh", "01310100", QVariant()}
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + rpcHead
               + "<NS1:ConsultaCep xmlns:NS1=\"urn:U_SDM-ISDMCep\"><pHashAut xsi:type=\"xsd:string\">h4sh</pHashAut>"
                 "<cep xsi:type=\"xsd:string\">01310100</cep><pInfo xsi:nil=\"true\"/></NS1:ConsultaCep>" + tail
        << endpoint;
    // Variants are typed by what they hold; the out parameter is not sent.
    QTest::newRow("AS_GetRecords") << "ISDM" << "AS_GetRecords" << QVariantList{"dspNotas", -1, 0, "", QVariant(), 7}
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + rpcHead
               + "<NS1:AS_GetRecords xmlns:NS1=\"urn:U_SDM-ISDM\"><ProviderName xsi:type=\"xsd:string\">dspNotas</ProviderName>"
                 "<Count xsi:type=\"xsd:int\">-1</Count><Options xsi:type=\"xsd:int\">0</Options>"
                 "<CommandText xsi:type=\"xsd:string\"></CommandText><Params xsi:nil=\"true\"/>"
                 "<OwnerData xsi:type=\"xsd:int\">7</OwnerData></NS1:AS_GetRecords>" + tail
        << endpoint;
    // The list under fields becomes two fields elements directly inside arg0, as the repeated
    // element of requestTO demands. Document style carries no xsi:type attributes.
    QTest::newRow("execute") << "WSTransacional" << "execute"
        << QVariantList{QVariantMap{{"context", "FindCard"},
                                    {"fields", QVariantList{QVariantMap{{"key", "viagem.contratante.documento.numero"}, {"value", "12345678000199"}},
                                                            QVariantMap{{"key", "viagem.cartao.numero"}, {"value", "4000"}}}}}}
        << docHead + "<execute xmlns=\"http://pagamento.example.test/ws\"><arg0><context>FindCard</context>"
                     "<fields><key>viagem.contratante.documento.numero</key><value>12345678000199</value></fields>"
                     "<fields><key>viagem.cartao.numero</key><value>4000</value></fields></arg0></execute>" + tail
        << endpoint;
    // The least a document request can be: the operation's element states the namespace and its
    // parameters inherit it.
    QTest::newRow("Autenticar") << "SiviraFullWebServiceSoap" << "Autenticar" << QVariantList{"frota", "s3nha"}
        << docHead + "<Autenticar xmlns=\"http://rastreio.example.test/ws\"><Login>frota</Login><Senha>s3nha</Senha></Autenticar>" + tail
        << endpoint;
    // Plain HTTP: numbers, flags and dates as text.
    QTest::newRow("HTTP GET RetornarNFsEntregues") << "SiviraFullWebServiceHttpGet" << "RetornarNFsEntregues"
        << QVariantList{"frota", "s3nha", "12345678000199", false, 24} << QByteArray()
        << endpoint + "/RetornarNFsEntregues?Login=frota&Senha=s3nha&CNPJEmissor=12345678000199&viagemFechadas=false&periodoHoras=24";
    // In a POST the arguments form the body and the address gets only the operation's name; in the
    // GET above it is the reverse and the body is empty. The text is encoded as UTF-8 first, so í
    // becomes %C3%AD, and a blank becomes %20, not a plus sign.
    QTest::newRow("HTTP POST GravarLog") << "SiviraFullWebServiceHttpPost" << "GravarLog"
        << QVariantList{"frota", "s3nha", QString::fromUtf8("Início & fim"), "log.txt"}
        << QByteArray("Login=frota&Senha=s3nha&Texto=In%C3%ADcio%20%26%20fim&Arquivo=log.txt") << endpoint + "/GravarLog";
}

void tst_ServiceContracts::otherRequests()
{
    QFETCH(QString, interfaceName);
    QFETCH(QString, operation);
    QFETCH(QVariantList, arguments);
    QFETCH(QByteArray, expected);
    QFETCH(QString, address);
    const SoapRequest request = SoapRequestBuilder(m_registry).build(intf(interfaceName), operation, arguments);
    QCOMPARE(request.body, expected);
    // FullyEncoded keeps the percent signs, so the comparison sees the address as it would be
    // sent.
    QCOMPARE(request.url(QUrl(QStringLiteral("http://svc.example.test/ws.asmx"))).toString(QUrl::FullyEncoded), address);
}

// Expected values show how types steer the reading: a class gives a map and an array a list.
// IdViagem in the RetornarAnomalias case is not among the elements registered for Anomalia; it is
// kept all the same, as the text "7".
void tst_ServiceContracts::otherAnswers_data()
{
    QTest::addColumn<QString>("interfaceName");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QVariant>("value");
    // responseTO is an array, so the value is a list of key and value maps with no map around it.
    // The return element has no namespace here although the response around it has one.
    QTest::newRow("execute") << "WSTransacional" << "execute"
        << QByteArray("<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>"
                      "<ns2:executeResponse xmlns:ns2=\"http://pagamento.example.test/ws\"><return>"
                      "<fields><key>mensagem.codigo</key><value>0</value></fields>"
                      "<fields><key>mensagem.descricao</key><value>Sucesso</value></fields></return></ns2:executeResponse></S:Body></S:Envelope>")
        << QVariant(QVariantList{QVariantMap{{"key", "mensagem.codigo"}, {"value", "0"}},
                                 QVariantMap{{"key", "mensagem.descricao"}, {"value", "Sucesso"}}});
    // Members missing from the answer, bairro and endereco here, are missing from the map as well.
    // The name of the city is given in UTF-8 bytes and must come back as proper characters.
    QTest::newRow("ConsultaCep") << "ISDMCep" << "ConsultaCep"
        << QByteArray("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\">"
                      "<SOAP-ENV:Body><NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\" xmlns:NS2=\"urn:ActionWebService\">"
                      "<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS2:CepStruct[1]\"><item xsi:type=\"NS2:CepStruct\">"
                      "<cod_munic>3550308</cod_munic><cep>01310100</cep><uf>SP</uf><nome_munic>S\xc3\xa3o Paulo</nome_munic></item>"
                      "</return></NS1:ConsultaCepResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>")
        << QVariant(QVariantList{QVariantMap{{"cod_munic", "3550308"}, {"cep", "01310100"}, {"uf", "SP"},
                                             {"nome_munic", QString::fromUtf8("São Paulo")}}});
    // Over plain HTTP the answer is the result type's document itself, without an envelope.
    // CodigoStatus comes back as the number 2 because the type declares it int, while Placa and
    // Status stay text.
    QTest::newRow("HTTP RetornarStatusVeiculo") << "SiviraFullWebServiceHttpGet" << "RetornarStatusVeiculo"
        << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><StatusVeiculo xmlns=\"http://rastreio.example.test/ws\">"
                      "<Placa>ABC1D23</Placa><Status>Em viagem</Status><CodigoStatus>2</CodigoStatus></StatusVeiculo>")
        << QVariant(QVariantMap{{"Placa", "ABC1D23"}, {"Status", "Em viagem"}, {"CodigoStatus", 2}});
    // Each returned item is one entry of the list, not the last of a map keyed by the item name.
    QTest::newRow("RetornarAnomalias") << "SiviraFullWebServiceSoap" << "RetornarAnomalias"
        << QByteArray("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                      "<RetornarAnomaliasResponse xmlns=\"http://rastreio.example.test/ws\"><RetornarAnomaliasResult>"
                      "<Anomalia><IdViagem>7</IdViagem><ItensDevolvidos><ItemAnomalia><Codigo>11</Codigo></ItemAnomalia>"
                      "<ItemAnomalia><Codigo>12</Codigo></ItemAnomalia></ItensDevolvidos></Anomalia>"
                      "</RetornarAnomaliasResult></RetornarAnomaliasResponse></s:Body></s:Envelope>")
        << QVariant(QVariantList{QVariantMap{{"IdViagem", "7"},
                                             {"ItensDevolvidos", QVariantList{QVariantMap{{"Codigo", "11"}}, QVariantMap{{"Codigo", "12"}}}}}});
    // Two levels of array: a list of devolution records, each with its own list of items. Both
    // items have to survive, in order.
    QTest::newRow("RetornarViagemDevolucao") << "SiviraFullWebServiceSoap" << "RetornarViagemDevolucao"
        << QByteArray("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                      "<RetornarViagemDevolucaoResponse xmlns=\"http://rastreio.example.test/ws\"><RetornarViagemDevolucaoResult>"
                      "<RetornoDevolucao><ItensDevolvidos><ItemDevolucao><Nota>1</Nota></ItemDevolucao>"
                      "<ItemDevolucao><Nota>2</Nota></ItemDevolucao></ItensDevolvidos></RetornoDevolucao>"
                      "</RetornarViagemDevolucaoResult></RetornarViagemDevolucaoResponse></s:Body></s:Envelope>")
        << QVariant(QVariantList{QVariantMap{{"ItensDevolvidos", QVariantList{QVariantMap{{"Nota", "1"}}, QVariantMap{{"Nota", "2"}}}}}});
    // Operations that answer nothing.
    QTest::newRow("GravarLog") << "SiviraFullWebServiceSoap" << "GravarLog"
        << QByteArray("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                      "<GravarLogResponse xmlns=\"http://rastreio.example.test/ws\"/></s:Body></s:Envelope>")
        << QVariant();
    // An operation that answers nothing may get an empty body; that must give a null value and not
    // a parse error.
    QTest::newRow("HTTP GravarLog") << "SiviraFullWebServiceHttpPost" << "GravarLog" << QByteArray() << QVariant();
    // The response does contain elements, the two var parameters, but they are not the operation's
    // result, so the value read is null.
    QTest::newRow("AS_Execute") << "ISDM" << "AS_Execute"
        << QByteArray("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                      "<NS1:AS_ExecuteResponse xmlns:NS1=\"urn:U_SDM-ISDM\"><Params/><OwnerData/></NS1:AS_ExecuteResponse>"
                      "</SOAP-ENV:Body></SOAP-ENV:Envelope>")
        << QVariant();
}

void tst_ServiceContracts::otherAnswers()
{
    QFETCH(QString, interfaceName);
    QFETCH(QString, operation);
    QFETCH(QByteArray, answer);
    QFETCH(QVariant, value);
    QCOMPARE(SoapResponseReader(m_registry).read(intf(interfaceName), operation, answer), value);
}

// The counterpart of everyOperationBuildsAndAnswers() for the other providers. It covers the
// building of requests only; reading their answers is left to the samples of otherAnswers_data().
void tst_ServiceContracts::everyOtherOperationBuilds()
{
    const SoapRequestBuilder builder(m_registry);
    int built = 0;
    for (const InvokableInterface *i : m_registry.interfaces()) {
        // FreightServiceTypes belongs to the freight service too, but is not in freightUnits, so
        // it is excluded by name.
        if (i->unit == u"FreightServiceTypes" || freightUnits.contains(i->unit))
            continue;
        for (const SoapOperation &op : i->operations) {
            // Counts the arguments to pass: the comparison adds 1 for an In or var parameter and 0
            // for an out one. AS_GetRecords has seven parameters, one of them out, and so gets six
            // null arguments.
            qsizetype sent = 0;
            for (const SoapParameter &p : op.parameters)
                sent += p.direction != SoapParameter::Direction::Out;
            const SoapRequest request = builder.build(*i, op.name, QVariantList(sent));
            // The action comes from the interface and is not spelled out, since its pattern varies
            // between these providers and is empty for some.
            QCOMPARE(request.soapAction, i->soapActionFor(op.name));
            // For plain HTTP the operation's name is in the path. The body could not be searched
            // for it: a GET has none, and a POST holds only the arguments.
            QVERIFY(i->binding == InvokableInterface::Binding::Soap ? request.body.contains(op.name.toUtf8()) : request.path == u'/' + op.name);
            ++built;
        }
    }
    // One term for each interface, in the order of otherInterfaces_data(), 81 in all. Kept as a
    // sum so that a changed count can be corrected in its own term.
    QCOMPARE(built, 27 + 11 + 11 + 7 + 1 + 3 + 2 + 9 + 9 + 1);
}

// Registers and releases a full set, and checks that nothing of it stays behind.
void tst_ServiceContracts::releasedInReverse()
{
    // Thirteen units for fourteen interfaces: FreightServiceTypes brings none, and
    // WSIntegracaoRavex brings three, one for each of its bindings. The shared types come first in
    // the list, ahead of the units whose operations use them.
    QCOMPARE(ServiceContracts::units(),
             QStringList({"FreightServiceTypes", "WSCargas", "WSNFe", "WSCTe", "WSMDFe", "WSIntegracaoRavex", "U_AverbacaoSeguroATM",
                          "WSIntegracaoSafeTrace", "U_RoterizacaoVisilogWS", "InvoiceCareServices1", "WS_CEP", "WS_MDE", "WS_PamCard"}));
    // A local registry, since releasing m_registry would take the contracts away from the other
    // tests.
    SoapRegistry registry;
    ServiceContracts::registerAll(registry);
    // Checked before the release, so that the zeros below show a real removal and not a registry
    // that was empty from the start.
    QCOMPARE(registry.interfaceCount(), 14);
    ServiceContracts::unregisterAll(registry);
    QCOMPARE(registry.interfaceCount(), 0);
    // The types have to go as well as the interfaces; a type left behind would not show in the
    // interface count.
    QCOMPARE(registry.typeCount(), 0);
}

// QTEST_MAIN defines main(), so this test is a program of its own. The .moc file is included after
// it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_ServiceContracts)
#include "tst_ServiceContracts.moc"
