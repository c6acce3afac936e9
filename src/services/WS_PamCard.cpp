// SPDX-License-Identifier: MIT
// The freight-payment service: one generic operation that carries every transaction as key
// and value pairs, its answer in an element named "return" whose items are named "fields".
#include "ContractTexts.h"

const char WS_PamCardContract[] = R"(
@ns {freightPayment}
types: fieldTO, requestTO, responseTO
elements fieldTO: key string, value string
elements requestTO: context string, fields fieldTO[]
items responseTO: fields fieldTO

interface WSTransacional ns={freightPayment} style=document
execute(arg0: requestTO) responseTO result=return
)";
