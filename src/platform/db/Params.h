// SPDX-License-Identifier: MIT
#pragma once

#include "Param.h"

#include <QStringList>
#include <vector>

// Parameters found by name, case-insensitively.
class Params
{
public:
    // Replaces the list by these names, keeping the values of names already present.
    void rebuild(const QStringList &names);
    Param &add(const QString &name, FieldType dataType = FieldType::Unknown, const QVariant &value = {});

    Param *find(const QString &name);
    const Param *find(const QString &name) const;
    // Throws DatabaseError naming the parameter when the list has none of that name.
    Param &byName(const QString &name);
    QVariant value(const QString &name) const;

    int count() const { return int(m_items.size()); }
    Param &at(int i) { return m_items.at(size_t(i)); }
    const Param &at(int i) const { return m_items.at(size_t(i)); }
    void clear() { m_items.clear(); }

private:
    std::vector<Param> m_items;
};
