// SPDX-License-Identifier: MIT
// The postal-code service: the data-provider operations, then the postal-code and address
// lookups.
#include "ContractTexts.h"

const char WS_CEPContract[] = R"(
@ns urn:ActionWebService
types: CepStruct, CepStructArray
elements CepStruct: cod_munic string, cep string, endereco string, uf string, nome_munic string, bairro string
items CepStructArray: item CepStruct

interface ISDMCep ns=urn:U_SDM-ISDMCep action=urn:U_SDM-ISDMCep#%operationName% style=rpc encoding=utf-8
)";

const char WS_CEPLookups[] = R"(
ConsultaCep(pHashAut: string, cep: string, pInfo: string) CepStructArray
ConsultaEndereco(pHashAut: string, endereco: string, bairro: string, nome_munic: string, uf: string, limit: int, pInfo: string) CepStructArray
)";
