// SPDX-License-Identifier: MIT
// The cargo-insurance endorsement service for CT-e and NF-e: rpc style in Latin-1, every
// value and every answer a text.
#include "ContractTexts.h"

// Supplies the contract text that ServiceContracts::registerAll loads as a unit of its own. The
// namespace and action are written out, with no variable in braces, so no deployment setting
// changes them. In rpc style the parameter names become element names on the wire, so renaming one
// changes the message. Since amounts, dates and flags such as ValorMercadoria, DataEmissao and
// Urbano are declared as strings too, the caller has to format them before the call. With nothing
// but strings in play, the text needs no type declarations.
const char U_AverbacaoSeguroATMContract[] = R"(
interface ATMWebSvrPortType ns=urn:ATMWebSvr action=urn:ATMWebSvr#%operationName% style=rpc encoding=ISO-8859-1
averbaCTe(usuario: string, senha: string, codatm: string, xmlCTe: string) string
averbaCTe20(usuario: string, senha: string, codatm: string, xmlCTe: string) string
averbaNFe(usuario: string, senha: string, codatm: string, xmlNFe: string) string
averbaNFe20(usuario: string, senha: string, codatm: string, xmlNFe: string) string
averbaATM(usuario: string, senha: string, codatm: string, Serie: string, Numero: string, UFOrigem: string, UFDestino: string, Urbano: string, TipoMercadoria: string, ValorMercadoria: string, Placa: string, CodigoLiberacao: string, CPFMotorista: string, CNPJEmissor: string, OCD: string, IC: string, RI: string, TranspProprio: string, DataEmissao: string, TipoDocto: string, TipoTransporte: string, TipoMovimento: string, TaxaRCFDC: string, PercursoComplementar: string, PercursoComplementarTransporte: string, PercursoComplementarUFOrigem: string, PercursoComplementarUFDestino: string, RGMotorista: string, Ramo: string, Filial: string, Rastreado: string, Escolta: string, Observacoes: string, ValorContainner: string, ValorAcessorios: string, MeiosProprios: string, DataEmbarque: string, ValorFrete: string, ValorDespesas: string, ValorImpostos: string, ValorLucrosEsperados: string, ValorAvarias: string, CodigoDaMercadoria: string, HoraEmbarque: string, CEPOrigem: string, CEPDestino: string, CNPJDDR: string, MercadoriaNova: string, TipoDeViagem: string) string
listaErros(usuario: string, senha: string, codatm: string) string
AddBackMail(usuario: string, senha: string, codatm: string, aplicacao: string, assunto: string, remetentes: string, destinatarios: string, corpo: string, chave: string, chaveresp: string) string
)";
