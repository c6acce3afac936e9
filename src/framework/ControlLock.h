// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QWidget;

// Keeps the controls of a screen locked for a user without the update right as the lock left
// them: an edit, a memo, a company list or a grid read-only in the read-only colour, any other
// control (check boxes, choices, buttons) disabled. Whatever a screen's enabling rule or
// HabilitaControles later asks of a held control is undone at once, until it is released.
class ControlLock : public QObject
{
public:
    explicit ControlLock(QObject *parent = nullptr) : QObject(parent) {}

    void hold(QWidget *control);
    void release(QWidget *control);
    static bool held(const QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Puts a held control back into its locked state.
    static void enforce(QWidget *control);

    bool m_enforcing = false;
};
