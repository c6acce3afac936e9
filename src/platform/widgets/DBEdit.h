// SPDX-License-Identifier: MIT
#pragma once

#include "FieldDataLink.h"

#include <QLineEdit>

// A single-line edit bound to a field. Unfocused it shows the field through its display
// format; focused, the plain text to edit. The first change puts the query into edit; the text
// is written into the field when the edit is left (or on updateRecord), then onExit runs. A
// failing write or a throwing onExit keeps the focus in the edit. A read-only edit is painted
// in the button-face colour.
class DBEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DBEdit(QWidget *parent = nullptr);

    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    const QString &dataField() const { return m_link.fieldName(); }
    Field *field() const { return m_link.field(); }

    // Writes the text typed and not yet written; throws when the field refuses it.
    void updateRecord() { m_link.updateRecord(); }
    // Masks the text with `mask` ('*' for passwords); a null character shows it plainly.
    void setPasswordChar(QChar mask);

    // The exit handler. The framework may take it out for a moment (std::exchange) to move the
    // focus away without running it, and then call it itself.
    FieldDataLink::ExitHandler onExit;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void load();

    FieldDataLink m_link;
};
