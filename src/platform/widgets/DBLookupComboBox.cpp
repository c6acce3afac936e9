// SPDX-License-Identifier: MIT
#include "DBLookupComboBox.h"
#include "ExceptionGuard.h"
#include "db/DataSource.h"
#include "db/Query.h"

#include <QKeyEvent>

// Shows the list entry that matches a key and writes the key of an entry the user picks. The link
// calls load for the bound field and the list source calls rebuild, which rereads the entries;
// both lead to setKeyValue, which selects the entry and moves the list query. An entry's index in
// the combo box, in m_items and as a row of the list query is the same number. The popup and focus
// methods pass on through flags whether a choice was made, which decides if the handlers run.
DBLookupComboBox::DBLookupComboBox(QWidget *parent) : QComboBox(parent), m_link(this, [this] { load(); })
{
    FieldDataLink::paintLocked(this, false, QPalette::Button);
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::choose);
}

void DBLookupComboBox::setListSource(DataSource *source)
{
    disconnect(m_listConnection);
    m_listSource = source;
    if (source)
        m_listConnection = connect(source, &DataSource::dataSetChanged, this, &DBLookupComboBox::rebuild);
    rebuild();
}

void DBLookupComboBox::setKeyField(const QString &name)
{
    m_keyField = name;
    rebuild();
}

void DBLookupComboBox::setListField(const QString &name)
{
    m_listField = name;
    rebuild();
}

void DBLookupComboBox::rebuild()
{
    ExceptionGuard::run(this, [this] { m_items = LookupList::read(m_listSource, m_keyField, m_listField); });
    // Refilling changes the current index without any act of the user, so listeners are not told.
    const QSignalBlocker blocker(this);
    clear();
    for (const LookupList::Item &item : std::as_const(m_items))
        addItem(item.text);
    // The remembered key outlives the entries, so a key that had no entry before is shown once the
    // list contains it.
    setKeyValue(m_keyValue);
}

void DBLookupComboBox::load()
{
    // A data source without a field clears the display. Without a data source the control stands
    // alone and keeps its key.
    if (const Field *f = field())
        setKeyValue(f->value());
    else if (m_link.dataSource())
        setKeyValue(QVariant());
}

void DBLookupComboBox::setKeyValue(const QVariant &key)
{
    m_keyValue = key;
    const int index = LookupList::indexOf(m_items, key);
    setCurrentIndex(index);
    Query *list = m_listSource ? m_listSource->dataSet() : nullptr;
    // The entry at index 2 puts the list query on record 2. A key without an entry leaves the
    // query where it stands.
    if (index >= 0 && list && list->isActive() && list->recNo() != index)
        ExceptionGuard::run(this, [list, index] { list->setRecNo(index); });
}

void DBLookupComboBox::choose(int index)
{
    if (index < 0 || index >= m_items.size()) {
        closeUp();
        return;
    }
    // Picking the entry already shown writes nothing, yet still counts as a choice below.
    if (!LookupList::sameKey(m_items[index].key, m_keyValue)) {
        // A copy, so the key stays valid if the write leads to rebuild, which replaces m_items.
        const QVariant key = m_items[index].key;
        const bool written = !m_link.dataSource() ||
                             (m_link.edit() && ExceptionGuard::run(this, [this, &key] { field()->setValue(key); }));
        // The combo box shows the picked entry already, so after a refused write load must bring
        // back the field's own.
        if (written)
            setKeyValue(key);
        else
            load();
    }
    m_chosen = true;
    closeUp();
}

void DBLookupComboBox::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    FieldDataLink::paintLocked(this, readOnly, QPalette::Button);
}

void DBLookupComboBox::showPopup()
{
    if (m_readOnly)
        return;
    QComboBox::showPopup();
    m_dropped = true;
}

void DBLookupComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // Qt may call hidePopup with no drop-down open, and that must not start a close-up.
    if (!std::exchange(m_dropped, false))
        return;
    // An entry picked in the drop-down is reported (activated) only after the drop-down has
    // hidden, and the close-up must see it written; a drop-down closed without a pick reports
    // nothing and ends its close-up from the event loop, without the handler.
    m_closingUp = true;
    QMetaObject::invokeMethod(this, [this] { m_closingUp = false; }, Qt::QueuedConnection);
}

void DBLookupComboBox::closeUp()
{
    // The flag is cleared as it is tested, so one closing runs the handler at most once. A choice
    // typed with the drop-down closed finds it false.
    if (std::exchange(m_closingUp, false) && m_chosen && onCloseUp)
        ExceptionGuard::run(this, [this] { onCloseUp(this); });
}

void DBLookupComboBox::focusInEvent(QFocusEvent *event)
{
    m_link.focusIn(event);
    QComboBox::focusInEvent(event);
}

void DBLookupComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // Leaving without a choice is no change: the exit handler runs only after one, and until
    // it accepted the visit.
    FieldDataLink::ExitHandler handler;
    if (m_chosen && onExit) {
        handler = [this](QObject *sender) {
            onExit(sender);
            // Reached only when onExit returns; if it throws, the choice stays pending for the
            // next exit.
            m_chosen = false;
        };
    }
    m_link.focusOut(event, handler);
}

void DBLookupComboBox::keyPressEvent(QKeyEvent *event)
{
    if (m_readOnly)
        event->ignore();
    else
        QComboBox::keyPressEvent(event);
}

void DBLookupComboBox::wheelEvent(QWheelEvent *event)
{
    // An ignored wheel event goes on to the parent, so a surrounding scroll area can still scroll.
    if (m_readOnly)
        event->ignore();
    else
        QComboBox::wheelEvent(event);
}
