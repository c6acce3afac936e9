// SPDX-License-Identifier: MIT
#pragma once

#include "FieldDataLink.h"

#include <QCheckBox>

// A check box bound to a field: checked while the field's text equals valueChecked ("1" unless
// set), unchecked otherwise. A click or Space puts the query into edit and writes valueChecked
// or valueUnchecked at once (a number field stores it as a number). toggled() fires for clicks
// and for values loaded from the row alike, as the screens' click rules expect.
class DBCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget *parent = nullptr);
    explicit DBCheckBox(const QString &text, QWidget *parent = nullptr);

    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    const QString &dataField() const { return m_link.fieldName(); }
    Field *field() const { return m_link.field(); }

    const QString &valueChecked() const { return m_valueChecked; }
    void setValueChecked(const QString &value);
    const QString &valueUnchecked() const { return m_valueUnchecked; }
    void setValueUnchecked(const QString &value);

protected:
    void nextCheckState() override;

private:
    void load();

    FieldDataLink m_link;
    QString m_valueChecked = QStringLiteral("1");
    QString m_valueUnchecked = QStringLiteral("0");
};
