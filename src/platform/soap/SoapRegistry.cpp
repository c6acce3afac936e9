// SPDX-License-Identifier: MIT
#include "SoapRegistry.h"
#include "SoapError.h"

#include <algorithm>

namespace {

// Keeps registered interfaces and types, owned in order of registration and found through indexes
// of raw pointers to them. An interface is keyed by name alone, a type by namespace and name, with
// a second index by name that may give several. Pointers handed out stay valid until
// unregisterUnit or clear drops the entry. A change must update the owning list and its indexes
// together.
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
    m_interfaces.push_back(std::make_unique<InvokableInterface>(std::move(intf)));
    m_interfaceByName.insert(m_interfaces.back()->name, m_interfaces.back().get());
}

void SoapRegistry::registerType(RemotableType type)
{
    // Built first, because type is moved from below.
    const QString key = typeKey(type.ns, type.name);
    if (m_typeByKey.contains(key))
        throw SoapError(QStringLiteral("Type %1 of %2 registered twice").arg(type.name, type.ns));
    m_types.push_back(std::make_unique<RemotableType>(std::move(type)));
    const RemotableType *added = m_types.back().get();
    m_typeByKey.insert(key, added);
    m_typesByName.insert(added->name, added);
}

void SoapRegistry::unregisterUnit(const QString &unit)
{
    // The index entry goes while the predicate can still read the name; the object is destroyed
    // only after that.
    std::erase_if(m_interfaces, [this, &unit](const std::unique_ptr<InvokableInterface> &i) {
        if (i->unit != unit)
            return false;
        m_interfaceByName.remove(i->name);
        return true;
    });
    std::erase_if(m_types, [this, &unit](const std::unique_ptr<RemotableType> &t) {
        if (t->unit != unit)
            return false;
        m_typeByKey.remove(typeKey(t->ns, t->name));
        // Removes this one pair, as types of other namespaces may share the name.
        m_typesByName.remove(t->name, t.get());
        return true;
    });
}

void SoapRegistry::clear()
{
    // The indexes are emptied first so that they do not point to destroyed objects.
    m_interfaceByName.clear();
    m_typeByKey.clear();
    m_typesByName.clear();
    m_interfaces.clear();
    m_types.clear();
}

const InvokableInterface *SoapRegistry::findInterface(const QString &name) const
{
    // An unknown name gives a null pointer.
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
    for (const auto &i : m_interfaces)
        all << i.get();
    return all;
}

QList<const RemotableType *> SoapRegistry::types() const
{
    QList<const RemotableType *> all;
    for (const auto &t : m_types)
        all << t.get();
    return all;
}
