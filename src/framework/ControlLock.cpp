// SPDX-License-Identifier: MIT
#include "ControlLock.h"
#include "widgets/DBGrid.h"
#include "widgets/DBLookupComboBox.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

namespace {

// Locks a control by marking it with a dynamic property, watching its events and setting its state
// back when something changes it. hold and release take a control in and out; between them the
// event filter calls enforce. The property is the record of what is held, so held can answer
// without a ControlLock object, while release must be called on the same object as hold, whose
// filter it removes.
const char heldProperty[] = "korvaLockHeld";

// The rule that paints a read-only control in the button face (a grid's cells too, its selected
// row still marked). Appended to the control's own style sheet, it overrides the white of a sheet
// that a rule set to free the control.
QString lockedRule(const QWidget *control)
{
    // The rule is built from the runtime class name, so it comes out identical each time for one
    // control; enforce finds it in the sheet and release cuts it out by that exact text.
    const QString name = QString::fromLatin1(control->metaObject()->className());
    QString rule = QStringLiteral(" %1 { background: palette(button); }").arg(name);
    if (qobject_cast<const DBGrid *>(control))
        rule += QStringLiteral(" %1::item { background: palette(button); }"
                               " %1::item:selected { background: palette(highlight); color: palette(highlighted-text); }")
                    .arg(name);
    return rule;
}

bool paintedLocked(const QWidget *control)
{
    return qobject_cast<const QLineEdit *>(control) || qobject_cast<const QPlainTextEdit *>(control)
        || qobject_cast<const DBLookupComboBox *>(control) || qobject_cast<const DBGrid *>(control);
}

} // namespace

void ControlLock::hold(QWidget *control)
{
    control->setProperty(heldProperty, true);
    control->installEventFilter(this);
    enforce(control);
}

void ControlLock::release(QWidget *control)
{
    // Only the watch, the mark and the colour go: the control stays read-only or disabled until
    // its screen frees it.
    control->removeEventFilter(this);
    control->setProperty(heldProperty, QVariant());
    if (paintedLocked(control)) {
        QString sheet = control->styleSheet();
        sheet.remove(lockedRule(control));
        control->setStyleSheet(sheet);
    }
}

bool ControlLock::held(const QWidget *control)
{
    return control->property(heldProperty).toBool();
}

bool ControlLock::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // enforce raises these same events while it runs; the flag keeps them from calling it again.
    if (!m_enforcing && (type == QEvent::EnabledChange || type == QEvent::ReadOnlyChange || type == QEvent::StyleChange)) {
        auto *control = qobject_cast<QWidget *>(watched);
        if (control && held(control)) {
            const QScopedValueRollback enforcing(m_enforcing, true);
            enforce(control);
        }
    }
    return QObject::eventFilter(watched, event);
}

void ControlLock::enforce(QWidget *control)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        if (!edit->isReadOnly())
            edit->setReadOnly(true);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
        if (!memo->isReadOnly())
            memo->setReadOnly(true);
    } else if (auto *list = qobject_cast<DBLookupComboBox *>(control)) {
        list->setReadOnly(true);
    } else if (auto *grid = qobject_cast<DBGrid *>(control)) {
        // A control greyed by a disabled parent is left as it is; enabling the parent raises
        // EnabledChange, which leads back here.
        grid->setReadOnly(true);
    } else if (control->isEnabled()) {
        control->setEnabled(false);
    }
    // Without the contains check each pass would append the rule again, and release would have no
    // fixed amount to undo.
    if (paintedLocked(control) && !control->styleSheet().contains(lockedRule(control)))
        control->setStyleSheet(control->styleSheet() + lockedRule(control));
}
