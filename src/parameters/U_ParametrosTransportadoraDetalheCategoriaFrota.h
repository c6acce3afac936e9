// SPDX-License-Identifier: MIT
#pragma once

#include "SubRecordDialog.h"

class CodeField;

// "Parâmetros Transporte Detalhe Categoria Frota": the CT-e category used when the own fleet
// carries an order of another company of the group, on a row of the detail screen's list.
class TF_ParametrosTransportadoraDetalheCategoriaFrota : public SubRecordDialog
{
    Q_OBJECT
public:
    // `rows`: the list's data source (DS_ParametrosPedidoFrota).
    explicit TF_ParametrosTransportadoraDetalheCategoriaFrota(DataSource *rows);

    DBEdit *edtEmpresa;
    QToolButton *btnEmpresa;
    DBEdit *edtCategoriaTransporte;
    QToolButton *btnCategoriaTransporte;

    // A company and a category that the list accepts: another company of the group, not yet
    // listed, and a category that creates receivables and no entity current account.
    void verificaLinha(Query &row) override;

private:
    // The companies a row may name: neither the parameters company nor one listed in another row.
    static QString condicaoEmpresa(const Query &row);

    CodeField *m_empresa;
    CodeField *m_categoria;
};
