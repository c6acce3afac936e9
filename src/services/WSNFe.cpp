// SPDX-License-Identifier: MIT
// The freight-management service's INFe interface, electronic invoices and delivery receipts:
// its operations in the service's order, each with its parameters in wire order and its
// result envelope.
#include "ContractTexts.h"

// Holds the INFe contract as plain text: a heading line with the shared namespace, action pattern,
// style and encoding, then one operation per line. Operations that take a StreamBody have it as
// their sole parameter and return RetornoOfstring. A type may carry a qualifier after @, which is
// part of the reference: RemoverNotaFiscal takes NotaFiscal from the WebService.Carga group, while
// IntegrarDadosNotasFiscais takes an array qualified with Embarcador.NFe. Parameter names mix
// cases, such as tokenXML and TokenXMLNotaFiscal, and XML names are case-sensitive, so their
// spelling must be kept as it stands.
const char WSNFeContract[] = R"(
interface INFe ns={tns} action={tns}INFe/%operationName% style=document encoding=utf-8
BuscarNotasFiscaisVinculadas(protocoloCarga: int, protocoloPedido: int, chaveCTe: string, inicio: int, limite: int) RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU
EnviarStreamImagemCanhoto(imagem: StreamBody) RetornoOfstring
EnviarImagemCanhotoLeituraOCR(usuario: int, tokenImagem: string) RetornoOfboolean
EnviarImagemCanhoto(latitude: string, longitude: string, usuario: int, canhoto: int, tokenImagem: string, dataEntregaNotaCliente: dateTime, chaveNFe: string, numeroNota: int, serieNota: int, cnpjCpfEmissor: string) RetornoOfboolean
BuscarCargasAguardandoNotasFiscais(inicio: int, limite: int, codigoTipoOperacao: string) RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU
ConfirmarRecebimentoCargaAguardandoNotasFiscais(protocolo: Protocolos@Dominio.ObjetosDeValor.WebService.Carga) RetornoOfboolean
EnviarArquivoXMLNFe(arquivo: StreamBody) RetornoOfstring
IntegrarNotasFiscais(protocolo: Protocolos@Dominio.ObjetosDeValor.WebService.Carga, TokensXMLNotasFiscais: ArrayOfTokenNF) RetornoOfboolean
IntegrarNotasFiscaisComAverbacaoeValePedagio(protocolo: Protocolos@Dominio.ObjetosDeValor.WebService.Carga, TokensXMLNotasFiscais: ArrayOfTokenNF, Averbacao: Averbacao, ValePedagio: ValePedagio@Dominio.ObjetosDeValor.MDFe) RetornoOfboolean
IntegrarNotaFiscal(tokenXML: TokenNF) RetornoOfint
InformarCancelamentoNotaFiscal(protocoloNFe: int) RetornoOfboolean
IntegrarNotaFiscalPorPedido(Pedido: Pedido@Dominio.ObjetosDeValor.WebService.Carga, TokenXMLNotaFiscal: TokenNF) RetornoOfboolean
SolicitarNotasFiscais(protocoloCarga: int) RetornoOfboolean
BuscarCanhotosAvulsos(protocoloIntegracaoCarga: int, inicio: int, limite: int) RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU
BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario(inicio: int, limite: int) RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU
ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario(protocoloNFe: int) RetornoOfboolean
ExcluirNotaFiscalPorChave(protocolo: Protocolos@Dominio.ObjetosDeValor.WebService.Carga, chaveNFe: string) RetornoOfboolean
ExcluirNotaFiscal(protocolo: Protocolos@Dominio.ObjetosDeValor.WebService.Carga, protocoloNotaFiscal: int) RetornoOfboolean
RemoverNotaFiscal(notaFiscal: NotaFiscal@Dominio.ObjetosDeValor.WebService.Carga) RetornoOfboolean
InformarNotasFiscaisPorNumeroControle(notasFiscais: ArrayOfNotaFiscal@Dominio.ObjetosDeValor.Embarcador.NFe, NumeroControle: string) RetornoOfboolean
InformarDadosContabeisNotaFiscal(notasFiscais: ArrayOfNotaFiscal@Dominio.ObjetosDeValor.Embarcador.NFe) RetornoOfboolean
IntegrarDadosNotasFiscais(protocolo: Protocolos@Dominio.ObjetosDeValor.WebService.Carga, notasFiscais: ArrayOfNotaFiscal@Dominio.ObjetosDeValor.Embarcador.NFe) RetornoOfboolean
EnviarStreamImagemOcorrencia(imagem: StreamBody) RetornoOfstring
EnviarDigitalizacaoCanhoto(canhotoIntegracao: Canhoto) RetornoOfboolean
EnviarImagemOcorrencia(usuario: int, ocorrencia: int, tokenImagem: string) RetornoOfboolean
BuscarCanhotosNotasFiscaisDigitalizados(inicio: int, limite: int) RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU
ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais(protocolo: int) RetornoOfboolean
BuscarCanhoto(protocolo: int) RetornoOfCanhotoNotaFiscal6G1AQy_Sx
BuscarCanhotoPorChaveNFe(chaveNFe: string) RetornoOfCanhotoNotaFiscal6G1AQy_Sx
SolicitarCancelamentoDoPedido(protocoloIntegracaoPedido: int, motivoDoCancelamento: string) RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX
EnvioNFeColeta(numeroOS: string, numeroContainer: string, taraContainer: decimal, listaLacres: ArrayOfstring, listaChaves: ArrayOfstring) RetornoOfboolean
BuscarNotasPorNumeroCarga(numerosCarga: ArrayOfstring, dataCriacaoCargaInicial: string, dataCriacaoCargaFinal: string, codigoIntegracaoFilial: string, destinatario: string, codigoTipoOperacao: string) RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU
EnviarXMLNotaFiscal(arquivo: StreamBody) RetornoOfstring
VincularNotaFiscal(protocolo: Protocolos@Dominio.ObjetosDeValor.WebService.Carga, listaNotasFiscaisChaves: ArrayOfNotaFiscalChave) RetornoOfboolean
)";
