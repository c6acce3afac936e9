// SPDX-License-Identifier: MIT
#include "SoapRegistry.h"
#include "SoapError.h"

#include <algorithm>

namespace {

QString typeKey(const QString &ns, const QString &name)
{
    return ns + u'\n' + name;
}

} // namespace

SoapRegistry &SoapRegistry::global()
{
    static SoapRegistry registry;
    return registry;
}

void SoapRegistry::registerInterface(InvokableInterface intf)
{
    if (m_interfaceByName.contains(intf.name))
        throw SoapError(QStringLiteral("Interface %1 registered twice").arg(intf.name));
    m_interfaces.push_back(std::move(intf));
    m_interfaceByName.insert(m_interfaces.back().name, &m_interfaces.back());
}

void SoapRegistry::registerType(RemotableType type)
{
    const QString key = typeKey(type.ns, type.name);
    if (m_typeByKey.contains(key))
        throw SoapError(QStringLiteral("Type %1 of %2 registered twice").arg(type.name, type.ns));
    m_types.push_back(std::move(type));
    const RemotableType *added = &m_types.back();
    m_typeByKey.insert(key, added);
    m_typesByName.insert(added->name, added);
}

void SoapRegistry::unregisterUnit(const QString &unit)
{
    std::erase_if(m_interfaces, [&unit](const InvokableInterface &i) { return i.unit == unit; });
    std::erase_if(m_types, [&unit](const RemotableType &t) { return t.unit == unit; });
    reindex();
}

void SoapRegistry::clear()
{
    m_interfaces.clear();
    m_types.clear();
    reindex();
}

void SoapRegistry::reindex()
{
    m_interfaceByName.clear();
    m_typeByKey.clear();
    m_typesByName.clear();
    for (const InvokableInterface &i : m_interfaces)
        m_interfaceByName.insert(i.name, &i);
    for (const RemotableType &t : m_types) {
        m_typeByKey.insert(typeKey(t.ns, t.name), &t);
        m_typesByName.insert(t.name, &t);
    }
}

const InvokableInterface *SoapRegistry::findInterface(const QString &name) const
{
    return m_interfaceByName.value(name);
}

const RemotableType *SoapRegistry::findType(const QString &ns, const QString &name) const
{
    return m_typeByKey.value(typeKey(ns, name));
}

QList<const RemotableType *> SoapRegistry::typesNamed(const QString &name) const
{
    return m_typesByName.values(name);
}

QList<const InvokableInterface *> SoapRegistry::interfaces() const
{
    QList<const InvokableInterface *> all;
    for (const InvokableInterface &i : m_interfaces)
        all << &i;
    return all;
}

QList<const RemotableType *> SoapRegistry::types() const
{
    QList<const RemotableType *> all;
    for (const RemotableType &t : m_types)
        all << &t;
    return all;
}
