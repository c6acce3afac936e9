// SPDX-License-Identifier: MIT
// The route-tracking and vehicle-monitoring service: its types, all in the provider's
// namespace, and its three bindings. Every operation takes the account's Login and Senha first;
// over plain HTTP GET and POST a subset travels with every parameter as text.
#include "ContractTexts.h"

// Supplies the parts from which ServiceContracts::registerAll assembles one unit: this text with
// the types and the SOAP interface, then the GET heading, the shared operations, the POST heading
// and the same operations again. The action puts its own slash after {routeTracking}, so a
// configured namespace should not end in one. Notes inside the literal start with # because they
// are part of the string, where C++ comment marks would be ordinary text. GravarLog names no
// result. RetornarNFsEntregues takes no viagensCanceladas, unlike the otherwise similar
// RetornarAnomalias, so their argument lists are not interchangeable.
const char WSIntegracaoRavexContract[] = R"(
@ns {routeTracking}
types: Anomalia, ArrayOfAnomalia, ArrayOfCoordenadaRoteiro, ArrayOfDestinatarioProgramacao, ArrayOfEntrega
types: ArrayOfEntregaPlanejada, ArrayOfIndicadores, ArrayOfItem, ArrayOfItemAnomalia, ArrayOfItemDevolucao
types: ArrayOfNotaEntregue, ArrayOfNotaFiscal, ArrayOfRetornoDevolucao, ArrayOfTable1, Cliente, CoordenadaRoteiro
types: DestinatarioProgramacao, Entrega, EntregaPlanejada, Indicadores, Item, ItemAnomalia, ItemDevolucao, Motorista
types: NotaEntregue, NotaFiscal, Pessoa, Produto, programacao, Retorno, RetornoDevolucao, ReturnDataset, RoteiroViagem
types: sgrAdicionarProgramacaoResult, sgrCancelaProgramacaoResult, sgrEditarProgramacaoResult, sgrRetornaReservasCliente
types: sgrRetornaReservasClienteResult, StatusVeiculo, Table1, Transportadora, Viagem, ViagemPlanejada

# load schedules and reservations
elements programacao: nrProgramacao string, cdProduto string, vlPeso decimal, cdTipoCarga string, nrCGCCPFLocalCarregamento string, dtPrevIniCarreg dateTime, dtPrevFimCarreg dateTime, dtConfirmacao dateTime, destinatarios ArrayOfDestinatarioProgramacao
elements DestinatarioProgramacao: nrCGCCPFLocalDescarga string, dsCliDestino string, cdCidDestino string, dtPrevChegada dateTime, cdProdutoDestinatario string, vlProdutoDestinatario decimal, nrControleProgramacao1 string, Observacao string, flTrocaNota string
elements sgrAdicionarProgramacaoResult: ReturnID int, ReturnDescription string, ReturnDataset ReturnDataset
elements sgrEditarProgramacaoResult: ReturnID int, ReturnDescription string, ReturnDataset ReturnDataset
elements sgrCancelaProgramacaoResult: Codigo int, Mensagem string
elements sgrRetornaReservasCliente: Table ArrayOfTable1
elements Table1: CDMONIT string, CDPROGRAMACAO string, NRPLACA string, CARRETA1 string, NRCPFMOT string, DSMOT string, FLSITUACAO string, DSFLSITUACAO string, CDCIDORIG string, DSNOMECIDORIG string, CDCIDDEST string, DSNOMECIDDEST string, NRCONTROLEPROGRAMACAO1 string, NRCONTROLEPROGRAMACAO2 string, NRCONTROLEPROGRAMACAO3 string, NRCONTROLEPROGRAMACAO4 string, NRCONTROLEPROGRAMACAO6 string, DTINCL dateTime, CARACTERISTICAVEICULO string, DSNOMEDESTINATARIO string, DTPREVORIG dateTime, DTPREVCHEGADA dateTime, DTULTPOS dateTime, PROGRAMADORINCLUSAO string

# the general answers
elements Retorno: Id int, Mensagem string, Identificador string
elements StatusVeiculo: Placa string, Status string, CodigoStatus int

# the sequences the service names; the other elements of these types follow the provider's
# published contract and are read by name
elements Anomalia: ItensDevolvidos ArrayOfItemAnomalia
elements RoteiroViagem: Coordenadas ArrayOfCoordenadaRoteiro
elements ViagemPlanejada: Entregas ArrayOfEntregaPlanejada
elements RetornoDevolucao: ItensDevolvidos ArrayOfItemDevolucao

interface SiviraFullWebServiceSoap ns={routeTracking} action={routeTracking}/%operationName% style=document encoding=utf-8
sgrImportarProgramacao(Login: string, Senha: string, CNPJUnidade: string, IdUnidade: int, programacao: programacao) sgrAdicionarProgramacaoResult
sgrAdicionarProgramacao(Login: string, Senha: string, CNPJUnidade: string, IdUnidade: int, programacao: programacao) sgrAdicionarProgramacaoResult
sgrCancelaProgramacao(Login: string, Senha: string, CNPJUnidade: string, IdUnidade: int, cdProgramacao: string, cdMotivoCancelaProg: string, dsDetalhamentoCancela: string, dsEmail: string) sgrCancelaProgramacaoResult
sgrEditarProgramacao(Login: string, Senha: string, CNPJUnidade: string, IdUnidade: int, programacao: programacao) sgrEditarProgramacaoResult
sgrRetornaReservasCliente(Login: string, Senha: string, CNPJUnidade: string, IdUnidade: int, dtInicial: dateTime, dtFinal: dateTime) sgrRetornaReservasClienteResult
Autenticar(Login: string, Senha: string) Retorno
ImportarViagem(Login: string, Senha: string, Viagem: Viagem) Retorno
ImportarVendedor(Login: string, Senha: string, Vendedor: Pessoa) Retorno
ImportarGerente(Login: string, Senha: string, Gerente: Pessoa) Retorno
ImportarSupervisor(Login: string, Senha: string, Supervisor: Pessoa) Retorno
ImportarPromotor(Login: string, Senha: string, Promotor: Pessoa) Retorno
ImportarMotorista(Login: string, Senha: string, Motorista: Motorista) Retorno
GravarLog(Login: string, Senha: string, Texto: string, Arquivo: string)
ImportarCliente(Login: string, Senha: string, Cliente: Cliente) Retorno
ImportarTransportadora(Login: string, Senha: string, Transportadora: Transportadora) Retorno
ImportarProduto(Login: string, Senha: string, Produto: Produto) Retorno
RetornarViagemDevolucao(Login: string, Senha: string, CNPJEmissor: string, viagemFechadas: boolean, viagensCanceladas: boolean, periodoHoras: int) ArrayOfRetornoDevolucao
CancelarViagem(Login: string, Senha: string, IdViagem: int, Identificador: string, Cnpj: string, Anomalia: string) Retorno
ConsultaIndicadores(Login: string, Senha: string, IdUnidade: int, TipoRetorno: string, CNPJTransportadora: string, InicioPeriodo: dateTime, FimPeriodo: dateTime) ArrayOfIndicadores
ImportarRoteiroViagem(Login: string, Senha: string, Roteiro: RoteiroViagem) Retorno
RetornarAnomalias(Login: string, Senha: string, CNPJEmissor: string, viagemFechadas: boolean, viagensCanceladas: boolean, periodoHoras: int) ArrayOfAnomalia
RetornarNFsEntregues(Login: string, Senha: string, CNPJEmissor: string, viagemFechadas: boolean, periodoHoras: int) ArrayOfNotaEntregue
RetornarStatusVeiculo(Login: string, Senha: string, Placa: string) StatusVeiculo
ConsultarPlacaDisponivel(Login: string, Senha: string, Placa: string) StatusVeiculo
ImportarViagemFaturada(Login: string, Senha: string, Viagem: Viagem) Retorno
ImportarViagemPlanejada(Login: string, Senha: string, ViagemPlanejada: ViagemPlanejada) Retorno
CancelarViagemPlanejada(Login: string, Senha: string, IdViagem: int, Identificador: string, Anomalia: string) Retorno
)";

// The subset the service offers over plain HTTP, the same for GET and POST.
const char WSIntegracaoRavexHttpOperations[] = R"(
sgrCancelaProgramacao(Login: string, Senha: string, CNPJUnidade: string, IdUnidade: string, cdProgramacao: string, cdMotivoCancelaProg: string, dsDetalhamentoCancela: string, dsEmail: string) sgrCancelaProgramacaoResult
sgrRetornaReservasCliente(Login: string, Senha: string, CNPJUnidade: string, IdUnidade: string, dtInicial: string, dtFinal: string) sgrRetornaReservasClienteResult
Autenticar(Login: string, Senha: string) Retorno
GravarLog(Login: string, Senha: string, Texto: string, Arquivo: string)
RetornarViagemDevolucao(Login: string, Senha: string, CNPJEmissor: string, viagemFechadas: string, viagensCanceladas: string, periodoHoras: string) ArrayOfRetornoDevolucao
CancelarViagem(Login: string, Senha: string, IdViagem: string, Identificador: string, Cnpj: string, Anomalia: string) Retorno
RetornarAnomalias(Login: string, Senha: string, CNPJEmissor: string, viagemFechadas: string, viagensCanceladas: string, periodoHoras: string) ArrayOfAnomalia
RetornarNFsEntregues(Login: string, Senha: string, CNPJEmissor: string, viagemFechadas: string, periodoHoras: string) ArrayOfNotaEntregue
RetornarStatusVeiculo(Login: string, Senha: string, Placa: string) StatusVeiculo
ConsultarPlacaDisponivel(Login: string, Senha: string, Placa: string) StatusVeiculo
CancelarViagemPlanejada(Login: string, Senha: string, IdViagem: string, Identificador: string, Anomalia: string) Retorno
)";

// A heading without operations: registerAll appends WSIntegracaoRavexHttpOperations right behind
// it, and that list has no interface line of its own. The literals start and end with a line
// break, so joining them never runs two lines together. No action is given, as a plain HTTP
// request carries no SOAP action. Values typed in the SOAP interface are strings here, so a
// periodoHoras of 24 is passed as the text "24" and dtInicial as a date the caller has already
// formatted. Operations that take a structure, such as ImportarViagem with its Viagem, are not in
// the list.
const char WSIntegracaoRavexHttpGet[] = R"(
interface SiviraFullWebServiceHttpGet ns={routeTracking} binding=httpget encoding=utf-8
)";

// Has to stand between the two uses of WSIntegracaoRavexHttpOperations in the unit's parts, so
// that the second copy of the list falls under this heading and the first under the GET one.
// Because both headings draw on the same literal, an operation added there appears in both
// interfaces; one meant for POST alone would need a separate part placed after this one. The
// namespace variable is the same as in the SOAP interface, so one setting moves all three
// together.
const char WSIntegracaoRavexHttpPost[] = R"(
interface SiviraFullWebServiceHttpPost ns={routeTracking} binding=httppost encoding=utf-8
)";
