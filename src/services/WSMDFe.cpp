// SPDX-License-Identifier: MIT
// The freight-management service's IMDFe interface, electronic cargo manifests:
// its operations in the service's order, each with its parameters in wire order and its
// result envelope.
#include "ContractTexts.h"

// Holds the IMDFe contract as plain text, one operation per line: name, typed parameters in
// parentheses, then the result type. The heading line carries what the operations share:
// namespace, style, encoding and an action pattern, so with %operationName% filled in, BuscarMDFes
// has the action {tns}IMDFe/BuscarMDFes. The searches that take inicio and limite return a
// paginated envelope, while BuscarMDFePorProtocolo takes neither and returns a plain one. The raw
// string keeps every character between its delimiters, so a // note written inside would become
// contract text.
const char WSMDFeContract[] = R"(
interface IMDFe ns={tns} action={tns}IMDFe/%operationName% style=document encoding=utf-8
BuscarMDFes(protocoloIntegracaoCarga: int, tipoDocumentoRetorno: TipoDocumentoRetorno, inicio: int, limite: int) RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU
BuscarMDFesPorCarga(protocoloIntegracaoCarga: int, tipoDocumentoRetorno: TipoDocumentoRetorno, inicio: int, limite: int) RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU
BuscarMDFesPorPeriodo(dataInicial: string, dataFinal: string, tipoDocumentoRetorno: TipoDocumentoRetorno, inicio: int, limite: int) RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU
BuscarMDFePorProtocolo(protocoloMDFe: int, tipoDocumentoRetorno: TipoDocumentoRetorno) RetornoOfMDFeUBGeyIFJ
SolicitarEncerramentoMDFePorChaveCTe(chaveCTe: string) RetornoOfboolean
EnviarArquivoXMLMDFe(arquivo: StreamBody) RetornoOfstring
ConsultaStatusMDFePorChaveCTe(chaveCTe: string) RetornoOfStatusMDFeCgwIm_SdB
SolicitarEmissaoMDFe(mdfeManual: MDFeManual) RetornoOfProtocoloMDFeManualUBGeyIFJ
BuscarMDFesPorMDFeManual(protocoloIntegracaoMDFeManual: int, tipoDocumentoRetorno: TipoDocumentoRetorno, inicio: int, limite: int) RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU
EnviarMDFeAquaviario(mdfeAquaviario: MDFeAquaviario) RetornoOfboolean
AtualizarSituacaoMDFeAquaviario(chaveMDFe: string, statusMDFe: StatusMDFe, protocolo: string, dataEvento: dateTime, mensagemRetornoSefaz: string, motivo: string) RetornoOfboolean
)";
