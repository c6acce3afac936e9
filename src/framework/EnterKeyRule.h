// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QWidget;

// The screens' Enter key, seen before the focused control: in a grid it moves to the next
// column (from the last back to the first) and still reaches the grid; in a multi-line text it
// starts a new line (unless the screen treats memos like any control); anywhere else it moves
// the focus to the next control, as Tab would. A search box, and a control told to, keeps its
// Enter.
class EnterKeyRule : public QObject
{
    Q_OBJECT
public:
    enum class Memo { NewLine, NextControl };

    EnterKeyRule(QWidget *form, Memo memo);

    // `control` keeps its Enter (a filter field that filters on Enter).
    static void keepEnter(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_form;
    Memo m_memo;
};
