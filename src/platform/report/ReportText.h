// SPDX-License-Identifier: MIT
#pragma once

#include "ReportElement.h"

#include <QColor>
#include <QFont>
#include <optional>

// An element that prints one text: a label, a field of the current row, the page number...
// The text is clipped to the element unless it sizes itself to the text (autoSize) or stretches
// downwards to show every wrapped line (autoStretch, which makes a growing band taller).
class ReportText : public ReportElement
{
public:
    using ReportElement::ReportElement;

    virtual QString text(const ReportContext &context) const = 0;

    // Without a font of its own the element prints in the report's font.
    const std::optional<QFont> &font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }
    // Horizontal alignment inside the element.
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment & Qt::AlignHorizontal_Mask; }
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on) { m_autoSize = on; }
    bool autoStretch() const { return m_autoStretch; }
    void setAutoStretch(bool on) { m_autoStretch = on; }
    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool on) { m_transparent = on; }
    const QColor &color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }

    qreal printWidth(QPainter &painter, const ReportContext &context) const override;
    qreal printHeight(QPainter &painter, qreal width, const ReportContext &context) const override;
    void paint(QPainter &painter, const QRectF &rect, const ReportContext &context) const override;

private:
    QFont printFont(const ReportContext &context) const;
    int flags() const;

    std::optional<QFont> m_font;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_autoSize = false;
    bool m_autoStretch = false;
    bool m_transparent = true;
    QColor m_color = Qt::white;
};
