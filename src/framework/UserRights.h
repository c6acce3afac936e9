// SPDX-License-Identifier: MIT
#pragma once

// What the logged-in user may not do in the current screen, as the server says (1 = barred).
struct UserRights
{
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    static UserRights read();
};
