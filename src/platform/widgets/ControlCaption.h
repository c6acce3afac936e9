// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

// The name a screen shows for one of its controls: the text of a check box or option group, or
// the label beside the control (with the title of the frame around it); empty when it has none.
class ControlCaption
{
public:
    static QString of(QWidget *control);
    // A caption as a message names it: without the accelerator '&' and the closing ':'.
    static QString plain(QString caption);
};
