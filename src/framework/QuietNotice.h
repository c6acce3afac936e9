// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

// One line shown for a few seconds at the foot of a window, asking nothing: news the user
// should have without stopping work (another user's values kept in a save), over the window the
// user is on. One at a time.
class QuietNotice : public QLabel
{
    Q_OBJECT
public:
    static void tell(QWidget *near, const QString &text);
    // The notice on screen, or null.
    static QuietNotice *current();

private:
    explicit QuietNotice(const QString &text);
    // At the foot of `window`, centred.
    void placeOver(QWidget *window);
};
