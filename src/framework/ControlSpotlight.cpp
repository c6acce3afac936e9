// SPDX-License-Identifier: MIT
#include "ControlSpotlight.h"

#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>

namespace {
// Points out a control by turning the tab pages around it, giving it the focus and laying a
// see-through child of its window over it. show runs these steps in that order, because the
// constructor measures the control and a page change can move it. The pointer holds the one frame
// there is and turns null by itself when the timer or the window deletes it.
QPointer<ControlSpotlight> shown;
constexpr int margin = 3;
} // namespace

ControlSpotlight::ControlSpotlight(QWidget *control) : QWidget(control->window())
{
    setObjectName(QStringLiteral("ControlSpotlight"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // Measured once, in window coordinates: a 100 by 20 control at (50, 40) gets a 106 by 26 frame
    // at (47, 37).
    const QPoint at = control->mapTo(control->window(), QPoint(0, 0));
    setGeometry(QRect(at, control->size()).adjusted(-margin, -margin, margin, margin));
}

ControlSpotlight *ControlSpotlight::current()
{
    return shown.data();
}

void ControlSpotlight::show(QWidget *control, int milliseconds)
{
    // The page controls around the control, from the outermost in.
    QList<std::pair<QTabWidget *, QWidget *>> pages;
    for (QWidget *page = control; page; page = page->parentWidget()) {
        QWidget *stack = page->parentWidget();
        // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
        // grandparent.
        auto *tabs = stack && qobject_cast<QStackedWidget *>(stack) ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(page) >= 0)
            pages.prepend({tabs, page});
    }
    for (auto [tabs, page] : pages)
        tabs->setCurrentWidget(page);
    // A frame of choices takes the focus on its first choice.
    QWidget *focus = control;
    if (control->focusPolicy() == Qt::NoFocus) {
        const auto children = control->findChildren<QWidget *>();
        const auto it = std::find_if(children.begin(), children.end(), [](QWidget *w) { return w->focusPolicy() & Qt::TabFocus; });
        if (it != children.end())
            focus = *it;
    }
    focus->setFocus(Qt::OtherFocusReason);

    // This also ends the old frame's timer, which is bound to it and so cannot remove the new
    // frame early.
    delete shown.data();
    shown = new ControlSpotlight(control);
    shown->QWidget::show();
    shown->raise();
    QTimer::singleShot(milliseconds, shown.data(), &QObject::deleteLater);
}

void ControlSpotlight::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 140, 0), 2.5));
    painter.setBrush(QColor(255, 200, 0, 50));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
}
