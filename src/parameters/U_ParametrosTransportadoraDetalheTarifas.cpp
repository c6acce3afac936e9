// SPDX-License-Identifier: MIT
#include "U_ParametrosTransportadoraDetalheTarifas.h"
#include "CodeField.h"
#include "db/Field.h"
#include "db/Query.h"
#include "framework/DBNumEdit.h"
#include "widgets/DBEdit.h"

#include <QToolButton>

namespace {
// Shared by the check on leaving the field and by verificaLinha, so both report an unknown bank in
// the same words.
const QString bancoNaoLocalizado = QStringLiteral("ATENÇÃO! Banco não localizado no campo \"Banco\". Por favor verifique!");
} // namespace

// The bank is looked up when its field is left and once more in verificaLinha before the row is
// posted. FormShow decides from the state of the row whether the bank can be edited at all. The
// company function is used by the search alone, as the check has no %1.
TF_ParametrosTransportadoraDetalheTarifas::TF_ParametrosTransportadoraDetalheTarifas(DataSource *rows,
                                                                                     std::function<QVariant()> empresa)
    : SubRecordDialog(rows, QStringLiteral("F_ParametrosTransportadoraDetalheTarifas"),
                      QStringLiteral("Tarifas Saque e Transferência")),
      m_empresa(std::move(empresa))
{
    const CodeRow banco = addCodeRow(QStringLiteral("Banco"), "EDTBanco", QStringLiteral("CODIGO_BANCO"), "btnPesqBanco",
                                     QStringLiteral("NOME"), true);
    EDTBanco = banco.edit;
    btnPesqBanco = banco.button;
    edtQuantidadeSaque = addNumber(QStringLiteral("Quantidade Saque"), "edtQuantidadeSaque",
                                   QStringLiteral("QUANTIDADE_SAQUE"), 0);
    edtValorSaque = addNumber(QStringLiteral("Valor Saque"), "edtValorSaque", QStringLiteral("VALOR_SAQUE"), 2);
    edtQuantidadeTransferencia = addNumber(QStringLiteral("Quantidade Transferência"), "edtQuantidadeTransferencia",
                                           QStringLiteral("QUANTIDADE_TRANSFERENCIA"), 0);
    edtValorTransferencia = addNumber(QStringLiteral("Valor Transferência"), "edtValorTransferencia",
                                      QStringLiteral("VALOR_TRANSFERENCIA"), 2);
    setFixedSize(525, 236 + 37);

    // The name of a bank that exists; a code of no bank is refused, as every code field does,
    // rather than stored beside an empty name.
    CodeField::Check check{QStringLiteral("KORVA_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO")};
    check.runs = CodeField::Runs::OnField;
    check.editingOnly = true;
    check.description = QStringLiteral("NOME");
    check.message = bancoNaoLocalizado;
    check.reaction = CodeField::Reaction::Stop;
    // Banks without a tariff of the company (%1, compared as text).
    CodeField::Search search{QStringLiteral(
        "SELECT B.NOME \"Nome\", B.CODIGO_BANCO \"Código\" FROM KORVA_FIN.BANCO B WHERE NOT EXISTS (SELECT 1 FROM "
        "KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA T WHERE T.CODIGO_BANCO = B.CODIGO_BANCO AND "
        "cast(T.CODIGO_EMPRESA as varchar(10)) = '%1')")};
    // Columns count from 1: the query selects the name first and the code second, so 2 returns the
    // code, which is what CODIGO_BANCO takes. Reordering the select means changing this number.
    search.resultField = 2;
    search.defaultField = 2;
    search.asInteger = true;
    m_banco = new CodeField(EDTBanco, btnPesqBanco, check, search, this);
    // The query puts this between quotes and compares it with the company cast to text, so it must
    // have no decimals: 12.0 becomes "12", which equals '12' where "12.0" would not.
    m_banco->argument = [this] { return QString::number(qint64(m_empresa().toDouble())); };
}

void TF_ParametrosTransportadoraDetalheTarifas::verificaLinha(Query &row)
{
    // Only a filled code is looked up. The check asks just whether the bank exists; the rule about
    // banks that already have a tariff is in the search alone, so a stored row can be posted again
    // with its own bank.
    if (!row.fieldByName(QStringLiteral("CODIGO_BANCO")).isNull() && m_banco->lookup().isNull())
        recusa(EDTBanco, bancoNaoLocalizado);
    // An empty number shows as 0,00: it is stored as the 0 the user saw.
    for (DBNumEdit *number : {edtQuantidadeSaque, edtValorSaque, edtQuantidadeTransferencia, edtValorTransferencia}) {
        // The field pointer is tested before use, and only a null value is replaced; an entered
        // 15,50 or 0 is left as it is.
        if (Field *value = number->field(); value && value->isNull())
            value->setValue(0.0);
    }
}

void TF_ParametrosTransportadoraDetalheTarifas::FormShow()
{
    // Without a dataset the row counts as not new, and the bank stays locked.
    const bool novo = MainTable && MainTable->state() == Query::State::Insert;
    EDTBanco->setEnabled(novo);
    btnPesqBanco->setEnabled(novo);
    // A disabled edit can't take the focus, so an existing row starts at the first quantity. This
    // is set before the base FormShow, so the choice is in place when that runs. The cast gives
    // both branches a common pointer type.
    FirstTabField = novo ? static_cast<QWidget *>(EDTBanco) : edtQuantidadeSaque;
    SubRecordDialog::FormShow();
}
