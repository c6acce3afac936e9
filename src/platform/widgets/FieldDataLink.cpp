// SPDX-License-Identifier: MIT
#include "FieldDataLink.h"
#include "ControlCaption.h"
#include "ExceptionGuard.h"
#include "ExitRefusals.h"
#include "db/FieldValueError.h"
#include "db/DataSource.h"
#include "db/Query.h"

#include <QApplication>
#include <QFocusEvent>
#include <QScopedValueRollback>
#include <QWidget>

FieldDataLink::FieldDataLink(QWidget *control, Load load, Write write)
    : m_control(control), m_load(std::move(load)), m_write(std::move(write))
{
}

void FieldDataLink::setDataSource(DataSource *source)
{
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_source = source;
    if (source) {
        m_connections << connect(source, &DataSource::dataSetChanged, this, [this] { changed(nullptr); })
                      << connect(source, &DataSource::scrolled, this, [this] { changed(nullptr); })
                      << connect(source, &DataSource::recordChanged, this, &FieldDataLink::changed)
                      << connect(source, &DataSource::stateChanged, this, [this] {
                             if (!m_modified)
                                 changed(nullptr);
                         });
    }
    reset();
}

void FieldDataLink::setFieldName(const QString &name)
{
    m_fieldName = name;
    reset();
}

Field *FieldDataLink::field() const
{
    Query *query = m_source ? m_source->dataSet() : nullptr;
    if (!query || !query->isActive() || m_fieldName.isEmpty())
        return nullptr;
    return query->findField(m_fieldName);
}

void FieldDataLink::changed(Field *field)
{
    // Our own edit() call: the row is the same and the user's keystroke must survive.
    if (m_startingEdit || (field && field != this->field()))
        return;
    reset();
}

bool FieldDataLink::edit()
{
    Field *f = field();
    if (!f || f->readOnly())
        return false;
    Query *query = f->dataSet();
    if (query->state() == Query::State::Edit || query->state() == Query::State::Insert)
        return true;
    QScopedValueRollback starting(m_startingEdit, true);
    return ExceptionGuard::run(m_control, [query] { query->edit(); });
}

void FieldDataLink::updateRecord()
{
    if (!m_modified || !m_write)
        return;
    Field *f = field();
    if (!f) {
        reset();
        return;
    }
    try {
        m_write(*f);
    } catch (const FieldValueError &e) {
        // The user knows the field by the caption on the screen, not by its column.
        throw e.naming(ControlCaption::of(m_control));
    }
    m_modified = false;
}

void FieldDataLink::show()
{
    if (!m_load)
        return;
    const QScopedValueRollback showing(m_showing, true);
    m_load();
}

void FieldDataLink::userChanged()
{
    if (m_showing)
        return;
    if (edit())
        setModified();
    else
        reset();
}

void FieldDataLink::reset()
{
    m_modified = false;
    show();
}

namespace {
// The focus went to a popup or another window and will come back.
bool onlyAway(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}
} // namespace

void FieldDataLink::focusIn(const QFocusEvent *event)
{
    if (onlyAway(event->reason()) && m_entered)
        return;
    m_entered = true;
    // While focused the control shows the editable text rather than the formatted one.
    if (!m_modified)
        show();
}

void FieldDataLink::focusOut(const QFocusEvent *event, const ExitHandler &handler)
{
    // A control that never received the focus gets no exit (a focus handed back at once), and
    // neither does one whose focus went to a drop-down or another window.
    const QWidget *now = QApplication::focusWidget();
    if (!m_entered || onlyAway(event->reason()) || (now && now->window() != m_control->window()))
        return;
    m_entered = false;
    const bool left = ExceptionGuard::run(m_control, [&] {
        updateRecord();
        if (handler)
            handler(m_control);
    });
    if (!left) {
        ExitRefusals::note();
        m_control->setFocus();
        return;
    }
    if (!m_modified)
        show();
}

void FieldDataLink::paintLocked(QWidget *control, bool locked, QPalette::ColorRole role)
{
    QPalette palette = control->palette();
    const QPalette standard = QApplication::palette(control);
    palette.setColor(role, standard.color(locked ? QPalette::Button : QPalette::Base));
    control->setPalette(palette);
}
