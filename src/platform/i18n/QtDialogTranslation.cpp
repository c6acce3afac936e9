// SPDX-License-Identifier: MIT
#include "QtDialogTranslation.h"
#include "LanguageDispatcher.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

// Keeps the texts of Qt's own dialogs in the dispatcher's language by swapping a single installed
// translator. The object created here belongs to the dispatcher and goes with it; it loads the
// current language at once and again at each change.
void QtDialogTranslation::follow(LanguageDispatcher &dispatcher)
{
    new QtDialogTranslation(dispatcher);
}

QtDialogTranslation::QtDialogTranslation(LanguageDispatcher &dispatcher) : QObject(&dispatcher)
{
    connect(&dispatcher, &LanguageDispatcher::languageChanged, this, &QtDialogTranslation::load);
    load(dispatcher.activeLanguage());
}

QString QtDialogTranslation::fileName(int language)
{
    switch (language) {
    case LanguageDispatcher::Spanish: return QStringLiteral("qtbase_es");
    // Qt's source texts are English, so no translator is needed.
    case LanguageDispatcher::English: return {};
    default: return QStringLiteral("qtbase_pt_BR");
    }
}

void QtDialogTranslation::load(int language)
{
    delete m_translator; // removes itself from the application
    m_translator = nullptr;
    const QString name = fileName(language);
    if (name.isEmpty() || !QCoreApplication::instance())
        return;
    auto *translator = new QTranslator(this);
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator; // not installed: Qt's dialogs stay in English
        return;
    }
    QCoreApplication::installTranslator(translator);
    // Kept only once installed, so the next load() finds either the active translator or null,
    // which delete accepts.
    m_translator = translator;
}
