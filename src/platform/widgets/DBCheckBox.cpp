// SPDX-License-Identifier: MIT
#include "DBCheckBox.h"
#include "ExceptionGuard.h"
#include "db/Field.h"

DBCheckBox::DBCheckBox(QWidget *parent) : DBCheckBox(QString(), parent) {}

DBCheckBox::DBCheckBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent), m_link(this, [this] { load(); })
{
}

void DBCheckBox::setValueChecked(const QString &value)
{
    m_valueChecked = value;
    load();
}

void DBCheckBox::setValueUnchecked(const QString &value)
{
    m_valueUnchecked = value;
    load();
}

void DBCheckBox::load()
{
    const Field *f = field();
    setChecked(f && f->asString() == m_valueChecked);
}

void DBCheckBox::nextCheckState()
{
    // The box shows the field, so the new state arrives through the field's change.
    if (!m_link.edit())
        return;
    ExceptionGuard::run(this, [this] { field()->setAsString(isChecked() ? m_valueUnchecked : m_valueChecked); });
}
