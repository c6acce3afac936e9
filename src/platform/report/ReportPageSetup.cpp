// SPDX-License-Identifier: MIT
#include "ReportPageSetup.h"

#include <cmath>

namespace {

// Turns paper measures in millimeters into report units of 1/96 inch, taking the sheet and
// printable area from one page layout.
double units(double mm)
{
    return mm * ReportPageSetup::unitsPerInch / 25.4;
}

} // namespace

QPageLayout ReportPageSetup::pageLayout() const
{
    return QPageLayout(QPageSize(paper), orientation, marginsMm, QPageLayout::Millimeter);
}

QSizeF ReportPageSetup::paperSize() const
{
    const QSizeF mm = pageLayout().fullRect(QPageLayout::Millimeter).size();
    return {units(mm.width()), units(mm.height())};
}

QSizeF ReportPageSetup::printableSize() const
{
    // Whole units, rounded down, so that nothing printed reaches into the margin.
    const QSizeF mm = pageLayout().paintRect(QPageLayout::Millimeter).size();
    // 190 mm gives 718.11, cut to 718. The small addition keeps a whole number that arithmetic
    // left just below itself from losing a unit.
    return {std::floor(units(mm.width()) + 1e-6), std::floor(units(mm.height()) + 1e-6)};
}

QPointF ReportPageSetup::printableOrigin() const
{
    return {units(marginsMm.left()), units(marginsMm.top())};
}
