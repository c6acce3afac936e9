// SPDX-License-Identifier: MIT
// The freight-management service's contracts as registered: counts, sampled operations and
// types against the published contract, envelopes of a few operations, and release.
#include "services/ServiceContracts.h"
#include "soap/SoapNamespaces.h"
#include "soap/SoapRegistry.h"
#include "soap/SoapRequestBuilder.h"
#include "soap/SoapResponseReader.h"

#include <QtTest>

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
    void deploymentNamespace();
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
    const InvokableInterface &intf(const QString &name) const { return *m_registry.findInterface(name); }
    const RemotableType *type(const QString &ns, const QString &name) const { return m_registry.findType(uri(ns), name); }
    // Namespaces as the service names them; arrays and message for the serializer's own.
    static QString uri(const QString &ns)
    {
        if (ns == u"arrays")
            return SoapNamespaces::serializationArrays;
        if (ns == u"message")
            return SoapNamespaces::message;
        if (ns == u"xsd")
            return SoapNamespaces::xsd;
        return SoapNamespaces::dataContractPrefix + ns;
    }
    static QString shortNs(const QString &uri)
    {
        if (uri == SoapNamespaces::serializationArrays)
            return QStringLiteral("arrays");
        if (uri == SoapNamespaces::message)
            return QStringLiteral("message");
        if (uri == SoapNamespaces::xsd)
            return QStringLiteral("xsd");
        return QString(uri).remove(SoapNamespaces::dataContractPrefix);
    }

    SoapRegistry m_registry;
};

void tst_ServiceContracts::initTestCase()
{
    ServiceContracts::registerAll(m_registry, {{QStringLiteral("tns"), QStringLiteral("http://tempuri.org/")}});
}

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
    QCOMPARE(m_registry.interfaceCount(), 4);
    QCOMPARE(m_registry.typeCount(), 509);
    const InvokableInterface &i = intf(name);
    QCOMPARE(int(i.operations.size()), operations);
    QCOMPARE(i.operations.front().name, first);
    QCOMPARE(i.operations.back().name, last);
    QCOMPARE(i.ns, QStringLiteral("http://tempuri.org/"));
    QCOMPARE(i.style, InvokableInterface::Style::Document);
    QCOMPARE(i.binding, InvokableInterface::Binding::Soap);
    QCOMPARE(i.encoding, QStringLiteral("utf-8"));
}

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
    QTest::newRow("GerarCarregamento") << "ICargas" << "GerarCarregamento"
        << QStringList{"carregamento Carregamento Dominio.ObjetosDeValor.Embarcador.Carga"} << "RetornoOfint";
    QTest::newRow("AverbarCarga") << "ICargas" << "AverbarCarga"
        << QStringList{"protocoloIntegracaoCarga int ", "codigoBooking int ", "numeroBooking string ", "codigoOrdemServico int ",
                       "numeroOrgemServico string ", "forma FormaAverbacaoCTE Dominio.Enumeradores", "novoValorMercadoria decimal "}
        << "RetornoOfboolean";
    QTest::newRow("AgruparCargas") << "ICargas" << "AgruparCargas" << QStringList{"ProtocoloCargas ArrayOfint arrays"} << "RetornoOfint";
    QTest::newRow("BuscarCargasPorTransportador") << "ICargas" << "BuscarCargasPorTransportador" << QStringList{}
                                                  << "RetornoOfArrayOfCargaVQbIXuKl";
    QTest::newRow("TransferirPedidoEntreCargas") << "ICargas" << "TransferirPedidoEntreCargas"
        << QStringList{"protocoloOriginal Protocolos " + carga, "protocoloFinal Protocolos " + carga} << "RetornoOfboolean";
    QTest::newRow("BuscarDocumentacao") << "ICargas" << "BuscarDocumentacao"
        << QStringList{"protocolo Protocolos Dominio.ObjetosDeValor.Embarcador.Documentos"} << "RetornoOfArrayOfDocumentacaooGuvdyq5";
    QTest::newRow("BuscarCargasPendentesIntegracao") << "ICargas" << "BuscarCargasPendentesIntegracao"
        << QStringList{"inicio int ", "limite int ", "codigoIntegracaoTipoOperacao string ", "codigoIntegracaoFilial string "}
        << "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU";
    QTest::newRow("DisponibilizarCargaPedidosDestinadoParaSeparacao") << "ICargas" << "DisponibilizarCargaPedidosDestinadoParaSeparacao"
        << QStringList{"pedidos ArrayOfPedido " + carga} << "RetornoOfboolean";
    QTest::newRow("IntegrarNotasFiscaisComAverbacaoeValePedagio") << "INFe" << "IntegrarNotasFiscaisComAverbacaoeValePedagio"
        << QStringList{"protocolo Protocolos " + carga, "TokensXMLNotasFiscais ArrayOfTokenNF Dominio.ObjetosDeValor.Embarcador.NFe",
                       "Averbacao Averbacao Dominio.ObjetosDeValor.Embarcador.Carga", "ValePedagio ValePedagio Dominio.ObjetosDeValor.MDFe"}
        << "RetornoOfboolean";
    QTest::newRow("EnviarImagemCanhoto") << "INFe" << "EnviarImagemCanhoto"
        << QStringList{"latitude string ", "longitude string ", "usuario int ", "canhoto int ", "tokenImagem string ",
                       "dataEntregaNotaCliente dateTime ", "chaveNFe string ", "numeroNota int ", "serieNota int ", "cnpjCpfEmissor string "}
        << "RetornoOfboolean";
    QTest::newRow("EnviarStreamImagemCanhoto") << "INFe" << "EnviarStreamImagemCanhoto" << QStringList{"imagem StreamBody message"}
                                               << "RetornoOfstring";
    QTest::newRow("EnvioNFeColeta") << "INFe" << "EnvioNFeColeta"
        << QStringList{"numeroOS string ", "numeroContainer string ", "taraContainer decimal ", "listaLacres ArrayOfstring arrays",
                       "listaChaves ArrayOfstring arrays"}
        << "RetornoOfboolean";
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
    QTest::newRow("ConsultaStatusMDFePorChaveCTe") << "IMDFe" << "ConsultaStatusMDFePorChaveCTe" << QStringList{"chaveCTe string "}
                                                   << "RetornoOfStatusMDFeCgwIm_SdB";
}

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
        QCOMPARE(p.direction, SoapParameter::Direction::In);
        actual << p.name + u' ' + p.typeName + u' ' + (p.ns.isEmpty() ? QString() : shortNs(p.ns));
    }
    QCOMPARE(actual, parameters);
    QCOMPARE(op->resultType, result);
    QCOMPARE(op->resultTypeNamespace, uri(QStringLiteral("SGT.WebService")));
    QCOMPARE(op->resultElement, operation + QLatin1String("Result"));
}

void tst_ServiceContracts::soapActions()
{
    QCOMPARE(intf("ICargas").soapActionFor("GerarEncaixeRetira"), QStringLiteral("http://tempuri.org/ICargas/GerarEncaixeRetira"));
    QCOMPARE(intf("INFe").soapActionFor("IntegrarNotaFiscal"), QStringLiteral("http://tempuri.org/INFe/IntegrarNotaFiscal"));
    QCOMPARE(intf("ICTe").soapActionFor("BuscarCTes"), QStringLiteral("http://tempuri.org/ICTe/BuscarCTes"));
    QCOMPARE(intf("IMDFe").soapActionFor("BuscarMDFes"), QStringLiteral("http://tempuri.org/IMDFe/BuscarMDFes"));
}

void tst_ServiceContracts::deploymentNamespace()
{
    QCOMPARE(ServiceContracts::deploymentNamespaces().value("tns"), QStringLiteral("http://tempuri.org/"));
    qputenv("KORVA_SGT_NAMESPACE", "http://sgt.example.test/");
    SoapRegistry registry;
    ServiceContracts::registerAll(registry);
    qunsetenv("KORVA_SGT_NAMESPACE");
    const InvokableInterface *cargas = registry.findInterface(QStringLiteral("ICargas"));
    QCOMPARE(cargas->ns, QStringLiteral("http://sgt.example.test/"));
    QCOMPARE(cargas->soapActionFor("FecharCarga"), QStringLiteral("http://sgt.example.test/ICargas/FecharCarga"));
}

void tst_ServiceContracts::enumerations_data()
{
    QTest::addColumn<QString>("ns");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("TipoDocumentoRetorno") << "Dominio.ObjetosDeValor.Embarcador.Enumeradores" << "TipoDocumentoRetorno"
                                          << QStringList{"Nenhum", "PDF", "XML", "Todos"};
    QTest::newRow("FormaAverbacaoCTE") << "Dominio.Enumeradores" << "FormaAverbacaoCTE" << QStringList{"Definitiva", "Provisoria"};
    QTest::newRow("StatusMDFe") << "Dominio.Enumeradores" << "StatusMDFe"
        << QStringList{"Todos", "EmDigitacao", "Pendente", "Enviado", "Autorizado", "EmEncerramento", "Encerrado", "EmCancelamento",
                       "Cancelado", "Rejeicao", "EmitidoContingencia", "AguardandoCompraValePedagio", "EventoInclusaoMotoristaEnviado"};
    // Enumerations whose values the contract does not give keep none.
    QTest::newRow("TipoPessoa") << "Dominio.Enumeradores" << "TipoPessoa" << QStringList{};
    QTest::newRow("OrgaoEmissorRG") << "Dominio.ObjetosDeValor.Enumerador" << "OrgaoEmissorRG" << QStringList{};
    QTest::newRow("Vazio") << "Dominio.ObjetosDeValor.Embarcador.Enumeradores" << "Vazio" << QStringList{};
}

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

void tst_ServiceContracts::types_data()
{
    QTest::addColumn<QString>("ns");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("elements"); // name type namespace
    const QStringList envelope{"CodigoMensagem int xsd", "DataRetorno string xsd", "Mensagem string xsd"};
    QTest::newRow("RetornoOfboolean") << "SGT.WebService" << "RetornoOfboolean"
                                      << (envelope + QStringList{"Objeto boolean xsd", "Status boolean xsd"});
    QTest::newRow("RetornoOfProtocolosVQbIXuKl") << "SGT.WebService" << "RetornoOfProtocolosVQbIXuKl"
        << (envelope + QStringList{"Objeto Protocolos Dominio.ObjetosDeValor.WebService.Carga", "Status boolean xsd"});
    QTest::newRow("RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU") << "SGT.WebService" << "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU"
        << (envelope + QStringList{"Objeto PaginacaoOfProtocolosVQbIXuKl SGT.WebService", "Status boolean xsd"});
    QTest::newRow("RetornoOfArrayOfstringuHEDJ7Dj") << "SGT.WebService" << "RetornoOfArrayOfstringuHEDJ7Dj"
        << (envelope + QStringList{"Objeto ArrayOfstring arrays", "Status boolean xsd"});
    QTest::newRow("RetornoOfArrayOfDadosAverbacao_S2VakUsz") << "SGT.WebService" << "RetornoOfArrayOfDadosAverbacao_S2VakUsz"
        << (envelope + QStringList{"Objeto ArrayOfDadosAverbacao Dominio.ObjetosDeValor.Embarcador.CTe", "Status boolean xsd"});
    QTest::newRow("RetornoOfStatusMDFeCgwIm_SdB") << "SGT.WebService" << "RetornoOfStatusMDFeCgwIm_SdB"
        << (envelope + QStringList{"Objeto StatusMDFe Dominio.Enumeradores", "Status boolean xsd"});
    QTest::newRow("PaginacaoOfProtocolosVQbIXuKl") << "SGT.WebService" << "PaginacaoOfProtocolosVQbIXuKl"
        << QStringList{"Itens ArrayOfProtocolos Dominio.ObjetosDeValor.WebService.Carga", "NumeroTotalDeRegistro int xsd"};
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
    QTest::newRow("TokenNF") << "Dominio.ObjetosDeValor.Embarcador.NFe" << "TokenNF"
        << QStringList{"AverbacaoNF Averbacao Dominio.ObjetosDeValor.Embarcador.Carga",
                       "TipoNotaFiscalIntegrada TipoNotaFiscalIntegrada Dominio.ObjetosDeValor.Embarcador.Enumeradores", "Token string xsd"};
    // Types the contract gives by name and namespace only: registered without elements.
    QTest::newRow("Carga of Resumo") << "Dominio.ObjetosDeValor.WebService.Carga.Resumo" << "Carga" << QStringList{};
    QTest::newRow("Protocolos of Documentos") << "Dominio.ObjetosDeValor.Embarcador.Documentos" << "Protocolos" << QStringList{};
    QTest::newRow("StreamBody") << "message" << "StreamBody" << QStringList{};
}

void tst_ServiceContracts::types()
{
    QFETCH(QString, ns);
    QFETCH(QString, name);
    QFETCH(QStringList, elements);
    const RemotableType *t = type(ns, name);
    QVERIFY(t);
    QCOMPARE(t->kind, RemotableType::Kind::Class);
    QStringList actual;
    for (const RemotableElement &e : t->elements) {
        QVERIFY(e.optional);
        actual << e.name + u' ' + e.typeName + u' ' + shortNs(e.typeNamespace);
    }
    QCOMPARE(actual, elements);
}

void tst_ServiceContracts::arrays_data()
{
    QTest::addColumn<QString>("ns");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("itemType"); // type namespace
    QTest::newRow("ArrayOfint") << "arrays" << "ArrayOfint" << "int" << "int xsd";
    QTest::newRow("ArrayOfstring") << "arrays" << "ArrayOfstring" << "string" << "string xsd";
    QTest::newRow("ArrayOfanyType") << "arrays" << "ArrayOfanyType" << "anyType" << "anyType xsd";
    QTest::newRow("ArrayOfProtocolos") << "Dominio.ObjetosDeValor.WebService.Carga" << "ArrayOfProtocolos" << "Protocolos"
                                       << "Protocolos Dominio.ObjetosDeValor.WebService.Carga";
    QTest::newRow("ArrayOfPostagemCorreios") << "Dominio.ObjetosDeValor.WebService.Carga" << "ArrayOfPostagemCorreios"
                                             << "PostagemCorreios" << "PostagemCorreios Dominio.ObjetosDeValor.WebService.Carga";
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

void tst_ServiceContracts::everyOperationBuildsAndAnswers()
{
    const SoapRequestBuilder builder(m_registry);
    const SoapResponseReader reader(m_registry);
    int built = 0;
    for (const InvokableInterface *i : m_registry.interfaces()) {
        for (const SoapOperation &op : i->operations) {
            QVERIFY2(m_registry.findType(op.resultTypeNamespace, op.resultType), qPrintable(op.resultType));
            const SoapRequest request = builder.build(*i, op.name, QVariantList(qsizetype(op.parameters.size())));
            QVERIFY(request.body.contains(QByteArray("<" + op.name.toUtf8() + " xmlns=\"http://tempuri.org/\"")));
            QCOMPARE(request.soapAction, QLatin1String("http://tempuri.org/") + i->name + u'/' + op.name);
            const QByteArray answer = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><" + op.name.toUtf8()
                + "Response xmlns=\"http://tempuri.org/\"><" + op.resultElement.toUtf8()
                + " xmlns:a=\"http://schemas.datacontract.org/2004/07/SGT.WebService\"><a:CodigoMensagem>200</a:CodigoMensagem>"
                  "<a:Status>true</a:Status></" + op.resultElement.toUtf8() + "></" + op.name.toUtf8() + "Response></s:Body></s:Envelope>";
            const QVariantMap result = reader.read(*i, op.name, answer).toMap();
            QCOMPARE(result.value("CodigoMensagem"), QVariant(200));
            QCOMPARE(result.value("Status"), QVariant(true));
            ++built;
        }
    }
    QCOMPARE(built, 188);
}

void tst_ServiceContracts::envelopes_data()
{
    QTest::addColumn<QString>("interfaceName");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("body");
    QTest::newRow("ConfirmarFrete") << "ICargas" << "ConfirmarFrete"
        << QVariantList{QVariantMap{{"protocoloIntegracaoPedido", 88}, {"protocoloIntegracaoCarga", 1234}, {"ParametroIdentificacaoCliente", "X1"}}}
        << "<ConfirmarFrete xmlns=\"http://tempuri.org/\">"
           "<protocolo xmlns=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga\">"
           "<ParametroIdentificacaoCliente>X1</ParametroIdentificacaoCliente><protocoloIntegracaoCarga>1234</protocoloIntegracaoCarga>"
           "<protocoloIntegracaoPedido>88</protocoloIntegracaoPedido></protocolo></ConfirmarFrete>";
    QTest::newRow("AgruparCargas") << "ICargas" << "AgruparCargas" << QVariantList{QVariantList{10, 11}}
        << "<AgruparCargas xmlns=\"http://tempuri.org/\">"
           "<ProtocoloCargas xmlns=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\"><int>10</int><int>11</int></ProtocoloCargas>"
           "</AgruparCargas>";
    QTest::newRow("BuscarMDFes") << "IMDFe" << "BuscarMDFes" << QVariantList{55, "XML", 0, 100}
        << "<BuscarMDFes xmlns=\"http://tempuri.org/\"><protocoloIntegracaoCarga>55</protocoloIntegracaoCarga>"
           "<tipoDocumentoRetorno xmlns=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores\">XML</tipoDocumentoRetorno>"
           "<inicio>0</inicio><limite>100</limite></BuscarMDFes>";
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
    const qsizetype start = envelope.indexOf(QLatin1String("<SOAP-ENV:Body>")) + 15;
    QCOMPARE(envelope.mid(start, envelope.indexOf(QLatin1String("</SOAP-ENV:Body>")) - start), body);
}

void tst_ServiceContracts::releasedInReverse()
{
    QCOMPARE(ServiceContracts::units(), QStringList({"FreightServiceTypes", "WSCargas", "WSNFe", "WSCTe", "WSMDFe"}));
    SoapRegistry registry;
    ServiceContracts::registerAll(registry);
    QCOMPARE(registry.interfaceCount(), 4);
    ServiceContracts::unregisterAll(registry);
    QCOMPARE(registry.interfaceCount(), 0);
    QCOMPARE(registry.typeCount(), 0);
}

QTEST_MAIN(tst_ServiceContracts)
#include "tst_ServiceContracts.moc"
