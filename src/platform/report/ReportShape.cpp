// SPDX-License-Identifier: MIT
#include "ReportShape.h"

#include <QPainter>

// Draws a black line through the middle of the element's rectangle, or an unfilled frame along its
// edges, with the shape's pen width.
void ReportShape::paint(QPainter &painter, const QRectF &rect, const ReportContext &) const
{
    painter.setPen(QPen(Qt::black, m_penWidth));
    painter.setBrush(Qt::NoBrush);
    switch (m_kind) {
    case Kind::HorizontalLine: {
        const qreal y = rect.center().y();
        painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
        break;
    }
    case Kind::VerticalLine: {
        const qreal x = rect.center().x();
        painter.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
        break;
    }
    case Kind::Rectangle: {
        // A stroke is centered on its path, so a pen of 2 moves the frame in by 1 to stay inside
        // the element.
        const qreal inset = m_penWidth / 2;
        painter.drawRect(rect.adjusted(inset, inset, -inset, -inset));
        break;
    }
    }
}
