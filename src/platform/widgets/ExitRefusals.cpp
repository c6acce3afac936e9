// SPDX-License-Identifier: MIT
#include "ExitRefusals.h"

namespace {
quint64 refusals = 0; // user-interface thread only
} // namespace

quint64 ExitRefusals::count()
{
    return refusals;
}

void ExitRefusals::note()
{
    ++refusals;
}
