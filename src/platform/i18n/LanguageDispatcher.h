// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QStringList>

// The active user-interface language of the module (1 Portuguese, 2 Spanish, 3 English), which
// every translated form follows.
class LanguageDispatcher : public QObject
{
    Q_OBJECT
public:
    enum Language { Portuguese = 1, Spanish = 2, English = 3 };

    explicit LanguageDispatcher(QObject *parent = nullptr) : QObject(parent) {}

    static QStringList languages() { return {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")}; }
    // The text of a language from texts in dispatcher order (Portuguese, Spanish, English); a
    // missing or empty translation falls back to the Portuguese text.
    static QString textIn(int language, const QStringList &texts);
    int activeLanguage() const { return m_active; }
    // A value outside the language list selects Portuguese.
    void setActiveLanguage(int language);

Q_SIGNALS:
    void languageChanged(int language);

private:
    int m_active = Portuguese;
};
