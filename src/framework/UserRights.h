// SPDX-License-Identifier: MIT
#pragma once

class Connection;

// What the logged-in user may not do in the current screen, as the server says (1 = barred).
struct UserRights
{
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    static UserRights read();
    // The same, asked on one connection directly (inside a write that is under way there).
    static UserRights read(Connection &connection);
};
