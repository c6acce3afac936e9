// SPDX-License-Identifier: MIT
#include "GridLocalizer.h"
#include "core/KorvaException.h"

#include <QFile>
#include <QTextStream>

// Reads the sections of a translation file into two parallel lists, so one index selects both a
// language's name and its texts. The old texts are cleared only once the file is open, so a failed
// load keeps them.
void GridLocalizer::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw KorvaException(QStringLiteral("Não foi possível ler o arquivo de tradução %1: %2").arg(path, file.errorString()));
    m_languages.clear();
    m_texts.clear();
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            m_languages << line.mid(1, line.size() - 2);
            m_texts.append(QHash<QString, QString>());
        } else if (const qsizetype eq = line.indexOf(u'='); eq > 0 && !m_texts.isEmpty()) {
            // Splits at the first "=", so "A=b=c" gives key "A" and text "b=c". Lines before the
            // first section are dropped.
            m_texts.last().insert(line.left(eq).trimmed(), line.mid(eq + 1));
        }
    }
    setLanguageIndex(m_index);
}

void GridLocalizer::setLanguageIndex(int index)
{
    // With no languages the upper bound would be -1, which std::clamp does not allow.
    m_index = m_languages.isEmpty() ? 0 : std::clamp(index, 0, int(m_languages.size()) - 1);
}

QString GridLocalizer::text(const QString &key, const QString &fallback) const
{
    if (!m_active || m_index >= m_texts.size())
        return fallback;
    return m_texts.at(m_index).value(key, fallback);
}
