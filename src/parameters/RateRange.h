// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class DBEdit;

// A rate is a percentage: leaving its edit with a value outside 0..100 is refused with a
// message that names the field, and the focus stays in the edit (so no save goes on).
class RateRange
{
public:
    // Runs before the edit's own exit handler, if it has one.
    static void install(DBEdit *edit, const QString &fieldName);
};
