// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class SoapRegistry;

// The outside services' client contracts that the module registers at load time and releases
// at unload, each unit (a contract text) in its own right.
namespace ServiceContracts {

// The namespaces the contracts leave to the deployment, by the name the contract texts use
// (tns, routeTracking, meatTraceability, routeOptimiser, invoiceData, freightPayment): each
// from its environment variable, else from the deployment's settings (same names), else its
// published default or a stand-in naming the missing setting.
QHash<QString, QString> deploymentNamespaces(const QHash<QString, QString> &settings = {});

// Registers every unit in order; a unit that fails leaves the ones before it registered.
void registerAll(SoapRegistry &registry, const QHash<QString, QString> &namespaces = deploymentNamespaces());
// Releases the units in the reverse order.
void unregisterAll(SoapRegistry &registry);
QStringList units();

} // namespace ServiceContracts
