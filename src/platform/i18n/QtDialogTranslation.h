// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class LanguageDispatcher;
class QTranslator;

// Qt's own dialogs (file, print, preview) in the module's language: Qt's translation for the
// dispatcher's active language, from Qt's translations folder. A language whose file is not
// installed leaves Qt's English texts.
class QtDialogTranslation : public QObject
{
    Q_OBJECT
public:
    // Follows `dispatcher` for as long as it lives.
    static void follow(LanguageDispatcher &dispatcher);

    // The file name of Qt's translation for a language ("qtbase_pt_BR"); empty for English.
    static QString fileName(int language);

private:
    explicit QtDialogTranslation(LanguageDispatcher &dispatcher);
    void load(int language);

    QTranslator *m_translator = nullptr;
};
