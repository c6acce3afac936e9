// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

// The caption of a control drawn beside it rather than by it (a check box whose caption a click
// toggles through the screen's rule): drawn enabled or disabled as the control is, whatever
// enables or disables it (an enabling rule, a screen locked for a user without the update right).
class CaptionLabel : public QLabel
{
public:
    CaptionLabel(const QString &text, QWidget *control, QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
