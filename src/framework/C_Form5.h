// SPDX-License-Identifier: MIT
#pragma once

#include "C_Global_Form5.h"

class QAction;
class QMenu;
class QToolButton;

// The base of single-purpose screens: a "Sair" button, Esc to close, Enter to move on.
class TF_Single_Form5 : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);

    QToolButton *B_Sair;
    QMenu *PopupMenu3;
    QAction *Sair1;

    virtual void B_SairClick();
    // Esc clicks B_Sair, so a screen that rebinds the button also changes Esc.
    void Sair1Click();
};
