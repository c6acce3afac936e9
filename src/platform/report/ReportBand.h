// SPDX-License-Identifier: MIT
#pragma once

#include "ReportElement.h"

#include <QColor>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
struct ReportContext;

// A horizontal strip of a page, as wide as the printable area, holding elements. The page
// header prints at the top of every page, the column header under it, the detail band once
// per row, the page footer at the bottom of every page.
class ReportBand
{
public:
    enum class Kind { PageHeader, ColumnHeader, Detail, PageFooter };

    ReportBand(Kind kind, QString name) : m_kind(kind), m_name(std::move(name)) {}

    Kind kind() const { return m_kind; }
    const QString &name() const { return m_name; }

    qreal height() const { return m_height; }
    void setHeight(qreal height) { m_height = height; }
    // Invalid: no background.
    const QColor &color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // A band that can grow becomes as tall as its stretching texts need on each row.
    bool canGrow() const { return m_canGrow; }
    void setCanGrow(bool on) { m_canGrow = on; }

    template<class T>
    T *add(std::unique_ptr<T> element)
    {
        T *added = element.get();
        m_elements.push_back(std::move(element));
        return added;
    }
    // Removes and deletes the element.
    void remove(ReportElement *element);
    const std::vector<std::unique_ptr<ReportElement>> &elements() const { return m_elements; }
    ReportElement *find(const QString &name) const;
    bool isEmpty() const { return m_elements.empty(); }
    // The right edge of the rightmost element; 0 on an empty band.
    qreal rightEdge() const;

    // Runs before the band prints, each time it prints.
    std::function<void(ReportBand &)> beforePrint;

    // The height the band takes for the current row.
    qreal printHeight(QPainter &painter, qreal width, const ReportContext &context) const;
    void paint(QPainter &painter, const QRectF &rect, const ReportContext &context) const;

private:
    Kind m_kind;
    QString m_name;
    qreal m_height = 20;
    QColor m_color;
    bool m_enabled = true;
    bool m_canGrow = false;
    std::vector<std::unique_ptr<ReportElement>> m_elements;
};
