// SPDX-License-Identifier: MIT
#pragma once

#include <exception>

// Silent stop: the operation ends and nothing is shown, because the user was already told.
class Abort : public std::exception
{
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};
