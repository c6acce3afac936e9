// SPDX-License-Identifier: MIT
// The meat-traceability reader: one operation, no SOAP action.
#include "ContractTexts.h"

const char WSIntegracaoSafeTraceContract[] = R"(
interface LeitorCarnesWS ns={meatTraceability} style=document encoding=UTF-8
xml(xml: string, codigoEmpresa: string, senha: string) string
)";
