// SPDX-License-Identifier: MIT
#include "C_PesquisaGlobal2.h"

#include <QLineEdit>

// Sets up the shared field search dialog with its own size, captions and operator order, and opens
// it without an initial sort. Searching and choosing are left to the base class.
TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent)
    : FieldSearchDialog({QSize(705, 440), false, "&Pesquisar", "Localizar1", "&Localizar", false},
                        {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado")},
                        parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
}

QVariant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    return openList(SQL, ResultField, DefaultField, DefaultOperator, Style, {});
}

void TF_PesquisaGlobal2::FormShow()
{
    // The word box takes the focus only when it can be used.
    if (Word_Search->isVisible() && Word_Search->isEnabled())
        Word_Search->setFocus();
}
