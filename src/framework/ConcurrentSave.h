// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QWidget;

// Runs a save that another user may have overtaken. When the row changed since it was read,
// the save wrote nothing; then the other user's values of the fields this user left alone are
// taken into the row (and the user told so in a quiet line), fields both changed are put to
// the user in RowConflictDialog, and the save runs again, save rules included. Cancelling the
// dialog stops with a silent Abort, the user's edits still on screen. A save inside a
// transaction its caller opened is not tried again: the error goes to the caller.
class ConcurrentSave
{
public:
    // `save` is one whole attempt: it opens its transaction, rolls back and leaves the row
    // editable when it fails.
    static void run(QWidget *screen, const std::function<void()> &save);
    // True while a save runs again after another user's values were taken in.
    static bool afterMerge();
};
