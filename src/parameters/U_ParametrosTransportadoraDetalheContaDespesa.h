// SPDX-License-Identifier: MIT
#pragma once

#include "SubRecordDialog.h"

#include <QVariant>
#include <functional>

class CodeField;

// "Parametros Transportadora Detalhes Conta de Despesa": a ledger account whose expenses reduce
// a trip's result, and the expense type it stands for, on a row of the detail screen's list. The
// accounts offered are the active leaf accounts of the company and of the companies of which it
// is a branch.
class TF_ParametrosTransportadoraDetalheContaDespesa : public SubRecordDialog
{
    Q_OBJECT
public:
    // `rows`: the list's data source (DS_ContasDespesa); `tiposDespesa`: the screen's fixed
    // expense types (DS_TipoDespesa); `empresa`: the parameters row's company.
    TF_ParametrosTransportadoraDetalheContaDespesa(DataSource *rows, DataSource *tiposDespesa,
                                                   std::function<QVariant()> empresa);

    DBEdit *edtConta;
    QToolButton *btnConta;
    DBLookupComboBox *cmbTipoDespesas;

    // The account is checked once as the dialog shows, so a stored account shows its description.
    void FormShow() override;

private:
    std::function<QVariant()> m_empresa;
    CodeField *m_conta;
};
