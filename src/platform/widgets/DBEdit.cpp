// SPDX-License-Identifier: MIT
#include "DBEdit.h"
#include "db/Field.h"

#include <QFocusEvent>

// Connects a line edit to a field through m_link, which calls load to show the field and the
// second lambda to write the text back. Typing reports to the link through textEdited, which
// setText does not emit, so loading a value never counts as a user's change.
DBEdit::DBEdit(QWidget *parent)
    : QLineEdit(parent), m_link(this, [this] { load(); }, [this](Field &field) { field.setAsString(text()); })
{
    connect(this, &QLineEdit::textEdited, &m_link, &FieldDataLink::userChanged);
}

void DBEdit::load()
{
    const Field *f = field();
    const QString shown = !f ? QString() : hasFocus() ? f->asString() : f->displayText();
    // Setting an equal text would still move the cursor and clear the undo history.
    if (shown == text())
        return;
    setText(shown);
    // Unfocused, a text longer than the edit is read from its first character, as a label is.
    if (!hasFocus())
        setCursorPosition(0);
}

void DBEdit::setPasswordChar(QChar mask)
{
    setEchoMode(mask.isNull() ? QLineEdit::Normal : QLineEdit::Password);
    // The style sheet takes the character's code: '*' becomes 42.
    setStyleSheet(mask.isNull() ? QString() : QStringLiteral("lineedit-password-character: %1").arg(mask.unicode()));
}

void DBEdit::focusInEvent(QFocusEvent *event)
{
    m_link.focusIn(event);
    QLineEdit::focusInEvent(event);
}

void DBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    m_link.focusOut(event, onExit);
}

void DBEdit::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ReadOnlyChange)
        FieldDataLink::paintLocked(this, isReadOnly());
    QLineEdit::changeEvent(event);
}
