// SPDX-License-Identifier: MIT
#include "DBMemo.h"
#include "db/Field.h"

#include <QFocusEvent>

// Ties a plain-text editor to a field through m_link: load copies the field's text in, the second
// callback writes the editor's text back, and textChanged reports typing to the link.
DBMemo::DBMemo(QWidget *parent)
    : QPlainTextEdit(parent),
      m_link(this, [this] { load(); }, [this](Field &field) { field.setAsString(toPlainText()); })
{
    connect(this, &QPlainTextEdit::textChanged, &m_link, &FieldDataLink::userChanged);
}

void DBMemo::load()
{
    const Field *f = field();
    const QString shown = f ? f->asString() : QString();
    // Equal text is left alone, because setPlainText would reset the cursor and the undo history.
    if (shown == toPlainText())
        return;
    setPlainText(shown);
}

void DBMemo::focusInEvent(QFocusEvent *event)
{
    m_link.focusIn(event);
    QPlainTextEdit::focusInEvent(event);
}

void DBMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    m_link.focusOut(event, onExit);
}

void DBMemo::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ReadOnlyChange)
        FieldDataLink::paintLocked(this, isReadOnly());
    QPlainTextEdit::changeEvent(event);
}
