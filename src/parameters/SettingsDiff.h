// SPDX-License-Identifier: MIT
#pragma once

#include "SettingsPackage.h"

#include <vector>

// What differs between the companies of a package and the same companies of this database (the
// alias "Data_Base"): settings whose values differ, list entries one side has and the other
// lacks or holds with other values.
class SettingsDiff
{
public:
    struct Difference
    {
        double company;
        QString place;   // "CTe › Geral › Validações › Valida CND Transportadora (VALIDA_CND_TRANSPORTADORA)"
        QString here;    // this database's value as text; empty for none
        QString package; // the package's
    };

    // A value as both sides are compared on: a number as a number, a date in ISO form, an
    // empty text as null (as Oracle stores it).
    static QString canonical(const QVariant &value);
    // A list row's entry: its key columns' values.
    static QString entryOf(const QVariantMap &row, const QStringList &key);

    static std::vector<Difference> compare(const SettingsPackage &package);
    static std::vector<Difference> compare(const SettingsPackage::Company &here, const SettingsPackage::Company &theirs);

    SettingsDiff() = delete;
};
