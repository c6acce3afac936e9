// SPDX-License-Identifier: MIT
#pragma once

#include "GridListing.h"

#include <QString>

// The listing of a grid outside a list screen (a dialog's result table): built through the
// listing the list screens use, titled, and shown in the print preview (print or PDF).
class GridPrint
{
public:
    static void preview(DBGrid *grid, const QString &title);

    GridPrint() = delete;
};
