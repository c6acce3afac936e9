// SPDX-License-Identifier: MIT
#include "CodeFieldTable.h"

#include <cstring>

namespace {

using Argument = CodeFieldTable::Argument;
using Check = CodeField::Check;
using Reaction = CodeField::Reaction;
using Runs = CodeField::Runs;
using Search = CodeField::Search;
using Special = CodeFieldTable::Special;
using Writes = CodeField::Writes;
// Holds the data behind the code fields of the parameters screen: for each edit, the lookup that
// validates its code and the list from which a code is picked. Small helpers build the Check and
// Search parts that several rows share; rows() joins them with the control names, the bound
// column, the dataset and the special step. The list is built on the first call of rows() and is
// constant afterwards, and find() walks it by edit name. No query runs here: the SQL is plain
// text, and %1 in it stays open until a caller puts the company in.
constexpr auto Main = DetailPageTable::RowSet::Main;
// Only the three freight component rows bind to this dataset; the other rows of the table use
// Main.
constexpr auto Integracao = DetailPageTable::RowSet::Integration;

// The search lists: written into the code's column, or put into the edit as if typed (those
// only while their button is enabled).
Search column(const char *sql)
{
    // Whatever is not named here keeps the default of CodeField::Search: the value goes to the
    // edit's own column, F3 works, and the focus returns before the check. Changing a default in
    // CodeField.h therefore changes these rows too. Designated initializers must follow the
    // declaration order of the struct, so reordering its members breaks the helpers at compile
    // time.
    return {.sql = sql};
}

// As column(), with the chosen code still going to the edit's own column, but the list stays shut
// while the button is disabled. The issuer row and the cancellation write-off row use it.
Search columnIfEnabled(const char *sql)
{
    return {.sql = sql, .ifEnabled = true};
}

// Used by the account number rows built with conta() and by the rows built with despesa(). Their
// checks leave `runs` at OnText, so they read what stands in the edit, which is exactly where this
// search puts the chosen value. A picked code thus takes the same path as a typed one.
Search text(const char *sql)
{
    return {.sql = sql, .writes = Writes::Text, .ifEnabled = true};
}

// A payables instruction: described by KORVA_FIN.OCORRENCIA_PAGAR.
Check ocorrencia(const char *description)
{
    // Five rows share this check: insurance, toll, IRRF, INSS and SEST/SENAT. It has no condition,
    // so an id found in the table is enough. The subcontractor discount row looks into the same
    // table but needs OPERACAO = 'D', clearing on an empty code and Reaction::Stop, which is why
    // it spells out its own check instead of calling this helper.
    return {.table = "KORVA_FIN.OCORRENCIA_PAGAR", .column = "DESCRICAO", .key = "ID_OCORRENCIA_PAGAR",
            .description = description, .message = "Instrução inválida ou não cadastrada."};
}

// A freight component of the integration dataset: leaving it puts that dataset into edit.
Check componente(const char *description, const char *message)
{
    // The alias C is part of the table text because the column and the key are both qualified with
    // it; dropping it from one place makes the statement invalid. The check reads the column's
    // value, not the edit's text, and `reaction` stays at Refocus, so a wrong component does not
    // end a pending save.
    return {.table = "KORVA_FIS.CTE_COMPONENTE_TRANSPORTE C", .column = "C.DESCRICAO",
            .key = "C.ID_CTE_COMPONENTE_TRANSPORTE", .runs = Runs::OnField, .emptyClears = true, .startsEdit = true,
            .description = description, .message = message};
}

// The page "Despesa Seguro (Fatura)": checked only while editing, an empty code clears its
// description, a failure stops and leaves the description as it was.
Check despesa(const char *table, const char *column, const char *key, const char *condition, const char *description,
              const char *message = "")
{
    // The parameters go straight into the lookup, so they must fit together: `key` and `condition`
    // have to be valid for `table`. The rows that leave out `message` all name a special step, and
    // that step has to tell the user what is wrong. The category row goes further and gives no
    // lookup at all, only a description column and a message, so its check rests entirely on
    // Special::CategoriaEntrada. Reaction::Stop means that a bad code here also ends a save in
    // progress.
    return {.table = table, .column = column, .key = key, .condition = condition, .emptyClears = true,
            .editingOnly = true, .description = description, .message = message, .reaction = Reaction::Stop,
            .keepsDescription = true};
}

// An account number of KORVA_FIS.CONTA_CONTABIL: its description and, behind it, the account id.
Check conta(const char *condition, const char *description, const char *id, const char *message)
{
    // The user types the account number (CONTA), while the record keeps the account id as well, so
    // the lookup fetches two columns. Their order matters: the first fills `description` and the
    // second fills the first entry of `alsoClears`. For edtContaDevolucao, DESCRICAO goes to
    // DESCR_CONTA_CONTABIL_DEV and CODIGO_CONTA_CONTABIL to CONTA_DEVOLUCAO_FAT_MOTORISTA.
    // Swapping the two names would put the id into the description. The alias CC must stay in the
    // table text, as the conditions passed in refer to it.
    return {.table = "KORVA_FIS.CONTA_CONTABIL CC ", .column = "DESCRICAO, CODIGO_CONTA_CONTABIL", .key = "CONTA",
            .condition = condition, .emptyClears = true, .editingOnly = true, .description = description,
            .message = message, .reaction = Reaction::Stop, .alsoClears = {id}};
}

// The company's PIS/COFINS credit on freight contracts: an entry situation.
Check pisCofinsCredito(const char *description)
{
    // Shared by the PJ and PF rows. The condition is the same filter as in pisCofinsCartaFrete, so
    // the list offers the codes that the check accepts; change both together.
    return {.table = "KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", .column = "DESCRICAO",
            .key = "CODIGO_SITUACAO_PIS_COFINS", .condition = "OPERACAO = 'E'", .description = description,
            .message = "Atenção! Situação Tributária PIS/COFINS não localizada. Por favor verifique."};
}

// A tax type: its description, no message when it is unknown.
Check tipoImpostoCheck()
{
    // Has no description column of its own: the three rows using it name Special::TipoImposto,
    // which runs in place of the plain lookup for a code that is not empty. CompanyCodes::lookup()
    // has nowhere to put the DESCRICAO it finds for these rows and returns an empty map, which
    // still differs from the nullopt of an unknown code.
    return {.table = "KORVA_FIS.TIPO_IMPOSTO", .column = "DESCRICAO", .key = "CODIGO_TIPO_IMPOSTO", .runs = Runs::OnField};
}

// The list for the three tax type rows (IRRF, INSS, SEST). It opens with its own default field and
// operator instead of the usual 2 and 3, moves the focus to the edit before it opens, and writes
// the chosen code to the column as a whole number.
Search tipoImposto()
{
    return {.sql = "SELECT codigo_tipo_imposto \"Código\", descricao \"Descrição\" FROM korva_fis.tipo_imposto",
            .defaultField = 1, .defaultOperator = 4, .asInteger = true, .focusFirst = true};
}

// One statement serves the three component rows, which differ only in the column that receives the
// chosen id. That column is passed in by name, so it has to agree with the column given in the
// same row.
Search componenteLista(const char *column)
{
    // F3 is switched off here, so these lists open from the button alone, and only while it is
    // enabled.
    return {.sql = "SELECT /*PRG# 9111*/ C.ID_CTE_COMPONENTE_TRANSPORTE \"Código\", C.DESCRICAO \"Descrição\" FROM "
                   "KORVA_FIS.CTE_COMPONENTE_TRANSPORTE C ORDER BY C.DESCRICAO ASC",
            .column = column, .ifEnabled = true, .f3 = false};
}

// The id comes first in the select list because the searches leave `resultField` at 1, the
// position of the chosen value; the other lists of this table keep the same order. The WHERE
// clause narrows only what is offered: ocorrencia() carries no such condition, so a typed id
// outside this list can still pass the check.
const char *const ocorrencias = "select id_ocorrencia_pagar \"Código\", descricao \"Descrição\" from korva_fin.ocorrencia_pagar "
                                "WHERE atualiza_titulo = 1 and campo_modificacao = 'A' order by id_ocorrencia_pagar DESC";
// Plain literals like this one need no construction at startup, so they are ready whenever rows()
// is first called.
const char *const pisCofinsCartaFrete =
    "SELECT stPisCofins.Codigo_Situacao_Pis_Cofins \"Código\", stPisCofins.Descricao \"Descricao\" FROM "
    "korva_fis.situacao_tributaria_pis_cofins stPisCofins WHERE stPisCofins.Operacao = 'E' ORDER BY "
    "stPisCofins.Codigo_Situacao_Pis_Cofins";
// Shared by the in-state and out-of-state CFOP rows, whose checks carry the same OPERACAO = 'E'
// condition. A change to this filter belongs in both checks as well.
const char *const cfops = "SELECT CFOP.CODIGO_NATUREZA_OPERACAO \"Código\", CFOP.NOME \"Descrição\" FROM "
                          "KORVA_MAT.NATUREZA_OPERACAO CFOP WHERE OPERACAO = 'E' ORDER BY CFOP.NOME ";
// The accounts of the company being edited (%1), or of a company it is a branch of; 0 takes all.
#define KORVA_CONTAS_DA_EMPRESA                                                                                        \
    "( (CC.CODIGO_EMPRESA = DECODE(%1, 0, CODIGO_EMPRESA, %1) )  OR  ( CC.CODIGO_EMPRESA IN ( SELECT CODIGO_EMPRESA "    \
    "FROM KORVA_FIS.FILIAL  WHERE CODIGO_EMPRESA_FILIAL = DECODE(%1, 0, CODIGO_EMPRESA_FILIAL, %1) ) ) )  AND "        \
    "CC.ATIVA = 1 "

} // namespace

// Returns a reference to the one shared list, so callers may keep it, or a pointer to a row, for
// as long as the program runs its normal course; nothing modifies the list after it is built.
const std::vector<CodeFieldTable::Row> &CodeFieldTable::rows()
{
    // Being local and static, the list is built once, on the first call, and the language makes
    // that safe when threads arrive together. The outer fields of a row are positional: edit,
    // button, column, dataset, special step, argument, check, search. The first three are all
    // plain strings, so swapping them still compiles. A row whose texts contain %1 also has to
    // name an Argument other than None, as edtContaDevolucao does with Empresa, or there is no
    // company to fill in.
    static const std::vector<Row> list = {
        // CTe / Geral
        {"edtEmitente", "btnEmitente", "CODIGO_EMITENTE", Main, Special::Emitente, Argument::None,
         {.table = "KORVA_VEN.V_ENTIDADE E, KORVA_VEN.TRANSPORTADORA TR", .column = "E.NOME", .key = "E.CODIGO_ENTIDADE",
          .condition = "E.ID_ENTIDADE = TR.ID_ENTIDADE AND TR.GERAR_CONHECIMENTO_TRANSPORTE = 1", .runs = Runs::OnField,
          .emptyClears = true, .description = "RAZAO_EMITENTE",
          .message = "ATENÇÃO! Emitente não localizado, por favor verifique!", .alsoClears = {"EMITENTE_ID_ENTIDADE"}},
         columnIfEnabled("SELECT /*PRG# 4512*/ E.CODIGO_ENTIDADE \"Código\", E.NOME \"Razão Social\", E.CPF_CNPJ \"CNPJ\", "
                         "E.FANTASIA \"Nome Fantasia\" FROM KORVA_VEN.V_ENTIDADE E ,KORVA_VEN.TRANSPORTADORA TR WHERE "
                         "E.ID_ENTIDADE = TR.ID_ENTIDADE AND TR.GERAR_CONHECIMENTO_TRANSPORTE = 1 ORDER BY E.NOME ASC")},
        {"edtContaContabilCliente", "btnContaContabilCliente", "CONTA_CONTABIL_CLIENTE", Main, Special::Conta,
         Argument::None,
         conta(" KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 AND EXISTS (SELECT "
               "C.CODIGO_CONTA_CONTABIL FROM KORVA_FIS.CONTA_CONTABIL_CLIENTE C WHERE C.CODIGO_CONTA_CONTABIL = "
               "CC.CODIGO_CONTA_CONTABIL) AND CC.ATIVA = 1 ",
               "DESC_CONTA_CONTABIL_CLIENTE", "CODIGO_CONTA_CONTABIL_CLIENTE",
               "Conta Contábil inválido ou não cadastrada, por favor verifique se a Conta Contábil está cadastrada nos "
               "Parâmetros Módulo Contábil, aba Contas de Entidades, grupo Clientes."),
         text("SELECT CC.CONTA \"Conta\", CC.CLASSIFICACAO \"Classificação\", CC.DESCRICAO \"Descrição\" FROM "
              "KORVA_FIS.CONTA_CONTABIL CC WHERE KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 "
              "AND EXISTS (SELECT C.CODIGO_CONTA_CONTABIL FROM KORVA_FIS.CONTA_CONTABIL_CLIENTE C WHERE "
              "C.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) AND CC.ATIVA = 1 ORDER BY DESCRICAO ")},
        {"edtComponenteGRIS", "btnComponenteFrete", "ID_CTE_COMPONENTE_GRIS", Integracao, Special::None, Argument::None,
         componente("DESCRICAO_COMPONENTE_GRIS", "ATENÇÃO! Componente GRIS não localizado, por favor verifique!"),
         componenteLista("id_cte_componente_gris")},
        {"edtComponenteICMS", "btnComponenteICMS", "ID_CTE_COMPONENTE_ICMS", Integracao, Special::None, Argument::None,
         componente("DESCRICAO_COMPONENTE_ICMS", "ATENÇÃO! Componente ICMS não localizado, por favor verifique!"),
         componenteLista("id_cte_componente_icms")},
        {"edtComponentePedagio", "btnComponentePedagio", "ID_CTE_COMPONENTE_PEDAGIO", Integracao, Special::None,
         Argument::None,
         componente("DESCRICAO_COMPONENTE_PEDAGIO", "ATENÇÃO! Componente Pedagio não localizado, por favor verifique!"),
         componenteLista("id_cte_componente_pedagio")},

        // CTe / Financeiro
        {"edtInstCobranca", "btnInstCobranca", "CODIGO_INSTRUCAO_COBRANCA", Main, Special::None, Argument::None,
         {.table = "KORVA_FIN.INSTRUCAO_COBRANCA", .column = "DESCRICAO", .key = "CODIGO_INSTRUCAO_COBRANCA",
          .condition = "CAMPO_MODIFICACAO = 'D'", .description = "DESC_INSTRUCAO_COBRANCA",
          .message = "Instrução de Cobrança inválida ou não cadastrada."},
         column("select codigo_instrucao_cobranca \"Código\", descricao \"Descrição\" from korva_fin.instrucao_cobranca "
                "where tipo_complemento = 'D' and campo_modificacao = 'D' and atualiza_titulo = 1 order by "
                "codigo_instrucao_cobranca DESC")},
        {"edtOcorrenciaSeguro", "btnOcorrenciaSeguro", "ID_OCORRENCIA_SEGURO", Main, Special::None, Argument::None,
         ocorrencia("DESC_OCORRENCIA_SEGURO"), column(ocorrencias)},
        {"edtOcorrenciaPedagio", "btnOcorrenciaPedagio", "ID_OCORRENCIA_PEDAGIO", Main, Special::None, Argument::None,
         ocorrencia("DESC_OCORRENCIA_PEDAGIO"), column(ocorrencias)},
        {"edtInstrucaoDescSub", "btnInstrucaoDescSub", "CTE_ID_OCORRENCIA_DESCONTO_SUB", Main, Special::None,
         Argument::None,
         {.table = "KORVA_FIN.OCORRENCIA_PAGAR", .column = "DESCRICAO", .key = "ID_OCORRENCIA_PAGAR",
          .condition = "OPERACAO = 'D'", .emptyClears = true, .description = "DESC_INSTRUCAO_SUBCONTRATADO",
          .message = "Instrução inválida ou não cadastrada.", .reaction = Reaction::Stop},
         column("select id_ocorrencia_pagar \"Código\", descricao \"Descrição\" from korva_fin.ocorrencia_pagar WHERE "
                "operacao = 'D' order by descricao")},
        {"edtInstrucaoAbatimento", "btnInstrucaoAbatimento", "CTE_INSTRUCAO_QUEBRAABATIMENTO", Main, Special::None,
         Argument::None,
         {.table = "KORVA_FIN.INSTRUCAO_COBRANCA", .column = "DESCRICAO", .key = "CODIGO_INSTRUCAO_COBRANCA",
          .condition = "CAMPO_MODIFICACAO = 'A'", .description = "DESC_INSTRUCAO_ABATIMENTO",
          .message = "Instrução de Abatimento inválida ou não cadastrada."},
         column("select codigo_instrucao_cobranca \"Código\", descricao \"Descrição\" from korva_fin.instrucao_cobranca "
                "where campo_modificacao = 'A' order by codigo_instrucao_cobranca DESC")},
        {"edtTipoBaixaCancelamentoCartaFrete", "btnTipoBaixaCancelamentoCartaFrete", "CTE_COD_TIPO_BAIXA_CANC_PAGAR", Main,
         Special::None, Argument::None,
         {.table = "KORVA_FIN.TIPO_BAIXA", .column = "DESCRICAO", .key = "CODIGO_TIPO_BAIXA", .condition = "TIPO = 'N'",
          .emptyClears = true, .description = "DESCRICAO_BAIXA_CANCELAMENTO",
          .message = "Tipo de Baixa inválida ou não cadastrada."},
         columnIfEnabled("select codigo_tipo_baixa \"Código\", descricao \"Descrição\" from korva_fin.tipo_baixa where "
                         "tipo = 'N' order by descricao ASC")},

        // CTe / Faturamento
        {"edtContaDevolucao", "btnContaContabil", "CONTA_DEVOLUCAO_MOTORISTA", Main, Special::Conta, Argument::Empresa,
         conta(KORVA_CONTAS_DA_EMPRESA, "DESCR_CONTA_CONTABIL_DEV", "CONTA_DEVOLUCAO_FAT_MOTORISTA",
               "Conta Contábil inválido ou não cadastrada, por favor verifique"),
         text("SELECT CC.CONTA \"Conta\", CC.CLASSIFICACAO \"Classificação\", CC.DESCRICAO \"Descrição\" FROM "
              "KORVA_FIS.CONTA_CONTABIL CC WHERE KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 "
              "AND CC.CONTA NOT IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1) AND " KORVA_CONTAS_DA_EMPRESA
              " ORDER BY DESCRICAO ")},

        // Impostos / Terceiros
        {"edtOcorrencia_irrf", "btnOcorrencia_Irrf", "ID_OCORRENCIA_IRRF", Main, Special::None, Argument::None,
         ocorrencia("DESC_OCORRENCIA_IRRF"), column(ocorrencias)},
        {"edtOcorrencia_Inss", "btnOcorrencia_Inss", "ID_OCORRENCIA_INSS", Main, Special::None, Argument::None,
         ocorrencia("DESC_OCORRENCIA_INSS"), column(ocorrencias)},
        {"edtOcorrencia_Sest_Senat", "btnOcorrencia_Sens_Senat", "ID_OCORRENCIA_SEST_SENAT", Main, Special::None,
         Argument::None, ocorrencia("DESC_OCORRENCIA_SEST_SENAT"), column(ocorrencias)},
        {"edtTipoImpostoIRRF", "btnTipoImpostoIRRF", "TIPO_IMPOSTO_IRRF", Main, Special::TipoImposto, Argument::None,
         tipoImpostoCheck(), tipoImposto()},
        {"edtTipoImpostoINSS", "btnTipoImpostoINSS", "TIPO_IMPOSTO_INSS", Main, Special::TipoImposto, Argument::None,
         tipoImpostoCheck(), tipoImposto()},
        {"edtTipoImpostoSEST", "btnTipoImpostoSEST", "TIPO_IMPOSTO_SEST", Main, Special::TipoImposto, Argument::None,
         tipoImpostoCheck(), tipoImposto()},

        // Impostos / Empresa
        {"edtCreditoPISCOFINSPJCST", "btnCreditoPISCOFINSPJCSP", "CTE_CST_PIS_COFINS_CF_PJ", Main, Special::None,
         Argument::None,
         pisCofinsCredito("DESC_CST_PIS_COFINS_PJ"), column(pisCofinsCartaFrete)},
        {"edtCreditoPISCOFINSPFCST", "btnCreditoPISCOFINSPFCST", "CTE_CST_PIS_COFINS_CF_PF", Main, Special::None,
         Argument::None,
         pisCofinsCredito("DESC_CST_PIS_COFINS_PF"), column(pisCofinsCartaFrete)},
        {"edtIPICartaFreteCST", "btnIPICartaFreteCST", "CTE_CST_IPI_ENTRADA_CF", Main, Special::IPICartaFrete,
         Argument::None,
         {.description = "DESCRICAO_CST_IPI_ENTRADA_CF",
          .message = "Atenção! Situação Tributária IPI não localizada. Por favor verifique.", .reaction = Reaction::Stop,
          .alsoClears = {"CTE_ALIQUOTA_IPI_CF"}},
         column("SELECT stIPI.Codigo_Situacao_Ipi \"Código\", stIPI.Descricao \"Descrição\" FROM "
                "korva_fis.situacao_tributaria_ipi stIPI WHERE stIPI.Operacao = 'E' ORDER BY stIPI.Codigo_Situacao_Ipi")},
        {"edtICMSCartaFreteCST", "btnICMSCartaFreteCST", "CTE_CST_ICMS_ENTRADA_CF", Main, Special::ICMSCartaFrete,
         Argument::None,
         {.description = "DESCRICAO_CST_ICMS_ENTRADA_CF",
          .message = "Atenção! Situação Tributária ICMS não localizada. Por favor verifique.", .reaction = Reaction::Stop,
          .alsoClears = {"CTE_ALIQUOTA_ICMS_CF", "CTE_REDUCAO_ICMS_CF"}},
         column("SELECT stICMS.Codigo_Situacao_Tributaria \"Código\", stICMS.Descricao \"Descrição\" FROM "
                "korva_fis.situacao_tributaria stICMS ORDER BY stICMS.Codigo_Situacao_Tributaria")},

        // Despesa Seguro (Fatura)
        {"edtCategoriaEntradaDespesaSeguro", "btnCategoriaEntradaDespesaSeguro", "CTE_SEQ_CATEGORIA_ENTRADA_DS", Main,
         Special::CategoriaEntrada, Argument::None,
         despesa("", "", "", "", "DESCR_CATEGORIA_NE_DS",
                 "Categoria de Nota de Entrada inválida ou não cadastrada, por favor verifique"),
         text("SELECT CNE.SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", CNE.DESCRICAO \"Descrição\" FROM "
              "KORVA_MAT.CATEGORIA_NOTA_ENTRADA CNE WHERE CNE.DEVOLUCAO = 0 ORDER BY CNE.DESCRICAO ")},
        {"edtTipoMovimentacaoNFDespesaSeguro", "btnTipoMovimentacaoNFDespesaSeguro", "CTE_COD_TIPO_MOVIMENTACAO_DS", Main,
         Special::None, Argument::None,
         despesa("KORVA_MAT.TIPO_MOVIMENTACAO", "DESCRICAO", "CODIGO_TIPO_MOVIMENTACAO", "", "DESCR_TIPO_MOVTO_DS",
                 "Tipo Movimentação NF inválido ou não cadastrada, por favor verifique"),
         text("SELECT TM.CODIGO_TIPO_MOVIMENTACAO \"Código\", TM.DESCRICAO \"Descrição\" FROM KORVA_MAT.TIPO_MOVIMENTACAO "
              "TM ORDER BY TM.DESCRICAO ")},
        {"edtAlmoxarifadorDespesaSeguro", "btnAlmoxarifadoDespesaSeguro", "CTE_CODIGO_ALMOXARIFADO_DS", Main,
         Special::None, Argument::EmpresaLista,
         [] {
             // despesa() returns a finished Check and has no parameter for `erasesCode`, so the
             // lambda takes its result, sets that one flag and hands it over; it is called on the
             // spot by the () behind it. The condition holds %1, as does the list below, so both
             // are limited to the company that Argument::EmpresaLista stands for.
             Check c = despesa("KORVA_MAT.V_ALMOXARIFADO", "NOME", "CODIGO_ALMOXARIFADO", "CODIGO_EMPRESA = %1",
                               "DESCR_ALMOXARIFADO_DS", "Almoxarifado inativo ou não cadastrado, por favor verifique");
             c.erasesCode = true;
             return c;
         }(),
         text("SELECT A.CODIGO_ALMOXARIFADO \"Código\", A.NOME \"Descrição\" FROM KORVA_MAT.V_ALMOXARIFADO A WHERE "
              "CODIGO_EMPRESA = %1 ORDER BY A.NOME ")},
        {"edtMaterialDespesaSeguro", "btnMaterialDespesaSeguro", "CTE_CODIGO_MATERIAL_DS", Main, Special::None,
         Argument::None,
         despesa("KORVA_MAT.MATERIAL", "NOME", "CODIGO_MATERIAL", "", "DESCR_MATERIAL_DS",
                 "Material inválido ou não cadastrada, por favor verifique"),
         text("SELECT M.CODIGO_MATERIAL \"Código\", M.NOME \"Descrição\" FROM KORVA_MAT.MATERIAL M ORDER BY M.NOME ")},
        {"edtContaContabilDespesaSeguro", "btnContaContabilDespesaSeguro", "CTE_CODIGO_CONTA_CONTABIL_DS", Main,
         Special::None, Argument::None,
         despesa("KORVA_FIS.CONTA_CONTABIL", "DESCRICAO", "CODIGO_CONTA_CONTABIL", "", "DESCR_CONTA_CONTABIL_DS",
                 "Conta Contábil inválido ou não cadastrada, por favor verifique"),
         text("SELECT CC.CODIGO_CONTA_CONTABIL \"Código\", CC.DESCRICAO \"Descrição\" FROM KORVA_FIS.CONTA_CONTABIL CC "
              "ORDER BY CC.DESCRICAO ")},
        {"edtCSTPisConfinsDespesaSeguro", "btnPISCofinsDespesaSeguro", "CTE_CST_PIS_COFINS_DS", Main,
         Special::PisCofinsDespesa, Argument::None,
         despesa("KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "Descricao", "CODIGO_SITUACAO_PIS_COFINS", " OPERACAO = 'E' ",
                 "DESCR_CST_PIS_COFINS_DS"),
         text(" SELECT /*PRG #4489*/ cst.codigo_situacao_pis_cofins \"Código\", cst.descricao \"Descrição\" FROM "
              "korva_fis.situacao_tributaria_pis_cofins cst WHERE cst.operacao = 'E' ORDER BY cst.descricao")},
        {"edtCSTICMSDespesaSeguro", "btnICMSDespesaSeguro", "CTE_CST_ICMS_DS", Main, Special::ICMSDespesa, Argument::None,
         despesa("Korva_fis.Situacao_tributaria", "descricao", "codigo_situacao_tributaria", "", "DESCR_CST_ICMS_DS"),
         text("SELECT Codigo_situacao_tributaria, Descricao \"Descrição\" FROM KORVA_FIS.Situacao_Tributaria ORDER BY "
              "Descricao ")},
        {"edtCSTIPIDespesaSeguro", "btnIPIDespesaSeguro", "CTE_CST_IPI_DS", Main, Special::IPIDespesa, Argument::None,
         despesa("KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", "DESCRICAO", "CODIGO_SITUACAO_IPI", "", "DESCR_CST_IPI_DS"),
         text("SELECT Codigo_situacao_ipi \"Código\", Descricao \"Descrição\" FROM KORVA_FIS.Situacao_Tributaria_ipi "
              "WHERE OPERACAO = 'E' ORDER BY Descricao ")},
        {"edtCFOPDentroDespesaSeguro", "btnCFOPDentroDespesaSeguro", "CTE_CFOP_DENTRO_ESTADO_DS", Main, Special::CFOP,
         Argument::None,
         despesa("KORVA_MAT.NATUREZA_OPERACAO", "NOME", "CODIGO_NATUREZA_OPERACAO", "OPERACAO = 'E'",
                 "DESCR_CFOP_DENTRO_ESTADO_DS"),
         text(cfops)},
        {"edtCFOPForaDespesaSeguro", "btnCFOPForaDespesaSeguro", "CTE_CFOP_FORA_ESTADO_DS", Main, Special::CFOPObrigatorio,
         Argument::None,
         despesa("KORVA_MAT.NATUREZA_OPERACAO", "NOME", "CODIGO_NATUREZA_OPERACAO", "OPERACAO = 'E'",
                 "DESCR_CFOP_FORA_ESTADO_DS"),
         text(cfops)},
    };
    return list;
}

// Looks a row up by the name of its edit, comparing from the top; the first match would win if a
// name occurred twice. `edit` must not be null, since strcmp needs a real string.
const CodeFieldTable::Row *CodeFieldTable::find(const char *edit)
{
    for (const Row &row : rows()) {
        // Compares characters, not pointers, as equal literals in different files need not share
        // an address. Case counts: "edtOcorrencia_irrf" is found, "edtOcorrencia_Irrf" is not.
        if (std::strcmp(row.edit, edit) == 0)
            return &row;
    }
    // A miss is an ordinary result that callers have to test for: CompanyCodes passes this null on
    // and treats the control as one without a code.
    return nullptr;
}
