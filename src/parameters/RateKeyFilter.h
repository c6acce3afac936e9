// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

// The key filter of the rate edits: digits, the decimal comma and Backspace are typed; any
// other printable character is dropped. Keys that type no character of their own (arrows,
// Delete, Enter, Tab, Esc, Ctrl shortcuts) pass untouched.
class RateKeyFilter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void install(QWidget *edit);
    static bool accepts(const QKeyEvent &key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
