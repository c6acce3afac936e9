// SPDX-License-Identifier: MIT
#include "CodeField.h"
#include "core/Abort.h"
#include "core/KorvaException.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/Query.h"
#include "framework/C_PesquisaGlobal5.h"
#include "session/U_KORVA.h"
#include "widgets/DBEdit.h"
#include "widgets/ExceptionGuard.h"

#include <QAction>
#include <QToolButton>
#include <cmath>

// Ties a code edit and its search button to a lookup that fills a description column in the same
// dataset. Leaving the edit runs exit(): an empty code clears the dependent columns, a special
// handler may take over, and otherwise lookup() either finds the description or leads to refuse().
// The button, and F3 if asked for, runs click(), which writes the chosen value and then calls
// exit(), so a searched code passes the same check as a typed one. Writes go through startEdit(),
// so the dataset is put into edit mode first.
CodeField::CodeField(DBEdit *edit, QToolButton *button, Check check, Search search, QObject *parent)
    : QObject(parent), m_edit(edit), m_button(button), m_check(std::move(check)), m_search(std::move(search))
{
    m_edit->onExit = [this](QObject *) { exit(); };
    ExceptionGuard::connect(m_button, &QToolButton::clicked, this, [this](bool) { click(); });
    if (m_search.f3) {
        // F3 presses the button: its handler decides what a disabled button does.
        auto *f3 = new QAction(m_edit);
        f3->setShortcut(Qt::Key_F3);
        // Fires only while this edit has the focus, so several code fields on one screen can each
        // have their own F3.
        f3->setShortcutContext(Qt::WidgetShortcut);
        m_edit->addAction(f3);
        // Run under ExceptionGuard like the click, since exceptions must not pass through Qt's
        // signal delivery.
        connect(f3, &QAction::triggered, this, [this] { ExceptionGuard::run(m_button, [this] { click(); }); });
    }
}

Query *CodeField::dataSet() const
{
    // Without a bound field there is no dataset to work on, so the error names the column instead
    // of following a null pointer.
    Field *own = m_edit->field();
    if (!own)
        throw KorvaException(QStringLiteral("O campo %1 não está disponível.").arg(m_edit->dataField()));
    return own->dataSet();
}

Field &CodeField::field(const QString &name) const
{
    return dataSet()->fieldByName(name);
}

// Without a field this answers false where dataSet() would throw.
bool CodeField::editing() const
{
    const Field *own = m_edit->field();
    return own
        && (own->dataSet()->state() == Query::State::Edit || own->dataSet()->state() == Query::State::Insert);
}

void CodeField::startEdit() const
{
    // A row being inserted stays in Insert; only a dataset in neither state is switched to edit.
    if (!editing())
        dataSet()->edit();
}

void CodeField::set(const QString &column, const QVariant &value) const
{
    Field &target = field(column);
    // Leaving a field of a row that is only being looked at writes nothing when nothing changes.
    if (target.value() == value || (target.isNull() && value.isNull()))
        return;
    startEdit();
    target.setValue(value);
}

QString CodeField::withArgument(const QString &text) const
{
    // The argument is asked for at each use, so a condition or search follows its current value.
    return argument && text.contains(QLatin1String("%1")) ? text.arg(argument()) : text;
}

QVariant CodeField::key() const
{
    const QVariant value = field(m_edit->dataField()).value();
    if (value.typeId() != QMetaType::Double)
        return value;
    // Codes of numeric keys are whole numbers: a fraction or a number too large to be exact is
    // no code, and is not handed to the database as text it may refuse to compare.
    const double number = value.toDouble();
    // 12 is passed on, while 12.5 and 1e15 become null, which lookup() and lookupRecord() treat as
    // no code.
    return number == std::trunc(number) && std::fabs(number) < 1e15 ? value : QVariant();
}

QVariant CodeField::lookup() const
{
    // A code that key() rejects never reaches the database; the null result makes exit() refuse it
    // like one that wasn't found.
    const QVariant code = key();
    if (code.isNull())
        return {};
    return BuscaCampo(m_check.table, m_check.column, m_check.key, withArgument(m_check.condition), code);
}

std::unique_ptr<Params> CodeField::lookupRecord() const
{
    // Same key and condition as lookup(), but for a whole record; the pointer is empty when there
    // is no usable code.
    const QVariant code = key();
    if (code.isNull())
        return {};
    return BuscaRegistro(m_check.table, m_check.column, m_check.key, withArgument(m_check.condition), code);
}

QString CodeField::code() const
{
    // OnText checks what stands in the edit; otherwise the value already in the field counts.
    return m_check.runs == Runs::OnText ? m_edit->text() : field(m_edit->dataField()).asString();
}

void CodeField::exit()
{
    // A closed dataset has no code to check.
    if (!m_edit->field() || (m_check.editingOnly && !editing()))
        return;
    if (m_check.startsEdit)
        startEdit();
    const QString typed = code();
    if (typed.isEmpty()) {
        // emptyClears governs only the description; the alsoClears columns are emptied either way.
        if (m_check.emptyClears && !m_check.description.isEmpty())
            set(m_check.description, {});
        for (const QString &column : std::as_const(m_check.alsoClears))
            set(column, {});
        if (whenEmpty)
            whenEmpty(*this);
        return;
    }
    // Replaces the lookup entirely, so filling the description or refusing the code is then up to
    // the handler.
    if (special) {
        special(*this, typed);
        return;
    }
    const QVariant found = lookup();
    if (found.isNull()) {
        refuse();
        return;
    }
    if (!m_check.description.isEmpty())
        set(m_check.description, found);
}

void CodeField::click()
{
    // F3 also gets here while the button is disabled, which a mouse click can't.
    if (m_search.ifEnabled && !m_button->isEnabled())
        return;
    if (m_search.ifEnabled || m_search.focusFirst)
        refocus();
    if (!F_PesquisaGlobal5)
        throw KorvaException(QStringLiteral("A pesquisa não está disponível."));
    const QVariant chosen = F_PesquisaGlobal5->Open(withArgument(m_search.sql),
                                                    m_search.resultField, m_search.defaultField,
                                                    m_search.defaultOperator, pgWordSearch, QString());
    // Nothing was chosen, so the row is left untouched and not put into edit mode.
    if (chosen.isNull())
        return;
    QVariant value = chosen;
    if (m_search.asInteger)
        value = chosen.toLongLong();
    QString column = m_search.column.isEmpty() ? m_edit->dataField() : m_search.column;
    // Takes precedence over a column named in the search.
    if (m_search.writes == Writes::Text) {
        // As if typed: the edit's own column, through the text.
        column = m_edit->dataField();
        value = Field::toText(chosen);
    }
    startEdit();
    field(column).setValue(value);
    if (m_search.refocuses)
        refocus();
    // The value was set directly, without leaving the edit, so the check is run here to bring the
    // description up to date.
    exit();
}

void CodeField::refuse(const QString &message, MessageService::Kind icon, Reaction reaction)
{
    if (!message.isEmpty())
        MessageService::show(icon, message);
    // keepsDescription spares the alsoClears columns too, but not the code itself, which
    // erasesCode decides on its own.
    if (!m_check.keepsDescription) {
        if (!m_check.description.isEmpty())
            set(m_check.description, {});
        for (const QString &column : std::as_const(m_check.alsoClears))
            set(column, {});
    }
    if (m_check.erasesCode)
        set(m_edit->dataField(), {});
    refocus();
    // Thrown last, once the columns are cleared and the focus is back, so that aborting the caller
    // doesn't skip any of it.
    if (reaction == Reaction::Stop)
        throw Abort();
}

void CodeField::refocus() const
{
    // A hidden, disabled or unfocusable edit is passed over, and the focus stays where it is.
    if (m_edit->isVisible() && m_edit->isEnabled() && m_edit->focusPolicy() != Qt::NoFocus)
        m_edit->setFocus();
}
