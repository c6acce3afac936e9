// SPDX-License-Identifier: MIT
#include "FormatSettings.h"

FormatSettings &FormatSettings::global()
{
    // Built on the first call, then shared: a separator changed here changes how NumberText reads
    // numbers.
    static FormatSettings settings;
    return settings;
}
