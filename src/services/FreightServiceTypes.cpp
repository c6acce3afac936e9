// SPDX-License-Identifier: MIT
// The freight-management service's data types, by namespace, as the four interfaces use them;
// the content of those the contract gives in full, and the rule of its generic type names.
#include "ContractTexts.h"

// One text read line by line: a `suffix` line ties a name ending to a namespace, a `generic` line
// gives a wrapper's members with $ for its argument, and an @ns line sets the namespace of the
// type lines below it. Short names repeat across namespaces, so the ending tells them apart:
// PaginacaoOfCTepIzbOyUQ pages the CTe of WebService.CTe, while RetornoOfCTe_S2VakUsz wraps that
// of Embarcador.CTe. A built-in argument takes no ending, as in RetornoOfint. Changing a suffix
// means changing the listed names that carry it. Types given a `values` line are starred in their
// `types` line; those with `elements` are not.
const char FreightServiceTypesContract[] = R"(
# The service names a generic type after its argument, followed, for an argument of another
# namespace than the generic's, by that namespace's suffix.
suffix 51p1vPsU SGT.WebService
suffix VQbIXuKl Dominio.ObjetosDeValor.WebService.Carga
suffix pqvO6z3K Dominio.ObjetosDeValor.WebService.Carga.Resumo
suffix g6I2ue_Sm Dominio.ObjetosDeValor.WebService.CargaCancelamento
suffix pIzbOyUQ Dominio.ObjetosDeValor.WebService.CTe
suffix UBGeyIFJ Dominio.ObjetosDeValor.WebService.MDFe
suffix gj5B5PAD Dominio.ObjetosDeValor.WebService.NFe
suffix R2jBdO9H Dominio.ObjetosDeValor.WebService.Pedido
suffix YCIsJlsP Dominio.ObjetosDeValor.Embarcador.Carga
suffix _S2VakUsz Dominio.ObjetosDeValor.Embarcador.CTe
suffix oGuvdyq5 Dominio.ObjetosDeValor.Embarcador.Documentos
suffix TRAZTvlX Dominio.ObjetosDeValor.Embarcador.Enumeradores
suffix 6G1AQy_Sx Dominio.ObjetosDeValor.Embarcador.NFe
suffix knUzgH84 Dominio.ObjetosDeValor.Embarcador.Pedido
suffix CgwIm_SdB Dominio.Enumeradores
suffix uHEDJ7Dj {arrays}

# Every operation answers this envelope around its payload; paged payloads hold one page.
generic RetornoOf: CodigoMensagem int, DataRetorno string, Mensagem string, Objeto $, Status boolean
generic PaginacaoOf: Itens $[], NumeroTotalDeRegistro int

@ns Dominio.Enumeradores
types: FormaAverbacaoCTE*, IntegradoraAverbacao*, OpcaoSimNao*, StatusAverbacaoCTe*, StatusCCe*, StatusMDFe*
types: TipoAmbiente*, TipoAverbacaoCTe*, TipoCampoCCe*, TipoCompraValePedagio*, TipoCTE*, TipoDocumentoAnulacao*
types: TipoDocumentoAverbacao*, TipoDocumentoCTe*, TipoImpressao*, TipoPagamento*, TipoPessoa*, TipoPropostaFeeder*
types: TipoProprietarioVeiculo*, TipoRateioProdutos*, TipoSeguro*, TipoServico*, TipoTomador*, UnidadeMedida*
values FormaAverbacaoCTE: Definitiva, Provisoria
values StatusMDFe: Todos, EmDigitacao, Pendente, Enviado, Autorizado, EmEncerramento, Encerrado, EmCancelamento, Cancelado, Rejeicao, EmitidoContingencia, AguardandoCompraValePedagio, EventoInclusaoMotoristaEnviado

@ns Dominio.ObjetosDeValor
types: ArrayOfMotorista, Cliente, Empresa, Filial, Localidade, Motorista

@ns Dominio.ObjetosDeValor.CTe
types: ArrayOfObservacao, Observacao

@ns Dominio.ObjetosDeValor.Embarcador.CTe
types: ApoliceSeguro, ArrayOfCTe, ArrayOfDadosAverbacao, ArrayOfDocumentoAnterior, ArrayOfDocumentoAnteriorPapel
types: ArrayOfModalAereoManuseio, ArrayOfModalAquaviarioBalsa, ArrayOfModalAquaviarioContainer
types: ArrayOfModalAquaviarioContainerDocumento, ArrayOfModalFerroviarioFerrovia, ArrayOfModalMultimodalContainer
types: ArrayOfModalMultimodalContainerDocumento, ArrayOfNFe, ArrayOfNotaFiscal, ArrayOfObservacao
types: ArrayOfOutroDocumento, ArrayOfProdutoPerigoso, ArrayOfQuantidadeCarga, ArrayOfSeguro, ArrayOfTokenCte, CTe
types: CTeAnulacao, CTeComplementar, CTeSubstituicao, DadosAverbacao, DocumentoAnterior, DocumentoAnteriorPapel
types: Duplicata, InformacaoCarga, InformacaoModal, ModalAereo, ModalAereoManuseio, ModalAquaviario
types: ModalAquaviarioBalsa, ModalAquaviarioContainer, ModalAquaviarioContainerDocumento, ModalDutoviario
types: ModalFerroviario, ModalFerroviarioFerrovia, ModalMultimodal, ModalMultimodalContainer
types: ModalMultimodalContainerDocumento, ModalRodoviario, NFe, NotaFiscal, Observacao, OutroDocumento
types: ProdutoPerigoso, QuantidadeCarga, Seguradora, Seguro, TokenCte, UnidadeMedida

@ns Dominio.ObjetosDeValor.Embarcador.Carga
types: AgrupamentoCarga, Anexo, ArrayOfAnexo, ArrayOfBlocoCarregamento, ArrayOfCargaPedidoProduto
types: ArrayOfCarregamento, ArrayOfContainer, ArrayOfDistribuicao, ArrayOfDivisaoCapacidadeModeloVeicular
types: ArrayOfEDINotfis, ArrayOfFreteNegociadoAprovador, ArrayOfModeloVeicular, ArrayOfMotorista
types: ArrayOfMotoristaContato, ArrayOfSchedule, ArrayOfTerminalPorto, ArrayOfTipoCargaEmbarcador
types: ArrayOfTipoOperacao, ArrayOfTransbordo, Averbacao, BlocoCarregamento, CargaPedidoProduto, Carregamento
types: CarregamentoPreCarga, CentroCusto, Container, Distribuicao, DivisaoCapacidadeModeloVeicular, Doca, EDINotfis
types: EmpresaResponsavel, FaixaTemperatura, FreteNegociado, FreteNegociadoAprovador, Funcionario, ModeloVeicular
types: Motorista, MotoristaContato, Navio, Porto, PropostaComercial, Schedule, TerminalPorto, TipoCargaEmbarcador
types: TipoContainer, TipoDetalhe, TipoOperacao, Transbordo, UnidadeDeMedida, Viagem

@ns Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga
types: ArrayOfBlocoCarregamento, BlocoCarregamento

@ns Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil
types: ArrayOfContaContabil, CentroResultado, ContaContabil

@ns Dominio.ObjetosDeValor.Embarcador.Documentos
types: ArrayOfDocumentacao, ArrayOfProtocolos, Documentacao, Protocolos

@ns Dominio.ObjetosDeValor.Embarcador.Enumeradores
types: AcondicionamentoCarga*, ArrayOfDiaSemana, ClassificacaoNFe*, DiaSemana*, DirecaoViagemMultimodal*
types: Escolaridade*, EstadoCivil*, FerroviaResponsavel*, FretePrepaid*, IndicadorIE*, IndicativoColetaEntrega*
types: InformacaoManuseio*, ModalidadePagamentoFrete*, ModalPropostaMultimodal*, ModeloNotaFiscal*
types: ModoCompraValePedagioTarget*, PagamentoMaritimo*, ParametroRateioFormula*, RegimeTributario*
types: ResponsavelSeguro*, RetornoSolicitacaoCancelamento*, SeguradoraAverbacao*, SituacaoAlteracaoPedido*
types: SituacaoAverbacaoFechamento*, SituacaoCancelamentoCarga*, SituacaoCanhoto*, SituacaoCarga*
types: SituacaoCTeSefaz*, SituacaoDigitalizacaoCanhoto*, SituacaoDocumento*, SituacaoFatura*, SituacaoFilial*
types: SituacaoNFeSefaz*, SituacaoRetornoFreteRota*, SituacaoTrackingDocumentacao*, StatusEXP*, StatusNfe*
types: StatusPedidoEmbarcador*, StatusTitulo*, TipoArea*, TipoCalculoCargaFracionada*, TipoCancelamentoCarga*
types: TipoCanhoto*, TipoCarroceria*, TipoCobrancaMultimodal*, TipoComercial*, TipoComponenteFrete*
types: TipoContaBanco*, TipoDocumentoRetorno*, TipoEmbarcacao*, TipoEmissaoCTeDocumentos*, TipoFavorecidoCIOT*
types: TipoFilial*, TipoIMO*, TipoInclusaoPedagioBaseCalculoICMS*, TipoIntegracao*, TipoModal*, TipoModalMDFe*
types: TipoModeloVeicularCarga*, TipoMotorista*, TipoNotaFiscalIntegrada*, TipoOperacaoNotaFiscal*
types: TipoOutroDocumento*, TipoPagamentoCIOT*, TipoParentesco*, TipoPedido*, TipoProbe*, TipoPropostaMultimodal*
types: TipoPropriedadeContainer*, TipoPropriedadeVeiculo*, TipoRodado*, TipoServicoCarga*, TipoServicoMultimodal*
types: TipoTipoSubareaCliente*, TipoTrackingDocumentacao*, TipoTrafego*, TipoUltimoPontoRoteirizacao*, TipoVeiculo*
types: UnidadeDeMedidaCTeAereo*, UsoMaterial*, Vazio*
values TipoDocumentoRetorno: Nenhum, PDF, XML, Todos

@ns Dominio.ObjetosDeValor.Embarcador.Escrituracao
types: RetornoIntegracaoPagamento

@ns Dominio.ObjetosDeValor.Embarcador.Filial
types: Filial

@ns Dominio.ObjetosDeValor.Embarcador.Financeiro
types: CentroResultado, Justificativa, PlanoDeConta

@ns Dominio.ObjetosDeValor.Embarcador.Frete
types: ArrayOfComponenteAdicional, Componente, ComponenteAdicional, FreteRota, FreteValor

@ns Dominio.ObjetosDeValor.Embarcador.Frota
types: ArrayOfEquipamento, ArrayOfVeiculo, Equipamento, Marca, Modelo, Proprietario, SegmentoVeiculo
types: TecnologiaRastreador, TipoComunicacaoRastreador, Veiculo

@ns Dominio.ObjetosDeValor.Embarcador.ICMS
types: ICMS

@ns Dominio.ObjetosDeValor.Embarcador.ISS
types: ISS

@ns Dominio.ObjetosDeValor.Embarcador.Localidade
types: Endereco, EnderecoDadosComplementares, Pais, Regiao

@ns Dominio.ObjetosDeValor.Embarcador.Logistica
types: ArrayOfSubareaCliente, Fronteira, SubareaCliente

@ns Dominio.ObjetosDeValor.Embarcador.NFe
types: ArrayOfCanhoto, ArrayOfCanhotoAvulso, ArrayOfLote, ArrayOfNotaFiscal, ArrayOfNotaFiscalChave, ArrayOfTokenNF
types: ArrayOfVolume, Canhoto, CanhotoAvulso, CanhotoNotaFiscal, Lote, NotaFiscal, NotaFiscalChave
types: NotaFiscalContabilizacao, TokenNF, Volume
elements TokenNF: AverbacaoNF Averbacao, TipoNotaFiscalIntegrada TipoNotaFiscalIntegrada, Token string

@ns Dominio.ObjetosDeValor.Embarcador.Pedido
types: ArrayOfBlocosPedidosCarregamento, ArrayOfProduto, ArrayOfProdutoDivisaoCapacidade, ArrayOfRateioFreteProduto
types: ArrayOfRateioFreteProdutoComponentes, BlocosPedidosCarregamento, CanalEntrega, CanalVenda, Deposito
types: FinalidadeProduto, LinhaSeparacao, MarcaProduto, Produto, ProdutoDivisaoCapacidade, RateioFreteProduto
types: RateioFreteProdutoComponentes, TipoEmbalagem

@ns Dominio.ObjetosDeValor.Embarcador.Pessoas
types: ArrayOfDadosBancarios, Banco, Certificado, DadosBancarios, Empresa, GrupoPessoa, Pessoa

@ns Dominio.ObjetosDeValor.Embarcador.Produtos
types: EnderecoProduto

@ns Dominio.ObjetosDeValor.Embarcador.Usuarios
types: PerfilAcesso

@ns Dominio.ObjetosDeValor.Enumerador
types: OrgaoEmissorRG*

@ns Dominio.ObjetosDeValor.MDFe
types: ArrayOfCIOT, ArrayOfValePedagio, CIOT, ValePedagio

@ns Dominio.ObjetosDeValor.WebService
types: InformacoesAdicionais, MesoRegiao, TipoDT, TipoPercurso, UnidadeNegocio

@ns Dominio.ObjetosDeValor.WebService.CTe
types: ArrayOfCampoCCe, ArrayOfCTe, ArrayOfCTeAnterior, ArrayOfCTeAnteriorNota, ArrayOfCTeAverbacao
types: ArrayOfCTeComplementar, ArrayOfCTeFatura, ArrayOfDocumentosCTe, ArrayOfFaturas, ArrayOfSituacaoCTe
types: ArrayOfTitulo, CampoCCe, CamposCCe, CCe, CTe, CTeAnterior, CTeAnteriorNota, CTeAverbacao, CTeComplementar
types: CTeFatura, DadosCTes, DadosDoMercante, DocumentosCTe, Faturas, FaturasCTe, RequestAnulacaoGerencial
types: SituacaoCTe, Titulo

@ns Dominio.ObjetosDeValor.WebService.Carga
types: AjusteDatasPedido, ArrayOfCarga, ArrayOfCargaAgrupadaAguardandoIntegracao
types: ArrayOfCargaFilhaAguardandoIntegracao, ArrayOfCargaIntegracao, ArrayOfCargaPreCalculoFreteDadosPedido
types: ArrayOfCargaSituacao, ArrayOfNotaFiscal, ArrayOfPedido, ArrayOfPostagemCorreios, ArrayOfPracaValePedagio
types: ArrayOfProtocolos, ArrayOfValePedagio, Booking, BookingContainer, BookingContainerDetails, BookingPortage
types: BookingPortageCargoDetails, BookingPortageFreight, BookingPortageRoutingInformation, BookingStatus
types: BookingStatusAir, BookingStatusMaritme, Carga, CargaAgrupadaAguardandoIntegracao, CargaAtualizacaoRolagem
types: CargaCancelamento, CargaDocumentos, CargaFilhaAguardandoIntegracao, CargaIntegracao, CargaIntegracaoCompleta
types: CargaPreCalculoFrete, CargaPreCalculoFreteDadosPedido, CargaRotaFrete, CargaSituacao, CodigosIntegracao
types: DadosTransporte, DadosTransporteMaritimo, Despachante, EmbarqueContainer, Especie, InLand, NavioViagem
types: NotaFiscal, Pedido, PortoViagem, PostagemCorreios, PracaValePedagio, Protocolos, RetornoBooking, ValePedagio
types: ViaTransporte
elements Protocolos: Destinatario Pessoa, ParametroIdentificacaoCliente string, RastreamentoPedido string, Remetente Pessoa, protocoloIntegracaoCarga int, protocoloIntegracaoPedido int

@ns Dominio.ObjetosDeValor.WebService.Carga.Agrupamento
types: Agrupador, ArrayOfPedidoAgrupamento, ArrayOfRoteirizacao, PedidoAgrupamento, Roteirizacao

@ns Dominio.ObjetosDeValor.WebService.Carga.Resumo
types: ArrayOfDocumento, ArrayOfPedido, Carga, Documento, Pedido

@ns Dominio.ObjetosDeValor.WebService.CargaCancelamento
types: ArrayOfCargaCancelamento, ArrayOfEnvioCancelamentoAverbacaoCTe, ArrayOfEnvioCancelamentoCTe
types: CargaCancelamento, EnvioCancelamentoAverbacaoCTe, EnvioCancelamentoCarga, EnvioCancelamentoCTe
types: JustificativaCancelamento

@ns Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira
types: ArrayOfPedido, ArrayOfProduto, Carregamento, Pedido, Produto

@ns Dominio.ObjetosDeValor.WebService.GestaoPatio
types: ArrayOfAtualizacaoStatusEtapa, AtualizacaoStatusEtapa

@ns Dominio.ObjetosDeValor.WebService.MDFe
types: ArrayOfMDFe, MDFe, MDFeAquaviario, MDFeManual, ProtocoloMDFeManual

@ns Dominio.ObjetosDeValor.WebService.NFe
types: ArrayOfDadosNotaFiscal, DadosNotaFiscal

@ns Dominio.ObjetosDeValor.WebService.Ocorrencia
types: ArrayOfPedido, Ocorrencia, Pedido

@ns Dominio.ObjetosDeValor.WebService.Pedido
types: AlteracaoPedido, ArrayOfFiliais, ArrayOfOrganizacao, ArrayOfRetornoAlteracaoPedido, Filiais, Organizacao
types: RetornoAlteracaoPedido

@ns Dominio.ObjetosDeValor.WebService.Rest
types: ArrayOfMotorista, ArrayOfVeiculo, DocumentoTransporte, Motorista, Veiculo

@ns Dominio.ObjetosDeValor.WebService.Rest.Unilever
types: ArrayOfPedido, ArrayOfStage, Pedido, Stage

@ns SGT.WebService
types: PaginacaoOfCanhoto6G1AQy_Sx, PaginacaoOfCanhotoAvulso6G1AQy_Sx, PaginacaoOfCarregamentoYCIsJlsP
types: PaginacaoOfCTeAverbacaopIzbOyUQ, PaginacaoOfCTeComplementarpIzbOyUQ, PaginacaoOfCTeFaturapIzbOyUQ
types: PaginacaoOfCTepIzbOyUQ, PaginacaoOfDadosNotaFiscalgj5B5PAD, PaginacaoOfint, PaginacaoOfMDFeUBGeyIFJ
types: PaginacaoOfModeloVeicularYCIsJlsP, PaginacaoOfNotaFiscal6G1AQy_Sx, PaginacaoOfProtocolosoGuvdyq5
types: PaginacaoOfProtocolosVQbIXuKl, PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H
types: PaginacaoOfTipoCargaEmbarcadorYCIsJlsP, PaginacaoOfTipoOperacaoYCIsJlsP, PaginacaoOfTitulopIzbOyUQ
types: PaginacaoOfValePedagioVQbIXuKl, RetornoOfAgrupamentoCargaYCIsJlsP
types: RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl, RetornoOfArrayOfCargaCancelamentog6I2ue_Sm
types: RetornoOfArrayOfCargaIntegracaoVQbIXuKl, RetornoOfArrayOfCargaSituacaoVQbIXuKl
types: RetornoOfArrayOfCargaVQbIXuKl, RetornoOfArrayOfDadosAverbacao_S2VakUsz, RetornoOfArrayOfDocumentacaooGuvdyq5
types: RetornoOfArrayOfEDINotfisYCIsJlsP, RetornoOfArrayOfProtocolosVQbIXuKl
types: RetornoOfArrayOfRateioFreteProdutoknUzgH84, RetornoOfArrayOfSituacaoCTepIzbOyUQ
types: RetornoOfArrayOfstringuHEDJ7Dj, RetornoOfboolean, RetornoOfCanhotoNotaFiscal6G1AQy_Sx
types: RetornoOfCargaCancelamentoVQbIXuKl, RetornoOfCargapqvO6z3K, RetornoOfCargaVQbIXuKl
types: RetornoOfCarregamentoPreCargaYCIsJlsP, RetornoOfCTe_S2VakUsz, RetornoOfCTepIzbOyUQ
types: RetornoOfDocumentosCTepIzbOyUQ, RetornoOfFaturasCTepIzbOyUQ, RetornoOfint, RetornoOfMDFeUBGeyIFJ
types: RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU, RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU
types: RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU, RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU
types: RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU, RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU
types: RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU, RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU
types: RetornoOfPaginacaoOfint51p1vPsU, RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU
types: RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU, RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU
types: RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU, RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU
types: RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU
types: RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU, RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU
types: RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU, RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU
types: RetornoOfProtocoloMDFeManualUBGeyIFJ, RetornoOfProtocolosVQbIXuKl
types: RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX, RetornoOfStatusMDFeCgwIm_SdB, RetornoOfstring

@ns {arrays}
types: ArrayOfanyType, ArrayOfint, ArrayOfstring

@ns {message}
types: StreamBody
)";
