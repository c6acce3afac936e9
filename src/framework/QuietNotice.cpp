// SPDX-License-Identifier: MIT
#include "QuietNotice.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace {

QPointer<QuietNotice> &shown()
{
    static QPointer<QuietNotice> notice;
    return notice;
}

} // namespace

QuietNotice::QuietNotice(const QString &text) : QLabel(text)
{
    setObjectName(QStringLiteral("QuietNotice"));
    // A tool tip's window: no frame, no focus taken, and it outlives the screen that saved.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setWordWrap(true);
    setMargin(6);
    setStyleSheet(QStringLiteral("QLabel { background: #fffbe6; color: #000080; border: 1px solid #c8b560; }"));
}

void QuietNotice::tell(QWidget *near, const QString &text)
{
    if (shown())
        shown()->close();
    auto *notice = new QuietNotice(text);
    shown() = notice;
    notice->placeOver(near ? near->window() : nullptr);
    notice->show();
    // A save often closes its screen: once the events of the save are done, the notice moves
    // over the window the user is then on.
    QTimer::singleShot(0, notice, [notice] {
        QWidget *active = QApplication::activeModalWidget();
        if (!active)
            active = QApplication::activeWindow();
        if (active && active != notice)
            notice->placeOver(active);
    });
    QTimer::singleShot(8000, notice, &QWidget::close);
}

void QuietNotice::placeOver(QWidget *window)
{
    const QRect area = window ? window->frameGeometry() : QRect(0, 0, 640, 480);
    setFixedWidth(std::max(240, area.width() - 40));
    adjustSize();
    move(area.left() + (area.width() - width()) / 2, area.bottom() - height() - 12);
}

QuietNotice *QuietNotice::current()
{
    return shown();
}
