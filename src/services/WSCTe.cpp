// SPDX-License-Identifier: MIT
// The freight-management service's ICTe interface, electronic transport documents:
// its operations in the service's order, each with its parameters in wire order and its
// result envelope.
#include "ContractTexts.h"

const char WSCTeContract[] = R"(
interface ICTe ns={tns} action={tns}ICTe/%operationName% style=document encoding=utf-8
BuscarAverbacaoCTes(protocolo: Protocolos@Dominio.ObjetosDeValor.WebService.Carga, tipoDocumentoRetorno: TipoDocumentoRetorno, inicio: int, limite: int) RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU
BuscarCTes(protocolo: Protocolos@Dominio.ObjetosDeValor.WebService.Carga, tipoDocumentoRetorno: TipoDocumentoRetorno, inicio: int, limite: int) RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
BuscarCTesTk(protocolo: Protocolos@Dominio.ObjetosDeValor.WebService.Carga, tipoDocumentoRetorno: TipoDocumentoRetorno, token: string, inicio: int, limite: int) RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
BuscarCTesPorCarga(protocoloIntegracaoCarga: int, tipoDocumentoRetorno: TipoDocumentoRetorno, inicio: int, limite: int) RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
BuscarCTesPorOcorrencia(protocoloIntegracaoOcorrencia: int, tipoDocumentoRetorno: TipoDocumentoRetorno, inicio: int, limite: int) RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
BuscarCTesPorBoleto(nossoNumeroBoleto: string, numeroBanco: string, tipoDocumentoRetorno: TipoDocumentoRetorno, inicio: int, limite: int) RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
BuscarCTesPorPeriodo(dataInicial: string, dataFinal: string, tipoDocumentoRetorno: TipoDocumentoRetorno, inicio: int, limite: int, codigoTipoOperacao: string, situacao: string) RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
BuscarCTesPorPeriodoTk(dataInicial: string, dataFinal: string, tipoDocumentoRetorno: TipoDocumentoRetorno, inicio: int, limite: int, codigoTipoOperacao: string, situacao: string, token: string) RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
BuscarCTesComplementaresAguardandoIntegracao(tipoDocumentoRetorno: TipoDocumentoRetorno, codificarUTF8: string, inicio: int, limite: int) RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU
ConfirmarIntegracaoCTeComplementar(protocoloCTe: int) RetornoOfboolean
GerarCCe(camposCCe: CamposCCe, protocoloCTe: int) RetornoOfboolean
EnviarCCe(cce: CCe) RetornoOfboolean
ConfirmarRecebimentoCancelamentoCTeComplementar(protocoloCTe: int) RetornoOfboolean
BuscarCTePorProtocolo(protocoloCTe: int, tipoDocumentoRetorno: TipoDocumentoRetorno) RetornoOfCTepIzbOyUQ
InformarPrevisaoPagamentoCTe(protocoloCTe: int, dataPrevisaoPagamento: string, observacao: string) RetornoOfboolean
ConfirmarPagamentoCTe(protocoloCTe: int, dataPagamento: string, observacao: string) RetornoOfboolean
BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta(inicio: int, limite: int) RetornoOfPaginacaoOfint51p1vPsU
BuscarTitulosPorPeriodo(inicio: int, limite: int, dataInicial: string, dataFinal: string) RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU
BuscarCTeCanceladoPorProtocolo(protocoloCTe: int, statusCTe: string) RetornoOfCTepIzbOyUQ
ConfirmarConsultaCTeCancelado(protocoloCTe: int) RetornoOfboolean
BuscarOutrosDocsPorPeriodo(dataInicial: string, dataFinal: string, tipoDocumentoRetorno: TipoDocumentoRetorno, inicio: int, limite: int) RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
BuscarFaturaCTes(protocolo: Protocolos@Dominio.ObjetosDeValor.WebService.Carga, tipoDocumentoRetorno: TipoDocumentoRetorno, inicio: int, limite: int) RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU
QuitarTituloCTe(codigoTitulo: int, dataPagamento: string, observacao: string, valorAcrescimo: decimal, valorDesconto: decimal) RetornoOfboolean
BuscarFaturasCTePorProtocolo(protocoloCTe: int) RetornoOfFaturasCTepIzbOyUQ
BuscarNotaFiscal(chaveNFe: string) RetornoOfDocumentosCTepIzbOyUQ
BuscarCTesFaturadosPendenteDeIntegracao(inicio: int, limite: int) RetornoOfPaginacaoOfint51p1vPsU
ConfirmarIntegracaoCTeFaturado(protocoloCTe: int) RetornoOfboolean
VerificarSituacaoCTe(chavesCTe: ArrayOfstring) RetornoOfArrayOfSituacaoCTepIzbOyUQ
EnviarArquivoXMLCTe(arquivo: StreamBody) RetornoOfstring
AnularCTe(protocoloCTe: int, dataEventoDesacordo: string, valorCTeSustituicao: decimal, cnpjTomador: string, observacaoCTeAnulacao: string, observacaoCTeSustituicao: string) RetornoOfboolean
IntegrarDadosCTesAnteriores(protocolo: Protocolos@Dominio.ObjetosDeValor.WebService.Carga, Ctes: ArrayOfCTe@Dominio.ObjetosDeValor.Embarcador.CTe) RetornoOfboolean
IntegrarCTesAnteriores(protocolo: Protocolos@Dominio.ObjetosDeValor.WebService.Carga, TokensXMLCtes: ArrayOfTokenCte) RetornoOfboolean
ReemitirCTesRejeitados(protocoloCarga: int) RetornoOfboolean
RetornarIntegracaoPagamento(retornoIntegracaoPagamento: RetornoIntegracaoPagamento) RetornoOfboolean
BuscarCTePorChave(chaveCTe: string) RetornoOfCTe_S2VakUsz
EnviarCTeAnterior(cte: CTe@Dominio.ObjetosDeValor.Embarcador.CTe, numeroCarga: string, numeroBooking: string, numeroOS: string) RetornoOfboolean
EnviarDadosAverbacao(dadosAverbacao: DadosAverbacao, numeroCarga: string, numeroBooking: string, numeroOS: string) RetornoOfboolean
BuscarDadosAverbacao(chaveCTe: string) RetornoOfArrayOfDadosAverbacao_S2VakUsz
SalvarDadosDoMercante(dadosDoMercante: DadosDoMercante) RetornoOfboolean
IntegrarDadosCTeAnteriores(dadosCtes: DadosCTes) RetornoOfboolean
RealizarAnulacaoGerencial(requestAnulacao: RequestAnulacaoGerencial) RetornoOfboolean
EnviarCTe(cte: CTe@Dominio.ObjetosDeValor.Embarcador.CTe, protocoloCarga: int) RetornoOfboolean
)";
