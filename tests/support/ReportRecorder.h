// SPDX-License-Identifier: MIT
#pragma once

// What a report draws, page by page, with every position in report units: a paint device of
// 96 dots per inch (one dot per unit) whose engine keeps texts, lines, rectangles and images
// instead of pixels.
#include "report/Report.h"

#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

// Captures a report's drawing as a list of items per page, so that tests can compare texts and
// positions instead of pixels. The report asks the recorder for a painter with beginPage, and the
// painter sends its drawing calls to Engine. Engine maps each one through the current transform
// and appends it to the last page. Tests then read pages directly or through texts and findText.
struct RecordedItem
{
    enum class Kind { Text, Line, Rect, Image };
    Kind kind;
    QString text;
    // Texts: where the first character's base line starts (x) and the base line (y).
    QRectF rect;
    // Set only for rectangles drawn with a brush; otherwise an invalid colour.
    QColor fill;
};

class ReportRecorder : public Report::PageSink, private QPaintDevice
{
public:
    explicit ReportRecorder(QSizeF sheet = {794, 1123}) : m_sheet(sheet) {}
    ~ReportRecorder() override = default;

    // Index 0 is the first page begun, whatever number beginPage was given.
    QList<QList<RecordedItem>> pages;

    QPainter &beginPage(int) override
    {
        // The page must be added before painting starts, because Engine appends to the last one.
        pages.append(QList<RecordedItem>());
        m_painter.begin(this);
        return m_painter;
    }
    bool endPage(int) override
    {
        m_painter.end();
        return true;
    }
    double fontScale() const override { return 1.0; }

    // The texts of a page, in the order drawn.
    QStringList texts(int page) const
    {
        QStringList out;
        // value() gives an empty page for an index out of range. findText uses at(), which needs a
        // valid index.
        for (const RecordedItem &item : pages.value(page))
            if (item.kind == RecordedItem::Kind::Text)
                out << item.text;
        return out;
    }
    // The first text of a page that reads `text`; a null kind-less item when none.
    const RecordedItem *findText(int page, const QString &text) const
    {
        // The result points into pages, so it should not be kept once more is drawn.
        for (const RecordedItem &item : pages.at(page))
            if (item.kind == RecordedItem::Kind::Text && item.text == text)
                return &item;
        return nullptr;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(ReportRecorder &owner) : QPaintEngine(QPaintEngine::AllFeatures), m_owner(owner) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &state) override
        {
            // Qt reports only what has changed, so transform and brush are kept for the drawing
            // calls that follow.
            if (state.state() & QPaintEngine::DirtyTransform)
                m_transform = state.transform();
            if (state.state() & QPaintEngine::DirtyBrush)
                m_brush = state.brush();
        }
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            const QPointF at = m_transform.map(p);
            // Only the starting point is mapped; the width stays as the text item reports it.
            add({RecordedItem::Kind::Text, item.text(), QRectF(at, QSizeF(item.width(), 0)), {}});
        }
        void drawLines(const QLineF *lines, int count) override
        {
            for (int i = 0; i < count; ++i) {
                const QLineF l = m_transform.map(lines[i]);
                // The corners are the line's two ends in drawing order, so a line drawn leftwards
                // has a negative width.
                add({RecordedItem::Kind::Line, {}, QRectF(l.p1(), l.p2()), {}});
            }
        }
        void drawRects(const QRectF *rects, int count) override
        {
            for (int i = 0; i < count; ++i)
                add({RecordedItem::Kind::Rect, {}, m_transform.mapRect(rects[i]),
                     m_brush.style() == Qt::NoBrush ? QColor() : m_brush.color()});
        }
        // Polygons are dropped and leave no item.
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override
        {
            add({RecordedItem::Kind::Image, {}, m_transform.mapRect(r), {}});
        }
        void drawImage(const QRectF &r, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
        {
            add({RecordedItem::Kind::Image, {}, m_transform.mapRect(r), {}});
        }
        Type type() const override { return QPaintEngine::User; }

    private:
        void add(const RecordedItem &item) { m_owner.pages.last().append(item); }
        ReportRecorder &m_owner;
        QTransform m_transform;
        QBrush m_brush;
    };

    QPaintEngine *paintEngine() const override
    {
        // Made on first use and then kept. The const_cast is needed because this method is const
        // while the engine writes to pages.
        if (!m_engine)
            m_engine = std::make_unique<Engine>(const_cast<ReportRecorder &>(*this));
        return m_engine.get();
    }
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return qRound(m_sheet.width());
        case PdmHeight: return qRound(m_sheet.height());
        // Converts dots to millimetres: 794 * 25.4 / 96 is 210.08, so 210, the width of A4.
        case PdmWidthMM: return qRound(m_sheet.width() * 25.4 / 96);
        case PdmHeightMM: return qRound(m_sheet.height() * 25.4 / 96);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

    QSizeF m_sheet;
    QPainter m_painter;
    mutable std::unique_ptr<Engine> m_engine;
};
