// SPDX-License-Identifier: MIT
#include "UserListTable.h"
#include "DetailQueryTable.h"
#include "TableRows.h"

namespace {

using List = UserListTable::List;
using Modify = UserListTable::Modify;
using KeyGiven = UserListTable::KeyGiven;
using Company = UserListTable::Company;
using Search = UserListTable::Search;

QString utf8(const char *text) { return QString::fromUtf8(text); }

// Turns column names into statement parameters: USUARIO becomes ":USUARIO", or ":OLD_USUARIO" with
// the prefix "OLD_".
QStringList bound(const QStringList &columns, const QString &prefix = {})
{
    QStringList names;
    for (const QString &c : columns)
        names << u':' + prefix + c;
    return names;
}

// Makes one SET item per column, for example "USUARIO = :USUARIO"; the parameter has the name of
// the field that supplies its value.
QStringList assignments(const QStringList &columns)
{
    QStringList set;
    for (const QString &c : columns)
        set << c + QStringLiteral(" = :") + c;
    return set;
}

// Key, company and user come first, then the flags. The insert statement uses this one order for
// both its columns and its values.
QStringList allColumns(const List &list)
{
    return QStringList{utf8(list.key), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("USUARIO")}
    + UserListTable::flags(list);
}

// The OLD_ parameter stands for the key as read, not the current one. A modify statement that also
// rewrites the key needs this, or it would search for the new number and find no row.
QString byOldKey(const List &list)
{
    return QStringLiteral(" WHERE ") + utf8(list.key) + QStringLiteral(" = :OLD_") + utf8(list.key);
}

// Active employees with a login, linked to an entity: the head every standard search shares.
QString employees(const char *andBeforeEntity)
{
    // The text stops inside the open NOT EXISTS subquery: the caller must append the table, its
    // condition and the closing parenthesis. The argument fills %1, the conjunction before the
    // entity link.
    return QStringLiteral("SELECT f.USERNAME \"Usuário\", f.NOME \"Nome\" FROM KORVA_rh.V_FUNCIONARIO_ATIVO f, "
                          "korva_ven.v_entidade e WHERE username IS NOT NULL AND situacao = 'A' %1 f.id_entidade = "
                          "e.id_entidade AND NOT EXISTS(SELECT USUARIO FROM ")
        .arg(utf8(andBeforeEntity));
}

// "KORVA_VEN.Permissao_Abas_Pedido_Cte": the schema as it is, each word of the table capitalised.
QString wordsCapitalised(const QString &table)
{
    const QString schema = table.section(u'.', 0, 0);
    // Splits only what follows the first dot. Each word needs at least one character for the
    // capital below, so a table name passed here must not have two underscores in a row.
    QStringList words = table.section(u'.', 1).toLower().split(u'_');
    for (QString &w : words)
        w[0] = w[0].toUpper();
    return schema + u'.' + words.join(u'_');
}

} // namespace

// Holds what differs from list to list; a member not named in a row keeps the default of the
// struct, such as a key before every post, the company of the company list and the standard
// search. The vector is built at the first call and stays unchanged, so UserList and find can hand
// out references and pointers to its rows. Named members must follow the order of their
// declaration in List.
const std::vector<UserListTable::List> &UserListTable::lists()
{
    static const std::vector<List> list = {
        {.query = "qryUsuario", .updateObject = "updUsuario", .table = "korva_fis.parametros_usuario_2via",
         .key = "ID_PARAMETROS_USUARIO_2VIA", .sequence = "korva_fis.SQ_PARAMETROS_USUARIO_2VIA", .modify = Modify::Nothing, .search = Search::AnyCompany},
        {.query = "Q_UsuarioCTeSubstituto", .updateObject = "UPD_UsuarioCTeSubstituto", .table = "KORVA_VEN.PARAMETROS_USUARIO_SUBSTITUTO",
         .key = "ID_PARAMETROS_USUARIO_SUBST", .sequence = "KORVA_VEN.SQ_PARAMETROS_USUARIO_SUBST"},
        {.query = "Q_ParametrosUsuarioTransferencia", .updateObject = "UPD_ParametrosUsuarioTransferencia", .table = "KORVA_VEN.PARAMETROS_USUARIO_TRANSF",
         .key = "ID_PARAMETROS_USUARIO_TRANSF", .sequence = "KORVA_VEN.SQ_PARAMETROS_USUARIO_TRANSF"},
        {.query = "Q_ParametrosUsuarioCCE_CTE", .updateObject = "UPD_ParametrosUsuarioCCE_CTE", .table = "KORVA_VEN.PARAMETROS_USUARIO_CCE_CTE",
         .key = "ID_PARAMETROS_USUARIO_CCE_CTE", .sequence = "KORVA_VEN.SQ_PARAMETROS_USUARIO_CCE_CTE", .reopensAfterDelete = true},
        {.query = "Q_UsuarioFechamentoPedido", .updateObject = "UPD_UsuarioFechamentoPedido", .table = "KORVA_VEN.PARAMETROS_USUARIO_FECHAM_PED",
         .key = "ID_PARAM_USUARIO_FECHAM_PED", .sequence = "KORVA_VEN.SQ_PARAMETROS_USUAR_FECHAM_PED", .modify = Modify::FlagsOnly,
         .search = Search::StandardLowerAnd, .checkedOnInsert = "PERMITE_FECHAR_PEDIDO"},
        {.query = "Q_PermissaoAbaPedido", .updateObject = "UpdateSQLPermissaoAbaPedido", .table = "korva_ven.permissao_abas_pedido_cte",
         .key = "ID_PERMISSAO_ABAS_PEDIDO_CTE", .sequence = "KORVA_VEN.SQ_PERMISSAO_ABAS_PEDIDO_CTE", .search = Search::Tabs,
         .savesRowFirst = true, .checksInactive = false, .deleteWithoutFrom = true},
        {.query = "Q_PermissaoAbaViagem", .updateObject = "UpdateSQLPermissaoAbaViagem", .table = "korva_ven.permissao_abas_viagem_cte",
         .key = "ID_PERMISSAO_ABAS_VIAGEM_CTE", .sequence = "KORVA_VEN.SQ_PERMISSAO_ABAS_VIAGEM_CTE", .search = Search::Tabs,
         .savesRowFirst = true, .checksInactive = false, .deleteWithoutFrom = true},
        {.query = "Q_UsuarioAlterarKMPortaria", .updateObject = "UPD_UsuarioAlterarKMPortaria", .table = "KORVA_VEN.PARAMETROS_USUARIO_ALT_PORT",
         .key = "ID_PARAM_USUARIO_ALT_PORT", .sequence = "KORVA_VEN.SQ_PARAMETROS_USUARIO_ALT_PORT"},
        {.query = "Q_UsuarioFechamentoViagem", .updateObject = "UPD_UsuarioFechamentoViagem", .table = "KORVA_VEN.PARAMETROS_USUARIO_FECHAM_VIA",
         .key = "ID_PARAM_USUARIO_FECHAM_VIA", .sequence = "KORVA_VEN.SQ_PARAMETROS_USUAR_FECHAM_VIA", .keyGiven = KeyGiven::OnInsert},
        {.query = "Q_MetaCombustivel", .updateObject = "udpMetaCombustivel", .table = "KORVA_VEN.PARAMETROS_USU_ALT_META_COMB",
         .key = "ID_PARAM_USU_ALT_META_COMB", .sequence = "KORVA_VEN.SQ_PARAM_USU_ALT_META_COMB", .keyGiven = KeyGiven::OnInsert},
        {.query = "Q_PermissaoOrdemCarregamento", .updateObject = "UPD_PermissaoOrdemCarregamento", .table = "KORVA_VEN.PARAMETROS_PERMISSAO_OC",
         .key = "ID_PERMISSAO_OC", .sequence = "KORVA_VEN.SQ_PARAMETROS_PERMISSAO_OC", .modify = Modify::FlagsOnly,
         .keyGiven = KeyGiven::OnInsert, .company = Company::MainTable, .search = Search::Capitals,
         .checksInactive = false, .reopensAfterInsert = true},
        {.query = "Q_PermissaoUsuario", .updateObject = "UPD_PermissaoUsuario", .table = "korva_ven.usuario_deducao_automatica",
         .key = "id_usuario_deducao_automatica", .sequence = "korva_ven.sq_usuario_deducao_automatica", .search = Search::Commission,
         .savesRowFirst = true, .checksInactive = false},
    };
    return list;
}

const UserListTable::List *UserListTable::find(const QString &query)
{
    return TableRows::find(lists(), query);
}

// Reads the check-box columns from the grid definition with the same query name. A check box added
// there therefore also enters the insert and modify statements and the zeroes given to a new row,
// and the table must have that column.
QStringList UserListTable::flags(const List &list)
{
    QStringList names;
    for (const DetailQueryTable::Column &c : DetailQueryTable::named(utf8(list.query)).columns) {
        if (c.check)
            names << utf8(c.field);
    }
    return names;
}

// Returns the statement as separate lines. Columns and values come from the same list, so they
// match by position; a list without flags ends in "(:" plus its key, ":CODIGO_EMPRESA, :USUARIO)".
QStringList UserListTable::insertSql(const List &list)
{
    const QStringList columns = allColumns(list);
    return {QStringLiteral("INSERT INTO ") + utf8(list.table), QStringLiteral("  (") + columns.join(QStringLiteral(", ")) + u')',
            QStringLiteral("VALUES"), QStringLiteral("  (") + bound(columns).join(QStringLiteral(", ")) + u')'};
}

QStringList UserListTable::modifySql(const List &list)
{
    // No statement at all for a list whose stored rows are never modified.
    if (list.modify == Modify::Nothing)
        return {};
    // FlagsOnly leaves key, company and user as stored, and needs at least one check-box column,
    // or SET would have nothing to assign. AllColumns writes the key as well, which lets
    // beforePost give a stored row a new one.
    const QStringList columns = list.modify == Modify::FlagsOnly ? flags(list) : allColumns(list);
    return {QStringLiteral("UPDATE ") + utf8(list.table), QStringLiteral("   SET ") + assignments(columns).join(QStringLiteral(", ")),
            byOldKey(list)};
}

QStringList UserListTable::deleteSql(const List &list)
{
    // The short form is a single line with the table in capitals, such as "DELETE
    // KORVA_VEN.PERMISSAO_ABAS_VIAGEM_CTE WHERE ID_PERMISSAO_ABAS_VIAGEM_CTE =
    // :OLD_ID_PERMISSAO_ABAS_VIAGEM_CTE". Both forms find the row by the key as read.
    if (list.deleteWithoutFrom)
        return {QStringLiteral("DELETE ") + utf8(list.table).toUpper() + byOldKey(list)};
    return {QStringLiteral("DELETE FROM ") + utf8(list.table), byOldKey(list)};
}

// Builds the statement of the search dialog in the shape the list asks for. The company is placed
// in the text exactly as passed, so it must already be a plain number, as UserList::companyText
// makes it. The table is upper-cased first, whatever its spelling in the list.
QString UserListTable::searchSql(const List &list, const QString &company)
{
    const QString table = utf8(list.table).toUpper();
    switch (list.search) {
    case Search::Standard:
    // The two standard shapes differ only in the case of one conjunction. A user is left out if
    // already listed for this company, and is still offered if listed for another one.
    case Search::StandardLowerAnd:
        return employees(list.search == Search::Standard ? "AND" : "and") + table
            + QStringLiteral(" WHERE USUARIO = USERNAME AND CODIGO_EMPRESA = ") + company + QStringLiteral(" )");
    case Search::AnyCompany:
        // The company is not used here: a user listed for one company is no longer offered for any
        // other.
        return employees("AND") + table + QStringLiteral(" WHERE USUARIO = USERNAME)");
    // The same conditions as the standard search, written in capitals and with a leading space.
    case Search::Capitals:
        return QStringLiteral(" SELECT F.USERNAME \"Usuário\", F.NOME \"Nome\" FROM KORVA_RH.V_FUNCIONARIO_ATIVO F, "
                              "KORVA_VEN.V_ENTIDADE E WHERE USERNAME IS NOT NULL AND SITUACAO = 'A' AND F.ID_ENTIDADE = "
                              "E.ID_ENTIDADE AND NOT EXISTS(SELECT USUARIO FROM ")
            + table + QStringLiteral(" WHERE USUARIO = USERNAME AND CODIGO_EMPRESA = ") + company + QStringLiteral(" )");
    // Also leaves out blank logins and sorts by user name, which the other shapes do not do. The
    // table appears with capitalised words under the alias p.
    case Search::Tabs:
        return QStringLiteral(" SELECT f.USERNAME \"Usuário\" , f.NOME \"Nome\" FROM KORVA_rh.V_FUNCIONARIO_ATIVO f , "
                              "korva_ven.v_entidade e WHERE trim(username) <> ' ' AND situacao = 'A' and f.id_entidade = "
                              "e.id_entidade and f.USERNAME is not null AND NOT EXISTS(SELECT USUARIO FROM ")
            + wordsCapitalised(table) + QStringLiteral(" p WHERE p.USUARIO = USERNAME AND p.CODIGO_EMPRESA = ") + company
            + QStringLiteral(")") + QStringLiteral(" ORDER BY f.USERNAME ");
    // Leaves the switch for the statement below, which is the function's last return.
    case Search::Commission:
        break;
    }
    // This text names its table itself instead of taking it from the list, so a change of table in
    // the Q_PermissaoUsuario row has to be repeated here.
    return QStringLiteral(" select f.username \"Usuário\" , f.nome \"Nome\" from korva_rh.v_funcionario_ativo f , "
                          "korva_ven.v_entidade e where not exists (select 1 from korva_ven.usuario_deducao_automatica p "
                          "where p.usuario = f.username and p.codigo_empresa = ")
        + company + QStringLiteral(" )") + QStringLiteral(" and e.id_entidade = f.id_entidade")
        + QStringLiteral(" and f.situacao = 'A'") + QStringLiteral(" and f.username is not null");
}
