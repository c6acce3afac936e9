// SPDX-License-Identifier: MIT
#include "FormTranslation.h"
#include "LanguageDispatcher.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

// Holds a form's texts by component name or key and writes them into its widgets in the active
// language. The object belongs to the form. The constructor only subscribes to language changes,
// so texts added later show after the next apply(); adding a name again replaces its texts.
FormTranslation::FormTranslation(QWidget *form, LanguageDispatcher *dispatcher)
    : QObject(form), m_form(form), m_dispatcher(dispatcher)
{
    if (dispatcher)
        connect(dispatcher, &LanguageDispatcher::languageChanged, this, &FormTranslation::apply);
}

void FormTranslation::addCaption(const QString &component, const Texts &texts)
{
    m_captions.insert(component, texts);
}

void FormTranslation::addHint(const QString &component, const Texts &texts)
{
    m_hints.insert(component, texts);
}

void FormTranslation::addString(const QString &key, const Texts &texts)
{
    m_strings.insert(key, texts);
}

// Without a dispatcher, or once it has been destroyed, this is 1, Portuguese.
int FormTranslation::language() const
{
    return m_dispatcher ? m_dispatcher->activeLanguage() : 1;
}

QString FormTranslation::pick(const Texts &texts) const
{
    return LanguageDispatcher::textIn(language(), texts);
}

// An unknown key gives an empty string.
QString FormTranslation::text(const QString &key) const
{
    return pick(m_strings.value(key));
}

void FormTranslation::apply()
{
    // A name that matches no component, or one of another type, is skipped silently. Group boxes
    // need their own case because their caption is a title.
    for (auto it = m_captions.cbegin(); it != m_captions.cend(); ++it) {
        QObject *c = m_form->findChild<QObject *>(it.key());
        const QString caption = pick(it.value());
        if (auto *b = qobject_cast<QAbstractButton *>(c))
            b->setText(caption);
        else if (auto *a = qobject_cast<QAction *>(c))
            a->setText(caption);
        else if (auto *l = qobject_cast<QLabel *>(c))
            l->setText(caption);
        else if (auto *g = qobject_cast<QGroupBox *>(c))
            g->setTitle(caption);
    }
    for (auto it = m_hints.cbegin(); it != m_hints.cend(); ++it) {
        if (auto *w = m_form->findChild<QWidget *>(it.key()))
            w->setToolTip(pick(it.value()));
    }
}
