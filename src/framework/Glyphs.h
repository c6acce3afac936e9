// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QString>

// The tool bar glyphs, drawn by us: "novo", "altera", "exclui", "localiza", "pesquisa",
// "filtro", "imprime", "grava", "sair". An unknown name gives an empty icon.
class Glyphs
{
public:
    static QIcon icon(const QString &name);
};
