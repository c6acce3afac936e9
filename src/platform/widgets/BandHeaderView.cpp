// SPDX-License-Identifier: MIT
#include "BandHeaderView.h"

#include <QMouseEvent>
#include <QPainter>

BandHeaderView::BandHeaderView(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    // A band's title is centred over all its columns, so any change of their widths or order
    // moves it.
    connect(this, &QHeaderView::sectionResized, this, [this] { viewport()->update(); });
    connect(this, &QHeaderView::sectionMoved, this, [this] { viewport()->update(); });
}

void BandHeaderView::setBands(const QStringList &titles, const QVector<int> &bandOfSection)
{
    m_titles = titles;
    m_bandOf = bandOfSection;
    updateGeometry();
    viewport()->update();
}

int BandHeaderView::bandRowHeight() const
{
    return m_titles.isEmpty() ? 0 : height() / 2;
}

QSize BandHeaderView::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    if (!m_titles.isEmpty())
        size.rheight() *= 2;
    return size;
}

QRect BandHeaderView::bandRect(int band) const
{
    QRect rect;
    for (int section = 0; section < count(); ++section) {
        if (m_bandOf.value(section, -1) != band || isSectionHidden(section))
            continue;
        rect |= QRect(sectionViewportPosition(section), 0, sectionSize(section), bandRowHeight());
    }
    return rect;
}

void BandHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const int bandRow = bandRowHeight();
    QHeaderView::paintSection(painter, rect.adjusted(0, bandRow, 0, 0), logicalIndex);
    if (bandRow == 0)
        return;
    // Every column paints its slice of its band, so the band reads as one cell.
    const int band = m_bandOf.value(logicalIndex, -1);
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = band >= 0 ? bandRect(band) : QRect(rect.left(), 0, rect.width(), bandRow);
    option.text = m_titles.value(band);
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::Middle;
    painter->setClipRect(QRect(rect.left(), 0, rect.width(), bandRow));
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
}

bool BandHeaderView::inBandRow(const QMouseEvent *event) const
{
    return event->position().y() < bandRowHeight();
}

// The band row is no title: clicks there neither sort, select nor resize.
void BandHeaderView::mousePressEvent(QMouseEvent *event)
{
    if (inBandRow(event))
        event->ignore();
    else
        QHeaderView::mousePressEvent(event);
}

void BandHeaderView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (inBandRow(event))
        event->ignore();
    else
        QHeaderView::mouseDoubleClickEvent(event);
}
