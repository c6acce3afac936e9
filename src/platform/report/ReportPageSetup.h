// SPDX-License-Identifier: MIT
#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Paper, orientation and margins of a report. Positions and sizes on a report are in units of
// 1/96 inch, the grid's screen units, so a column keeps on paper the width it has on screen.
struct ReportPageSetup
{
    static constexpr double unitsPerInch = 96.0;

    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10};

    QPageLayout pageLayout() const;
    // The whole sheet, in units.
    QSizeF paperSize() const;
    // The printable area inside the margins, in whole units (A4 portrait: 718 x 1046).
    QSizeF printableSize() const;
    QPointF printableOrigin() const;
};
