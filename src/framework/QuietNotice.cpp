// SPDX-License-Identifier: MIT
#include "QuietNotice.h"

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
    const QRect area = near ? near->window()->frameGeometry() : QRect(0, 0, 640, 480);
    notice->setFixedWidth(std::max(240, area.width() - 40));
    notice->adjustSize();
    notice->move(area.left() + (area.width() - notice->width()) / 2, area.bottom() - notice->height() - 12);
    notice->show();
    QTimer::singleShot(8000, notice, &QWidget::close);
}

QuietNotice *QuietNotice::current()
{
    return shown();
}
