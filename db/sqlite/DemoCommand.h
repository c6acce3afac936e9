// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

class QTextStream;

// Builds the demo database of the ERP stand-in, optionally with benchmark data, from a command
// line: ARGS = PATH-or-URL [--scale N]. Shared by korva-demo-db and "korva-db demo".
class DemoCommand
{
public:
    DemoCommand() = delete;
    // The exit status: 0 built, 1 failed, 2 wrong arguments (usage printed on err).
    static int run(const QString &program, QStringList args, QTextStream &out, QTextStream &err);
};
