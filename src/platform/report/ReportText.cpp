// SPDX-License-Identifier: MIT
#include "ReportText.h"
#include "ReportContext.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

// Measures and draws one text. printWidth, printHeight and paint take the same printFont and text,
// and the last two the same flags, so that the measured wrapping agrees with the drawn one.
// Measured sizes are rounded up to whole units.
QFont ReportText::printFont(const ReportContext &context) const
{
    return context.deviceFont(m_font.value_or(context.font));
}

int ReportText::flags() const
{
    return int(m_alignment | Qt::AlignTop) | (m_autoStretch ? Qt::TextWordWrap : Qt::TextSingleLine);
}

qreal ReportText::printWidth(QPainter &painter, const ReportContext &context) const
{
    if (!m_autoSize)
        return width();
    const QFontMetricsF metrics(printFont(context), painter.device());
    return std::ceil(metrics.horizontalAdvance(text(context)));
}

qreal ReportText::printHeight(QPainter &painter, qreal width, const ReportContext &context) const
{
    if (!m_autoStretch)
        return height();
    const QFontMetricsF metrics(printFont(context), painter.device());
    // The height of 1e6 only gives the wrapped lines room. A needed height of 30.2 with a height()
    // of 20 gives 31.
    const QRectF needed = metrics.boundingRect(QRectF(0, 0, width, 1e6), flags(), text(context));
    return std::max(height(), std::ceil(needed.height()));
}

void ReportText::paint(QPainter &painter, const QRectF &rect, const ReportContext &context) const
{
    if (!m_transparent)
        painter.fillRect(rect, m_color);
    painter.setFont(printFont(context));
    painter.setPen(Qt::black);
    painter.drawText(rect, flags(), text(context));
}
