// SPDX-License-Identifier: MIT
#pragma once

#include "ReportElement.h"

#include <QImage>

// A picture: stretched over the element, or at its own size clipped to the element. An empty
// picture prints nothing.
class ReportImage : public ReportElement
{
public:
    using ReportElement::ReportElement;

    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture) { m_picture = picture; }
    bool stretch() const { return m_stretch; }
    void setStretch(bool on) { m_stretch = on; }

    void paint(QPainter &painter, const QRectF &rect, const ReportContext &context) const override;

private:
    QImage m_picture;
    bool m_stretch = false;
};
