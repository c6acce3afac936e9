// SPDX-License-Identifier: MIT
#include "U_ParametrosTransportesDocumentos.h"
#include "CodeField.h"
#include "core/Abort.h"
#include "db/Query.h"
#include "session/U_KORVA.h"
#include "widgets/DBEdit.h"
#include "widgets/MessageService.h"

namespace {

const char *const clienteInativo =
    "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";

// Both the exit of the customer field and the check before posting end here. The exception is
// thrown after the message is shown, so nothing after the call runs and callers need no return.
[[noreturn]] void recusaInativo()
{
    MessageService::error(QString::fromUtf8(clienteInativo));
    throw Abort();
}

} // namespace

// The customer depends on the company of the row itself, the model on the document group supplied
// by the grupo function. The customer's exit is handled by clienteExit, while verificaLinha makes
// the final checks and derives ID_ENTIDADE from the typed code. The user therefore never enters
// the entity id, only CODIGO_ENTIDADE.
TF_ParametrosTransportesDocumentos::TF_ParametrosTransportesDocumentos(DataSource *rows, std::function<QVariant()> grupo)
    : SubRecordDialog(rows, QStringLiteral("F_ParametrosTransportesDocumentos"),
                      QStringLiteral("Detalhes de Transportes Documentos")),
      m_grupo(std::move(grupo))
{
    edtCodigo = addText(QStringLiteral("Código"), "edtCodigo", QStringLiteral("ID_DOCUMENTOS_TRANSPORTADORA"));
    const CodeRow cliente = addCodeRow(QStringLiteral("Cliente"), "edtCliente", QStringLiteral("CODIGO_ENTIDADE"),
                                       "btnCliente", QStringLiteral("NOME"), false);
    edtCliente = cliente.edit;
    btnCliente = cliente.button;
    const CodeRow documento = addCodeRow(QStringLiteral("Modelo Declaração"), "edtDocumento",
                                         QStringLiteral("ID_MODELO_DOCUMENTO"), "btnDocumento", QStringLiteral("DESCRICAO"), false);
    edtDocumento = documento.edit;
    btnDocumento = documento.button;

    // Customers without a declaration model of the row's company (%1).
    CodeField::Check clienteCheck{QStringLiteral("KORVA_VEN.V_ENTIDADE E , KORVA_FIN.CLIENTE C "), QStringLiteral("E.NOME"),
                                  QStringLiteral("E.CODIGO_ENTIDADE"),
                                  QStringLiteral("C.ID_ENTIDADE = E.ID_ENTIDADE AND NOT EXISTS (SELECT 1 FROM "
                                                 "KORVA_VEN.DOCUMENTOS_TRANSPORTADORA D WHERE D.ID_ENTIDADE = E.ID_ENTIDADE "
                                                 "AND D.CODIGO_EMPRESA = %1)")};
    clienteCheck.emptyClears = true;
    clienteCheck.description = QStringLiteral("NOME");
    clienteCheck.message = QStringLiteral("ATENÇÃO! Cliente não localizada. Por favor verifique!");
    clienteCheck.reaction = CodeField::Reaction::Stop;
    // The list repeats the condition of the check, including the %1 company. Change both together,
    // or the user could pick a customer that the check then refuses.
    m_cliente = new CodeField(edtCliente, btnCliente, clienteCheck,
                              {QStringLiteral("select e.codigo_entidade \"Código\", e.nome \"Razão Social\" from korva_fin.cliente c, "
                                              "korva_ven.v_entidade e where c.id_entidade = e.id_entidade and not exists "
                                              "(select 1 from korva_ven.documentos_transportadora d where d.id_entidade = "
                                              "e.id_entidade and d.codigo_empresa = %1) order by e.codigo_entidade")},
                              this);
    // Reads CODIGO_EMPRESA from the current row when called, so the condition follows the row
    // shown in the dialog.
    m_cliente->argument = [this] {
        return QString::number(m_cliente->field(QStringLiteral("CODIGO_EMPRESA")).asInteger());
    };
    // The exit needs its own handler because it must skip an unchanged customer and also test
    // whether the customer is active, which a plain lookup does not do.
    m_cliente->special = [this](CodeField &field, const QString &code) { clienteExit(field, code); };

    // Models filed in the folders of the parameters row's document group (%1).
    CodeField::Check documentoCheck{QStringLiteral("KORVA.MODELO_DOCUMENTO MD, KORVA.GRUPO_DOCUMENTO_PASTA PA "),
                                    QStringLiteral("MD.DESCRICAO"), QStringLiteral("MD.ID_MODELO_DOCUMENTO"),
                                    QStringLiteral("MD.ID_GRUPO_DOCUMENTO_PASTA = PA.ID_GRUPO_DOCUMENTO_PASTA AND "
                                                   "PA.ID_GRUPO_DOCUMENTO = %1")};
    documentoCheck.emptyClears = true;
    documentoCheck.description = QStringLiteral("DESCRICAO");
    documentoCheck.message = QStringLiteral("ATENÇÃO! Documento não localizada. Por favor verifique!");
    documentoCheck.reaction = CodeField::Reaction::Stop;
    m_documento = new CodeField(edtDocumento, btnDocumento, documentoCheck,
                                {QStringLiteral("SELECT MD.ID_MODELO_DOCUMENTO \"Código\", MD.DESCRICAO \"Descrição\" FROM "
                                                "KORVA.MODELO_DOCUMENTO MD , KORVA.GRUPO_DOCUMENTO_PASTA PA WHERE "
                                                "MD.ID_GRUPO_DOCUMENTO_PASTA = PA.ID_GRUPO_DOCUMENTO_PASTA AND "
                                                "PA.ID_GRUPO_DOCUMENTO = %1")},
                                this);
    // The group is asked for at each call of this function, not kept from construction. A group of
    // 7.0 gives "7", and an empty one gives "0".
    m_documento->argument = [this] { return QString::number(qint64(m_grupo().toDouble())); };
}

void TF_ParametrosTransportesDocumentos::clienteExit(CodeField &field, const QString &code)
{
    const Field &codigo = field.field(QStringLiteral("CODIGO_ENTIDADE"));
    const Query::State state = field.dataSet()->state();
    // A row in edit whose customer is the one stored is not looked up again.
    const bool changed = codigo.isNull() != codigo.oldValue().isNull() || codigo.asFloat() != codigo.oldValue().toDouble();
    // A new row is always looked up, an edited one only if the code changed. With 15 stored and 15
    // shown it returns here; that matters because the check excludes customers who already have a
    // model for the company, and the stored customer is one of them. The null comparison is needed
    // because an empty value converts to 0 and would look equal to a stored 0.
    if (state != Query::State::Insert && !(state == Query::State::Edit && changed))
        return;
    const QVariant nome = field.lookup();
    if (nome.isNull()) {
        field.refuse(); // stops
        return;
    }
    field.set(QStringLiteral("NOME"), nome);
    // The field holds a customer code, but EntidadeAtiva takes the entity id, so the code is
    // translated first.
    const QVariant entidade =
        BuscaCampo(QStringLiteral("korva_fin.cliente"), QStringLiteral("id_entidade"), QStringLiteral("codigo_cliente"), QString(), code);
    if (EntidadeAtiva(entidade.toDouble()) == 0)
        recusaInativo();
}

void TF_ParametrosTransportesDocumentos::verificaLinha(Query &row)
{
    // Said here, naming the field, before the database refuses the row without its model.
    if (row.fieldByName(QStringLiteral("ID_MODELO_DOCUMENTO")).isNull()) {
        // The focus is moved here, and only when the edit can take it, which is why recusa below
        // is given no edit.
        if (edtDocumento->isVisible() && edtDocumento->isEnabled())
            edtDocumento->setFocus();
        recusa(nullptr, QStringLiteral("Informe o campo \"Modelo Declaração\": o modelo da declaração é obrigatório."));
    }
    Field &codigo = row.fieldByName(QStringLiteral("CODIGO_ENTIDADE"));
    QVariant entidade = 0.0;
    // A code of 0 skips the search, and entidade keeps its initial 0. Any other code must lead to
    // an entity, or the row is refused.
    if (codigo.asFloat() != 0) {
        entidade = BuscaCampo(QStringLiteral("KORVA_VEN.ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                              QStringLiteral("CODIGO_ENTIDADE"), QString(), codigo.value());
        // A code of no entity would leave the row without its customer: refused, naming the field.
        if (entidade.isNull())
            recusa(nullptr, m_cliente->check().message);
    }
    // Derived again at every post, so the id follows the code even if the customer was changed.
    // The conditions that exclude customers with a model compare this column, not the code.
    row.fieldByName(QStringLiteral("ID_ENTIDADE")).setValue(entidade);
    // Repeats the test made on leaving the field, because clienteExit returns early for an
    // unchanged customer. One deactivated after the row was stored is noticed here, when the row
    // is next posted.
    if (EntidadeAtiva(entidade.toDouble()) == 0)
        recusaInativo();
}
