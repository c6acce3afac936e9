// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

// Brings a control into view wherever it sits on a screen: selects the page of every page
// control around it (outermost first, so each page change runs as if the user clicked its tab),
// gives it the focus and draws a frame around it for a moment so the eye finds it.
class ControlSpotlight : public QWidget
{
    Q_OBJECT
public:
    static void show(QWidget *control, int milliseconds = 1500);
    // The frame on screen, or null.
    static ControlSpotlight *current();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    explicit ControlSpotlight(QWidget *control);
};
