// SPDX-License-Identifier: MIT
#pragma once

#include "widgets/FieldDataLink.h"

#include <QGroupBox>

class QButtonGroup;

// A line of choices bound to a field: each button stands for one stored value. The
// button of the field's value is checked (none for another value); a click puts the query into
// edit and writes the button's value at once.
class DBRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    struct Item
    {
        QString value;
        QString caption;
    };

    DBRadioGroup(const QString &title, const QVector<Item> &items, QWidget *parent = nullptr);

    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    const QString &dataField() const { return m_link.fieldName(); }
    Field *field() const { return m_link.field(); }

    // The index of the checked button, -1 when none.
    int itemIndex() const;

private:
    void load();
    void choose(int index);

    FieldDataLink m_link;
    QVector<Item> m_items;
    QButtonGroup *m_buttons;
};
