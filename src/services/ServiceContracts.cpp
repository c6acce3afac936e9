// SPDX-License-Identifier: MIT
#include "ServiceContracts.h"
#include "ContractTexts.h"
#include "soap/SoapContractLoader.h"

#include <iterator>

namespace {

struct Unit
{
    const char *name;
    const char *text;
};

// In registration order: the types first, as the interfaces refer to them.
const Unit contractUnits[] = {
    {"FreightServiceTypes", FreightServiceTypesContract},
    {"WSCargas", WSCargasContract},
    {"WSNFe", WSNFeContract},
    {"WSCTe", WSCTeContract},
    {"WSMDFe", WSMDFeContract},
};

struct DeploymentNamespace
{
    const char *variable;    // as the contract texts name it
    const char *environment; // where the deployment may set it
    const char *published;   // the value of the service's published contract
};

const DeploymentNamespace deploymentDefaults[] = {
    // the freight-management service's default target namespace
    {"tns", "KORVA_SGT_NAMESPACE", "http://tempuri.org/"},
};

} // namespace

QHash<QString, QString> ServiceContracts::deploymentNamespaces()
{
    QHash<QString, QString> namespaces;
    for (const DeploymentNamespace &d : deploymentDefaults)
        namespaces.insert(QLatin1String(d.variable), qEnvironmentVariable(d.environment, QLatin1String(d.published)));
    return namespaces;
}

void ServiceContracts::registerAll(SoapRegistry &registry, const QHash<QString, QString> &namespaces)
{
    for (const Unit &unit : contractUnits)
        SoapContractLoader(registry, QLatin1String(unit.name), namespaces).load(QString::fromUtf8(unit.text));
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
