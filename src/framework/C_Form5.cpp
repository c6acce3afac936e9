// SPDX-License-Identifier: MIT
#include "C_Form5.h"
#include "EnterKeyRule.h"
#include "FormToolBar.h"
#include "ScreenText.h"
#include "widgets/ExceptionGuard.h"

#include <QApplication>
#include <QMenu>
#include <QToolButton>

// Builds a closable screen on the shared frame: a button, a context menu action and its Esc
// shortcut that all lead to closing. The action clicks the button, and the button runs the virtual
// B_SairClick, so one override covers the three ways out. Enter handling is left to an
// EnterKeyRule installed on the form.
TF_Single_Form5::TF_Single_Form5(QWidget *parent) : TF_Global_Form5(parent)
{
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    const QString sair = ScreenText::pick({"&Sair", "&Salir", "E&xit"});
    B_Sair = toolBar().addButton(QStringLiteral("B_Sair"), sair,
                                 ScreenText::pick({"Fechar a tela", "Cerrar la pantalla", "Close the screen"}), QStringLiteral("sair"));
    toolBar().addStretch();
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addAction(sair);
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(Qt::Key_Escape);
    // A shortcut held only by a closed popup menu would not fire, so the form owns the action too.
    addAction(Sair1);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, PopupMenu3, [this](const QPoint &at) { PopupMenu3->popup(mapToGlobal(at)); });
    ExceptionGuard::connect(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(); });
    ExceptionGuard::connect(Sair1, &QAction::triggered, this, [this](bool) { Sair1Click(); });
    new EnterKeyRule(this, EnterKeyRule::Memo::NewLine);
    QApplication::processEvents();
}

void TF_Single_Form5::B_SairClick()
{
    close();
}

void TF_Single_Form5::Sair1Click()
{
    // click() does nothing on a disabled button, so disabling B_Sair also stops this action.
    B_Sair->click();
}
