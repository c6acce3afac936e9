// SPDX-License-Identifier: MIT
// The remote data-provider operations of a multi-tier data-access server (provider names,
// records, parameters, updates, command execution), which the postal-code service and the
// service for invoices addressed to the company both offer first. Variants travel as anyType.
#include "ContractTexts.h"

const char DataProviderOperations[] = R"(
AS_ApplyUpdates(ProviderName: string, Delta: anyType, MaxErrors: int, var OwnerData: anyType, out ErrorCount: int) anyType
AS_GetRecords(ProviderName: string, Count: int, Options: int, CommandText: string, var Params: anyType, var OwnerData: anyType, out RecsOut: int) anyType
AS_DataRequest(ProviderName: string, Data: anyType) anyType
AS_GetProviderNames() anyType
AS_GetParams(ProviderName: string, var OwnerData: anyType) anyType
AS_RowRequest(ProviderName: string, Row: anyType, RequestType: int, var OwnerData: anyType) anyType
AS_Execute(ProviderName: string, CommandText: string, var Params: anyType, var OwnerData: anyType)
)";
