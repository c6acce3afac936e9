// SPDX-License-Identifier: MIT
#include "ReportBand.h"

#include <QPainter>
#include <algorithm>

// Measures and paints a strip of elements. The caller first asks printHeight() for the height,
// then passes a rectangle of that height to paint(); both place the elements through printRect(),
// so they must get the same width and context to agree.
void ReportBand::remove(ReportElement *element)
{
    std::erase_if(m_elements, [element](const std::unique_ptr<ReportElement> &e) { return e.get() == element; });
}

ReportElement *ReportBand::find(const QString &name) const
{
    for (const auto &e : m_elements) {
        if (e->name() == name)
            return e.get();
    }
    return nullptr;
}

qreal ReportBand::rightEdge() const
{
    qreal edge = 0;
    for (const auto &e : m_elements)
        edge = std::max(edge, e->left() + e->width());
    return edge;
}

qreal ReportBand::printHeight(QPainter &painter, qreal width, const ReportContext &context) const
{
    if (!m_canGrow)
        return m_height;
    // The set height is the minimum: a band of 20 grows to 34 for an element ending at 34, but
    // never shrinks.
    qreal needed = m_height;
    for (const auto &e : m_elements) {
        if (e->isEnabled())
            needed = std::max(needed, e->printRect(painter, width, context).bottom());
    }
    return needed;
}

void ReportBand::paint(QPainter &painter, const QRectF &rect, const ReportContext &context) const
{
    if (m_color.isValid())
        painter.fillRect(rect, m_color);
    for (const auto &e : m_elements) {
        if (!e->isEnabled())
            continue;
        // Keeps one element's offset, pen and clip from reaching the next.
        painter.save();
        painter.translate(rect.topLeft());
        e->paint(painter, e->printRect(painter, rect.width(), context), context);
        painter.restore();
    }
}
