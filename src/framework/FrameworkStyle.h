// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

// The one look of every screen: white tool bar, flat bold navy buttons, read-only edits in the
// button-face colour.
class FrameworkStyle
{
public:
    static QString styleSheet();
    // Applies the style sheet and the screens' font to a form.
    static void apply(QWidget *form);
};
