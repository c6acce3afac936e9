// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <functional>

class QAction;
class QKeySequence;
class QMenu;
class QWidget;

// A grid's own context menu. Its items' shortcuts act while the grid has the focus and go
// before the screen's shortcuts of the same keys (Ins is also a detail screen's "&Novo").
// Each item runs guarded: an error goes to the error dialog, an Abort stops quietly.
class GridCommandMenu : public QObject
{
    Q_OBJECT
public:
    explicit GridCommandMenu(QWidget *grid);

    // A hidden item is listed but neither shown nor reachable by its key.
    QAction *addItem(const QString &name, const QString &caption, const QKeySequence &shortcut,
                     const std::function<void()> &command, bool visible = true);
    QMenu *menu() const { return m_menu; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_grid;
    QMenu *m_menu;
};
