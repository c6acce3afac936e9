// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <functional>

// The wall clock of the process: the local time the module compares with the server's, and the
// time the SQLite stand-in server reports. Tests pin it to exact instants.
class Clock
{
public:
    static QDateTime now();

    // Replaces the real clock; an empty function restores it.
    using Source = std::function<QDateTime()>;
    static void setSource(Source source);
};
