// SPDX-License-Identifier: MIT
#include "MessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
MessageService::Responder &responder()
{
    static MessageService::Responder r;
    return r;
}
} // namespace

void MessageService::setResponder(Responder r)
{
    responder() = std::move(r);
}

int MessageService::show(Kind kind, const QString &text, Buttons buttons)
{
    if (responder())
        return responder()(kind, text, buttons);

    static const QMessageBox::Icon icons[] = {QMessageBox::Information, QMessageBox::Warning, QMessageBox::Critical,
                                              QMessageBox::Question};
    static const char *const titles[] = {"Informação", "Aviso", "Erro", "Confirmação"};
    QMessageBox box(icons[int(kind)], QString::fromUtf8(titles[int(kind)]), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    struct Choice
    {
        Answer answer;
        const char *caption;
        QMessageBox::ButtonRole role;
    };
    std::vector<Choice> choices;
    switch (buttons) {
    case OkOnly: choices = {{Ok, "OK", QMessageBox::AcceptRole}}; break;
    case YesNo: choices = {{Yes, "&Sim", QMessageBox::YesRole}, {No, "&Não", QMessageBox::NoRole}}; break;
    case YesNoCancel:
        choices = {{Yes, "&Sim", QMessageBox::YesRole}, {No, "&Não", QMessageBox::NoRole},
                   {Cancel, "Cancelar", QMessageBox::RejectRole}};
        break;
    case OkCancel: choices = {{Ok, "OK", QMessageBox::AcceptRole}, {Cancel, "Cancelar", QMessageBox::RejectRole}}; break;
    }
    std::vector<QAbstractButton *> added;
    for (const Choice &c : choices)
        added.push_back(box.addButton(QString::fromUtf8(c.caption), c.role));
    box.setDefaultButton(static_cast<QPushButton *>(added.front()));
    box.setEscapeButton(added.back());
    box.exec();
    for (size_t i = 0; i < added.size(); ++i) {
        if (box.clickedButton() == added[i])
            return choices[i].answer;
    }
    return buttons == YesNoCancel || buttons == OkCancel ? Cancel : (buttons == YesNo ? No : Ok);
}
