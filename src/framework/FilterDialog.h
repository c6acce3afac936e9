// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class Query;

// What a list screen needs of the filter builder: its criteria table, the modal Filtro on the
// list's main query, and whether the user confirmed.
class FilterDialog
{
public:
    virtual ~FilterDialog() = default;
    virtual Query &criteria() = 0;
    virtual void Filtro(Query &mainTable) = 0;
    virtual bool OK() const = 0;

    // Another builder for the list screens; while none is set they use TF_FiltroGlobal2.
    using Factory = std::function<std::unique_ptr<FilterDialog>(QWidget *owner)>;
    static Factory &factory()
    {
        static Factory f;
        return f;
    }
};
