// SPDX-License-Identifier: MIT
#pragma once

#include "ReportElement.h"

// A line across the middle of the element, or a frame around it.
class ReportShape : public ReportElement
{
public:
    enum class Kind { HorizontalLine, VerticalLine, Rectangle };

    ReportShape(QString name, Kind kind) : ReportElement(std::move(name)), m_kind(kind) {}

    Kind kind() const { return m_kind; }
    // In report units.
    qreal penWidth() const { return m_penWidth; }
    void setPenWidth(qreal width) { m_penWidth = width; }

    void paint(QPainter &painter, const QRectF &rect, const ReportContext &context) const override;

private:
    Kind m_kind;
    qreal m_penWidth = 1;
};
