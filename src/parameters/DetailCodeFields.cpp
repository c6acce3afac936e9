// SPDX-License-Identifier: MIT
#include "DetailCodeFields.h"
#include "CodeFieldTable.h"
#include "U_ParametroTransportadoraDetalhe.h"
#include "U_ParametrosTransportadora.h"
#include "core/Abort.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/Query.h"
#include "session/U_KORVA.h"
#include "widgets/DBEdit.h"
#include "widgets/DBLookupComboBox.h"

#include <QLabel>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolButton>

namespace {

using Special = CodeFieldTable::Special;

// Sets up the code fields of the detail screen and holds the checks that one lookup cannot do. The
// constructor makes a CodeField per row of CodeFieldTable and, by the row's Special, hangs
// handlers on it that run later, when the field is checked. A handler takes the code, mostly from
// the row through the edit's data column, and either refuses it or writes the description and the
// values that depend on it, locking or freeing rate edits on the way. The insurance-expense
// handlers leave the verdict to the list screen. m_opening, set while verificaCSTsDespesaSeguro
// runs, tells recusaDespesa to leave the page alone.
QString utf8(const char *text) { return QString::fromUtf8(text); }

// A one-row question with one parameter, on the session.
std::unique_ptr<Query> consulta(const QString &sql, const QString &param, const QVariant &value)
{
    // The caller owns the query, and its fields can be read only while the returned pointer lives.
    // No row found is no error here, so callers test isEmpty() before they read a field.
    auto q = std::make_unique<Query>();
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->setSql(sql);
    q->setParam(param, value);
    q->open();
    return q;
}

// A company code as the text a statement takes; no company matches nothing.
QString companyText(const QVariant &code)
{
    // In SQL a comparison with NULL is not true for any row, hence the text for a missing code.
    // The detour through qint64 keeps long codes whole: 1234567 gives "1234567", where
    // QString::number on the double would give "1.23457e+06".
    return code.isNull() ? QStringLiteral("NULL") : QString::number(qint64(code.toDouble()));
}

// The tax types: their labels and the tax tables they show.
struct TaxType
{
    // Object names, resolved at run time. `edit` is also the key of the field in m_fields, so it
    // must match the edit's name in CodeFieldTable; `label` and `query` are looked up on the
    // screen.
    const char *edit, *label, *query;
};
const TaxType taxTypes[] = {{"edtTipoImpostoIRRF", "txtTipoImpostoIRRF", "qryTipoImpostoIRRF"},
                            {"edtTipoImpostoINSS", "txtTipoImpostoINSS", "qryTipoImpostoINSS"},
                            {"edtTipoImpostoSEST", "txtTipoImpostoSEST", "qryTipoImpostoSEST"}};

} // namespace

// The screen owns this object and this object owns the fields, which is why the handlers may
// capture `this`. The list screen is only borrowed and has to outlive the fields that call its
// checks.
DetailCodeFields::DetailCodeFields(TF_ParametroTransportadoraDetalhe *screen, TF_ParametrosTransportadora *list)
    : QObject(screen), m_screen(screen), m_list(list)
{
    for (const CodeFieldTable::Row &row : CodeFieldTable::rows()) {
        auto *edit = screen->child<DBEdit>(utf8(row.edit));
        auto *button = screen->child<QToolButton>(utf8(row.button));
        auto *f = new CodeField(edit, button, row.check, row.search, this);
        f->setObjectName(utf8(row.edit));
        // The key is the edit's name, so two table rows for one edit would leave just the later
        // one reachable through field().
        m_fields.insert(f->objectName(), f);
        // A callback and not a value: the company is read when the field asks for it, as the row
        // or the company chosen can change after construction.
        if (row.argument == CodeFieldTable::Argument::Empresa)
            f->argument = [this] { return empresa(); };
        else if (row.argument == CodeFieldTable::Argument::EmpresaLista)
            f->argument = [this] { return empresaLista(); };
        switch (row.special) {
        case Special::None:
            break;
        case Special::Emitente:
            f->special = [this](CodeField &field, const QString &) { emitente(field); };
            break;
        case Special::Conta:
            f->special = [this](CodeField &field, const QString &) { conta(field); };
            break;
        case Special::TipoImposto:
            f->special = [this](CodeField &field, const QString &) { tipoImposto(field); };
            // The same method serves the empty field, because empty means every type and the label
            // and table must still be refreshed.
            f->whenEmpty = [this](CodeField &field) { tipoImposto(field); };
            break;
        case Special::IPICartaFrete:
            // Without a tax situation nothing restricts the rate, so emptying the field frees the
            // edit that ipiCartaFrete may have locked.
            f->special = [this](CodeField &field, const QString &) { ipiCartaFrete(field); };
            f->whenEmpty = [this](CodeField &) {
                TF_ParametroTransportadoraDetalhe::liberaEdicao(m_screen->editFor(QStringLiteral("CTE_ALIQUOTA_IPI_CF")), true);
            };
            break;
        case Special::ICMSCartaFrete:
            f->special = [this](CodeField &field, const QString &) { icmsCartaFrete(field); };
            f->whenEmpty = [this](CodeField &) {
                // Both rates are freed, as icmsCartaFrete may have locked either of them for the
                // former code.
                for (const char *rate : {"CTE_ALIQUOTA_ICMS_CF", "CTE_REDUCAO_ICMS_CF"})
                    TF_ParametroTransportadoraDetalhe::liberaEdicao(m_screen->editFor(utf8(rate)), true);
            };
            break;
        case Special::PisCofinsDespesa:
            f->special = [this](CodeField &field, const QString &code) { pisCofinsDespesa(field, code); };
            break;
        case Special::ICMSDespesa:
            f->special = [this](CodeField &field, const QString &code) { icmsDespesa(field, code); };
            break;
        case Special::IPIDespesa:
            f->special = [this](CodeField &field, const QString &code) { ipiDespesa(field, code); };
            break;
        case Special::CFOPObrigatorio:
            // Left empty while the row is edited: the user cannot go on.
            f->whenEmpty = [](CodeField &) { throw Abort(); };
            // The mandatory CFOP differs from the other just in the empty case; a code that was
            // typed takes the same check.
            [[fallthrough]];
        case Special::CFOP:
            f->special = [this](CodeField &field, const QString &) { cfop(field); };
            break;
        case Special::CategoriaEntrada:
            f->special = [this](CodeField &field, const QString &) { categoriaEntrada(field); };
            break;
        }
    }
}

QString DetailCodeFields::empresa() const
{
    return companyText(m_screen->MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
}

QString DetailCodeFields::empresaLista() const
{
    return companyText(m_screen->DBLookupComboBox1->keyValue());
}

void DetailCodeFields::emitente(CodeField &f)
{
    const QVariant name = f.lookup();
    if (name.isNull()) {
        f.refuse();
        return;
    }
    f.set(f.check().description, name);
    // The code is read back from the row, not from the text the handler is given. Code 0 skips the
    // test for an inactive entity.
    const QVariant code = f.field(f.edit()->dataField()).value();
    if (code.toDouble() != 0) {
        // EntidadeAtiva takes the entity's ID and not its code, so the code is translated first.
        const QVariant id = BuscaCampo(QStringLiteral("KORVA_VEN.ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                                       QStringLiteral("CODIGO_ENTIDADE"), QString(), code);
        if (EntidadeAtiva(id.toDouble()) == 0) {
            // The name stays, the entity the row had stays: the save rules refuse it again.
            MessageService::error(QStringLiteral("Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o "
                                                 "Cadastro de Entidades! "));
            throw Abort();
        }
    }
    // The ID is searched with the field's own table, key and condition, so it obeys the same
    // restrictions as the check. The table text must define the alias E, and the first column of
    // alsoClears must be the one that holds the ID.
    const CodeField::Check &c = f.check();
    const QVariant id = BuscaCampo(c.table, QStringLiteral("E.ID_ENTIDADE"), c.key, c.condition, code);
    if (!id.isNull())
        f.set(c.alsoClears.first(), id.toDouble());
}

void DetailCodeFields::conta(CodeField &f)
{
    // The record is read by position: value 0 is the description, value 1 the text of a number for
    // the first column of alsoClears. Changing the order of the columns in the lookup would swap
    // the two; a text that is no number is stored as 0.
    const std::unique_ptr<Params> account = f.lookupRecord();
    if (!account) {
        f.refuse();
        return;
    }
    f.set(f.check().description, account->at(0).value());
    f.set(f.check().alsoClears.first(), account->at(1).asString().toDouble());
}

void DetailCodeFields::tipoImposto(CodeField &f)
{
    // 0 or empty: every type. A number that is no tax type finds none, as an unknown one.
    const double type = f.field(f.edit()->dataField()).asFloat();
    // The three tax type fields share this method; the field's object name picks its label and
    // table.
    for (const TaxType &t : taxTypes) {
        if (f.objectName() != utf8(t.edit))
            continue;
        m_screen->child<QLabel>(utf8(t.label))->setText(type == 0 ? QStringLiteral("<Todos>") : f.lookup().toString());
        Query *q = m_screen->query(utf8(t.query));
        // Closed and opened again so that the table shows the rows of the new type. Type 0 is
        // passed on as it is, which leaves it to the statement to take 0 as every type.
        q->close();
        q->setParam(QStringLiteral("codigo_tipo_imposto"), type);
        q->open();
    }
}

void DetailCodeFields::ipiCartaFrete(CodeField &f)
{
    const auto situation =
        consulta(QStringLiteral("SELECT stIPI.Codigo_Situacao_Ipi, stIPI.Descricao, stIPI.Tributado_Aliquota_Zero, "
                                "stIPI.Codigo_Tipo_Tributacao FROM korva_fis.situacao_tributaria_ipi stIPI WHERE "
                                "stIPI.Codigo_Situacao_Ipi = :codigo_situacao_ipi"),
                 QStringLiteral("codigo_situacao_ipi"), f.field(f.edit()->dataField()).value());
    if (situation->isEmpty()) {
        f.refuse();
        return;
    }
    const Field &zero = situation->fieldByName(QStringLiteral("TRIBUTADO_ALIQUOTA_ZERO"));
    const Field &type = situation->fieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"));
    f.set(f.check().description, situation->fieldByName(QStringLiteral("DESCRICAO")).value());
    f.set(QStringLiteral("TRIBUTADO_ALIQUOTA_ZERO_IPI"), zero.value());
    f.set(QStringLiteral("CODIGO_TIPO_TRIBUTACAO_IPI"), type.value());
    // The rate can be typed only for type 1 without the zero-rate mark. Type 1 with mark 0 frees
    // the edit and keeps its rate; type 1 with mark 1, or type 2, sets the rate to 0 and locks it,
    // so no old rate stays behind in a locked edit.
    const bool taxed = type.asFloat() == 1 && zero.asFloat() != 1;
    if (!taxed)
        f.set(QStringLiteral("CTE_ALIQUOTA_IPI_CF"), 0.0);
    TF_ParametroTransportadoraDetalhe::liberaEdicao(m_screen->editFor(QStringLiteral("CTE_ALIQUOTA_IPI_CF")), taxed);
}

void DetailCodeFields::icmsCartaFrete(CodeField &f)
{
    const auto situation = consulta(
        QStringLiteral("SELECT stICMS.Codigo_Situacao_Tributaria, stICMS.Descricao, stICMS.Codigo_Tipo_Tributacao, "
                       "stICMS.Substituicao_Tributaria, stICMS.Codigo_Tipo_Reducao FROM korva_fis.situacao_tributaria "
                       "stICMS WHERE stICMS.Codigo_Situacao_Tributaria = :Codigo_Situacao_Tributaria"),
        QStringLiteral("Codigo_Situacao_Tributaria"), f.field(f.edit()->dataField()).value());
    if (situation->isEmpty()) {
        f.refuse();
        return;
    }
    f.set(f.check().description, situation->fieldByName(QStringLiteral("DESCRICAO")).value());
    // The row's columns carry the query's names plus a suffix: CODIGO_TIPO_REDUCAO goes to
    // CODIGO_TIPO_REDUCAO_ICMS. A column added here needs such a counterpart in the row.
    for (const char *column : {"CODIGO_TIPO_TRIBUTACAO", "SUBSTITUICAO_TRIBUTARIA", "CODIGO_TIPO_REDUCAO"})
        f.set(utf8(column) + QStringLiteral("_ICMS"), situation->fieldByName(utf8(column)).value());
    const bool taxed = situation->fieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO")).asFloat() == 1;
    // A reduction needs a taxed situation first. Type 1 with reduction 2 frees both rates; type 1
    // with reduction 0 frees the rate and zeroes and locks the reduction; type 3 zeroes and locks
    // both, whatever its reduction says.
    const bool reduced = taxed && situation->fieldByName(QStringLiteral("CODIGO_TIPO_REDUCAO")).asFloat() != 0;
    if (!taxed)
        f.set(QStringLiteral("CTE_ALIQUOTA_ICMS_CF"), 0.0);
    if (!reduced)
        f.set(QStringLiteral("CTE_REDUCAO_ICMS_CF"), 0.0);
    TF_ParametroTransportadoraDetalhe::liberaEdicao(m_screen->editFor(QStringLiteral("CTE_ALIQUOTA_ICMS_CF")), taxed);
    TF_ParametroTransportadoraDetalhe::liberaEdicao(m_screen->editFor(QStringLiteral("CTE_REDUCAO_ICMS_CF")), reduced);
}

void DetailCodeFields::recusaDespesa(CodeField &f)
{
    // The page comes to the front before the refusal, so that the user sees the field he is sent
    // back to. While the screen opens, the page it opens on stays.
    if (!m_opening)
        m_screen->pgcParametros->setCurrentWidget(m_screen->child<QWidget>(QStringLiteral("tabDespesaSeguro")));
    f.refuse();
}

void DetailCodeFields::pisCofinsDespesa(CodeField &f, const QString &code)
{
    // One code governs two rates, so the check is given both edits. The description is written
    // only after the code was accepted.
    if (!m_list->validaDadosPISCofins(code, false, m_screen->editFor(QStringLiteral("CTE_ALIQUOTA_PIS_DS")),
                                      m_screen->editFor(QStringLiteral("CTE_ALIQUOTA_COFINS_DS")))) {
        recusaDespesa(f);
        return;
    }
    f.set(f.check().description, f.lookup());
}

void DetailCodeFields::icmsDespesa(CodeField &f, const QString &code)
{
    if (!m_list->validaDadosICMS(code, false, m_screen->editFor(QStringLiteral("CTE_ALIQUOTA_ICMS_DS")))) {
        recusaDespesa(f);
        return;
    }
    f.set(f.check().description, f.lookup());
    // "000" has neither a reduction nor a tax substitution; the comparison is on the exact text.
    const bool others = code != u"000";
    for (const char *rate : {"CTE_ALIQUOTA_REDUCAO_ICMS_DS", "CTE_ALIQUOTA_ICMS_ST_DS", "CTE_ALIQ_REDUCAO_ICMS_ST_DS"}) {
        // With "000" the three rates become 0 and are locked; with "020", say, they are freed and
        // keep what they hold.
        if (!others)
            f.set(utf8(rate), 0.0);
        DBEdit *edit = m_screen->editFor(utf8(rate));
        TF_ParametroTransportadoraDetalhe::liberaEdicao(edit, others);
        // Takes the locked rates out of the Tab order. The policy has to be set back explicitly
        // when a later code frees them.
        edit->setFocusPolicy(others ? Qt::StrongFocus : Qt::NoFocus);
    }
}

void DetailCodeFields::ipiDespesa(CodeField &f, const QString &code)
{
    if (!m_list->validaDadosIPI(code, false, m_screen->editFor(QStringLiteral("CTE_ALIQUOTA_IPI_DS")))) {
        recusaDespesa(f);
        return;
    }
    f.set(f.check().description, f.lookup());
}

void DetailCodeFields::cfop(CodeField &f)
{
    // The list screen judges the code taken from the row; this handler adds the description and
    // serves both the optional and the mandatory CFOP.
    if (!m_list->validaCFOPEntrada(f.field(f.edit()->dataField()).value(), QString())) {
        f.refuse();
        return;
    }
    f.set(f.check().description, f.lookup());
}

void DetailCodeFields::categoriaEntrada(CodeField &f)
{
    // DEVOLUCAO = 0 is part of the search, so a return category finds no row and is refused like
    // an unknown code.
    const auto category = consulta(
        QStringLiteral("SELECT SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, OBRIGATORIO_TITULO_PAGAR FROM "
                       "KORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = "
                       ":SEQUENCIAL_CATEGORIA_ENTRADA AND DEVOLUCAO = 0"),
        QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), f.field(f.edit()->dataField()).value());
    if (category->isEmpty()) {
        f.refuse();
        return;
    }
    // The category exists but does not demand a payable title. It gets its own message, and the
    // throw comes before the description is written.
    if (category->fieldByName(QStringLiteral("OBRIGATORIO_TITULO_PAGAR")).asFloat() != 1) {
        MessageService::error(QStringLiteral("Operação não permitida! A Categoria Entrada informar não está marcado como "
                                             "\"Obrigatório Título Pagar\". Por favor verifique."));
        throw Abort();
    }
    f.set(f.check().description, category->fieldByName(QStringLiteral("DESCRICAO")).value());
}

void DetailCodeFields::verificaCSTsDespesaSeguro()
{
    // Restores the flag however the method is left, also by an exception other than Abort, which
    // the loop does not catch.
    const QScopedValueRollback opening(m_opening, true);
    for (const char *name : {"edtCSTICMSDespesaSeguro", "edtCSTIPIDespesaSeguro", "edtCSTPisConfinsDespesaSeguro"}) {
        // The result is used without a test for null, so the three names must stay rows of
        // CodeFieldTable.
        CodeField *f = field(utf8(name));
        DBEdit *code = f->edit();
        if (!code->styleSheet().isEmpty())
            code->setStyleSheet(QString());
        code->setToolTip(QString());
        // The try lies inside the loop so that one refused code does not keep the remaining ones
        // from being checked.
        try {
            f->exit();
        } catch (const Abort &) {
            code->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid red; }"));
            code->setToolTip(QStringLiteral("Situação tributária não aceita pela verificação; por favor verifique."));
            // The mark goes as soon as the user changes the code.
            connect(code, &QLineEdit::textEdited, code, [code] {
                // textEdited comes from typing and not from setText, so a value set by the program
                // leaves the mark in place.
                code->setStyleSheet(QString());
                code->setToolTip(QString());
            }, Qt::SingleShotConnection);
        }
    }
}

void DetailCodeFields::atualizaTiposImposto()
{
    // Running exit() sends each field through tipoImposto, with a code or empty, so that labels
    // and tables match the row now shown.
    for (const TaxType &t : taxTypes)
        field(utf8(t.edit))->exit();
}
