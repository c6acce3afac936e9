// SPDX-License-Identifier: MIT
#pragma once

#include "FieldDataLink.h"
#include "LookupList.h"

#include <QComboBox>
#include <QPointer>

// A drop-down list bound to a key field (dataField). Its entries are the rows of a list query
// (listSource): each shows listField and stands for keyField. It shows the entry of the field's
// key, and keeps the list query's current row on that entry, so screens can read the chosen
// row from the list query. Only the user's choice of an entry (in the drop-down or by typing)
// writes its key into the field (putting the query into edit); onCloseUp runs when the drop-down
// closes on a choice, onExit when the control is left after one. Leaving it, or closing the
// drop-down, without a choice runs neither: the list query may still stand on another row's
// entry, which is no choice of this row.
class DBLookupComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget *parent = nullptr);

    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    const QString &dataField() const { return m_link.fieldName(); }
    Field *field() const { return m_link.field(); }

    void setListSource(DataSource *source);
    DataSource *listSource() const { return m_listSource; }
    void setKeyField(const QString &name);
    const QString &keyField() const { return m_keyField; }
    void setListField(const QString &name);
    const QString &listField() const { return m_listField; }

    // The key shown; setting it shows that entry without writing the field.
    const QVariant &keyValue() const { return m_keyValue; }
    void setKeyValue(const QVariant &key);

    // A read-only list keeps its entry and is painted in the button-face colour.
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);

    FieldDataLink::ExitHandler onCloseUp;
    FieldDataLink::ExitHandler onExit;

    void showPopup() override;
    void hidePopup() override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void rebuild();
    void load();
    void choose(int index);
    void closeUp();

    FieldDataLink m_link;
    QPointer<DataSource> m_listSource;
    QMetaObject::Connection m_listConnection;
    QString m_keyField;
    QString m_listField;
    QVector<LookupList::Item> m_items;
    QVariant m_keyValue;
    bool m_readOnly = false;
    bool m_dropped = false;
    bool m_closingUp = false;
    bool m_chosen = false; // the user chose an entry since the exit handler last accepted
};
