// SPDX-License-Identifier: MIT
#pragma once

#include "DetailPageTable.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <vector>

// Every setting of the parameters detail screen, found by name. Built from the tables that
// build the screen (DetailPageTable, CodeFieldTable, DetailQueryTable, UserListTable,
// SubRecordTable), so a setting added there is found without further work.
//
// A search matches a setting when each word typed begins a word of the setting, accents and
// letter case aside; captions rank before the frames and pages around them, then the choices
// and list titles, the live description of a code, and last the column names.
class SettingIndex
{
public:
    // Where a word was found, best first.
    enum class Tier { Caption, Place, Detail, Description, Column };

    struct Setting
    {
        QString control;   // the control's object name: an edit, check box, choice or grid
        QStringList path;  // page captions from the outermost in, then the frame when it adds one
        QString caption;   // as the screen shows it
        QString column;    // the column it edits (empty for a list)
        DetailPageTable::RowSet set = DetailPageTable::RowSet::Main;
        QString description;      // code field: the column of the row holding its description
        QString descriptionLabel; // code field: the label showing its description instead
        QStringList details;      // the choices of a choice line, the titles of a list's columns
        QStringList names;        // list columns, the table of a list or a code's lookup

        // "Impostos › Empresa › INSS › Alíquota"; in another language (2 Spanish, 3 English) each
        // part as the language has it, or as the screen shows it when it has no translation.
        QString shown(int language = 1) const;
    };

    // The live description of a code field's current code (empty when it has none).
    using Descriptions = std::function<QString(const Setting &)>;

    static const std::vector<Setting> &settings();
    // The index of the setting reached through `control`, or -1.
    static int indexOf(const QString &control);

    // Indexes into settings(), best first. `language` is the screen's (1 Portuguese, 2 Spanish,
    // 3 English): captions are matched in Portuguese, as the screen shows them, and in that language.
    static QVector<int> find(const QString &text, int language = 1, const Descriptions &descriptions = {});

    // Accents dropped, letter case folded: "Alíquota" -> "aliquota".
    static QString fold(const QString &text);
    // The folded words of a text, split at anything but letters and digits.
    static QStringList words(const QString &text);

    SettingIndex() = delete;
};
