// SPDX-License-Identifier: MIT
#include "FocusedFieldCommit.h"
#include "widgets/ExceptionGuard.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QTabBar>
#include <QWidget>

namespace {

const char *const fieldProperty = "korvaCommandOfField";

// The widget of `screen` a shortcut belongs to: the widget itself, or a widget of the screen its
// action is on (the same action may also be in a popup menu, a window of its own).
QWidget *ownerOf(QObject *receiver, const QWidget *screen)
{
    if (auto *widget = qobject_cast<QWidget *>(receiver))
        return widget->window() == screen ? widget : nullptr;
    if (auto *action = qobject_cast<QAction *>(receiver)) {
        for (QObject *on : action->associatedObjects()) {
            if (auto *widget = qobject_cast<QWidget *>(on); widget && widget->window() == screen)
                return widget;
        }
    }
    return nullptr;
}

// `widget` is `field` or lies inside it, or is a command that works on it.
bool partOf(const QWidget *widget, const QWidget *field)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w == field || w->property(fieldProperty).value<QObject *>() == field)
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

// What the toolkit gives the focus to on a click on `target`: its first enabled ancestor (or
// itself) that takes the focus by clicking.
QWidget *clickFocusOf(QWidget *target)
{
    for (QWidget *w = target; w; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus)
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool isCommand(const QWidget *target)
{
    for (const QWidget *w = target; w && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QTabBar *>(w))
            return true;
    }
    return false;
}

} // namespace

FocusedFieldCommit::FocusedFieldCommit(QWidget *screen, Leave leave)
    : QObject(screen), m_screen(screen), m_leave(std::move(leave))
{
    qApp->installEventFilter(this);
}

void FocusedFieldCommit::belongsTo(QWidget *command, QWidget *field)
{
    command->setProperty(fieldProperty, QVariant::fromValue<QObject *>(field));
}

bool FocusedFieldCommit::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (auto *target = qobject_cast<QWidget *>(watched); target && m_screen->isVisible() && target->window() == m_screen)
            return !pressed(target, event->spontaneous());
        break;
    case QEvent::Shortcut:
        if (QWidget *owner = m_screen->isVisible() ? ownerOf(watched, m_screen) : nullptr)
            return !shortcut(owner);
        break;
    default:
        break;
    }
    return false;
}

bool FocusedFieldCommit::pressed(QWidget *target, bool spontaneous)
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused || focused->window() != m_screen || partOf(target, focused))
        return true;
    // The toolkit moved the focus before a user's press arrives here: a control that takes it
    // has it now, unless the field refused to be left and took it back.
    if (QWidget *taker = clickFocusOf(target))
        return !spontaneous || taker == focused || taker->isAncestorOf(focused);
    return !isCommand(target) || leave();
}

bool FocusedFieldCommit::shortcut(QWidget *owner)
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused || focused->window() != m_screen || partOf(owner, focused))
        return true;
    return leave();
}

bool FocusedFieldCommit::leave()
{
    return ExceptionGuard::run(m_screen, m_leave);
}
