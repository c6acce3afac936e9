// SPDX-License-Identifier: MIT
#include "DBRadioGroup.h"
#include "db/Field.h"
#include "widgets/ExceptionGuard.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QHBoxLayout>

DBRadioGroup::DBRadioGroup(const QString &title, const QVector<Item> &items, QWidget *parent)
    : QGroupBox(title, parent), m_link(this, [this] { load(); }), m_items(items), m_buttons(new QButtonGroup(this))
{
    // One line of choices: the screens put the caption beside it in their own layouts.
    setFlat(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < m_items.size(); ++i) {
        auto *button = new QRadioButton(m_items.at(i).caption, this);
        m_buttons->addButton(button, i);
        layout->addWidget(button);
    }
    layout->addStretch();
    connect(m_buttons, &QButtonGroup::idClicked, this, &DBRadioGroup::choose);
    load();
}

int DBRadioGroup::itemIndex() const
{
    return m_buttons->checkedId();
}

void DBRadioGroup::load()
{
    const Field *f = field();
    int index = -1;
    for (int i = 0; f && i < m_items.size(); ++i) {
        if (f->asString() == m_items.at(i).value)
            index = i;
    }
    // An exclusive group cannot show "none" while one of its buttons is checked.
    m_buttons->setExclusive(false);
    for (QAbstractButton *button : m_buttons->buttons())
        button->setChecked(m_buttons->id(button) == index);
    m_buttons->setExclusive(true);
}

void DBRadioGroup::choose(int index)
{
    if (m_link.edit())
        ExceptionGuard::run(this, [&] { field()->setAsString(m_items.at(index).value); });
    load();
}
