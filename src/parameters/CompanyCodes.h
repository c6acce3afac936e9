// SPDX-License-Identifier: MIT
#pragma once

#include "DetailPageTable.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// Codes that belong to a company: the code fields whose check or search looks only among one
// company's rows (its accounts, its stores...). Such a code means something else, or nothing, in
// another company, so copying it checks it against the company that receives it.
class CompanyCodes
{
public:
    // Whether the setting's code is one of a company's.
    static bool belongsToCompany(const DetailPageTable::Control &control);

    // The columns the code fills in `company` (its description and the id behind it), as that
    // company's own check reads them; none when the code does not exist there.
    static std::optional<QVariantMap> lookup(const DetailPageTable::Control &control, const QVariant &code,
                                             double company);

    // Why a code cannot go to `company`: "... não existe na empresa N".
    static QString missing(const QString &code, double company);

    CompanyCodes() = delete;
};
