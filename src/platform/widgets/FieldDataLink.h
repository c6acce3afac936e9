// SPDX-License-Identifier: MIT
#pragma once

#include "db/DataSource.h"
#include "db/Query.h"

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <functional>

class Field;
class QFocusEvent;
class QWidget;

// Binds one control to one field of a data source. It tells the control when to show the field
// again (another row, a change of the field, the query opened, closed or cancelled), puts the
// query into edit when the user starts changing the value, and writes the control's pending
// value into the field when the control is left.
class FieldDataLink : public QObject
{
    Q_OBJECT
public:
    // Called with the control as sender; throwing (a failed validation) keeps the focus there.
    using ExitHandler = std::function<void(QObject *sender)>;
    using Load = std::function<void()>;
    using Write = std::function<void(Field &)>;

    FieldDataLink(QWidget *control, Load load, Write write = {});

    void setDataSource(DataSource *source);
    DataSource *dataSource() const { return m_source; }
    void setFieldName(const QString &name);
    const QString &fieldName() const { return m_fieldName; }
    // The bound field, or null while the query is closed or has no field of that name.
    Field *field() const;

    // Puts the query into edit unless it already is; false (reported) when the field cannot be
    // changed or the query refuses.
    bool edit();
    void setModified() { m_modified = true; }
    // The control's value changed. A change the link itself made by showing the field is
    // ignored; the user's puts the query into edit and leaves the value pending, or, when the
    // query refuses, shows the field again.
    void userChanged();
    bool modified() const { return m_modified; }
    // Writes a pending value into the field; throws when the field refuses it.
    void updateRecord();
    // Shows the field again, dropping a pending value.
    void reset();

    // Focus bookkeeping: leaving writes the pending value, then runs the exit handler; any
    // failure gives the focus back. Focus lost to a popup or another window is no exit.
    void focusIn(const QFocusEvent *event);
    void focusOut(const QFocusEvent *event, const ExitHandler &handler);

    // Locked controls show the button face instead of the white of a free one, in the colour
    // role that fills the control's background.
    static void paintLocked(QWidget *control, bool locked, QPalette::ColorRole role = QPalette::Base);

private:
    void changed(Field *field);
    void show();

    QWidget *m_control;
    Load m_load;
    Write m_write;
    QPointer<DataSource> m_source;
    QString m_fieldName;
    QList<QMetaObject::Connection> m_connections;
    bool m_modified = false;
    bool m_startingEdit = false;
    bool m_entered = false;
    bool m_showing = false;
};
