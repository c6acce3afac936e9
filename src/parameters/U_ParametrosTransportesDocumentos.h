// SPDX-License-Identifier: MIT
#pragma once

#include "SubRecordDialog.h"

#include <QVariant>
#include <functional>

class CodeField;

// "Detalhes de Transportes Documentos": the declaration model issued for one customer, on a
// row of the detail screen's list. The models offered are those filed in the parameters row's
// document group.
class TF_ParametrosTransportesDocumentos : public SubRecordDialog
{
    Q_OBJECT
public:
    // `rows`: the list's data source (dsDocumentos); `grupo`: the parameters row's document group.
    TF_ParametrosTransportesDocumentos(DataSource *rows, std::function<QVariant()> grupo);

    DBEdit *edtCodigo;
    DBEdit *edtCliente;
    QToolButton *btnCliente;
    DBEdit *edtDocumento;
    QToolButton *btnDocumento;

    // The customer's entity goes into the row; an unknown, inactive or missing customer is refused.
    void verificaLinha(Query &row) override;

private:
    // Checks the customer: for a new row, or when the code was changed.
    void clienteExit(CodeField &field, const QString &code);

    std::function<QVariant()> m_grupo;
    CodeField *m_cliente;
    CodeField *m_documento;
};
