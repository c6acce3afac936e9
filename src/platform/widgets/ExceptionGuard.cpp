// SPDX-License-Identifier: MIT
#include "ExceptionGuard.h"
#include "MessageService.h"
#include "core/Abort.h"
#include "core/KorvaException.h"

#include <cstdio>

namespace {
// Runs actions so that their failures end here as a false result and a report. run() catches what
// the action throws and passes it to report(), which gives it to one process-wide handler or,
// while none is set, shows its text through MessageService. The handler lives in a function-local
// static, so it exists from its first use, whichever of setHandler(), hasHandler() or report()
// comes first. An Abort shows nothing, whether the action or the handler throws it.
ExceptionGuard::Handler &installed()
{
    static ExceptionGuard::Handler handler;
    return handler;
}

QString textOf(const std::exception &e)
{
    // Casting the address yields null for any other type instead of throwing, so message() is read
    // only from a real KorvaException; other texts are decoded from what() as UTF-8.
    if (const auto *k = dynamic_cast<const KorvaException *>(&e))
        return k->message();
    return QString::fromUtf8(e.what());
}
} // namespace

void ExceptionGuard::setHandler(Handler handler)
{
    installed() = std::move(handler);
}

bool ExceptionGuard::hasHandler()
{
    return bool(installed());
}

void ExceptionGuard::report(QObject *sender, const std::exception &error)
{
    try {
        // Tested at each report, so a handler set later takes over from the plain message box at
        // once.
        if (installed())
            installed()(sender, error);
        else
            MessageService::error(textOf(error));
    } catch (const Abort &) {
    } catch (const std::exception &inner) {
        // The handler itself failed (for example the connection is gone): show both texts.
        std::fprintf(stderr, "%s\n", qPrintable(textOf(inner)));
        // Goes straight to MessageService rather than through report(), so a failing handler is
        // not called again for its own failure. The original error comes first, then a blank line,
        // then the handler's.
        MessageService::error(textOf(error) + QStringLiteral("\n\n") + textOf(inner));
    }
}

bool ExceptionGuard::run(QObject *sender, const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const Abort &) {
        // False without a report: the caller learns that the action did not finish, but the user
        // sees nothing.
        return false;
    } catch (const std::exception &e) {
        report(sender, e);
        return false;
    }
}
