// SPDX-License-Identifier: MIT
#include "U_ParametrosTransportadoraDetalheContaDespesa.h"
#include "CodeField.h"
#include "db/Params.h"
#include "widgets/DBEdit.h"
#include "widgets/DBLookupComboBox.h"

namespace {

// Active accounts without children of the company (%1) or of a company of which it is a branch.
const char *const contasDaEmpresa =
    "((codigo_empresa = %1) or (codigo_empresa in (select e.codigo_empresa from korva_fis.filial e where "
    "e.codigo_empresa_filial = %1))) and korva_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0";

} // namespace

// The company arrives as a function and is called when the account condition is built, not here.
// The typed account goes to CONTA, while the lookup supplies the key CODIGO_CONTA_CONTABIL and the
// description, which m_conta->special writes together.
TF_ParametrosTransportadoraDetalheContaDespesa::TF_ParametrosTransportadoraDetalheContaDespesa(
    DataSource *rows, DataSource *tiposDespesa, std::function<QVariant()> empresa)
    : SubRecordDialog(rows, QStringLiteral("F_ParametrosTransportadoraDetalheContaDespesa"),
                      QStringLiteral("Parametros Transportadora Detalhes Conta de Despesa")),
      m_empresa(std::move(empresa))
{
    const CodeRow conta = addCodeRow(QStringLiteral("Conta Despesa"), "edtConta", QStringLiteral("CONTA"), "btnConta",
                                     QStringLiteral("DESCRICAO"), true);
    edtConta = conta.edit;
    btnConta = conta.button;
    cmbTipoDespesas = addChoice(QStringLiteral("Tipo Despesa"), "cmbTipoDespesas", QStringLiteral("TIPO_DESPESA"),
                                tiposDespesa, QStringLiteral("TIPO_DESPESA"), QStringLiteral("DESC_TIPO_DESPESA"));

    // One text serves both the check and the search, so they accept the same accounts. Its %1
    // occurs twice, both times for the same company.
    const QString daEmpresa = QString::fromUtf8(contasDaEmpresa);
    // An account that is not accepted clears the account and its description, without a message.
    CodeField::Check check{QStringLiteral("korva_fis.conta_contabil"), QStringLiteral("codigo_conta_contabil, descricao"),
                           QStringLiteral("conta"), QStringLiteral("ativa = 1 and ") + daEmpresa};
    check.editingOnly = true;
    check.emptyClears = true;
    check.description = QStringLiteral("DESCRICAO");
    // The key is a separate column from the CONTA the user edits, so it has to be named here;
    // emptying the account would otherwise leave the key of the former one in the row.
    check.alsoClears = {QStringLiteral("CODIGO_CONTA_CONTABIL")};
    CodeField::Search search{QStringLiteral("select Conta \"Conta\", Classificacao \"Classificação\", Descricao "
                                            "\"Descrição\" from korva_fis.conta_contabil where Ativa = 1 and ")
                             + daEmpresa + QStringLiteral(" order by Classificacao")};
    search.defaultField = 3;
    search.refocuses = false;
    m_conta = new CodeField(edtConta, btnConta, check, search, this);
    // The cast to qint64 keeps the number plain: 1234567.0 gives "1234567", whereas
    // QString::number on the double would give "1.23457e+06". An empty company gives "0".
    m_conta->argument = [this] { return QString::number(qint64(m_empresa().toDouble())); };
    m_conta->special = [](CodeField &field, const QString &) {
        // Reads a record because two columns are needed from one lookup. A null pointer means no
        // accepted account, and then both columns below are set to null, so key and description
        // change together.
        const std::unique_ptr<Params> found = field.lookupRecord();
        field.set(QStringLiteral("CODIGO_CONTA_CONTABIL"),
                  found ? QVariant(found->value(QStringLiteral("CODIGO_CONTA_CONTABIL")).toDouble()) : QVariant());
        field.set(QStringLiteral("DESCRICAO"), found ? found->value(QStringLiteral("DESCRICAO")) : QVariant());
    };
}

void TF_ParametrosTransportadoraDetalheContaDespesa::FormShow()
{
    SubRecordDialog::FormShow();
    // Calls the exit check by hand, after the base class has shown the dialog, because a stored
    // account is displayed without the user ever leaving the field.
    m_conta->exit();
}
