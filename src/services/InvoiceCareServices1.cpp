// SPDX-License-Identifier: MIT
// The invoice-data service; both answers are types of its namespace whose content is text.
#include "ContractTexts.h"

const char InvoiceCareServices1Contract[] = R"(
@ns {invoiceData}
types: ObterDadosNFeResult, ObterListagemNFeResult

interface InvoiceCareServicesSoap ns={invoiceData} action={invoiceData}%operationName% style=document encoding=utf-8
ObterDadosNFe(userName: string, Password: string, chaveNFe: string) ObterDadosNFeResult
ObterListagemNFe(userName: string, Password: string, tipoNfe: int, PeriodoMesAno: string) ObterListagemNFeResult
)";
