// SPDX-License-Identifier: MIT
#pragma once

// The registered service contracts in the registry's text form (see SoapContractLoader).
extern const char FreightServiceTypesContract[];
extern const char WSCargasContract[];
extern const char WSNFeContract[];
extern const char WSCTeContract[];
extern const char WSMDFeContract[];
