// SPDX-License-Identifier: MIT
#include "RateKeyFilter.h"

#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

void RateKeyFilter::install(QWidget *edit)
{
    edit->installEventFilter(this);
}

bool RateKeyFilter::accepts(const QKeyEvent &key)
{
    const QString typed = key.text();
    return std::all_of(typed.begin(), typed.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u',' || !c.isPrint();
    });
}

bool RateKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && !accepts(*static_cast<QKeyEvent *>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}
