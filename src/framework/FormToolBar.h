// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QFrame;
class QHBoxLayout;
class QToolButton;
class QWidget;

// The white tool bar across the top of every screen: Panel_ToolBar holding Panel_TopToolBar,
// ToolBar1 with its flat buttons, and the line Bevel_Panel under them.
class FormToolBar
{
public:
    // Builds the bar inside `form` (which must have a QVBoxLayout) with the given height.
    FormToolBar(QWidget *form, int height);

    // A flat, bold navy button with its glyph above the caption; it never takes the focus.
    QToolButton *addButton(const QString &name, const QString &caption, const QString &hint, const QString &glyph,
                           int width = 65);
    void addSeparator();
    // Pushes the buttons to the left; buttons and separators added later still go before it.
    void addStretch();
    QFrame *panel() const { return m_panel; }

private:
    void add(QWidget *item);

    QWidget *m_form;
    QFrame *m_panel;
    QHBoxLayout *m_buttons;
    bool m_stretched = false;
};
