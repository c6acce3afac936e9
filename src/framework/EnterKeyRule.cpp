// SPDX-License-Identifier: MIT
#include "EnterKeyRule.h"
#include "SearchBox.h"
#include "widgets/DBGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Watches the events of the whole application and turns a plain Enter in one form into a move. The
// filter narrows down step by step, and only an Enter that gets through to the end moves the focus
// and is swallowed; the earlier exits return false, so the control still receives the key.
// keepEnter just sets this property, so it needs no rule object.
const char *const keepsEnter = "korvaKeepsEnter";

} // namespace

void EnterKeyRule::keepEnter(QWidget *control)
{
    control->setProperty(keepsEnter, true);
}

EnterKeyRule::EnterKeyRule(QWidget *form, Memo memo) : QObject(form), m_form(form), m_memo(memo)
{
    qApp->installEventFilter(this);
}

bool EnterKeyRule::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() & ~Qt::KeypadModifier)
        return false;
    auto *target = qobject_cast<QWidget *>(watched);
    // An ignored key press is offered to the parent widgets too; the focus test keeps one press
    // from acting twice.
    if (!target || !target->hasFocus() || target->window() != m_form)
        return false;
    if (qobject_cast<SearchBox *>(target) || target->property(keepsEnter).toBool()) // Enter chooses or filters
        return false;
    if (auto *grid = qobject_cast<DBGrid *>(target)) {
        const int columns = int(grid->columns().size());
        // With 5 columns, index 4 goes to 0; the guard avoids a remainder by zero.
        if (columns > 0)
            grid->setSelectedIndex((grid->selectedIndex() + 1) % columns);
        return false;
    }
    if (m_memo == Memo::NewLine && (qobject_cast<QPlainTextEdit *>(target) || qobject_cast<QTextEdit *>(target)))
        return false;
    // The focus chain is a ring, so the walk ends back at the target; if no control qualifies, the
    // focus stays.
    for (QWidget *next = target->nextInFocusChain(); next && next != target; next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(m_form)
            && next->window() == m_form && !next->focusProxy()) {
            next->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    return true;
}
