// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// Commands that save, read or leave a row must first leave the focused control as the user
// would (its text written into its field, its exit handler run). Many of them never move the
// focus: tool buttons and page tabs do not take it, keyboard shortcuts leave it where it is.
// While its screen is shown this filter sees every click and shortcut of the screen before the
// command does: a click on a control that takes the focus finds it moved there by the toolkit
// (a refused exit kept it in the field); a click on any other button or page tab, and every
// shortcut, first runs `leave`. When the focused control refused to be left (it said why, once,
// and has the focus back) the click or shortcut is swallowed, so the command never runs.
class FocusedFieldCommit : public QObject
{
public:
    // Leaves the screen's focused control in place; throws (a silent Abort) when it refused.
    using Leave = std::function<void()>;

    FocusedFieldCommit(QWidget *screen, Leave leave);

    // `command` works on `field` itself (its search button): using it leaves nothing.
    static void belongsTo(QWidget *command, QWidget *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // False when the click must not reach `target`.
    bool pressed(QWidget *target, bool spontaneous);
    // False when the shortcut of `owner` must not run.
    bool shortcut(QWidget *owner);
    bool leave();

    QWidget *m_screen;
    Leave m_leave;
};
