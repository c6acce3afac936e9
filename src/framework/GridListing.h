// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <functional>
#include <memory>

class DBGrid;

// What a list screen needs of the grid listing: a report built from its grid, titled, previewed.
class GridListing
{
public:
    // Which kind of grid the columns come from: all columns of a plain grid, every column of a
    // table view (hidden ones too), only the visible columns of a banded view.
    enum class Source { Grid, TableView, BandedView };

    virtual ~GridListing() = default;
    virtual void CriaRelatorio(DBGrid *grid, Source source) = 0;
    virtual void setTitle(const QString &title) = 0;
    virtual void preview() = 0;
    // Columns sized to fill the page's width instead of their width on screen, so that none is
    // left out; set before CriaRelatorio.
    virtual void setFitToPage(bool /*fit*/) {}
    // A line under the title (the filter the rows were read with).
    virtual void setSubtitle(const QString & /*text*/) {}

    // Another listing for the list screens; while none is set they print through TF_Listagem5.
    using Factory = std::function<std::unique_ptr<GridListing>()>;
    static Factory &factory()
    {
        static Factory f;
        return f;
    }
};
