// SPDX-License-Identifier: MIT
#include "U_ParametrosTransportadoraDetalheCategoriaFrota.h"
#include "CodeField.h"
#include "db/Query.h"
#include "widgets/DBEdit.h"
#include "widgets/MessageService.h"

namespace {

// Leaving the field with a code the list does not accept warns and clears the name; the code
// stays and the focus moves on (the row's check refuses it when it is posted).
void avisaELimpa(CodeField &field, const QString &)
{
    // The lookup gives the column the check names, or null when no row meets the code and the
    // condition. The one result drives both the warning and the value written below, so the
    // message and the cleared name can't disagree.
    const QVariant found = field.lookup();
    if (found.isNull())
        MessageService::warning(field.check().message);
    // Runs in both cases: a found name replaces the old one, and a null result wipes the name left
    // by the previous code, which would otherwise stand beside a code it does not belong to.
    field.set(field.check().description, found);
}

// Goes through an integer, so the text can be joined into SQL without quotes: a column holding 12
// gives "12".
QString numero(const Query &row, const char *column)
{
    return QString::number(row.fieldByName(QString::fromLatin1(column)).asInteger());
}

// Empty or 0: the row names nothing.
bool vazio(const Query &row, const char *column)
{
    return row.fieldByName(QString::fromLatin1(column)).asFloat() == 0;
}

} // namespace

// Each code row gets one CodeField, which pairs a check of the typed code with a search list.
// Leaving a field goes through avisaELimpa and only warns, while verificaLinha repeats the same
// two lookups at posting and refuses the row. The edits and buttons must exist before the
// CodeFields that receive them.
TF_ParametrosTransportadoraDetalheCategoriaFrota::TF_ParametrosTransportadoraDetalheCategoriaFrota(DataSource *rows)
    : SubRecordDialog(rows, QStringLiteral("F_ParametrosTransportadoraDetalheCategoriaFrota"),
                      QStringLiteral("Parâmetros Transporte Detalhe Categoria Frota"))
{
    const CodeRow empresa = addCodeRow(QStringLiteral("Empresa"), "edtEmpresa", QStringLiteral("CODIGO_EMPRESA"),
                                       "btnEmpresa", QStringLiteral("RAZAO_SOCIAL_EMPRESA"), true);
    edtEmpresa = empresa.edit;
    btnEmpresa = empresa.button;
    const CodeRow categoria =
        addCodeRow(QStringLiteral("Categoria Transporte"), "edtCategoriaTransporte", QStringLiteral("ID_CATEGORIA_CTE"),
                   "btnCategoriaTransporte", QStringLiteral("DESCRICAO_CATEGORIA"), true);
    edtCategoriaTransporte = categoria.edit;
    btnCategoriaTransporte = categoria.button;

    // The whole condition is the placeholder, filled by condicaoEmpresa. That text refers to the
    // table as E, so the check and the search must both keep this alias.
    CodeField::Check empresaCheck{QStringLiteral("KORVA_FIS.EMPRESA E"), QStringLiteral("E.RAZAO_SOCIAL"),
                                  QStringLiteral("E.CODIGO_EMPRESA"), QStringLiteral("%1")};
    empresaCheck.emptyClears = true;
    empresaCheck.description = QStringLiteral("RAZAO_SOCIAL_EMPRESA");
    empresaCheck.message = QStringLiteral("ATENÇÃO! Empresa não localizada. Por favor verifique.");
    // Takes the same %1 condition as the check, so the list offers just the companies that the
    // check accepts.
    CodeField::Search empresaSearch{QStringLiteral("select e.codigo_empresa \"Código\", e.razao_social \"Razão Social\" "
                                                   "from korva_fis.empresa e where %1 order by e.codigo_empresa asc")};
    empresaSearch.ifEnabled = true;
    m_empresa = new CodeField(edtEmpresa, btnEmpresa, empresaCheck, empresaSearch, this);
    m_empresa->special = avisaELimpa;
    // A function rather than a fixed text, because the condition depends on the numbers of the row
    // being edited, which are not known while the dialog is built.
    m_empresa->argument = [this] { return condicaoEmpresa(*m_empresa->dataSet()); };

    // The condition is fixed and has no %1, so this field needs no argument. The search below
    // repeats it; change both together, or the list will offer categories that the check then
    // rejects.
    CodeField::Check categoriaCheck{QStringLiteral("KORVA_FIS.CATEGORIA_CTE"), QStringLiteral("DESCRICAO"),
                                    QStringLiteral("ID_CATEGORIA_CTE"), QStringLiteral("GERAR_CONTA_CORRENTE_ENTIDADE = 0 AND GERAR_CONTAS_RECEBER = 1 ")};
    categoriaCheck.emptyClears = true;
    categoriaCheck.description = QStringLiteral("DESCRICAO_CATEGORIA");
    categoriaCheck.message = QStringLiteral("ATENÇÃO! Categoria de Transporte não localizada. Por favor verifique.");
    CodeField::Search categoriaSearch{QStringLiteral(
        "SELECT C.ID_CATEGORIA_CTE \"Código\", C.DESCRICAO \"Descrição\" FROM KORVA_FIS.CATEGORIA_CTE C "
        "WHERE C.GERAR_CONTA_CORRENTE_ENTIDADE = 0 AND C.GERAR_CONTAS_RECEBER = 1 ORDER BY C.ID_CATEGORIA_CTE ASC")};
    categoriaSearch.ifEnabled = true;
    m_categoria = new CodeField(edtCategoriaTransporte, btnCategoriaTransporte, categoriaCheck, categoriaSearch, this);
    m_categoria->special = avisaELimpa;
}

QString TF_ParametrosTransportadoraDetalheCategoriaFrota::condicaoEmpresa(const Query &row)
{
    // Numbers of the row, written as text.
    const QString parametros = numero(row, "CODIGO_EMPRESA_PARAMETROS");
    // For row 12 of parameters company 5, the text rejects a company listed in another row of
    // company 5, and company 5 itself. Leaving out id 12 matters: without it a stored row would
    // find itself and its own company would be refused at the next save.
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM korva_ven.parametros_pedido_frotas p WHERE p.codigo_empresa = "
                          "E.CODIGO_EMPRESA AND p.codigo_empresa_parametros = ")
        + parametros + QStringLiteral(" AND p.id_parametros_pedido_frotas <> ") + numero(row, "ID_PARAMETROS_PEDIDO_FROTAS")
        + QStringLiteral(" ) AND E.CODIGO_EMPRESA <> ") + parametros;
}

void TF_ParametrosTransportadoraDetalheCategoriaFrota::verificaLinha(Query &row)
{
    // The exit checks' lookups, on the row being posted.
    if (vazio(row, "CODIGO_EMPRESA"))
        recusa(nullptr, QStringLiteral("ATENÇÃO! É obrigatório informar o código da empresa. Por favor verifique."));
    // Comes after the empty test, so that a missing code gets the "obrigatório" message and not
    // this one. A company that exists but is already listed, or is the parameters company, also
    // ends here, because the lookup applies condicaoEmpresa.
    if (m_empresa->lookup().isNull())
        recusa(edtEmpresa, m_empresa->check().message, &row.fieldByName(m_empresa->check().description));
    if (vazio(row, "ID_CATEGORIA_CTE"))
        recusa(nullptr, QStringLiteral("ATENÇÃO! É obrigatório informar a categoria de transporte. Por favor verifique."));
    // A category that exists but has the wrong account flags is refused as not found too, since
    // the flags are part of the lookup.
    if (m_categoria->lookup().isNull())
        recusa(edtCategoriaTransporte, m_categoria->check().message, &row.fieldByName(m_categoria->check().description));
}
