// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Texts of the grids' own menus and dialogs, read from a translation file with one section per
// language ([Portuguese], [Spanish], ...) of KEY=text lines.
class GridLocalizer
{
public:
    // Throws KorvaException naming the file when it exists but cannot be read.
    void load(const QString &path);
    QStringList languages() const { return m_languages; }
    // 0-based; clamped to the languages present.
    void setLanguageIndex(int index);
    int languageIndex() const { return m_index; }
    void setActive(bool active) { m_active = active; }
    bool isActive() const { return m_active; }
    // The translated text of a key, or `fallback` when inactive or absent.
    QString text(const QString &key, const QString &fallback) const;

private:
    QStringList m_languages;
    QList<QHash<QString, QString>> m_texts;
    int m_index = 0;
    bool m_active = false;
};
