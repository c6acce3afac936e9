// SPDX-License-Identifier: MIT
#include "FrameworkStyle.h"

#include <QFont>
#include <QWidget>

// Gives a form its font and a style sheet whose rules select by object name or by property. A
// widget gets the look only while its name or property agrees with a selector here, as
// FormToolBar's do, so the two must be changed together.
QString FrameworkStyle::styleSheet()
{
    return QStringLiteral(
        "QFrame#Panel_ToolBar, QWidget#Panel_TopToolBar, QWidget#ToolBar1 { background: white; }"
        "QFrame#Bevel_Panel { background: palette(mid); }"
        "QToolButton[toolBarButton=\"true\"] { color: navy; font-weight: bold; border: none; background: white;"
        "  padding: 0px; }"
        "QToolButton[toolBarButton=\"true\"]:hover { color: #0040c0; background: #eef3fb; }"
        "QToolButton[toolBarButton=\"true\"]:pressed { background: #dce6f7; }"
        "QToolButton[toolBarButton=\"true\"]:disabled { color: gray; }"
        "QLineEdit[readOnly=\"true\"], QPlainTextEdit[readOnly=\"true\"] { background: palette(button); }");
}

void FrameworkStyle::apply(QWidget *form)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    // The hint leads to another sans-serif font where the named one is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    form->setFont(font);
    form->setStyleSheet(styleSheet());
}
