// SPDX-License-Identifier: MIT
#include "MessageService.h"
#include "i18n/LanguageDispatcher.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

// Shows translated message boxes and dialogs, or lets a responder answer in their place. The
// responder and the language dispatcher are process-wide state held in function-local statics, so
// both can be set before anything is shown. show() and showDialog() ask the responder first and
// open a window only without one. choicesOf() is the single table of buttons: its first entry is
// the default and its last the Escape answer, so the order of entries there decides behaviour.
MessageService::Responder &responder()
{
    static MessageService::Responder r;
    return r;
}

QPointer<LanguageDispatcher> &dispatcher()
{
    // A QPointer turns null when the dispatcher is destroyed, and translated() then falls back to
    // Portuguese instead of using a dangling pointer.
    static QPointer<LanguageDispatcher> d;
    return d;
}

// Texts in the dispatcher's order: Portuguese, Spanish, English.
QString translated(const QStringList &texts)
{
    return LanguageDispatcher::textIn(dispatcher() ? dispatcher()->activeLanguage() : int(LanguageDispatcher::Portuguese),
                                      texts);
}

struct Choice
{
    MessageService::Answer answer;
    // One caption per language in the order translated() expects; an ampersand marks the shortcut
    // letter.
    QStringList captions;
    // Tells Qt what the button means; the platform style places buttons by role, so the order they
    // are added in need not be the order on the screen.
    QMessageBox::ButtonRole role;
};

// The buttons of each set, the default one first.
std::vector<Choice> choicesOf(MessageService::Buttons buttons)
{
    const Choice ok{MessageService::Ok, {"OK", "OK", "OK"}, QMessageBox::AcceptRole};
    const Choice yes{MessageService::Yes, {"&Sim", "&Sí", "&Yes"}, QMessageBox::YesRole};
    const Choice no{MessageService::No, {"&Não", "&No", "&No"}, QMessageBox::NoRole};
    const Choice cancel{MessageService::Cancel, {"Cancelar", "Cancelar", "Cancel"}, QMessageBox::RejectRole};
    // Put a new set's default choice first and the one Escape should give last. YesNoCancel, for
    // example, defaults to Yes (6) and escapes to Cancel (2).
    switch (buttons) {
    case MessageService::OkOnly: return {ok};
    case MessageService::YesNo: return {yes, no};
    case MessageService::YesNoCancel: return {yes, no, cancel};
    case MessageService::OkCancel: return {ok, cancel};
    case MessageService::NoOnly: return {no};
    }
    // Reached only for a value outside the cases above; it keeps the list from being empty, which
    // front() and back() rely on.
    return {ok};
}

} // namespace

MessageService::Responder MessageService::currentResponder()
{
    // Returned by value, so the caller's copy stays usable after setResponder() replaces the
    // installed one.
    return responder();
}

void MessageService::setResponder(Responder r)
{
    responder() = std::move(r);
}

void MessageService::setLanguageDispatcher(LanguageDispatcher *d)
{
    dispatcher() = d;
}

int MessageService::defaultAnswer(Buttons buttons)
{
    // Taken from the same table as the real buttons, so an unattended run gets what the default
    // button would give: 6 for YesNo, 1 for OkCancel, 7 for NoOnly.
    return choicesOf(buttons).front().answer;
}

QString MessageService::title(Kind kind)
{
    // Indexed by the number of the Kind, so the rows must keep the enum's order: Information is 0,
    // Confirmation 3. The icons in show() depend on the same order.
    static const QStringList titles[] = {{"Informação", "Información", "Information"},
                                         {"Aviso", "Aviso", "Warning"},
                                         {"Erro", "Error", "Error"},
                                         {"Confirmação", "Confirmación", "Confirmation"}};
    return translated(titles[int(kind)]);
}

void MessageService::showDialog(QDialog &dialog, Kind kind, const QString &text)
{
    // The responder's answer is dropped, since the dialog stands for a box with a single OK
    // button; the dialog itself is then never run.
    if (responder())
        responder()(kind, text, OkOnly);
    else
        dialog.exec();
}

int MessageService::show(Kind kind, const QString &text, Buttons buttons)
{
    // Asked before any widget is built, so an answered message creates no QMessageBox at all.
    if (responder())
        return responder()(kind, text, buttons);

    static const QMessageBox::Icon icons[] = {QMessageBox::Information, QMessageBox::Warning, QMessageBox::Critical,
                                              QMessageBox::Question};
    // Starts without standard buttons, because the translated ones are added below. The active
    // window becomes the parent; it may be null when no window of the application is active.
    QMessageBox box(icons[int(kind)], title(kind), text, QMessageBox::NoButton, QApplication::activeWindow());
    const std::vector<Choice> choices = choicesOf(buttons);
    // Kept parallel to `choices`: the button at index i gives the answer at index i, which the
    // loop after exec() relies on.
    std::vector<QAbstractButton *> added;
    for (const Choice &c : choices)
        added.push_back(box.addButton(translated(c.captions), c.role));
    // The cast holds because addButton() with a text and a role returns a QPushButton; the vector
    // merely stores it as its base class.
    box.setDefaultButton(static_cast<QPushButton *>(added.front()));
    // Escape and closing the box count as the last choice: No for YesNo, Cancel for OkCancel, and
    // the only button where there is just one.
    box.setEscapeButton(added.back());
    box.exec();
    for (size_t i = 0; i < added.size(); ++i) {
        if (box.clickedButton() == added[i])
            return choices[i].answer;
    }
    // Used when no added button is recorded as clicked; it gives the same answer as Escape.
    return choices.back().answer;
}
