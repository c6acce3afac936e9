// SPDX-License-Identifier: MIT
#pragma once

#include "framework/C_DetailGrid5.h"

#include <QHash>

class DBEdit;
class QLineEdit;
class QToolButton;
class TF_TabelaImpostos;

// "Tabela de Impostos Detalhe": one band of a tax table, on the list screen's DS_MainTable. The
// competence is typed as month/year in an edit of its own; the list's save rules turn it into
// the band's first day.
class TF_TabelaImpostosDetalhe : public TF_DetailGrid5
{
    Q_OBJECT
public:
    explicit TF_TabelaImpostosDetalhe(TF_TabelaImpostos *owner);

    QLineEdit *edtCompetencia;
    DBEdit *DBEdit2; // "Tipo Imposto"
    QToolButton *b_Imposto;
    DBEdit *DBEdit1; // its description

    // The edit bound to a column of the band.
    DBEdit *editFor(const QString &column) const { return m_edits.value(column.toUpper()); }

    void FormShow() override;
    void b_ImpostoClick();
    void DBEdit2Exit();

private:
    QHash<QString, DBEdit *> m_edits;
};
