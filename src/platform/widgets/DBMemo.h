// SPDX-License-Identifier: MIT
#pragma once

#include "FieldDataLink.h"

#include <QPlainTextEdit>

// A multi-line text bound to a field, with the edit, write and exit behaviour of DBEdit.
class DBMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit DBMemo(QWidget *parent = nullptr);

    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    const QString &dataField() const { return m_link.fieldName(); }
    Field *field() const { return m_link.field(); }

    // Writes the text typed and not yet written; throws when the field refuses it.
    void updateRecord() { m_link.updateRecord(); }

    FieldDataLink::ExitHandler onExit;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void load();

    FieldDataLink m_link;
};
