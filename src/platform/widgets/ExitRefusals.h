// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// How many times a control refused to be left (a value its field did not take, an exit check that
// stopped, a number out of range). A command that leaves the focused control compares the count
// before and after: the focus alone cannot tell, since a check may give it back and let go on.
class ExitRefusals
{
public:
    static quint64 count();
    static void note();
};
