// SPDX-License-Identifier: MIT
#pragma once

#include "InvokableInterface.h"
#include "RemotableType.h"

#include <QHash>
#include <QList>
#include <memory>
#include <vector>

// The process's registry of client contracts: invokable interfaces by name and remotable types
// by namespace and XML name. Each registration names the unit that owns it, so a unit's
// contracts are released together when it unloads.
class SoapRegistry
{
public:
    static SoapRegistry &global();

    // A second interface of the same name or a second type of the same namespace and name is
    // a fault in the contract data: refused with SoapError.
    void registerInterface(InvokableInterface intf);
    void registerType(RemotableType type);
    void unregisterUnit(const QString &unit);
    void clear();

    const InvokableInterface *findInterface(const QString &name) const;
    const RemotableType *findType(const QString &ns, const QString &name) const;
    QList<const RemotableType *> typesNamed(const QString &name) const;

    int interfaceCount() const { return int(m_interfaces.size()); }
    int typeCount() const { return int(m_types.size()); }
    QList<const InvokableInterface *> interfaces() const;
    QList<const RemotableType *> types() const;

private:
    // held by pointer: the indexes keep addresses that must survive other units' release
    std::vector<std::unique_ptr<InvokableInterface>> m_interfaces;
    std::vector<std::unique_ptr<RemotableType>> m_types;
    QHash<QString, const InvokableInterface *> m_interfaceByName;
    QHash<QString, const RemotableType *> m_typeByKey;
    QMultiHash<QString, const RemotableType *> m_typesByName;
};
