// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>

// The screen that lists the inconsistencies of a failed accounting run. The error dialog only
// knows this much of it; the screen itself belongs to the parameters screens, which install the
// factory.
class AccountingInconsistencyReport
{
public:
    virtual ~AccountingInconsistencyReport() = default;
    // Closes and reopens the inconsistency query; true when it has rows.
    virtual bool reopen() = 0;
    virtual void showModal() = 0;

    using Factory = std::function<std::unique_ptr<AccountingInconsistencyReport>()>;
    static Factory &factory()
    {
        static Factory f;
        return f;
    }
};
