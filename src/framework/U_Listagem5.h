// SPDX-License-Identifier: MIT
#pragma once

#include "GridListing.h"
#include "U_Relatorio_Default5.h"

// The listing of a grid on the standard page frame: a column header band and a detail band
// filled at run time with one column per grid column, over the grid's own rows.
class TF_Listagem5 : public TF_Relatorio_Default5, public GridListing
{
public:
    TF_Listagem5();

    ReportBand *ColumnHeaderBand1;
    ReportBand *DetailBand1;

    // Columns placed left to right, 10 units apart from 1. The page turns to landscape (once)
    // for the first column that does not fit in portrait; a column that does not fit even then
    // is left out, and a narrower one after it may still fit. Fitted to the page, the page is
    // landscape and the columns share its width in the proportions they have on screen.
    void CriaRelatorio(DBGrid *grid, Source source) override;
    void setFitToPage(bool fit) override { m_fitToPage = fit; }
    void setTitle(const QString &title) override;
    void setSubtitle(const QString &text) override;
    void preview() override;

private:
    // Once: the footer's right-hand texts move with the page's edge.
    void turnLandscape();

    bool m_fitToPage = false;
};
