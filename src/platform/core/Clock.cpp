// SPDX-License-Identifier: MIT
#include "Clock.h"

namespace {
// Tells the local time, from the source last set or, without one, from the system.
Clock::Source &source()
{
    static Clock::Source s;
    return s;
}
} // namespace

QDateTime Clock::now()
{
    return source() ? source()() : QDateTime::currentDateTime();
}

void Clock::setSource(Source s)
{
    source() = std::move(s);
}
