// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The rows a report prints, read in one pass from the first to the last; a report that prints
// again (a preview that repaints, a second copy) starts another pass.
class ReportData
{
public:
    virtual ~ReportData() = default;

    // Starts a pass: the next call of next() moves to the first row.
    virtual void open() = 0;
    // Moves to the next row; false past the last one.
    virtual bool next() = 0;
    // The display text of a field of the current row; empty for a field the rows lack.
    virtual QString text(const QString &fieldName) const = 0;
    // Ends the pass and lets go of what it read.
    virtual void close() = 0;
};
