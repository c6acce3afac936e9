// SPDX-License-Identifier: MIT
#pragma once

#include "core/KorvaException.h"

// A contract that cannot be registered, a request that does not fit its contract, or an answer
// that is not what the contract describes.
class SoapError : public KorvaException
{
public:
    using KorvaException::KorvaException;
};
