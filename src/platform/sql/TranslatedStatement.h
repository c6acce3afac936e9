// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// One engine statement of a translation; bind i (1-based, "?i") takes parameter params[i-1].
struct TranslatedPart
{
    QString sql;
    QStringList params; // upper-case names
};

// An Oracle-dialect text rewritten for one engine. An anonymous block becomes several parts.
struct TranslatedStatement
{
    std::vector<TranslatedPart> parts;
    QStringList params; // every distinct parameter, upper case, in order of first appearance
    bool returnsRows = false;
    // An anonymous block: its parts succeed or fail together, as one statement does on Oracle.
    bool block = false;
};
