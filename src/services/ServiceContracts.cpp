// SPDX-License-Identifier: MIT
#include "ServiceContracts.h"
#include "ContractTexts.h"
#include "soap/SoapContractLoader.h"

#include <initializer_list>
#include <iterator>

namespace {

// A unit's text may be made of parts, so operation lists that two interfaces share are
// written once.
struct Unit
{
    const char *name;
    std::initializer_list<const char *> parts;
};

// In registration order: the types first, as the interfaces refer to them.
const Unit contractUnits[] = {
    {"FreightServiceTypes", {FreightServiceTypesContract}},
    {"WSCargas", {WSCargasContract}},
    {"WSNFe", {WSNFeContract}},
    {"WSCTe", {WSCTeContract}},
    {"WSMDFe", {WSMDFeContract}},
    {"WSIntegracaoRavex", {WSIntegracaoRavexContract, WSIntegracaoRavexHttpGet, WSIntegracaoRavexHttpOperations,
                           WSIntegracaoRavexHttpPost, WSIntegracaoRavexHttpOperations}},
    {"U_AverbacaoSeguroATM", {U_AverbacaoSeguroATMContract}},
    {"WSIntegracaoSafeTrace", {WSIntegracaoSafeTraceContract}},
    {"U_RoterizacaoVisilogWS", {U_RoterizacaoVisilogWSContract}},
    {"InvoiceCareServices1", {InvoiceCareServices1Contract}},
    {"WS_CEP", {WS_CEPContract, DataProviderOperations, WS_CEPLookups}},
    {"WS_MDE", {WS_MDEContract, DataProviderOperations, WS_MDELookups}},
    {"WS_PamCard", {WS_PamCardContract}},
};

struct DeploymentNamespace
{
    const char *variable;    // as the contract texts name it, and its key in the settings
    const char *environment; // where the deployment may also set it, taking precedence
    const char *fallback;    // without a setting
};

// A service's default target namespace has a published value; a provider's own namespace is
// an address of that provider, so without a setting it gets a stand-in that names the setting
// the deployment lacks (the provider refuses calls addressed to it, saying so).
const DeploymentNamespace deploymentDefaults[] = {
    {"tns", "KORVA_SGT_NAMESPACE", "http://tempuri.org/"},
    {"routeTracking", "KORVA_ROUTE_TRACKING_NAMESPACE", "urn:korva-setting:services/routeTracking"},
    {"meatTraceability", "KORVA_MEAT_TRACEABILITY_NAMESPACE", "urn:korva-setting:services/meatTraceability"},
    {"routeOptimiser", "KORVA_ROUTE_OPTIMISER_NAMESPACE", "http://tempuri.org/"},
    {"invoiceData", "KORVA_INVOICE_DATA_NAMESPACE", "http://tempuri.org/"},
    {"freightPayment", "KORVA_FREIGHT_PAYMENT_NAMESPACE", "urn:korva-setting:services/freightPayment"},
};

} // namespace

QHash<QString, QString> ServiceContracts::deploymentNamespaces(const QHash<QString, QString> &settings)
{
    QHash<QString, QString> namespaces;
    for (const DeploymentNamespace &d : deploymentDefaults) {
        const QString variable = QLatin1String(d.variable);
        const QString configured = settings.value(variable, QLatin1String(d.fallback));
        namespaces.insert(variable, qEnvironmentVariable(d.environment, configured));
    }
    return namespaces;
}

void ServiceContracts::registerAll(SoapRegistry &registry, const QHash<QString, QString> &namespaces)
{
    for (const Unit &unit : contractUnits) {
        QString text;
        for (const char *part : unit.parts)
            text += QString::fromUtf8(part);
        SoapContractLoader(registry, QLatin1String(unit.name), namespaces).load(text);
    }
}

void ServiceContracts::unregisterAll(SoapRegistry &registry)
{
    for (auto unit = std::rbegin(contractUnits); unit != std::rend(contractUnits); ++unit)
        registry.unregisterUnit(QLatin1String(unit->name));
}

QStringList ServiceContracts::units()
{
    QStringList names;
    for (const Unit &unit : contractUnits)
        names << QLatin1String(unit.name);
    return names;
}
