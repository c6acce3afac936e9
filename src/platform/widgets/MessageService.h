// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <functional>

// Every message box of the module goes through here, so tests can answer them and read them.
class MessageService
{
public:
    enum class Kind { Information, Warning, Error, Confirmation };
    // Answers have the values the screens compare with (Yes is 6).
    enum Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };
    enum Buttons { OkOnly, YesNo, YesNoCancel, OkCancel };

    static int show(Kind kind, const QString &text, Buttons buttons = OkOnly);

    static void information(const QString &text) { show(Kind::Information, text); }
    static void warning(const QString &text) { show(Kind::Warning, text); }
    static void error(const QString &text) { show(Kind::Error, text); }
    static bool confirm(const QString &text) { return show(Kind::Confirmation, text, YesNo) == Yes; }

    // A responder replaces the dialogs (tests); pass an empty function to restore them.
    using Responder = std::function<int(Kind, const QString &, Buttons)>;
    static void setResponder(Responder responder);
};
