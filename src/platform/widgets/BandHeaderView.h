// SPDX-License-Identifier: MIT
#pragma once

#include <QHeaderView>
#include <QStringList>
#include <QVector>

// The column titles of a grid under an extra row of bands: titled groups of adjacent columns.
// Each band is drawn across the visible columns that belong to it; without bands the header
// is a plain one-row header.
class BandHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit BandHeaderView(QWidget *parent = nullptr);

    // `bandOfSection` gives, per column, the index of its band in `titles` (-1: none).
    void setBands(const QStringList &titles, const QVector<int> &bandOfSection);
    const QStringList &bandTitles() const { return m_titles; }
    // Where a band is drawn, in viewport coordinates; empty when none of its columns shows.
    QRect bandRect(int band) const;
    int bandRowHeight() const;

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool inBandRow(const QMouseEvent *event) const;

    QStringList m_titles;
    QVector<int> m_bandOf;
};
