// SPDX-License-Identifier: MIT
#include "ReportImage.h"

#include <QPainter>

void ReportImage::paint(QPainter &painter, const QRectF &rect, const ReportContext &) const
{
    if (m_picture.isNull())
        return;
    if (m_stretch) {
        painter.drawImage(rect, m_picture);
        return;
    }
    // At its own size on the screen it was made for: one pixel per unit.
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawImage(rect.topLeft(), m_picture);
    painter.restore();
}
