// SPDX-License-Identifier: MIT
#pragma once

// The registered service contracts in the registry's text form (see SoapContractLoader).
extern const char FreightServiceTypesContract[];
// A const array at namespace scope is private to its source file unless an extern declaration is
// visible first, so each defining file must include this header or the linker will not find its
// text. The bounds are unknown here: read up to the terminating null, since sizeof does not
// compile on these declarations.
extern const char WSCargasContract[];
extern const char WSNFeContract[];
extern const char WSCTeContract[];
extern const char WSMDFeContract[];
extern const char WSIntegracaoRavexContract[];
extern const char WSIntegracaoRavexHttpGet[];
extern const char WSIntegracaoRavexHttpPost[];
extern const char WSIntegracaoRavexHttpOperations[];
extern const char U_AverbacaoSeguroATMContract[];
extern const char WSIntegracaoSafeTraceContract[];
extern const char U_RoterizacaoVisilogWSContract[];
extern const char InvoiceCareServices1Contract[];
// A fragment kept once for two services. It holds operation signatures only, with no namespace or
// type lines.
extern const char DataProviderOperations[];
extern const char WS_CEPContract[];
extern const char WS_CEPLookups[];
extern const char WS_MDEContract[];
extern const char WS_MDELookups[];
extern const char WS_PamCardContract[];
