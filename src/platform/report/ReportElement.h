// SPDX-License-Identifier: MIT
#pragma once

#include <QRectF>
#include <QString>

class QPainter;
struct ReportContext;

// Something printed on a band: its place on the band in report units, whether it prints, and
// a tag free for the report's own use.
class ReportElement
{
public:
    // An element may stick to an edge of its band instead of keeping its left: it then follows
    // the band when the page turns to landscape.
    enum class BandAlign { None, Left, Right, Center };

    explicit ReportElement(QString name) : m_name(std::move(name)) {}
    virtual ~ReportElement() = default;

    const QString &name() const { return m_name; }

    qreal left() const { return m_geometry.left(); }
    qreal top() const { return m_geometry.top(); }
    qreal width() const { return m_geometry.width(); }
    qreal height() const { return m_geometry.height(); }
    qreal right() const { return m_geometry.right(); }
    void setLeft(qreal left) { m_geometry.moveLeft(left); }
    void setTop(qreal top) { m_geometry.moveTop(top); }
    void setWidth(qreal width) { m_geometry.setWidth(width); }
    void setHeight(qreal height) { m_geometry.setHeight(height); }
    void setGeometry(qreal left, qreal top, qreal width, qreal height) { m_geometry = {left, top, width, height}; }
    const QRectF &geometry() const { return m_geometry; }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    BandAlign alignToBand() const { return m_alignToBand; }
    void setAlignToBand(BandAlign align) { m_alignToBand = align; }

    // The width this element takes when printed; text that sizes itself measures its text.
    virtual qreal printWidth(QPainter &painter, const ReportContext &context) const;
    // The height this element needs for the current row; more than height() only for text
    // that stretches to show all its lines.
    virtual qreal printHeight(QPainter &painter, qreal width, const ReportContext &context) const;
    // Where the element prints on a band of the given width, relative to the band's top left.
    QRectF printRect(QPainter &painter, qreal bandWidth, const ReportContext &context) const;
    virtual void paint(QPainter &painter, const QRectF &rect, const ReportContext &context) const = 0;

private:
    QString m_name;
    QRectF m_geometry;
    bool m_enabled = true;
    int m_tag = 0;
    BandAlign m_alignToBand = BandAlign::None;
};
