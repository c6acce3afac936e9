// SPDX-License-Identifier: MIT
#include "SubRecordTable.h"
#include "TableRows.h"

namespace {

// Keeps one static entry per editable list and turns an entry into the text of its UPDATE, INSERT
// and DELETE. The lookups go through TableRows, and the three statement builders take the entry
// that a lookup returned. Column names double as parameter names, so whoever runs a statement
// binds by column name, plus :OLD_ and the key name for the key as it was read. The names go into
// the SQL unquoted and must therefore be plain identifiers.
QString utf8(const char *text) { return QString::fromUtf8(text); }

// Keeps the order of the table entry, which becomes the order of the columns in the statements.
QStringList names(const std::vector<const char *> &columns)
{
    QStringList list;
    for (const char *column : columns)
        list << utf8(column);
    return list;
}

} // namespace

// Built on the first call and kept until the program ends, so references and pointers into it stay
// valid. The initializers must follow the order in which List declares its fields, and a field
// left out takes the default given there, such as Menu::Full or KeyGiven::OnInsert.
const std::vector<SubRecordTable::List> &SubRecordTable::lists()
{
    // The first entry has two company columns: CODIGO_EMPRESA_PARAMETROS ties the row to the
    // company being set up, while CODIGO_EMPRESA is part of the entry itself and decides whether
    // two rows are the same.
    static const std::vector<List> list = {
        {.query = "Q_ParametrosPedidoFrota", .table = "korva_ven.parametros_pedido_frotas",
         .key = "ID_PARAMETROS_PEDIDO_FROTAS", .sequence = "KORVA_VEN.SQ_PARAMETROS_PEDIDO_FROTAS",
         .companyColumn = "CODIGO_EMPRESA_PARAMETROS",
         .columns = {"CODIGO_EMPRESA", "ID_CATEGORIA_CTE", "CODIGO_EMPRESA_PARAMETROS"}, .onlyWhileEnabled = true,
         .sameEntry = {"CODIGO_EMPRESA"}},
        {.query = "Q_Documentos", .table = "korva_ven.documentos_transportadora", .key = "ID_DOCUMENTOS_TRANSPORTADORA",
         .sequence = "KORVA_VEN.SQ_DOCUMENTOS_TRANSPORTADORA", .companyColumn = "CODIGO_EMPRESA",
         .columns = {"CODIGO_EMPRESA", "ID_ENTIDADE", "ID_MODELO_DOCUMENTO"}, .appliesAfterPost = true,
         .sameEntry = {"ID_ENTIDADE"}},
        // A changed tariff keeps its stored key: the modify statement leaves the key alone.
        {.query = "Q_TarifaSaque", .table = "korva_fis.tarifa_saque_transferencia", .key = "ID_TARIFA_SAQUE_TRANSFERENCIA",
         .sequence = "KORVA_FIS.SQ_TARIFA_SAQUE_TRANSFERENCIA", .companyColumn = "CODIGO_EMPRESA",
         .columns = {"CODIGO_BANCO", "QUANTIDADE_SAQUE", "VALOR_SAQUE", "QUANTIDADE_TRANSFERENCIA", "VALOR_TRANSFERENCIA",
                     "CODIGO_EMPRESA"},
         .keyGiven = KeyGiven::EveryPost, .modifyWritesKey = false, .menu = Menu::None, .sameEntry = {"CODIGO_BANCO"}},
        // A changed expense account, also one whose type was changed in the grid, is stored under
        // a new key.
        {.query = "Q_ContasDespesa", .table = "korva_ven.parametro_conta_despesa", .key = "ID_PARAMETRO_CONTA_DESPESA",
         .sequence = "KORVA_VEN.SQ_PARAMETRO_CONTA_DESPESA", .companyColumn = "CODIGO_EMPRESA",
         .columns = {"CODIGO_EMPRESA", "CODIGO_CONTA_CONTABIL", "TIPO_DESPESA"}, .company = Company::CompanyList,
         .keyGiven = KeyGiven::EveryPost, .appliesAfterPost = true, .menu = Menu::WithoutChange, .removesAtOnce = true,
         .sameEntry = {"CODIGO_CONTA_CONTABIL"}},
        // Rows only added (picked from a search, no row dialog) and removed.
        {.query = "Q_ContaDedutivaComissao", .table = "korva_ven.contas_deducao_automatica_com",
         .key = "ID_CONTAS_DEDUCAO_AUTOMATICA", .sequence = "KORVA_VEN.SQ_CONTAS_DEDUCAO_AUTOMATICA",
         .companyColumn = "CODIGO_EMPRESA", .columns = {"CODIGO_EMPRESA", "CODIGO_CONTA_CONTABIL"},
         .company = Company::CompanyList, .keyGiven = KeyGiven::EveryPost, .appliesAfterPost = true,
         .menu = Menu::WithoutChange, .reopens = false, .removesAtOnce = true, .sameEntry = {"CODIGO_CONTA_CONTABIL"}},
    };
    return list;
}

// The match is exact, upper and lower case included. The pointer leads into the static table and
// is not to be deleted.
const SubRecordTable::List *SubRecordTable::find(const QString &query)
{
    return TableRows::find(lists(), query);
}

const SubRecordTable::List &SubRecordTable::named(const QString &query)
{
    return TableRows::named(lists(), query, "SubRecordTable");
}

QStringList SubRecordTable::modifySql(const List &list)
{
    QStringList assignments;
    QStringList columns = names(list.columns);
    // With the key among the assignments, a row found by its old key can be stored under a new
    // one.
    if (list.modifyWritesKey)
        columns.prepend(utf8(list.key));
    for (const QString &column : std::as_const(columns))
        assignments << column + QStringLiteral(" = :") + column;
    return {QStringLiteral("UPDATE ") + utf8(list.table), QStringLiteral("   SET ") + assignments.join(QStringLiteral(", ")),
            QStringLiteral(" WHERE ") + utf8(list.key) + QStringLiteral(" = :OLD_") + utf8(list.key)};
}

QStringList SubRecordTable::insertSql(const List &list)
{
    // One list serves both the columns and the values, so the two cannot get out of step; the key
    // stands first in both.
    const QStringList columns = QStringList{utf8(list.key)} + names(list.columns);
    // The separator ", :" puts a colon before each name but the first, whose colon stands in the
    // opening text: columns A and B give "(A, B)" and "(:A, :B)".
    return {QStringLiteral("INSERT INTO ") + utf8(list.table) + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
                + u')',
            QStringLiteral("VALUES (:") + columns.join(QStringLiteral(", :")) + u')'};
}

QStringList SubRecordTable::deleteSql(const List &list)
{
    return {QStringLiteral("DELETE FROM ") + utf8(list.table),
            QStringLiteral(" WHERE ") + utf8(list.key) + QStringLiteral(" = :OLD_") + utf8(list.key)};
}
