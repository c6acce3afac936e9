// SPDX-License-Identifier: MIT
#pragma once

#include "FieldSearchDialog.h"

// The earlier lookup search dialog: the caller's SELECT searched and sorted like
// TF_PesquisaGlobal5's, with "Contendo" first among the operators, its search button in the
// panel, every column offered, and no choice made for the user.
class TF_PesquisaGlobal2 : public FieldSearchDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);

    // The value of column ResultField (1-based) of the row the user confirmed, or Null.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

protected:
    void FormShow() override;
};

extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
