// SPDX-License-Identifier: MIT
#pragma once

#include "DetailPageTable.h"

#include <QString>
#include <QVariant>
#include <optional>

// Whether a code setting's value names something that exists in this database, by the lookup
// its code field checks when it is left (CodeFieldTable). Settings carried from another database
// are checked before they are written: a code this database lacks is not importable.
class SettingCodeCheck
{
public:
    struct Result
    {
        bool exists;
        QString description; // in this database, when it exists
    };

    // Nothing when the control is not a code, the value is empty, or its check is more than one
    // plain lookup (the screen's special steps).
    static std::optional<Result> check(const DetailPageTable::Control &control, const QVariant &code, double company);

    // Why a code is not importable, for the user.
    static QString missingReason(const QVariant &code, const QString &description);

    SettingCodeCheck() = delete;
};
