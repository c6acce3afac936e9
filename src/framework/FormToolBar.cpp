// SPDX-License-Identifier: MIT
#include "FormToolBar.h"
#include "Glyphs.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QFrame>
#include <QToolButton>

// Builds a fixed-height strip as the first row of a form's layout and fills its middle row with
// buttons and separators from left to right. Both kinds of item pass through one private insert
// step. That step reads the flag set by the stretch, so the order of calls decides where an item
// lands. The widgets belong to their Qt parents; this object only keeps plain pointers to them.
FormToolBar::FormToolBar(QWidget *form, int height) : m_form(form)
{
    m_panel = new QFrame(form);
    m_panel->setObjectName(QStringLiteral("Panel_ToolBar"));
    m_panel->setFixedHeight(height);
    m_panel->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(m_panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *top = new QWidget(m_panel);
    top->setObjectName(QStringLiteral("Panel_TopToolBar"));
    top->setFixedHeight(5);
    auto *bar = new QWidget(m_panel);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    m_buttons = new QHBoxLayout(bar);
    m_buttons->setContentsMargins(1, 0, 0, 0);
    m_buttons->setSpacing(0);
    auto *bevel = new QFrame(m_panel);
    bevel->setObjectName(QStringLiteral("Bevel_Panel"));
    bevel->setFixedHeight(1);
    column->addWidget(top);
    column->addWidget(bar, 1);
    column->addWidget(bevel);
    // The cast is unchecked, so the form must already have its box layout when the bar is built.
    // Index 0 puts the bar above whatever the layout holds.
    static_cast<QBoxLayout *>(form->layout())->insertWidget(0, m_panel);
}

QToolButton *FormToolBar::addButton(const QString &name, const QString &caption, const QString &hint,
                                    const QString &glyph, int width)
{
    auto *b = new QToolButton(m_form);
    b->setObjectName(name);
    b->setProperty("toolBarButton", true);
    b->setText(caption);
    b->setToolTip(hint);
    b->setIcon(Glyphs::icon(glyph));
    b->setIconSize(QSize(14, 14));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    // Captions are bold (the framework's style): a longer one widens its button.
    QFont bold = b->font();
    bold.setBold(true);
    // The & marks the access key and is not drawn, so it is not measured. With 12 pixels of
    // margin, a caption 60 pixels wide needs 72 and outgrows the default width of 65.
    const int text = QFontMetrics(bold).horizontalAdvance(QString(caption).remove(u'&')) + 12;
    b->setFixedSize(std::max(width, text), 30);
    b->setCursor(Qt::PointingHandCursor);
    add(b);
    return b;
}

void FormToolBar::addSeparator()
{
    auto *line = new QFrame(m_form);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedSize(8, 24);
    add(line);
}

void FormToolBar::addStretch()
{
    m_buttons->addStretch(1);
    m_stretched = true;
}

// A screen adds its buttons after those of its base, which already closed the bar with the stretch.
void FormToolBar::add(QWidget *item)
{
    // Once added, the stretch is the last item: with three buttons and the stretch the count is 4,
    // and index 3 is the place just before it.
    m_buttons->insertWidget(m_stretched ? m_buttons->count() - 1 : m_buttons->count(), item);
}
