// SPDX-License-Identifier: MIT
// The service for invoices addressed to the company: the data-provider operations, then the
// stored XML and the invoices of a period.
#include "ContractTexts.h"

const char WS_MDEContract[] = R"(
@ns urn:U_SDM
types: NFeStruct, NFeStructArray
elements NFeStruct: chave string, situacao string, serie string, dtautorizacao string, dtemissao string, dtcancelamento string, docdestinatario string, nomedestinatario string, cnpj string, nnf int, codnf int, xmldestinatario string, eventos int, email string
items NFeStructArray: item NFeStruct

interface ISDM ns=urn:U_SDM-ISDM action=urn:U_SDM-ISDM#%operationName% style=rpc encoding=utf-8
)";

const char WS_MDELookups[] = R"(
XmlArmazenado(grupo: string, chave: string) unsignedByte
ConsultaNotasDestinadas(grupo: string, cnpj: string, datainicial: string, datafinal: string, limit: int, customwhere: string) NFeStructArray
)";
