// SPDX-License-Identifier: MIT
#include "DBNumEdit.h"
#include "db/Field.h"
#include "db/FieldValueError.h"

#include <QEvent>

// Ties a number edit to its field by giving m_link two callbacks: load shows the field, and the
// lambda here writes the text back. Blank text clears the field, a readable number is stored, and
// anything else throws FieldValueError. Text changes and focus events are passed on to m_link,
// which leaving the edit reaches only once the base class has let the focus go.
DBNumEdit::DBNumEdit(QWidget *parent)
    : TNumEdit(parent), m_link(this, [this] { load(); }, [this](Field &field) {
          if (text().trimmed().isEmpty())
              field.clear();
          else if (const std::optional<double> typed = number())
              field.setValue(*typed);
          else
              throw FieldValueError(text(), field.fieldName());
      })
{
    connect(this, &QLineEdit::textChanged, &m_link, &FieldDataLink::userChanged);
}

void DBNumEdit::load()
{
    const Field *f = field();
    if (!f || f->isNull())
        clear();
    else
        setValue(f->asFloat());
}

void DBNumEdit::focusInEvent(QFocusEvent *event)
{
    m_link.focusIn(event);
    TNumEdit::focusInEvent(event);
}

void DBNumEdit::focusOutEvent(QFocusEvent *event)
{
    TNumEdit::focusOutEvent(event);
    if (!hasFocus()) // the range check may keep the focus here
        m_link.focusOut(event, onDataExit);
}

void DBNumEdit::changeEvent(QEvent *event)
{
    // Whoever changes the read-only state, the colour follows it from here.
    if (event->type() == QEvent::ReadOnlyChange)
        FieldDataLink::paintLocked(this, isReadOnly());
    TNumEdit::changeEvent(event);
}
