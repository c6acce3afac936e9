// SPDX-License-Identifier: MIT
#include "ReportElement.h"

// Gives elements their set size by default and places them on the band, using the printed width
// rather than the set one for alignment.
qreal ReportElement::printWidth(QPainter &, const ReportContext &) const
{
    return width();
}

qreal ReportElement::printHeight(QPainter &, qreal, const ReportContext &) const
{
    return height();
}

QRectF ReportElement::printRect(QPainter &painter, qreal bandWidth, const ReportContext &context) const
{
    const qreal w = printWidth(painter, context);
    qreal x = left();
    switch (m_alignToBand) {
    case BandAlign::None: break;
    case BandAlign::Left: x = 0; break;
    // On a band of 718, an element 100 wide starts at 618, or at 309 when centered.
    case BandAlign::Right: x = bandWidth - w; break;
    case BandAlign::Center: x = (bandWidth - w) / 2; break;
    }
    return {x, top(), w, printHeight(painter, w, context)};
}
