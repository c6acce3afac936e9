// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

class LanguageDispatcher;
class QWidget;

// The texts of one form in the dispatcher's languages: captions and hints of its components
// (found by object name) and free texts by key (IDS_0, IDS_1, ...). The form follows the
// dispatcher: changing the active language re-applies the texts to every open form.
class FormTranslation : public QObject
{
    Q_OBJECT
public:
    // Texts in dispatcher order: Portuguese, Spanish, English. A missing or empty translation
    // falls back to the Portuguese text.
    using Texts = QStringList;

    FormTranslation(QWidget *form, LanguageDispatcher *dispatcher);

    void addCaption(const QString &component, const Texts &texts);
    void addHint(const QString &component, const Texts &texts);
    void addString(const QString &key, const Texts &texts);

    // A free text in the active language.
    QString text(const QString &key) const;
    int language() const;
    void apply();

private:
    QString pick(const Texts &texts) const;

    QWidget *m_form;
    QPointer<LanguageDispatcher> m_dispatcher;
    QHash<QString, Texts> m_captions;
    QHash<QString, Texts> m_hints;
    QHash<QString, Texts> m_strings;
};
