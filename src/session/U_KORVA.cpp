// SPDX-License-Identifier: MIT
#include "U_KORVA.h"
#include "core/KorvaException.h"
#include "db/Query.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// A radio group, plain or data-bound, is a group box whose choices a button group keeps exclusive;
// a group box without one is only a frame with a caption.
bool isRadioGroup(const QWidget *widget)
{
    // The search stops at direct children, so a plain frame that merely contains a radio group
    // further down does not count as one itself.
    return qobject_cast<const QGroupBox *>(widget)
        && widget->findChild<QButtonGroup *>(QString(), Qt::FindDirectChildrenOnly);
}

// Only prepares the statement. The caller binds the parameters and then calls open() for a select
// or execSql() for a change.
std::unique_ptr<Query> query(const QStringList &sql)
{
    auto q = std::make_unique<Query>();
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->setSql(sql);
    return q;
}

// Binds the key as text (BuscaCampo) or with the value's own type (BuscaRegistro).
std::unique_ptr<Query> lookup(const QString &Tabela, const QString &Campos, const QString &Chave,
                              const QString &Condicao, const QVariant &Valor)
{
    // Only the key's value can be a bound parameter. Table, columns, key and condition are names
    // or SQL, so they become part of the statement. Table T, column A, key ID and condition X = 1
    // give "SELECT A FROM T WHERE ID = :1" followed by "AND (X = 1)".
    QStringList sql{QStringLiteral("SELECT ") + Campos + QStringLiteral(" FROM ") + Tabela + QStringLiteral(" WHERE ")
                    + Chave + QStringLiteral(" = :1")};
    // The parentheses keep an OR inside the condition from reaching past the key test: without
    // them, "A = 1 OR B = 2" would also accept rows with another key.
    if (!Condicao.isEmpty())
        sql << QStringLiteral("AND (") + Condicao + u')';
    auto q = query(sql);
    q->setParam(QStringLiteral("1"), Valor);
    q->open();
    return q;
}

} // namespace

QString NomeEmpresa(double Codigo)
{
    if (Codigo <= 0)
        return QStringLiteral("<Todas>");
    // The alias NOME fixes the name under which the result is read below, whatever the column is
    // called.
    auto q = query({QStringLiteral("select RAZAO_SOCIAL NOME from KORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")});
    q->setParam(QStringLiteral("empresa"), Codigo);
    q->open();
    return q->fieldByName(QStringLiteral("NOME")).asString().toUpper();
}

// The company is the one held by the database session, the same that EmpresaAtual reads, so it
// must have been set on this connection before.
QPixmap LogotipoEmpresa()
{
    try {
        auto q = query({QStringLiteral("SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA"),
                        QStringLiteral(" WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA")});
        q->open();
        QPixmap logo;
        // No row, a null column and bytes that are not a readable image all end the same way, with
        // the pixmap still null.
        if (!q->isEmpty() && !q->field(0).isNull())
            logo.loadFromData(q->field(0).value().toByteArray());
        return logo;
    } catch (...) {
        // Database errors end here too, so a caller cannot tell a failed query from a company
        // without a logo.
        return {};
    }
}

QVariant BuscaCampo(const QString &Tabela, const QString &Campo, const QString &Chave, const QString &Condicao,
                    const QVariant &Valor)
{
    // When several rows match, only the first is read. A null result may mean that no row matched
    // or that the column itself is null.
    auto q = lookup(Tabela, Campo, Chave, Condicao, Field::toText(Valor));
    return q->isEmpty() ? QVariant() : q->field(0).value();
}

std::unique_ptr<Params> BuscaRegistro(const QString &Tabela, const QString &Campos, const QString &Chave,
                                      const QString &Condicao, const QVariant &Valor)
{
    auto q = lookup(Tabela, Campos, Chave, Condicao, Valor);
    if (q->isEmpty())
        return nullptr;
    auto params = std::make_unique<Params>();
    // The values are copied out because the query is destroyed on return. Each keeps its column's
    // name and type beside the text.
    for (int i = 0; i < q->fieldCount(); ++i)
        params->add(q->field(i).fieldName(), q->field(i).dataType(), q->field(i).asString());
    return params;
}

QVariant EmpresaAtual()
{
    auto q = query({QStringLiteral("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual")});
    q->open();
    return QVariant(int(q->fieldByName(QStringLiteral("EMPRESA")).asInteger()));
}

double ProximaSequencia(const QString &Nome)
{
    // Trimmed once, so that the statement and the error message carry the same name.
    const QString name = Nome.trimmed();
    try {
        // Each successful call uses up a number, even if the caller never stores it. The name is
        // joined into the text because an identifier cannot be bound.
        auto q = query({QStringLiteral("SELECT ") + name + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL")});
        q->open();
        return q->fieldByName(QStringLiteral("SEQUENCIAL")).asFloat();
    } catch (...) {
        throw KorvaException(QStringLiteral("Sequence ") + name + QStringLiteral(" não existe!"));
    }
}

// Works down the widget tree by calling itself. The container itself is never changed, only what
// lies inside it, and a null container is ignored.
void HabilitaControles(QWidget *Container, bool Habilita)
{
    if (!Container)
        return;
    const auto children = Container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        // A compound widget (the edit inside a spin or date box, the list of a combo box, the
        // viewport and headers of a grid) is one control: its insides are its own business.
        const bool compound = qobject_cast<QAbstractSpinBox *>(child) || qobject_cast<QComboBox *>(child)
            || qobject_cast<QAbstractItemView *>(child);
        // Going into the child comes before treating the child itself, so inputs inside plain
        // frames and tabs are reached although the frame is left as it is.
        if (!compound)
            HabilitaControles(child, Habilita);
        // Comparing meta-objects accepts QLineEdit itself but none of its subclasses, whereas
        // inherits() goes by class name and also takes classes derived from DBEdit.
        auto *edit = qobject_cast<QLineEdit *>(child);
        // A plain or data-bound edit keeps its enabled state and only turns read-only; masked and
        // numeric edits, like every other input, are enabled or disabled.
        const bool plainEdit = edit && edit->inputMask().isEmpty()
            && (child->metaObject() == &QLineEdit::staticMetaObject || child->inherits("DBEdit"));
        if (plainEdit)
            edit->setReadOnly(!Habilita);
        else if (edit || qobject_cast<QPlainTextEdit *>(child) || qobject_cast<QTextEdit *>(child)
                 || qobject_cast<QAbstractButton *>(child) || qobject_cast<QDateEdit *>(child)
                 || isRadioGroup(child)
                 || child->inherits("DBLookupComboBox") || qobject_cast<QAbstractItemView *>(child))
            child->setEnabled(Habilita);
    }
}

QDateTime DataHoraServidor()
{
    // The time is the database's own, so it does not depend on the clock of the user's machine.
    auto q = query({QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")});
    q->open();
    return q->fieldByName(QStringLiteral("Data")).asDateTime();
}

// The parameter hides the class of the same name, but before "::" only the class is looked up, so
// Query::State still works. The first changed field settles the answer.
bool RegistroAlterado(Query *Query)
{
    if (!Query || !Query->isActive() || Query->isEmpty())
        return false;
    for (int i = 0; i < Query->fieldCount(); ++i) {
        const Field &f = Query->field(i);
        // Large fields are judged by their modified flag, in whatever state the query is, and
        // their contents are not compared.
        if (f.dataType() == FieldType::Blob || f.dataType() == FieldType::Memo) {
            if (f.modified())
                return true;
        } else if (Query->state() == Query::State::Edit) {
            // Both sides are compared as text, so a value that changed only its variant type
            // counts as unchanged.
            if (Field::toText(f.value()) != Field::toText(f.oldValue()))
                return true;
        } else if (Query->state() == Query::State::Insert) {
            // A new row has no old values to compare with, so one filled field is enough, even if
            // code rather than the user filled it.
            if (!f.isNull())
                return true;
        }
    }
    return false;
}

int EntidadeAtiva(double IdEntidade)
{
    auto q = query({QStringLiteral(" select ativa "), QStringLiteral("   from korva_ven.entidade "),
                    QStringLiteral("  where id_entidade = :id_entidade ")});
    q->setParam(QStringLiteral("id_entidade"), IdEntidade);
    q->open();
    // A missing entity gives 0, the same as one whose column holds 0.
    return q->isEmpty() ? 0 : int(q->fieldByName(QStringLiteral("ativa")).asInteger());
}

// The rows are read to the end before they are deleted, and Texto is assigned between the two
// steps: a failed read leaves it as it was, while a failed delete finds it already filled.
void SincronizaParametros(QString &Texto)
{
    auto q = query({QStringLiteral("select * from korva.korva_session where name like '*BDE*%' order by n_value")});
    q->open();
    QString text;
    // A row named "*BDE*EMPRESA" with c_value "7" becomes the line "EMPRESA=7".
    for (; !q->eof(); q->next())
        text += q->fieldByName(QStringLiteral("name")).asString().remove(QStringLiteral("*BDE*")) + u'='
            + q->fieldByName(QStringLiteral("c_value")).asString() + u'\n';
    Texto = text;
    auto remove = query({QStringLiteral("delete korva.korva_session where name like '*BDE*%'")});
    remove->execSql();
}

// Unlike the ?: operator, both values are worked out before the call, so neither may depend on the
// condition to be valid. A null condition counts as false.
QVariant IIf(const QVariant &Condicao, const QVariant &SeVerdadeiro, const QVariant &SeFalso)
{
    return Condicao.toBool() ? SeVerdadeiro : SeFalso;
}
