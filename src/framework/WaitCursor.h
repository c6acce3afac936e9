// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

// The hourglass while a statement runs, restored however the scope is left. The busy shape
// (arrow and hourglass) is for waits the user can still cancel.
class WaitCursor
{
public:
    explicit WaitCursor(Qt::CursorShape shape = Qt::WaitCursor) { QApplication::setOverrideCursor(shape); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};
