// SPDX-License-Identifier: MIT
#include "GridPrint.h"
#include "U_Listagem5.h"

// Asks the factory for a listing, or takes TF_Listagem5 while none is set; the report is destroyed
// once preview returns.
void GridPrint::preview(DBGrid *grid, const QString &title)
{
    const GridListing::Factory &make = GridListing::factory();
    std::unique_ptr<GridListing> report = make ? make() : std::make_unique<TF_Listagem5>();
    report->CriaRelatorio(grid, GridListing::Source::Grid);
    report->setTitle(title);
    report->preview();
}
