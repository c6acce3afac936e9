// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QAction;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QWidget;

// The key filter of the rate edits: digits, the decimal comma and Backspace are typed; any
// other printable character is dropped. Keys that type no character of their own (arrows,
// Delete, Enter, Tab, Esc, Ctrl shortcuts) pass untouched. Text brought in whole (Ctrl+V, the
// context menu's paste, a drop) holding a character the filter would drop is refused whole,
// so a pasted "1.234,5" never becomes "1234,5" behind the user's back.
class RateKeyFilter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void install(QLineEdit *edit);
    static bool accepts(const QKeyEvent &key);
    static bool accepts(QStringView text);
    // The paste of a line edit's standard context menu, if it has one.
    static QAction *pasteAction(const QMenu *menu);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void showContextMenu(QLineEdit *edit, const QPoint &globalPos);
};
