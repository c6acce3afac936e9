// SPDX-License-Identifier: MIT
#include "Params.h"
#include "DatabaseError.h"

// Keeps parameters in the order of the names given, and looks them up by a linear search in which
// the first match wins.
void Params::rebuild(const QStringList &names)
{
    std::vector<Param> items;
    items.reserve(size_t(names.size()));
    for (const QString &n : names) {
        // Searches the old list, which stays whole until the new one replaces it below.
        const Param *old = find(n);
        items.push_back(old ? *old : Param(n));
    }
    m_items = std::move(items);
}

Param &Params::add(const QString &name, FieldType dataType, const QVariant &value)
{
    // The returned reference holds only until the list next grows or is rebuilt.
    m_items.emplace_back(name, dataType, value);
    return m_items.back();
}

Param *Params::find(const QString &name)
{
    for (Param &p : m_items) {
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

const Param *Params::find(const QString &name) const
{
    return const_cast<Params *>(this)->find(name);
}

Param &Params::byName(const QString &name)
{
    if (Param *p = find(name))
        return *p;
    throw DatabaseError(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
}

QVariant Params::value(const QString &name) const
{
    // An unknown name and a null value look the same to the caller.
    const Param *p = find(name);
    return p ? p->value() : QVariant();
}
