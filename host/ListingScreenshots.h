// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The screenshot mode's look at the listings: for every visible window with a print command
// ("B_Print"), prints it and saves the first page of the listing it previews as a PNG file,
// rendered by the report engine, then closes the preview. Returns the number of pages saved.
int saveListingScreenshots(const QString &folder, int firstNumber);
