// SPDX-License-Identifier: MIT
#include "DetailQueryTable.h"
#include "TableRows.h"

namespace {

using List = DetailQueryTable::List;
using Column = DetailQueryTable::Column;
using Button = DetailQueryTable::Button;
using Role = DetailQueryTable::Role;

// The tables hold names and captions as narrow literals with accents such as "Usuário", so they
// are decoded as UTF-8. Read as Latin-1, the two bytes of "á" would turn into two wrong
// characters. The file must therefore stay saved in UTF-8.
QString utf8(const char *text) { return QString::fromUtf8(text); }

// The tax table of one tax type (all types for 0), its values formatted by the database.
QStringList taxTable(const QStringList &extraColumns)
{
    // The month is padded to two digits and joined to the year, so a rate starting in March 2024
    // reads "03/2024". The result is text and does not sort by time, which is why the statement
    // orders by the date column instead.
    QStringList lines{QStringLiteral("select a.id_tabela_impostos,"), QStringLiteral("       a.codigo_tipo_imposto,"),
                      QStringLiteral("       to_char(extract(month from a.competencia_inicial), 'FM00') || '/' || "
                                     "extract(year from a.competencia_inicial) competencia,")};
    // Each extra column goes in with a trailing comma, so an entry brings its own alias and no
    // comma of its own. The fixed percentual_base line always follows, which keeps the select list
    // valid even for an empty list, as the SEST table passes.
    for (const QString &column : extraColumns)
        lines << QStringLiteral("       ") + column + u',';
    // Without FM the format keeps both decimals but pads on the left, and trim removes the
    // padding: 11.5 gives 11 and 50 hundredths, with the session's decimal sign. A null
    // percentual_base shows as zero, while a null aliquota stays null. In the filter, decode turns
    // a parameter of 0 into the row's own type, so the comparison holds for each row that has a
    // type; 11 would match type 11 only, and a null parameter matches nothing.
    lines << QStringLiteral("       trim(to_char(nvl(a.percentual_base, 0), '999999999990D99')) percentual_base,")
          << QStringLiteral("       trim(to_char(a.aliquota, '999999999990D99')) aliquota")
          << QStringLiteral("  from korva_fis.tabela_impostos a")
          << QStringLiteral(" where a.codigo_tipo_imposto = decode(:codigo_tipo_imposto, 0, a.codigo_tipo_imposto, "
                            ":codigo_tipo_imposto)")
          << QStringLiteral(" order by a.competencia_inicial desc, a.base_pf_de");
    // Newest period first, then the brackets of a period from the lowest start. The a. prefix in
    // the order clause matters: money() gives its text the alias base_pf_de too, and sorting that
    // text would put "1.000,00" before "200,00".
    return lines;
}

// Select-list item for a money column of the table aliased a, meant for taxTable(), which supplies
// that alias and the comma after the item.
QString money(const char *column)
{
    // Both %1 markers are replaced by the same name, so the formatted text keeps the column's name
    // and the grid can refer to it, as BASE_PF_DE does. Null becomes zero with two decimals, and
    // 1234.5 becomes 1.234,50 or 1,234.50 depending on the session's separators. The mask holds
    // nine digits before the decimal sign; a larger amount comes out as # characters.
    return QStringLiteral("to_char(nvl(a.%1, 0), 'FM999G999G990D90') %1").arg(utf8(column));
}

// An authorisation list: the key, the company, the user and the flags of one company's rows.
QStringList users(const char *table, const char *key, const std::vector<Column> &flags = {})
{
    // The key is selected even where no grid column shows it. These three columns come first for
    // each authorisation table, so the table must have CODIGO_EMPRESA and USUARIO under exactly
    // these names.
    QStringList columns{utf8(key), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("USUARIO")};
    // The same flag table feeds the grid through userColumns(), so a flag added there is both
    // selected and shown. A field name the database table lacks makes the whole statement fail,
    // not just that column.
    for (const Column &flag : flags)
        columns << utf8(flag.field);
    // Table and column names cannot be bound, so they are put into the text and must be constants
    // from this file; only the company is a parameter. The leading blanks of the later lines keep
    // the words apart if the lines are joined without a separator.
    return {QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")), QStringLiteral("  FROM ") + utf8(table),
            QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")};
}

// The user column of lists without flags, wide because it stands alone in the grid. Grids with
// flags use the narrower one built in userColumns().
const Column user{"USUARIO", "Usuário", 250};

// The user column first, then the flags as check boxes.
std::vector<Column> userColumns(std::vector<Column> flags)
{
    // With flags present the user goes into band 0, the first entry of a banded list's captions;
    // without flags it gets -1, no band.
    std::vector<Column> columns{{"USUARIO", "Usuário", 120, false, flags.empty() ? -1 : 0}};
    // The flags arrive by value, so setting check here changes a copy and leaves the shared tables
    // as they are. It also lets a flag table leave check out and still get check boxes.
    for (Column &flag : flags) {
        flag.check = true;
        columns.push_back(flag);
    }
    // One column more than there are flags, in the order of the flag table: the 13 flags of
    // pedidoFlags give 14 columns.
    return columns;
}

// The user list with the key and the company as hidden columns.
std::vector<Column> usersWithHiddenKeys(const char *key)
{
    // The last false in the two key columns hides them. The key has to be the same one given to
    // users() for the list, otherwise the column refers to a field the statement does not select.
    return {user, {key, "Código", 60, false, -1, false}, {"CODIGO_EMPRESA", "Código Empresa", 60, false, -1, false}};
}

// For lists whose rows are only added and removed. Lists with a Change button, and the tax tables
// with their Open button, write out their buttons themselves. A hint may be empty, as for the
// loading order permissions.
std::vector<Button> addRemove(const char *add, const char *addHint, const char *remove, const char *removeHint)
{
    return {{add, Role::Add, addHint}, {remove, Role::Remove, removeHint}};
}

// The last number is the band, an index into the captions of Q_PermissaoAbaPedido: 1 is "Detalhes
// Transporte", while 0 and 2 have no caption. Six flags stand beside the user in band 0, five in
// band 1 and two in band 2. Moving a flag to another band means changing this number, not only its
// place in the table.
const std::vector<Column> pedidoFlags = {
    {"CABECALHO", "Cabeçalho", 0, true, 0},         {"REMETENTE", "Remetente", 0, true, 0},
    {"DESTINATARIO", "Destinatário", 0, true, 0},   {"EXPEDIDOR", "Expedidor", 0, true, 0},
    {"RECEBEDOR", "Recebedor", 0, true, 0},         {"TOMADOR", "Tomador", 0, true, 0},
    {"CARGA", "Carga", 0, true, 1},                 {"IMPOSTOS", "Impostos", 0, true, 1},
    {"COBRANCA", "Cobrança", 0, true, 1},           {"ESTADIA", "Estadia", 0, true, 1},
    {"SUBCONTRATACAO", "Sub-Contratação", 0, true, 1}, {"ARQUIVOS", "Arquivos", 0, true, 2},
    {"OBSERVACAO", "Observação", 0, true, 2},
};

// No flag uses band 0 here, so the user column stands there alone. "Dados Principais" is the only
// one under the band caption "Cabeçalho e Transporte", and the other six share the uncaptioned
// band 2.
const std::vector<Column> viagemFlags = {
    {"DADOS_PRINCIPAIS", "Dados Principais", 0, true, 1}, {"PEDIDO", "Pedido", 0, true, 2},
    {"ORDEM_ABASTECIMENTO", "Ordem Abastecimento", 0, true, 2}, {"CTE_MANUAL", "CT-e Manual", 0, true, 2},
    {"ESTADIA", "Estadia", 0, true, 2},                  {"PERCURSO", "Percurso", 0, true, 2},
    {"CONTAINER", "Container", 0, true, 2},
};

// Check and band are left out on purpose in this and the next two tables: userColumns() sets the
// first and plainFlags() the second.
const std::vector<Column> fechamentoPedidoFlags = {
    {"PERMITE_FECHAR_PEDIDO", "Permite Fechar", 0},
    {"PERMITE_ALTERAR_PEDIDO", "Permite alterar Pedido com CT-e Emitido", 0},
};

// The field names go both into the SELECT built by users() and into the grid columns, so each must
// be the exact name of a column of PARAMETROS_USUARIO_FECHAM_VIA.
const std::vector<Column> fechamentoViagemFlags = {
    {"PERMITE_FECHAR_VIAGEM", "Permite Fechar Viagem", 0},
    {"PERMITE_REABRIR_VIAGEM", "Permite Reabrir Viagem", 0},
    {"PERMITE_ALT_VIAGEM_REABERTA", "Permite Alt. Viagem Reaberta", 0},
    {"PERMITE_AUTORIZAR_SEGURO", "Permite Autorizar Seguro", 0},
};

// Unlike the other flag tables, this one feeds only the grid. The statement of
// Q_PermissaoOrdemCarregamento is written out in lists(), so a new flag has to be added there as
// well.
const std::vector<Column> ordemCarregamentoFlags = {
    {"PERMITE_CANCELAR_FECHAR_OC", "Permite Cancelar/Fechar OC", 0},
    {"PERMITE_ALTERAR_OC_ANDAMENTO", "Permite Alterar OC em Andamento", 0},
};

// Band-free flag columns: the user column carries no band either.
std::vector<Column> plainFlags(const std::vector<Column> &flags)
{
    // Reuses userColumns() for the check boxes and the order of the columns, and corrects only the
    // bands afterwards.
    std::vector<Column> columns = userColumns(flags);
    // userColumns() puts the user into band 0 as soon as there are flags, but the lists using this
    // helper have no band captions. Resetting each column to -1 keeps the user from pointing to a
    // band that does not exist.
    for (Column &c : columns)
        c.band = -1;
    return columns;
}

// Shared by Q_Contrato and Q_Estadia, each with its own ID_GRUPO. The added row with a null id
// lets the user choose "Nenhum", and it is there even when the group has no models. Oracle sorts
// nulls last, so nvl turns that id into 0 to bring it ahead of positive ids. The outer select is
// needed because a UNION cannot be ordered by an expression directly.
const char *const modelsOfGroup =
    "select tmp.* from( SELECT MD.ID_MODELO_DOCUMENTO , MD.DESCRICAO FROM KORVA.MODELO_DOCUMENTO MD , "
    "KORVA.GRUPO_DOCUMENTO_PASTA PA WHERE MD.ID_GRUPO_DOCUMENTO_PASTA = PA.ID_GRUPO_DOCUMENTO_PASTA AND "
    "PA.ID_GRUPO_DOCUMENTO = :ID_GRUPO UNION ALL SELECT NULL ID_MODELO_DOCUMENTO , 'Nenhum' DESCRICAO FROM DUAL ) tmp "
    "order by nvl(tmp.ID_MODELO_DOCUMENTO,0)";

} // namespace

// Built on the first call and unchanged afterwards, so references into it stay valid while the
// program runs. It copies the flag tables above, which are set up during static initialisation; a
// first call from another file's static initialiser could come too early and find them empty.
const std::vector<DetailQueryTable::List> &DetailQueryTable::lists()
{
    // Entries are positional: query, data source, SQL lines, parameter, container, grid, columns,
    // band captions, buttons. Drop-down lists stop after the SQL or the parameter. A grid without
    // bands still needs its empty {} before the buttons, or these would land in the captions. A
    // column can also take its text from another list: TIPO_DESPESA in Q_ContasDespesa looks up
    // DS_TipoDespesa, so a stored 1 shows as DESCARGAS. In Q_TarifaSaque the (+) keeps tariffs
    // whose bank is not found, with an empty NOME.
    static const std::vector<List> list = {
        // Fixed lists and the lists of the drop-downs
        {"Q_TipoDespesa", "DS_TipoDespesa",
         {QStringLiteral("select 0 TIPO_DESPESA, 'OUTROS' DESC_TIPO_DESPESA from dual"),
          QStringLiteral("union select 1 TIPO_DESPESA, 'DESCARGAS' DESC_TIPO_DESPESA from dual"),
          QStringLiteral("union select 2 TIPO_DESPESA, 'PEDAGIOS' DESC_TIPO_DESPESA from dual")}},
        {"Q_Encriptacao", "DS_Encriptacao",
         {QStringLiteral("select 'TI' CODIGO, 'TLS/SSL Implícito' DESCRICAO from dual"),
          QStringLiteral("union select 'TE' CODIGO, 'TLS/SSL Explícito' DESCRICAO from dual")}},
        {"Q_GrupoDocumentos", "dsGrupoDocumentos",
         {QStringLiteral("select id_grupo_documento , descricao from korva.grupo_documento")}},
        {"Q_Contrato", "dsContrato", {utf8(modelsOfGroup)}, "ID_GRUPO"},
        {"Q_Estadia", "dsEstadia", {utf8(modelsOfGroup)}, "ID_GRUPO"},
        // Impostos / Terceiros: the tax tables of the three tax types
        {"qryTipoImpostoIRRF", "dsTipoImpostoIRRF",
         taxTable({money("base_pf_de"), money("base_pf_ate"),
                   QStringLiteral("trim(to_char(a.parcela_deduzir, '999999999990D99')) valor_deducao")}),
         "codigo_tipo_imposto", "grbIRRF", "grdTipoImpostoIRRFDBTV",
         {{"COMPETENCIA", "Competência", 90}, {"BASE_PF_DE", "Faixa Inicial", 95}, {"BASE_PF_ATE", "Faixa Final", 95},
          {"PERCENTUAL_BASE", "% Base Cálculo", 105}, {"ALIQUOTA", "Alíquota", 70},
          {"VALOR_DEDUCAO", "Valor Dedução", 95}},
         {},
         {{"btnCadastroIRRF", Role::Open, "Abrir Cadastro IRRF"}}},
        {"qryTipoImpostoINSS", "dsTipoImpostoINSS", taxTable({money("valor_minimo"), money("teto")}),
         "codigo_tipo_imposto", "grbINSS", "cxGridDBTableView2",
         {{"COMPETENCIA", "Competência", 90}, {"PERCENTUAL_BASE", "% Base Cálculo", 105},
          {"VALOR_MINIMO", "Valor Mínimo", 95}, {"TETO", "Valor Teto", 95}, {"ALIQUOTA", "Alíquota", 70}},
         {},
         {{"btnCadastroINSS", Role::Open, "Abrir Cadastro INSS"}}},
        {"qryTipoImpostoSEST", "dsTipoImpostoSEST", taxTable({}), "codigo_tipo_imposto", "grbSEST",
         "cxGridDBTableView3",
         {{"COMPETENCIA", "Competência", 90}, {"PERCENTUAL_BASE", "% Base Cálculo", 105}, {"ALIQUOTA", "Alíquota", 70}},
         {},
         {{"btnCadastroSEST", Role::Open, "Abrir Cadastro SEST"}}},
        // Permissões: the authorisation lists
        {"qryUsuario", "dsUsuario", users("korva_fis.parametros_usuario_2via", "ID_PARAMETROS_USUARIO_2VIA"),
         "codigo_empresa", "pnl2ViaDocumentos", "grdUsuarioDBTableView1", {user},
         {}, addRemove("B_AdicionaUsuario", "Inclui Usuário", "B_ExcluiUsuario", "Exclui Usuário")},
        {"Q_UsuarioCTeSubstituto", "DS_UsuarioCTeSubstituto",
         users("KORVA_VEN.PARAMETROS_USUARIO_SUBSTITUTO", "ID_PARAMETROS_USUARIO_SUBST"), "codigo_empresa",
         "pnlCTeSubstituto", "cxGridDBTableView1", {user}, {},
         addRemove("btnIncluiUsuarioCTeSubstituto", "Inclui Usuário CT-e Substituto", "btnExcluiUsuarioCTeSubstituto",
                   "Exclui Usuário CT-e Substituto")},
        {"Q_ParametrosUsuarioTransferencia", "DS_ParametrosUsuarioTransferencia",
         users("KORVA_VEN.PARAMETROS_USUARIO_TRANSF", "ID_PARAMETROS_USUARIO_TRANSF"), "codigo_empresa",
         "pnlTransferenciaCTe", "cxGridUsuarioTransferenciaCTeDBTableView", {user}, {},
         addRemove("btnIncluirUsuarioTransferenciaCTe", "Inclui Usuário Transferência CTe",
                   "btnExcluirUsuarioTransferenciaCTe", "Exclui Usuário Transfferência CTe")},
        {"Q_ParametrosUsuarioCCE_CTE", "DS_ParametrosUsuarioCCE_CTE",
         users("KORVA_VEN.PARAMETROS_USUARIO_CCE_CTE", "ID_PARAMETROS_USUARIO_CCE_CTE"), "codigo_empresa", "pnlCCe",
         "cxGridUsuarioCCeDBTableView", usersWithHiddenKeys("ID_PARAMETROS_USUARIO_CCE_CTE"), {},
         addRemove("BtnIncluirUsuarioCCE_CTE", "Inclui Usuário CCE", "BtnExcluirUsurio_CCE_CTE", "Exclui Usuário CCE")},
        {"Q_UsuarioFechamentoPedido", "DS_UsuarioFechamentoPedido",
         users("KORVA_VEN.PARAMETROS_USUARIO_FECHAM_PED", "ID_PARAM_USUARIO_FECHAM_PED", fechamentoPedidoFlags),
         "codigo_empresa", "pnlFechamentoPedido", "cxGridUsuarioFechamentoPedidoDBTableView",
         plainFlags(fechamentoPedidoFlags), {},
         addRemove("btnIncluirUsuarioFechamentoPedido", "Inclui Usuário Fechamento Pedido",
                   "btnExcluirUsuarioFechamentoPedido", "Exclui Usuário Fechamento Pedido")},
        {"Q_PermissaoAbaPedido", "DS_PermissaoAbaPedido",
         users("korva_ven.permissao_abas_pedido_cte", "ID_PERMISSAO_ABAS_PEDIDO_CTE", pedidoFlags), "codigo_empresa",
         "pnlPermissaoPedidoClient", "cxGridPermissaoAbaPedidoDBBandedTableView", userColumns(pedidoFlags),
         {"", "Detalhes Transporte", ""},
         addRemove("bIncluirPermissaoAbaPedido", "Inclui Usuário", "bExcluirPermissaoAbaPedido", "Exclui Usuário")},
        {"Q_PermissaoAbaViagem", "DS_PermissaoAbaViagem",
         users("korva_ven.permissao_abas_viagem_cte", "ID_PERMISSAO_ABAS_VIAGEM_CTE", viagemFlags), "codigo_empresa",
         "pnlPermissaoViagemClient", "cxGridPermissaoAbaViagemDBBandedTableView", userColumns(viagemFlags),
         {"", "Cabeçalho e Transporte", ""},
         addRemove("bIncluirPermissaoAbaViagem", "Inclui Usuário Fechamento Pedido", "bExcluirPermissaoAbaViagem",
                   "Exclui Usuário Fechamento Pedido")},
        {"Q_UsuarioAlterarKMPortaria", "DS_UsuarioAlterarKMPortaria",
         users("KORVA_VEN.PARAMETROS_USUARIO_ALT_PORT", "ID_PARAM_USUARIO_ALT_PORT"), "codigo_empresa",
         "pnlAlterarKMPortaria", "cxGridUsuarioAlterarKMPortariaDBTableView",
         usersWithHiddenKeys("ID_PARAM_USUARIO_ALT_PORT"), {},
         addRemove("btnIncluirUsuarioAlterarKMPortaria", "Inclui Usuário Alterar KM Portaria",
                   "btnExcluirUsuarioAlterarKMPortaria", "Exclui Usuário  Alterar KM Portaria")},
        {"Q_UsuarioFechamentoViagem", "DS_UsuarioFechamentoViagem",
         users("KORVA_VEN.PARAMETROS_USUARIO_FECHAM_VIA", "ID_PARAM_USUARIO_FECHAM_VIA", fechamentoViagemFlags),
         "codigo_empresa", "pnlFechamentoViagem", "cxGridUsuarioFechamentoViagemDBTableView",
         plainFlags(fechamentoViagemFlags), {},
         addRemove("B_IncluirUsuarioFechamentoViagem", "Inclui Usuário Fechamento Viagem",
                   "B_ExcluirUsuarioFechamentoViagem", "Exclui Usuário Fechamento Viagem")},
        {"Q_MetaCombustivel", "DS_MetaCombustivel",
         users("KORVA_VEN.PARAMETROS_USU_ALT_META_COMB", "ID_PARAM_USU_ALT_META_COMB"), "codigo_empresa",
         "pnlMetaCombustivel", "cxGridMetaCombustivelDBTableView", usersWithHiddenKeys("ID_PARAM_USU_ALT_META_COMB"), {},
         addRemove("btnUsuarioMeta", "Inclui Usuário para Alterar a Meta de Combustível", "btnExcluiUsuarioMeta",
                   "Exclui Usuário  Alterar Meta Combustíveis")},
        {"Q_PermissaoOrdemCarregamento", "DS_PermissaoOrdemCarregamento",
         {QStringLiteral("SELECT PP.ID_PERMISSAO_OC, PP.CODIGO_EMPRESA, PP.USUARIO, PP.PERMITE_CANCELAR_FECHAR_OC, "
                         "PP.PERMITE_ALTERAR_OC_ANDAMENTO FROM KORVA_VEN.PARAMETROS_PERMISSAO_OC PP, KORVA_VEN.PARAMETROS P "
                         "WHERE PP.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND PP.CODIGO_EMPRESA = :CODIGO_EMPRESA")},
         "codigo_empresa", "pnlOrdemCarregamento", "cxGridPermissaoOCDBTableView", plainFlags(ordemCarregamentoFlags),
         {}, addRemove("B_AddPermissaoOC", "", "B_RemovePermissaoOC", "")},
        {"Q_PermissaoUsuario", "DS_PermissaoUsuario",
         users("korva_ven.usuario_deducao_automatica", "id_usuario_deducao_automatica"), "codigo_empresa",
         "pnlPermissaoUsuario", "cxGridPermissaoUsuarioDBTableView", {user}, {},
         addRemove("B_IncluirUsuario", "Inclui Usuários Permitidos", "B_ExcluirUsuario", "Exclui Usuários Permitidos")},
        // The sub-record lists
        {"Q_ParametrosPedidoFrota", "DS_ParametrosPedidoFrota",
         {QStringLiteral("SELECT p.id_parametros_pedido_frotas, p.codigo_empresa, p.id_categoria_cte, "
                         "p.codigo_empresa_parametros, e.razao_social razao_social_empresa, c.descricao descricao_categoria "
                         "FROM korva_ven.parametros_pedido_frotas p, korva_fis.empresa e, korva_fis.categoria_cte c "
                         "WHERE p.codigo_empresa = e.codigo_empresa AND p.id_categoria_cte = c.id_categoria_cte "
                         "AND p.codigo_empresa_parametros = :codigo_empresa")},
         "codigo_empresa", "pnlPedidoFrota", "cxGridViagemCTeFrotaDBTableView",
         {{"ID_PARAMETROS_PEDIDO_FROTAS", "Código", 60}, {"CODIGO_EMPRESA", "Empresa", 60},
          {"RAZAO_SOCIAL_EMPRESA", "Razão Social", 300}, {"ID_CATEGORIA_CTE", "Categoria CTe", 85},
          {"DESCRICAO_CATEGORIA", "Descrição", 240}, {"CODIGO_EMPRESA_PARAMETROS", "", 0, false, -1, false}},
         {},
         {{"btnInserirParametroCteFrotaPropria", Role::Add, "Incluir Categoria CTe para Pedido Frota Própria"},
          {"btnAlterarParametroCteFrotaPropria", Role::Change, "Alterar Categoria CTe para Pedido Frota Própria"},
          {"btnExcluirParametroCteFrotaPropria", Role::Remove, "Excluir Categoria CTe para Pedido Frota Própria"}}},
        {"Q_Documentos", "dsDocumentos",
         {QStringLiteral("select dc.id_documentos_transportadora , dc.codigo_empresa , dc.id_entidade , "
                         "dc.id_modelo_documento , e.codigo_entidade , e.nome , m.descricao from "
                         "korva_ven.documentos_transportadora dc , korva_ven.entidade e , korva.modelo_documento m where "
                         "dc.codigo_empresa = :codigo_empresa and e.id_entidade = dc.id_entidade and "
                         "m.id_modelo_documento = dc.id_modelo_documento")},
         "codigo_empresa", "grbModeloDeclaracao", "cxGridDBDocumentos",
         {{"CODIGO_ENTIDADE", "Cliente", 70}, {"NOME", "Razão Social", 310}, {"DESCRICAO", "Modelo Declaração", 330}},
         {},
         {{"btnInserirModeloDocumento", Role::Add, "Incluir Documento"},
          {"btnAlterarModeloDocumento", Role::Change, "Alterar Documento"},
          {"btnExcluirModeloDocumento", Role::Remove, "Excluir Documento"}}},
        {"Q_TarifaSaque", "DS_TarifaSaque",
         {QStringLiteral("select T.*, B.NOME from KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA T, KORVA_FIN.BANCO B "
                         "WHERE B.CODIGO_BANCO(+) = T.CODIGO_BANCO AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA")},
         "codigo_empresa", "grbTarifas", "cxGridTarifaSaqueDBBandedTableView",
         {{"CODIGO_BANCO", "Código", 55, false, 0}, {"NOME", "Banco", 290, false, 0},
          {"QUANTIDADE_SAQUE", "Quantidade", 90, false, 1}, {"VALOR_SAQUE", "Valor", 80, false, 1},
          {"QUANTIDADE_TRANSFERENCIA", "Quantidade", 90, false, 2}, {"VALOR_TRANSFERENCIA", "Valor", 80, false, 2}},
         {"", "Saque", "Transferência"},
         {{"b_IncluiTarifa", Role::Add, "Incluir Tarifa"},
          {"b_AlteraTarifa1", Role::Change, "Alterar Tarifa"},
          {"b_ExcluiTarifa1", Role::Remove, "Excluir Tarifa"}}},
        {"Q_ContasDespesa", "DS_ContasDespesa",
         {QStringLiteral("SELECT PCD.ID_PARAMETRO_CONTA_DESPESA, PCD.CODIGO_EMPRESA, PCD.CODIGO_CONTA_CONTABIL, "
                         "PCD.TIPO_DESPESA, CC.CONTA, CC.DESCRICAO FROM KORVA_VEN.PARAMETRO_CONTA_DESPESA PCD, "
                         "KORVA_FIS.CONTA_CONTABIL CC WHERE CC.CODIGO_CONTA_CONTABIL = PCD.CODIGO_CONTA_CONTABIL "
                         "AND PCD.CODIGO_EMPRESA = :CODIGO_EMPRESA")},
         "codigo_empresa", "grbContasDespesa", "cxGridContasDespesaDBTableView",
         {{"CONTA", "Conta", 90}, {"DESCRICAO", "Descrição", 360}, {"TIPO_DESPESA", "Tipo Despesa", 120, false, -1, true, "DS_TipoDespesa", "TIPO_DESPESA", "DESC_TIPO_DESPESA", true}},
         {},
         {{"B_IncluirContaContabilDespesa", Role::Add, "Inclui Conta Contábil"},
          {"B_AlterarContaContabilDespesa", Role::Change, "Alterar Conta Contábil"},
          {"B_ExcluirContaContabilDespesa", Role::Remove, "Exclui Conta Contábil"}}},
        {"Q_ContaDedutivaComissao", "DS_ContaDedutivaComissao",
         {QStringLiteral("select cd.id_contas_deducao_automatica , cd.codigo_empresa , cd.codigo_conta_contabil , "
                         "c.conta , c.descricao , c.classificacao from korva_ven.contas_deducao_automatica_com cd , "
                         "korva_fis.conta_contabil c where c.codigo_conta_contabil = cd.codigo_conta_contabil and "
                         "cd.codigo_empresa = :codigo_empresa order by c.classificacao")},
         "codigo_empresa", "pnlContaDedutivaComissao", "cxGridContaDedutivaComissaoDBTableView",
         {{"CONTA", "Conta", 90}, {"DESCRICAO", "Descrição", 400}}, {},
         addRemove("SpeedButton2", "Inclui Conta Contábil de Despesa dedutíveis da Comissão", "SpeedButton3",
                   "Exclui Conta Contábil de Despesa dedutíveis da Comissão")},
    };
    return list;
}

// Returns a pointer, so a caller can test the result before using it; named() offers no such test.
const DetailQueryTable::List *DetailQueryTable::find(const QString &query)
{
    return TableRows::find(lists(), query);
}

// For callers that count on the query being in the table: a reference cannot stand for "not
// found", so a name that may be absent belongs in find().
const DetailQueryTable::List &DetailQueryTable::named(const QString &query)
{
    return TableRows::named(lists(), query, "DetailQueryTable");
}
