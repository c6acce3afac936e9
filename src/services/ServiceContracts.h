// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class SoapRegistry;

// The outside services' client contracts that the module registers at load time and releases
// at unload, each unit (a contract text) in its own right.
namespace ServiceContracts {

// The namespaces the contracts leave to the deployment, each from its environment variable
// or its published default.
QHash<QString, QString> deploymentNamespaces();

// Registers every unit in order; a unit that fails leaves the ones before it registered.
void registerAll(SoapRegistry &registry, const QHash<QString, QString> &namespaces = deploymentNamespaces());
// Releases the units in the reverse order.
void unregisterAll(SoapRegistry &registry);
QStringList units();

} // namespace ServiceContracts
