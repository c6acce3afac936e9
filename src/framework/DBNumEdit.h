// SPDX-License-Identifier: MIT
#pragma once

#include "NumEdit.h"
#include "widgets/FieldDataLink.h"

// A TNumEdit bound to a numeric field: it shows the field with its decimals (empty for a null
// value), puts the query into edit at the first change and writes the number when it is left
// (an emptied edit writes null), then runs onExit.
class DBNumEdit : public TNumEdit
{
    Q_OBJECT
public:
    explicit DBNumEdit(QWidget *parent = nullptr);

    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    const QString &dataField() const { return m_link.fieldName(); }
    Field *field() const { return m_link.field(); }

    // Writes the number typed and not yet written; throws when the field refuses it.
    void updateRecord() { m_link.updateRecord(); }

    FieldDataLink::ExitHandler onDataExit;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void load();

    FieldDataLink m_link;
};
