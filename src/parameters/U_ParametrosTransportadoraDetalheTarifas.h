// SPDX-License-Identifier: MIT
#pragma once

#include "SubRecordDialog.h"

#include <QVariant>
#include <functional>

class CodeField;

// "Tarifas Saque e Transferência": per bank, the withdrawals and transfers the company has free
// and the fee beyond them, on a row of the detail screen's tariff list. A tariff keeps its bank:
// the bank is chosen only for a new row.
class TF_ParametrosTransportadoraDetalheTarifas : public SubRecordDialog
{
    Q_OBJECT
public:
    // `rows`: the list's data source (DS_TarifaSaque); `empresa`: the parameters row's company.
    TF_ParametrosTransportadoraDetalheTarifas(DataSource *rows, std::function<QVariant()> empresa);

    DBEdit *EDTBanco;
    QToolButton *btnPesqBanco;
    DBNumEdit *edtQuantidadeSaque;
    DBNumEdit *edtValorSaque;
    DBNumEdit *edtQuantidadeTransferencia;
    DBNumEdit *edtValorTransferencia;

    // The bank and its search are enabled for a new row only.
    void FormShow() override;
    // A bank code of no bank is refused; empty numbers are stored as 0.
    void verificaLinha(Query &row) override;

private:
    std::function<QVariant()> m_empresa;
    CodeField *m_banco;
};
