// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <exception>
#include <functional>

// Qt lets no exception cross its event loop, so every handler a user can trigger runs through
// run(): a silent Abort just stops the operation; any other exception goes to the installed
// application-wide handler (the error dialog once the module is synchronised).
class ExceptionGuard
{
public:
    using Handler = std::function<void(QObject *sender, const std::exception &error)>;

    static void setHandler(Handler handler);
    static bool hasHandler();

    // Runs `action`; true when it ran to the end.
    static bool run(QObject *sender, const std::function<void()> &action);
    // Hands an exception caught elsewhere to the handler (never throws).
    static void report(QObject *sender, const std::exception &error);

    // connect() whose slot runs guarded.
    template<class Sender, class Signal, class Slot>
    static QMetaObject::Connection connect(Sender *sender, Signal signal, QObject *context, Slot slot)
    {
        return QObject::connect(sender, signal, context, [sender, slot](auto &&...args) {
            run(sender, [&] { slot(args...); });
        });
    }
};
