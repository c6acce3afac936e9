// SPDX-License-Identifier: MIT
#include "GridCommandMenu.h"
#include "widgets/ExceptionGuard.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QKeyEvent>
#include <QMenu>

// Hangs a popup menu on a grid and runs its commands from the mouse or from the grid's keys. The
// event filter reads shortcut, enabled and visible state from the menu's actions at each key, so a
// later change to an action counts at once.
GridCommandMenu::GridCommandMenu(QWidget *grid) : QObject(grid), m_grid(grid), m_menu(new QMenu(grid))
{
    m_menu->setObjectName(grid->objectName() + QStringLiteral("Menu"));
    grid->installEventFilter(this);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, m_menu, [this](const QPoint &at) {
        // A scroll area reports the position relative to its viewport; mapping it from the grid
        // itself would shift the menu by the headers and frame.
        const auto *area = qobject_cast<QAbstractScrollArea *>(m_grid);
        m_menu->popup((area ? area->viewport() : m_grid)->mapToGlobal(at));
    });
}

QAction *GridCommandMenu::addItem(const QString &name, const QString &caption, const QKeySequence &shortcut,
                                  const std::function<void()> &command, bool visible)
{
    QAction *item = m_menu->addAction(caption);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    item->setShortcutContext(Qt::WidgetShortcut); // the grid's own keys run it (eventFilter)
    item->setVisible(visible);
    if (command)
        connect(item, &QAction::triggered, this, [this, command] { ExceptionGuard::run(m_grid, command); });
    return item;
}

bool GridCommandMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
    for (QAction *item : m_menu->actions()) {
        if (item->shortcut() != pressed || !item->isEnabled() || !item->isVisible())
            continue;
        // Accepting the ShortcutOverride makes Qt send the key on as a KeyPress instead of running
        // a screen shortcut. Only that second event triggers the item, so one press does not run
        // it twice.
        event->accept();
        if (event->type() == QEvent::KeyPress)
            item->trigger();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
