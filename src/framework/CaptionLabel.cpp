// SPDX-License-Identifier: MIT
#include "CaptionLabel.h"

#include <QEvent>

// Keeps a label's enabled state equal to its control's, copying it once at construction and again
// whenever the event filter sees it change.
CaptionLabel::CaptionLabel(const QString &text, QWidget *control, QWidget *parent) : QLabel(text, parent)
{
    setBuddy(control);
    setEnabled(control->isEnabled());
    control->installEventFilter(this);
}

bool CaptionLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::EnabledChange && watched == buddy())
        setEnabled(buddy()->isEnabled());
    return QLabel::eventFilter(watched, event);
}
