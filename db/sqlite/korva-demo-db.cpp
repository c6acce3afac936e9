// SPDX-License-Identifier: MIT
// Builds the demo database of the ERP stand-in, optionally with benchmark data:
//   korva-demo-db PATH [--scale N]
//   korva-demo-db postgresql://user@host:port/database [--scale N]
// (the same as "korva-db demo").
#include "DemoCommand.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return DemoCommand::run(QStringLiteral("korva-demo-db"), app.arguments().mid(1), out, err);
}
