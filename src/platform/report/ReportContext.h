// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QFont>

class ReportData;

// What the elements of a band see while it prints.
struct ReportContext
{
    // The report's base font, for elements without a font of their own.
    QFont font;
    // Font sizes are in points of the device; the painter draws in report units, so fonts are
    // scaled by this factor (96 / the device's dots per inch).
    double fontScale = 1.0;
    int pageNumber = 0;
    QDateTime printedAt;
    const ReportData *data = nullptr;

    // A font that has its point size on paper when drawn by a painter working in report units.
    QFont deviceFont(const QFont &f) const
    {
        QFont scaled = f;
        scaled.setPointSizeF(f.pointSizeF() * fontScale);
        return scaled;
    }
};
