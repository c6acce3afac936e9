// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The screenshot mode's look behind the list screens: for every visible window with a change
// command ("B_Altera"), opens the detail screen it leads to and saves it once per page and
// inner page, and the dialogs its own commands open, then closes it. Returns the number of
// pictures saved, or 0 when a detail screen would not close (it is then closed unsaved).
int savePageScreenshots(const QString &folder, int firstNumber);
