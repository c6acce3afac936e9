// SPDX-License-Identifier: MIT
// The route optimiser; SeacAut is the account's access code.
#include "ContractTexts.h"

const char U_RoterizacaoVisilogWSContract[] = R"(
interface VisiLog_Rotas_PRO_WSSoap ns={routeOptimiser} action={routeOptimiser}%operationName% style=document encoding=utf-8
getRotas(SeacAut: string, Lote: string, status: string, codRota: string, date: string) string
deletePedidosLote(SeacAut: string, Lote: string, Justificativa: string) string
getRotasPer(SeacAut: string, Lote: string, status: string, codRota: string, dateI: string, dateF: string) string
)";
