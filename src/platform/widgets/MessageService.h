// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <functional>

class LanguageDispatcher;
class QDialog;

// Every message box of the module goes through here, so tests can answer them and read them.
// Titles and buttons follow the language of the dispatcher set here (Portuguese without one).
class MessageService
{
public:
    enum class Kind { Information, Warning, Error, Confirmation };
    // Answers have the values the screens compare with (Yes is 6).
    enum Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };
    enum Buttons { OkOnly, YesNo, YesNoCancel, OkCancel, NoOnly };

    static int show(Kind kind, const QString &text, Buttons buttons = OkOnly);

    static void information(const QString &text) { show(Kind::Information, text); }
    static void warning(const QString &text) { show(Kind::Warning, text); }
    static void error(const QString &text) { show(Kind::Error, text); }
    static bool confirm(const QString &text) { return show(Kind::Confirmation, text, YesNo) == Yes; }

    // A dialog of our own that stands for a message box with an OK button (the error dialog):
    // shown modally, or answered by the responder like any message box.
    static void showDialog(QDialog &dialog, Kind kind, const QString &text);

    // The answer of the default button: the first one.
    static int defaultAnswer(Buttons buttons);
    // The title of a kind of box in the current language.
    static QString title(Kind kind);

    // A responder replaces the dialogs (tests, runs nobody watches); pass an empty function to
    // restore them.
    using Responder = std::function<int(Kind, const QString &, Buttons)>;
    static void setResponder(Responder responder);
    // The responder in force (empty: the dialogs), so that one set for a while can put it back.
    static Responder currentResponder();

    // The dispatcher whose active language titles and buttons follow; null: Portuguese.
    static void setLanguageDispatcher(LanguageDispatcher *dispatcher);
};
