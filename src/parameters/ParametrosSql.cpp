// SPDX-License-Identifier: MIT
#include "ParametrosSql.h"

#include <QRegularExpression>
#include <span>

namespace {

// How a column takes part in the statements.
enum Use : unsigned {
    // The values are single bits, so one entry can play several parts. The statements test one bit
    // at a time; columns() asks for every bit it is given.
    Returned = 0x1,  // a column of the query
    Modified = 0x2,  // assigned by the modify statement
    Inserted = 0x4,  // named by the insert statement
    Described = 0x8, // read from a joined table: a description or an attribute of a code
    // This bit changes no statement: update() and insertSql() look only at Modified and Inserted.
    // It marks the columns that keptColumns() reports.
    Kept = 0x10,     // written back as read (or as the save rules set it): no control edits it
};
// 0x7: read, updated and inserted. A setting with this use appears in all three statements, under
// the same name.
constexpr unsigned Both = Returned | Modified | Inserted;
// 0x3: the column is also read, and only the insert leaves it out. A new row gets such a value
// from an update, not from insertSql().
constexpr unsigned ModifyOnly = Returned | Modified;
// Exactly 0x1. readOnlyColumns() compares for equality with this value, so adding any other bit to
// an entry takes it out of that list.
constexpr unsigned ReadOnly = Returned;
// Not returned by the query, so a column with this use is absent from mainQueryColumns() as well
// as from the update.
constexpr unsigned InsertOnly = Inserted;
// The company code is written when the row is created and never assigned by the update, which uses
// it only in its WHERE clause.
constexpr unsigned Key = Returned | Inserted;
// 0x9: selected, but with neither write bit, so a description read from another table cannot reach
// the update or the insert.
constexpr unsigned Lookup = Returned | Described;

// One column and its part in the statements. For example {"ESPECIE", Kept | Both, nullptr,
// "NVL(:ESPECIE, 'NF')"} is selected as p.especie, updated as ESPECIE = NVL(:ESPECIE, 'NF') and
// inserted with that same NVL, so an empty value is stored as 'NF'. The order of the entries is
// the order of the columns in every statement and list built from them.
struct Item
{
    // Written in upper case, as Join::rowColumn is: joinKeyColumns() compares the two with case.
    // It also names the parameter, so it must be a plain identifier.
    const char *column;          // the name the query returns and the statements write
    unsigned use;
    // The column name is added after it as the alias, so it must not bring one of its own. A
    // Described entry needs it: describedColumn() takes the joined table's alias from this text.
    const char *read = nullptr;  // select expression when it is not p.<column>
    // Replaces the whole value, so it has to contain the parameter itself, as in
    // NVL(:SERIE_DEVOLUCAO_SAIDA, '1'). The update and the insert both use it.
    const char *write = nullptr; // value written when it is not :<COLUMN>
};

// A table joined to the row: `alias`.`key` = p.`rowColumn`, outer unless it is the company.
struct Join
{
    // With its schema, since the name goes into the FROM clause as it stands.
    const char *table;
    // Must be unique within the statement and different from p, the alias of the settings row. The
    // `read` text of a description must use the same alias, in the same case, because
    // describedColumn() matches the two.
    const char *alias;
    // The column of the joined table that holds the code. It should identify one row there: a code
    // found twice would return the company's row twice.
    const char *key;
    // The code's column in the settings row, in upper case; joinCondition() lowers it for the
    // statement. It need not be a column the query returns, and joinKeyColumns() lists those that
    // are not.
    const char *rowColumn;
    // An outer join keeps the company's row when the code is empty or unknown, and the description
    // is then null. Entries that give only four values are outer.
    bool outer = true;
};

// MainTable: the row of each company as the screens use it, then the descriptions of its
// codes, then the trip, account and cold-chain settings. The settings of the other modules
// are read and written back unchanged so that saving never resets them.
const Item mainItems[] = {
    {"CODIGO_EMPRESA", Key},
    // CT-e, page "Geral"
    {"UTILIZA_CTE", Both},
    {"VERSAO_LAYOUT_CTE", Both},
    {"VERSAO_PROCESSO_CTE", Both},
    {"MODELO_CTE", ReadOnly},
    {"IDENTIFICACAO_AMBIENTE_CTE", Both},
    {"SERIE_CTE", Both},
    {"IMPRIME_DACTE_CONFERENCIA", Both},
    {"OBRIGATORIO_MOTORISTA_CTE", Both},
    {"OBRIGATORIO_VEICULO_CTE", Both},
    {"VALIDA_CND_TRANSPORTADORA", Both},
    {"CTE_VALIDA_CND_REMETENTE_DE", Both},
    {"CTE_VALIDA_CND_DESTINATARIO_DE", Both},
    {"RETIRAR_CABECALHO_CARTA_FRETE", Both},
    {"VALIDA_DADOS_DOC_FISCAL", Both},
    {"OBRIGATORIO_DADOS_DOC_FISCAL", Both},
    {"VALIDA_SEGURO_MOTORISTA", Both},
    {"DIAS_ALERTA_VECTO_SEGURO", Both},
    {"EMITENTE_ID_ENTIDADE", Both},
    {"PERCENTUAL_TOLERANCIA_CARGA", Both},
    {"CTE_OBRIGA_COMPLEMENTO_QUEBRA", Both},
    // CT-e, pages "Financeiro" and "Observações Gerais"
    {"CODIGO_INSTRUCAO_COBRANCA", Both},
    {"ID_OCORRENCIA_SEGURO", Both},
    {"ID_OCORRENCIA_PEDAGIO", Both},
    {"CTE_ID_OCORRENCIA_DESCONTO_SUB", Both},
    {"CTE_INSTRUCAO_QUEBRAABATIMENTO", Both},
    {"CTE_COD_TIPO_BAIXA_CANC_PAGAR", Both},
    {"CTE_OBSERVACAO", Both},
    // Impostos, pages "Terceiros" and "Empresa"
    {"TIPO_IMPOSTO_IRRF", Both},
    {"TIPO_IMPOSTO_INSS", Both},
    {"TIPO_IMPOSTO_SEST", Both},
    {"ID_OCORRENCIA_IRRF", Both},
    {"ID_OCORRENCIA_INSS", Both},
    {"ID_OCORRENCIA_SEST_SENAT", Both},
    {"CTE_CST_PIS_COFINS_CF_PJ", Both},
    {"CTE_ALIQUOTA_CREDITO_PIS_PJ", Both},
    {"CTE_ALIQUOTA_CREDITO_COFINS_PJ", Both},
    {"CTE_CST_PIS_COFINS_CF_PF", Both},
    {"CTE_ALIQUOTA_CREDITO_PIS_PF", Both},
    {"CTE_ALIQUOTA_CREDITO_COFINS_PF", Both},
    {"CTE_ALIQUOTA_INSS", Both},
    {"CTE_CST_IPI_ENTRADA_CF", Both},
    {"CTE_ALIQUOTA_IPI_CF", Both},
    {"CTE_CST_ICMS_ENTRADA_CF", Both},
    {"CTE_ALIQUOTA_ICMS_CF", Both},
    {"CTE_REDUCAO_ICMS_CF", Both},
    // Documentos, CCE
    {"ID_GRUPO_DOCUMENTO", Both},
    {"ID_MODELO_DOCUMENTO_CONTRATO", Both},
    {"ID_MODELO_DOCUMENTO_ESTADIA", Both},
    {"CTE_CCE_CONDICAO_USO", Both},
    // Despesa Seguro (Fatura)
    {"CTE_SEQ_CATEGORIA_ENTRADA_DS", Both},
    {"CTE_COD_TIPO_MOVIMENTACAO_DS", Both},
    {"CTE_CODIGO_ALMOXARIFADO_DS", Both},
    {"CTE_CODIGO_MATERIAL_DS", Both},
    {"CTE_CODIGO_CONTA_CONTABIL_DS", Both},
    {"CTE_QTDE_DIAS_VECTO_TIT_PAG_DS", Both},
    {"CTE_CST_PIS_COFINS_DS", Both},
    {"CTE_ALIQUOTA_PIS_DS", Both},
    {"CTE_ALIQUOTA_COFINS_DS", Both},
    {"CTE_CST_ICMS_DS", Both},
    {"CTE_ALIQUOTA_ICMS_DS", Both},
    {"CTE_ALIQUOTA_REDUCAO_ICMS_DS", Both},
    {"CTE_ALIQUOTA_ICMS_ST_DS", Both},
    {"CTE_ALIQ_REDUCAO_ICMS_ST_DS", Both},
    {"CTE_CST_IPI_DS", Both},
    {"CTE_ALIQUOTA_IPI_DS", Both},
    {"CTE_CFOP_DENTRO_ESTADO_DS", Both},
    {"CTE_CFOP_FORA_ESTADO_DS", Both},
    // Pedido; the trip category the save rules recompute from its code
    {"UTILIZA_FECHAMENTO_AUT_PEDIDO", Both},
    {"DIAS_FECHAMENTO_AUT_PEDIDO", Both},
    {"ID_CATEGORIA_VIAGEM", Kept | Both},
    // Settings of the other modules written back by both statements
    {"IMPRIME_IPI_NOTA", Kept | Both},
    {"UTILIZA_CUSTO_TABELA", Kept | Both},
    {"DESCONTO_FRETE_ITEM", Kept | Both},
    {"HORA_INICIO_FATURAMENTO", Kept | Both},
    {"IMPRIME_PESO_BRUTO_ROMANEIO", Kept | Both},
    {"PERCENTUAL_FRETE_PEDIDO", Kept | Both},
    {"CFOP_FRETE_DE", Kept | Both},
    {"CFOP_FRETE_FE", Kept | Both},
    {"CODIGO_INDICE_TAXA_CUSTO", Kept | Both},
    {"DEVOLUCAO_MERCADORIA", Kept | Both},
    {"EXIBIR_PEDIDO_NOTA_AVULSA", Kept | Both},
    {"CONFERIR_PESAGEM", Kept | Both},
    {"ESPECIE_NOTA_FRETE", Kept | Both},
    {"SERIE_NOTA_FRETE", Kept | Both},
    {"CATEGORIA_FRETE_VENDA", Kept | Both},
    {"CATEGORIA_FRETE_TRANSFERENCIA", Kept | Both},
    {"OBSERVACAO_NOTA_FRETE", Kept | Both},
    {"EMPENHO_FRETE", Kept | Both},
    {"FORNECEDOR_FRETE", Kept | Both},
    {"FORNECEDOR_TITULO_FRETE", Kept | Both},
    {"CFOP_NOTA_FRETE_DE", Kept | Both},
    {"CFOP_NOTA_FRETE_FE", Kept | Both},
    {"CODIGO_BAIXA_DEVOLUCAO", Kept | Both},
    {"ABATIMENTO_TITULO_DEVOLUCAO", Kept | Both},
    {"UTILIZA_FRETE_PEDIDO", Kept | Both},
    {"TIPO_BALANCA_EXPEDICAO", Kept | Both},
    {"IMPRESSAO_ETIQUETA_AUTOMATICO", Kept | Both},
    {"ATUALIZA_TOTAIS_NOTA_FISCAL", Kept | Both},
    {"FECHAMENTO_EXPEDICAO", Kept | Both},
    {"EXIBE_OPCAO_NAO_ACEITA_ENCERRA", Kept | Both},
    {"CODIGO_EMPRESA_LOCAL", Kept | Both},
    {"EXIBE_OBS_DO_CLIENTE_PEDIDO", Kept | Both},
    {"CODIGO_BAIXA_CANCELAMENTO_NOTA", Kept | Both},
    {"CONSULTA_SINTEGRA_MARCHANT", Kept | Both},
    {"FRETE_RPA", Kept | Both},
    {"CONTROLA_NUMERACAO_NOTA", Kept | Both},
    {"ESPECIE", Kept | Both, nullptr, "NVL(:ESPECIE, 'NF')"},
    {"ESPECIE_MATERIA_PRIMA", Kept | Both, nullptr, "NVL(:ESPECIE_MATERIA_PRIMA, 'NF')"},
    {"SERIE_MATERIA_PRIMA", Kept | Both, nullptr, "NVL(:SERIE_MATERIA_PRIMA, '1')"},
    {"ESPECIE_DEVOLUCAO_ENTRADA", Kept | Both, nullptr, "NVL(:ESPECIE_DEVOLUCAO_ENTRADA, 'NF')"},
    {"SERIE_DEVOLUCAO_ENTRADA", Kept | Both, nullptr, "NVL(:SERIE_DEVOLUCAO_ENTRADA, '1')"},
    {"ESPECIE_DEVOLUCAO_SAIDA", Kept | Both, nullptr, "NVL(:ESPECIE_DEVOLUCAO_SAIDA, 'NF')"},
    {"SERIE_DEVOLUCAO_SAIDA", Kept | Both, nullptr, "NVL(:SERIE_DEVOLUCAO_SAIDA, '1')"},
    {"VALOR_PAUTA_FIS", Kept | Both},
    {"OBSERVACAO_NOTA_PAUTA", Kept | Both},
    {"MODO_CANCELAMENTO_TITULO", Kept | Both},
    {"CODIGO_INSTRUCAO_CANCELAMENTO", Kept | Both},
    {"SOLICITA_PLACA_EXPEDICAO", Kept | Both},
    {"OBSERVACAO_CORPO_NOTA", Kept | Both},
    {"CREDITA_ICMS_FRETE", Kept | Both},
    {"PESO_MINIMO_EXPEDICAO", Kept | Both},
    {"PESO_MAXIMO_EXPEDICAO", Kept | Both},
    {"PESO_LIMITE_EXPEDICAO", Kept | Both},
    {"FORNECEDOR_IMPORT_FRETE", Kept | Both},
    {"TARA_RECEPCAO", Kept | Both},
    {"TRAVA_DATA_VALIDADE_EXPEDICAO", Kept | Both},
    {"LIMITE_DIAS_ENTREGA", Kept | Both},
    {"HABILITA_CRITERIO_FATURAMENTO", Kept | Both},
    {"UTILIZA_PESO_BRUTO", Kept | Both},
    {"OBRIGATORIO_ORDEM_COMPRA", Kept | Both},
    {"OBRIGATORIO_DOCUMENTO", Kept | Both},
    {"DOCUMENTO_PADRAO", Kept | Both},
    {"FLUXO_ENTRADA", Kept | Both},
    {"OBSERVACAO_LOCAL_ENTREGA", Kept | Both},
    {"SCANNER_RECEPCAO", Kept | Both},
    {"SOLICITA_PLACA_RECEPCAO", Kept | Both},
    {"DESCONTO_ABATIMENTO_BOLETO", Kept | Both},
    {"EXPEDE_PRODUTO_TERCEIRO", Kept | Both},
    {"ATUALIZA_PRECO_MARGEM_COMISSAO", Kept | Both},
    {"SITUACAO_CLIENTE_INATIVO", Kept | Both},
    {"FECHAMENTO_FRETE_FATURAMENTO", Kept | Both},
    {"TABELA_PRECO_DESCENTRALIZADA", Kept | Both},
    {"FILTRO_DIGITACAO_PEDIDO", Kept | Both},
    {"FILTRO_CATEGORIA_PEDIDO", Kept | Both},
    {"CATEGORIA_FRETE_SAIDA", Kept | Both},
    {"VALIDAR_PRODUCAO_EXPEDICAO", Kept | Both},
    {"UTILIZA_ETIQUETA_RAST", Kept | Both},
    {"TRAVAR_FAT_VALOR_DIVERGENTE", Kept | Both},
    {"CODIGO_INDICE_TITULO_FRETE", Kept | Both},
    {"EMPENHO_RECEBER_DE_FRETE", Kept | Both},
    {"EMPENHO_RECEBER_FE_FRETE", Kept | Both},
    {"OBJETO_CUSTO_RECEBER_FRETE", Kept | Both},
    {"ESPECIE_COBRANCA_FRETE", Kept | Both},
    {"CODIGO_AGENTE_RECEBER_FRETE", Kept | Both},
    {"GERAR_RECEBER_FRETE_TERCEIRO", Kept | Both},
    {"SERIE_CERTIFICADO", Kept | Both},
    {"GRAUS_CERTIFICADO", Kept | Both},
    {"VIAS_CERTIFICADO", Kept | Both},
    {"ATUALIZA_CUSTO_PEDIDO_FATURADO", Kept | Both, nullptr, "NVL(:ATUALIZA_CUSTO_PEDIDO_FATURADO, 0)"},
    {"UTILIZA_CONTROLE_CSN", Kept | Both},
    {"INCLUIR_FRETES", Kept | Both},
    {"ARREDONDA_PESO_GANCHEIRA", Kept | Both, nullptr, "NVL(:ARREDONDA_PESO_GANCHEIRA, 1)"},
    {"UTILIZA_NFE", Kept | Both},
    {"PASTA_DESTINO_NFE", Kept | Both},
    {"VERSAO_XML_NFE", Kept | Both},
    {"VERSAO_PROCESSO_EMISSAO_NFE", Kept | Both},
    {"IDENTIFICACAO_AMBIENTE_NFE", Kept | Both},
    {"FORMATO_IMPRESSAO_DANFE", Kept | Both},
    {"CODIGO_EMPRESA_LOCAL_RECEBER", Kept | Both},
    {"INFORMAR_NUMERO_SIF", Kept | Both},
    {"PESO_BRUTO_NOTA_FRETE", Kept | Both},
    {"UTILIZA_LIMITE_CREDITO_RPL", Kept | Both},
    {"FRETE_PADRAO", Kept | Both},
    {"VALIDAR_TIPO_FRETE_ROMANEIO", Kept | Both},
    {"CALCULA_FRETE_AUTOMATICO", Kept | Both},
    {"IP_NFE", Kept | Both},
    {"PORTA_NFE", Kept | Both},
    {"PALLETIZA_AUTOMATICO_RECEPCAO", Kept | Both},
    {"ID_PALLET_RECEPCAO_PRODUTO", Kept | Both},
    {"ID_LAYOUT_TESTEIRA_RECEPCAO", Kept | Both},
    {"ID_LAYOUT_TENDAL_RECEPCAO", Kept | Both},
    {"IMP_DT_PROD_VAL_TP_CONSERVACAO", Kept | Both},
    {"OBSERVACAO_CTRC", Kept | Both},
    {"ALMOXARIFADO_DEVOLUCAO", Kept | Both},
    {"ICMS_PAGO_TOMADOR", Kept | Both},
    {"TIPO_EMISSOR", Kept | Both},
    {"IMPRIME_ICMS_FRETE_NOTA", Kept | Both},
    {"IMPRIME_DANFE_CONFERENCIA", Kept | Both},
    {"SEQUENCIAL_TIPO_DESPESA", Kept | Both},
    {"VALIDAR_EXISTENCIA_TITULOS_VEN", Kept | Both},
    {"CONTROLA_CTRC_EMPRESA", Kept | Both},
    {"IMPRIME_NOTA_AVULSA_PAPEL", Kept | Both},
    {"CASA_DECIMAL_PESO_NFE", Kept | Both},
    {"DIAS_ALERTA_PEPS", Kept | Both},
    {"DIAS_BLOQUEIO_PEPS", Kept | Both},
    {"ESPECIE_DEV_MATERIA_PRIMA", Kept | Both},
    {"SERIE_DEV_MATERIA_PRIMA", Kept | Both},
    {"GRAVA_PRECO_LIBERADO_TABELA", Kept | Both},
    {"CODIGO_FORNECEDOR_ICMSST_ANT", Kept | Both},
    {"CONTA_CONTABIL_ICMSST_ANT", Kept | Both},
    {"OBJETO_CUSTO_ICMSST_ANT", Kept | Both},
    {"ESPECIE_TITULO_ICMSST_ANT", Kept | Both},
    {"EMPRESA_LOCAL_ICMSST_ANT", Kept | Both},
    {"SEQUENCIAL_ESPECIE_TIT_FRETE", Kept | Both},
    {"VALIDAR_SEXO_PRODUTO_EXPEDICAO", Kept | Both},
    {"DESAB_ESTABILIZACAO_PESAGEM", Kept | Both},
    {"UTILIZA_DATA_ABATE_RECEPCAO", Kept | Both},
    {"TIPO_MOV_DEV_ARMAZEM", Kept | Both},
    {"UTILIZA_REMESSA_ARMAZENAGEM", Kept | Both},
    {"TIPO_MOV_ARMAZENAGEM", Kept | Both},
    {"DIRETORIO_ARQUIVO_ARMAZENAGEM", Kept | Both},
    {"UTILIZA_PAUTA_TRANSFERENCIA", Kept | Both},
    {"GERA_ESTOQUE_IMPORTACAO_NOTA", Kept | Both},
    {"ALMOXARIFADO_ESTOQUE_NOTA", Kept | Both},
    {"TIPO_MOVIMENTACAO_IMPORTACAO", Kept | Both},
    {"IMPRIMIR_DATA_ABATE_ETIQUETA", Kept | Both},
    {"INCLUIR_DEVOLUCAO_PEPS", Kept | Both},
    {"VALIDA_CLIENTE_DEV_ROMANEIO", Kept | Both},
    {"EXIBIR_ICMS_ANTECIPADO_DANFE", Kept | Both},
    {"GERAR_TITULO_RECEBER_SEPARADO", Kept | Both},
    {"DIA_VENCIMENTO_TITULO", Kept | Both},
    {"VALIDA_CANHOTO_FRETE", Kept | Both},
    {"VENCIMENTO_TITULO_DATA_ENTREGA", Kept | Both},
    {"UTILIZA_FATURAMENTO_COTA", Kept | Both},
    {"SOLICITA_DATA_ABATE", Kept | Both},
    {"INSERE_PRODUTO_BASE", Kept | Both},
    {"EXCLUI_PRODUTO_BASE", Kept | Both},
    {"LAYOUT_ETQ_CLIENTE_EXPEDICAO", Kept | Both},
    {"CORTE_AUTOMATICO_PEDIDO", Kept | Both},
    {"UTILIZA_DATA_VALIDADE_RECEPCAO", Kept | Both},
    {"PESO_MINIMO_BALANCAO", Kept | Both},
    {"PESO_MAXIMO_BALANCAO", Kept | Both},
    {"TARA_MINIMA_BALANCAO", Kept | Both},
    {"TARA_MAXIMA_BALANCAO", Kept | Both},
    {"PESO_MEDIO_GANCHO", Kept | Both},
    {"PESO_MEDIO_PALLET", Kept | Both},
    {"UTILIZA_NUMERO_LOTE_RECEPCAO", Kept | Both},
    {"OBRIGA_NUMERO_LOTE_RECEPCAO", Kept | Both},
    {"OBRIGA_DATA_VALIDADE_RECEPCAO", Kept | Both},
    {"SOLICITA_SIF_COMPRA_PRODUTOS", Kept | Both},
    {"OBRIGA_SIF_COMPRA_PRODUTOS", Kept | Both},
    {"IMP_RASTREAB_COMPROV_ENTREGA", Kept | Both},
    {"UTILIZA_LEITURA_ETQ_FORNECEDOR", Kept | Both},
    {"RELACIONAR_ESTOQUE_TABELA", Kept | Both},
    {"FORMA_DEVOLUCAO_PALLET", Kept | Both},
    {"MONTAR_PALLET_DEVOLUCAO", Kept | Both},
    {"UTILIZA_CALCULO_ICMS_FRETE", Kept | Both},
    {"SERIE_NFSE", Kept | Both},
    {"ESPECIE_NFSE", Kept | Both},
    {"SEQUENCIAL_CATEGORIA_PEDIDO_RE", Kept | Both},
    {"SEQUENCIAL_TABELA_PRECO_RE", Kept | Both},
    {"SEQUENCIAL_CONDICAO_PAGTO_RE", Kept | Both},
    {"ID_ESPECIE_COBRANCA_REMESSA", Kept | Both},
    {"CONFIRMA_PESO_EXPEDICAO_TENDAL", Kept | Both},
    {"BASE_CALCULO_IRRF_PERCENTUAL", Kept | Both},
    {"IR1_INICIAL", Kept | Both},
    {"IR1_FINAL", Kept | Both},
    {"IR1_ALIQUOTA", Kept | Both},
    {"IR2_INICIAL", Kept | Both},
    {"IR2_FINAL", Kept | Both},
    {"IR2_ALIQUOTA", Kept | Both},
    {"IR3_INICIAL", Kept | Both},
    {"IR3_FINAL", Kept | Both},
    {"IR3_ALIQUOTA", Kept | Both},
    {"IR4_INICIAL", Kept | Both},
    {"IR4_FINAL", Kept | Both},
    {"IR4_ALIQUOTA", Kept | Both},
    {"VALOR_POR_DEPENDENTE", Kept | Both},
    {"INSS_MINIMO", Kept | Both},
    {"INSS_TETO", Kept | Both},
    {"INSS_ALIQUOTA", Kept | Both},
    {"SEST_SENAT_ALIQUOTA", Kept | Both},
    {"IR1_DEDUZIR", Kept | Both},
    {"IR2_DEDUZIR", Kept | Both},
    {"IR3_DEDUZIR", Kept | Both},
    {"IR4_DEDUZIR", Kept | Both},
    // Written back by the modify statement only
    {"VALIDAR_GRUPO_ICMS_PEDIDO", Kept | ModifyOnly},
    {"INCLUIR_NOTA_DEV_REG_ENTRADA", Kept | ModifyOnly},
    {"INSTRUCAO_COB_CANCELAMENTO", Kept | ModifyOnly},
    {"OCORRENCIA_PAGAR_CANCELAMENTO", Kept | ModifyOnly},
    {"ESPECIE_COMISSAO_CANCELAMENTO", Kept | ModifyOnly},
    // Settings of the other modules that no statement writes
    {"DESBLOQUEIO_REDE", ReadOnly},
    {"UTILIZA_ORDEM_ENTREGA", ReadOnly},
    {"UTILIZA_ORDEM_CARREGAMENTO", ReadOnly},
    {"SQ_PEDIDO", ReadOnly},
    {"SLEEP_TOLEDO", ReadOnly},
    {"OBSERVACAO_CERTIFICADO_INSP", ReadOnly},
    {"CODIGO_ALMOXARIFADO_EXPEDICAO", ReadOnly},
    {"EXIBE_PESO_NFE_SAIDA", ReadOnly},
    {"EXIBE_PESO_NFE_ENTRADA", ReadOnly},
    {"EXIBE_VALOR_FRETE_NFE", ReadOnly},
    {"SERIE_CTE_BAK", ReadOnly},
    {"SERIE_DEV_MAT_PRIMA", ReadOnly},
    {"DESC_CLIENTE_ICMSST_DEVOLVIDO", ReadOnly},
    {"TRANSFERENCIA_SEQ_CATEGORIA_PD", ReadOnly},
    {"TRANSFERENCIA_SEQ_TABELA_PRECO", ReadOnly},
    {"TRANSFERENCIA_SEQ_CONDICAO_PTO", ReadOnly},
    {"TRANSFERENCIA_ID_ESP_COBRANCA", ReadOnly},
    {"QUANTIDADE_DEPENDENTE", ReadOnly},
    {"MODO_ESTOQUE_COMERCIAL", ReadOnly},
    {"CONFIRMAR_PESO_TRANSFERENCIA", ReadOnly},
    {"TIPO_MOV_ESTOQUE_CANCELAMENTO", ReadOnly},
    {"NFE_TARJA_CANCELADA", ReadOnly},
    {"INCLUI_ICMS_ANTECIPADO_RECEBER", ReadOnly},
    {"IMPRIME_CANHOTO_PENDENTE_FAT", ReadOnly},
    {"CANHOTO_PENDENTE_DIAS", ReadOnly},
    {"ALMOXARIFADO_PRODUTO_1", ReadOnly},
    {"ALMOXARIFADO_PRODUTO_2", ReadOnly},
    {"ALMOXARIFADO_PRODUTO_3", ReadOnly},
    {"ALMOXARIFADO_PRODUTO_4", ReadOnly},
    {"ALMOXARIFADO_PRODUTO_5", ReadOnly},
    {"ALMOXARIFADO_PRODUTO_6", ReadOnly},
    {"ALMOXARIFADO_PRODUTO_7", ReadOnly},
    {"ALMOXARIFADO_PRODUTO_8", ReadOnly},
    {"ALMOXARIFADO_PRODUTO_9", ReadOnly},
    {"ALMOXARIFADO_PRODUTO_10", ReadOnly},
    {"ALMOXARIFADO_LABEL_1", ReadOnly},
    {"ALMOXARIFADO_LABEL_2", ReadOnly},
    {"ALMOXARIFADO_LABEL_3", ReadOnly},
    {"ALMOXARIFADO_LABEL_4", ReadOnly},
    {"ALMOXARIFADO_LABEL_5", ReadOnly},
    {"ALMOXARIFADO_LABEL_6", ReadOnly},
    {"ALMOXARIFADO_LABEL_7", ReadOnly},
    {"ALMOXARIFADO_LABEL_8", ReadOnly},
    {"ALMOXARIFADO_LABEL_9", ReadOnly},
    {"ALMOXARIFADO_LABEL_10", ReadOnly},
    {"SOLICITA_PECUARISTA_RECEPCAO", ReadOnly},
    {"DESABILITAR_PESAGEM_BALANCAO", ReadOnly},
    {"ID_AUTO_TEXTO_TARA_LOGISTICA", ReadOnly},
    {"ID_AUTO_TEXTO_EXPED_LOGISTICA", ReadOnly},
    {"PERCENTUAL_TOLERANCIA_TARA", ReadOnly},
    {"EMAIL_DEST_TARA_LOGISTICA", ReadOnly},
    {"EMAIL_DEST_EXPED_LOGISTICA", ReadOnly},
    {"PESQUISA_AUTOMATICA_ROMANEIO", ReadOnly},
    {"IMPRIME_ETQ_CLIENTE_EXPEDICAO", ReadOnly},
    {"OBRIG_INF_ADIC_PRE_CADASTRO", ReadOnly},
    {"IMPRIME_DOCUMENTO_PDF", ReadOnly},
    {"SEQUENCIAL_TIPO_DESPESA_DESCAR", ReadOnly},
    {"INCLUIR_LINHA_DIGITAVEL_DANFE", ReadOnly},
    {"OBRIG_INF_TRANSP_RECEPCAO", ReadOnly},
    {"UTILIZA_ALMOX_PADRAO_RECEPCAO", ReadOnly},
    {"ALMOXARIFADO_PADRAO_RECEPCAO", ReadOnly},
    {"VALIDA_DOC_REC_TRANSF_PRODUTO", ReadOnly},
    {"UTILIZA_TRANSF_PROD_RASTREADO", ReadOnly},
    {"CONDICAO_DESCONTO", ReadOnly},
    {"RASTREABILIDADE_REFATURAMENTO", ReadOnly},
    {"LIBERAR_PRECO_ACORDO_QTDE_NEG", ReadOnly},
    {"PERMITE_NFE_NAO_AUTORIZADA_DEV", ReadOnly},
    {"ROTEIRIZAR_PEDIDOS", ReadOnly},
    {"ROTEIRIZAR_PEDIDOS_FILTRO", ReadOnly},
    {"LAYOUT_EXPORTACAO_DADOS", ReadOnly},
    {"CAMINHO_GRAVACAO_ARQUIVO_EXP", ReadOnly},
    {"CAMINHO_IMP_PED_ROTEIRIZADOR", ReadOnly},
    {"BLOQUEIO_REDE", ReadOnly},
    {"CLIENTES_BLOQUEADOS_PEDIDOWEB", ReadOnly},
    {"MANTER_MARCADO_F4_EXPEDICAO", ReadOnly},
    {"SENHA_WS_VISILOG", ReadOnly},
    {"USUARIO_WS_VISILOG", ReadOnly},
    {"EXIBE_PROD_EXPEDICAO", ReadOnly},
    {"PERMITE_DESCONTO", ReadOnly},
    {"VENDA_LIBERADA", ReadOnly},
    {"PERMITE_ALTERAR_PRECO_VENDA", ReadOnly},
    {"SOBCONSULTA", ReadOnly},
    {"FORMA_APURACAO_VOLUME_VENDIDO", ReadOnly},
    {"COTA_ESTOQUE_SEGMENTAR", ReadOnly},
    {"OCULTA_VALOR_FATURAMENTO_WEB", ReadOnly},
    {"VISUALIZA_POPUP_ITENS", ReadOnly},
    {"PERMITE_PESAGEM_MULT_ROMANEIO", ReadOnly},
    {"TIPO_VALIDACAO_COTA", ReadOnly},
    {"DEDUZIR_PED_CARTEIRA_COTA_DIA", ReadOnly},
    {"BLOQ_ALTERACAO_UND_PEDIDOWEB", ReadOnly},
    {"RETENCAO_ICMS_FRETE", ReadOnly},
    {"RETENCAO_ICMS_FRETE_ALIQUOTA", ReadOnly},
    {"RETENCAO_ICMS_FRETE_CFOP", ReadOnly},
    {"BO_PERMITE_USUARIO_EXCLUIR", ReadOnly},
    {"BO_PERMITE_OUTROS_EXCLUIR", ReadOnly},
    {"UTILIZA_MONITORAMENTO_VIAGEM", ReadOnly},
    {"LAYOUT_INTEGRACAO", ReadOnly},
    {"WEB_SERVICE_HOST", ReadOnly},
    {"WEB_SERVICE_URL", ReadOnly},
    {"WEB_SERVICE_USUARIO", ReadOnly},
    {"WEB_SERVICE_SENHA", ReadOnly},
    {"CAMINHO_EXPORTACAO_XML", ReadOnly},
    {"TEMPERATURA_MINIMA", ReadOnly},
    {"TEMPERATURA_MAXIMA", ReadOnly},
    {"CODIGO_CANCELAMENTO", ReadOnly},
    {"TIPO_MONITORAMENTO", ReadOnly},
    {"ID_AUTO_TEXTO", ReadOnly},
    {"HORA_NOTIFICACAO_LEMBRETE_TIT", ReadOnly},
    {"NOTIFICAR_TITULO_VENCENDO", ReadOnly},
    {"INF_NUMERO_LOTE_PRODUTO", ReadOnly},
    {"EMITIR_ALERTA_PEDIDO_PENDENTE", ReadOnly},
    {"EMITIR_ALERT_PEDIDO_DT_FUTURA", ReadOnly},
    {"CANCELAR_AUT_PEDIDOS", ReadOnly},
    {"DIAS_CANCELAMENTO_PEDIDO", ReadOnly},
    {"HR_EXECUCAO_JOB_CANCEL_PEDIDO", ReadOnly},
    {"NUMERO_JOB_CANCEL_PEDIDO", ReadOnly},
    {"IMPRIME_RECIBO_PGTO_ENTREGA", ReadOnly},
    {"VALIDAR_DATA_ENTREGA_PEDIDO", ReadOnly},
    {"INTEGRA_SAFE_TRACE", ReadOnly},
    {"HOST_SAFE_TRACE", ReadOnly},
    {"URL_SAFE_TRACE", ReadOnly},
    {"USUARIO_SAFE_TRACE", ReadOnly},
    {"SENHA_SAFE_TRACE", ReadOnly},
    {"DESTINATARIO_SAFE_TRACE", ReadOnly},
    {"ID_AUTO_TEXTO_SAFE_TRACE", ReadOnly},
    {"ATRIBUIR_MOD_FRETE", ReadOnly},
    {"QTDE_INICIAL_SOB_CONSULTA", ReadOnly},
    {"QTDE_FINAL_SOB_CONSULTA", ReadOnly},
    {"LIBERA_PRECO_ALTERACAO_PEDIDO", ReadOnly},
    {"EXIBE_PROD_PAI_COMPOSICAO", ReadOnly},
    {"REVALIDAR_VALOR_PEDIDO_MIN_EXP", ReadOnly},
    {"ID_LAYOUT_ETQ_CAMINHAO", ReadOnly},
    {"ID_LAYOUT_ETQ_CARRINHO", ReadOnly},
    {"QUANTIDADE_ITENS_CARRINHO", ReadOnly},
    {"ATIVA_POLITICA_PONTUALIDADE", ReadOnly},
    {"NUMERO_JOB_PONTUALIDADE", ReadOnly},
    {"HR_EXECUCAO_JOB_PONTUALIDADE", ReadOnly},
    {"NAO_ENVIAR_TRANSP_OP_INTERMUN", ReadOnly},
    {"VALIDA_LINHA_PROD_PEDIDO_WEB", ReadOnly},
    {"NAO_IMPRIMIR_INF_COMP_IMPOSTOS", ReadOnly},
    {"SITUACAO_CLIENTE_PRECADASTRADO", ReadOnly},
    {"NAO_UTILIZA_CONTA_ESPECPADRAO", ReadOnly},
    {"GERA_DESC_TIT_ACORDO_COMERCIAL", ReadOnly},
    {"ALTERAR_SITUACAO_BLOQUEIO_AUT", ReadOnly},
    {"ALTERAR_SITUACAO_BLOQUEIO_INA", ReadOnly},
    {"ALTERAR_SITUACAO_DESBLOQUEIO", ReadOnly},
    {"NUMERO_JOB_INADIMPLENCIA", ReadOnly},
    {"HORA_BLOQUEIO_INADIMPLENCIA", ReadOnly},
    {"NUMERO_JOB_INATIVIDADE", ReadOnly},
    {"HORA_BLOQUEIO_INATIVIDADE", ReadOnly},
    {"PROCESSA_BLOQUEIO_INATIVIDADE", ReadOnly},
    {"ATIVAR_CONTROLE_ANALI_CREDITO", ReadOnly},
    {"ROTINA_BLOQUEIO_INADIMPLENCIA", ReadOnly},
    {"EXECUTA_BLOQUEIO_DIAS_UTEIS", ReadOnly},
    {"QUANTIDADE_DIAS_DESBLOQUEADO", ReadOnly},
    {"ULTIMA_COMPRA_REALIZADA", ReadOnly},
    // Descriptions and attributes of the row's codes
    {"RAZAO_SOCIAL", Lookup, "e.razao_social"},
    {"EMPRESA_LOCAL", Lookup, "nvl(el.razao_social,'A Empresa Local será a mesma do título')"},
    {"EMPRESA_LOCAL_RECEBER", Lookup, "nvl(elr.razao_social,'A Empresa Local será a mesma do título')"},
    {"EMPRESA_ICMS_ANT", Lookup, "eia.razao_social"},
    {"RAZAO_SOCIAL_TRANSPORTADORA", Lookup, "tr.razao_social"},
    {"DESC_TRANSPORTADORA_TRANSF", Lookup, "trt.razao_social"},
    {"DESCRICAO_CATEGORIA_ENTRADA", Lookup, "cne.descricao"},
    {"CODIGO_SITUACAO", Lookup, "scb.codigo_situacao"},
    {"DESCRICAO_SITUACAO", Lookup, "scb.descricao"},
    {"CODIGO_SITUACAO_DESBLOQUEIO", Lookup, "scd.codigo_situacao"},
    {"DESCRICAO_SITUACAO_DESBLOQUEIO", Lookup, "scd.descricao"},
    {"CODIGO_SITUACAO_INATIVO", Lookup, "sci.codigo_situacao"},
    {"DESCRICAO_SITUACAO_INATIVO", Lookup, "sci.descricao"},
    {"DESCRICAO_ALMOXARIFADO", Lookup, "alp.nome"},
    {"NOME_ALMOXARIFADO_DEVOLUCAO", Lookup, "ald.nome"},
    {"NOME_ALMOXARIFADO_ESTOQUE_NOTA", Lookup, "ale.nome"},
    {"DESCR_ALMOXARIFADO_DS", Lookup, "als.nome"},
    {"RAZAO_SOCIAL_FORNECEDOR_ICMS", Lookup, "fi.razao_social"},
    {"RAZAO_SOCIAL_FORN_ICMS_ANT", Lookup, "fia.razao_social"},
    {"DESC_FORNECEDOR_FRETE", Lookup, "ff.razao_social"},
    {"DESC_FORNECEDOR_TITULO_FRETE", Lookup, "ftf.razao_social"},
    {"DESC_FORNECEDOR_IMPORT_FRETE", Lookup, "fif.razao_social"},
    {"DESCRICAO_EMPENHO_ICMS", Lookup, "emi.descricao"},
    {"DESC_EMPENHO_FRETE", Lookup, "emf.descricao"},
    {"DESC_EMPENHO_REC_DE_FRETE", Lookup, "emrd.descricao"},
    {"DESC_EMPENHO_REC_FE_FRETE", Lookup, "emrf.descricao"},
    {"DESCRICAO_OBJETO_ICMS", Lookup, "oci.descricao"},
    {"DESC_OBJETO_CUSTO_REC_FRETE", Lookup, "ocr.descricao"},
    {"NOME_OBJETO_CST_ANT", Lookup, "oca.descricao"},
    {"DESCRICAO_ESPECIE_ICMS", Lookup, "eti.descricao"},
    {"CODIGO_ESPECIE", Lookup, "eti.codigo_especie"},
    {"DESCRICAO_ESPECIE_MEIA_NOTA", Lookup, "etm.descricao"},
    {"CODIGO_ESPECIE_MEIA_NOTA", Lookup, "etm.codigo_especie"},
    {"DESCRICAO_ESPECIE_ANT", Lookup, "eta.descricao"},
    {"CODIGO_ESPECIE_ANT", Lookup, "eta.codigo_especie"},
    {"DESC_ESPECIE_COB_TIT_FRETE", Lookup, "etf.descricao"},
    {"DESCRICAO_ESPECIE_COBRANCA", Lookup, "ecm.descricao"},
    {"DESC_ESPECIE_COBRANCA_FRETE", Lookup, "ecf.descricao"},
    {"DESCRICAO_ESPECIE_COBRANCA_RE", Lookup, "ecr.descricao"},
    {"DESCRICAO_INDICE_TAXA_CUSTO", Lookup, "itc.descricao"},
    {"DESC_INDICE_TITULO_FRETE", Lookup, "itf.descricao"},
    {"DESCRICAO_BAIXA_DEVOLUCAO", Lookup, "tbd.descricao"},
    {"DESC_BAIXA_CANCELAMENTO_NOTA", Lookup, "tbn.descricao"},
    {"DESCRICAO_BAIXA_CANCELAMENTO", Lookup, "tbc.descricao"},
    {"DESC_NATUREZA_DE", Lookup, "nfd.nome"},
    {"DESC_NATUREZA_FE", Lookup, "nff.nome"},
    {"DESC_NATUREZA_DE_N", Lookup, "nnd.nome"},
    {"DESC_NATUREZA_FE_N", Lookup, "nnf.nome"},
    {"DESCR_CFOP_DENTRO_ESTADO_DS", Lookup, "nsd.nome"},
    {"DESCR_CFOP_FORA_ESTADO_DS", Lookup, "nsf.nome"},
    {"DESC_CATEGORIA_FRETE_VENDA", Lookup, "cpv.descricao"},
    {"DESC_CATEGORIA_FRETE_TRANSF", Lookup, "cpt.descricao"},
    {"DESC_CATEGORIA_FRETE_SAIDA", Lookup, "cps.descricao"},
    {"DESCRICAO_CATEGORIA_PEDIDO_RE", Lookup, "cpr.descricao"},
    {"CODIGO_CATEGORIA_VIAGEM", Lookup, "cv.codigo"},
    {"DESC_CATEGORIA_VIAGEM", Lookup, "cv.descricao"},
    {"CODIGO_DESPESA", Lookup, "td.codigo_despesa"},
    {"DESCRICAO_DESPESA", Lookup, "td.descricao"},
    {"DESC_TABELA_PRECO", Lookup, "tpe.descricao"},
    {"NUMERO_TABELA", Lookup, "tpe.numero_tabela"},
    {"CODIGO_CODIGO_TABELA_PRECO_RE", Lookup, "tpr.codigo_tabela_preco"},
    {"NUMERO_TABELA_RE", Lookup, "tpr.numero_tabela"},
    {"DESCRICAO_TABELA_PRECO_RE", Lookup, "tpr.descricao"},
    {"CODIGO_CONDICAO_PAGTO_RE", Lookup, "cpg.codigo_condicao_pagamento"},
    {"DESCRICAO_CONDICAO_PGTO_RE", Lookup, "cpg.descricao"},
    {"DESC_INSTRUCAO_CANCELAMENTO", Lookup, "icc.descricao"},
    {"DESC_INSTRUCAO_COBRANCA", Lookup, "icf.descricao"},
    {"DESC_CANC_COBRANCA_TITULO", Lookup, "ict.descricao"},
    {"GERA_ESTORNO_COMISSAO", Lookup, "ict.gera_estorno_comissao"},
    {"DESC_INSTRUCAO_ABATIMENTO", Lookup, "ica.descricao"},
    {"DESC_OCORRENCIA_CANCELAMENTO", Lookup, "opc.descricao"},
    {"DESC_OCORRENCIA_SEGURO", Lookup, "ops.descricao"},
    {"DESC_OCORRENCIA_PEDAGIO", Lookup, "opp.descricao"},
    {"DESC_OCORRENCIA_IRRF", Lookup, "opi.descricao"},
    {"DESC_OCORRENCIA_INSS", Lookup, "opn.descricao"},
    {"DESC_OCORRENCIA_SEST_SENAT", Lookup, "opt.descricao"},
    {"DESC_INSTRUCAO_SUBCONTRATADO", Lookup, "opd.descricao"},
    {"DESC_ESPECIE_CANCEL", Lookup, "ecc.descricao"},
    {"CODIGO_ESPECIE_CREDITO", Lookup, "ecc.codigo_especie_credito"},
    {"NOME_AGENTE_RECEBER_FRETE", Lookup, "rep.nome"},
    {"DESCRICAO_LAYOUT_TST_RECEPCAO", Lookup, "lts.descricao"},
    {"DESCRICAO_LAYOUT_TND_RECEPCAO", Lookup, "ltn.descricao"},
    {"DESCRICAO_LAYOUT_CLI_EXPEDICAO", Lookup, "lce.descricao"},
    {"NOME_CONTA_ICMS_ANT", Lookup, "cca.descricao"},
    {"CONTA", Lookup, "cca.conta"},
    {"DESCR_CONTA_CONTABIL_DS", Lookup, "ccs.descricao"},
    {"DESCRICAO_TIPO_MOVIMENTO", Lookup, "tma.descricao"},
    {"DESCRICAO_TIPO_MOVIMENTO_DEV", Lookup, "tmd.descricao"},
    {"DESCRICAO_TIPO_MOV_IMPORTACAO", Lookup, "tmi.descricao"},
    {"DESCR_TIPO_MOVTO_DS", Lookup, "tms.descricao"},
    {"CODIGO_EMITENTE", Lookup, "emt.codigo_entidade"},
    {"RAZAO_EMITENTE", Lookup, "emt.nome"},
    {"DESCRICAO_CST_ICMS_ENTRADA_CF", Lookup, "sti.descricao"},
    {"CODIGO_TIPO_TRIBUTACAO_ICMS", Lookup, "sti.codigo_tipo_tributacao"},
    {"SUBSTITUICAO_TRIBUTARIA_ICMS", Lookup, "sti.substituicao_tributaria"},
    {"CODIGO_TIPO_REDUCAO_ICMS", Lookup, "sti.codigo_tipo_reducao"},
    {"DESCR_CST_ICMS_DS", Lookup, "std.descricao"},
    {"DESCRICAO_CST_IPI_ENTRADA_CF", Lookup, "sii.descricao"},
    {"CODIGO_TIPO_TRIBUTACAO_IPI", Lookup, "sii.codigo_tipo_tributacao"},
    {"TRIBUTADO_ALIQUOTA_ZERO_IPI", Lookup, "sii.tributado_aliquota_zero"},
    {"DESCR_CST_IPI_DS", Lookup, "sid.descricao"},
    {"DESC_CST_PIS_COFINS_PJ", Lookup, "spj.descricao"},
    {"DESC_CST_PIS_COFINS_PF", Lookup, "spf.descricao"},
    {"DESCR_CST_PIS_COFINS_DS", Lookup, "spd.descricao"},
    {"DESCR_CATEGORIA_NE_DS", Lookup, "cns.descricao"},
    {"DESCR_MATERIAL_DS", Lookup, "mat.nome"},
    // Integração, Permissões, Fechamento Viagem, the two accounts, Pedido and Controle de Frio
    {"UTILIZA_PORTA_PADRAO_FTP", Both, "nvl(p.utiliza_porta_padrao_ftp,0)"},
    {"ATIVAR_PERMISSAO_ABA_PEDIDO", Both},
    {"ATIVAR_PERMISSAO_ABA_VIAGEM", Both},
    {"UTILIZA_PLANEJAMENTO_VIAGEM", Both, "nvl(p.utiliza_planejamento_viagem,0)"},
    {"ATIVAR_DEDUCAO_COMISSAO", Both, "nvl(p.ativar_deducao_comissao,0)", "NVL(:ATIVAR_DEDUCAO_COMISSAO,0)"},
    {"BASE_CALCULO_COMISSAO", Both, "nvl(p.base_calculo_comissao,'FA')", "NVL(:BASE_CALCULO_COMISSAO,'FA')"},
    {"CONTA_DEVOLUCAO_FAT_MOTORISTA", Both},
    {"CONTA_DEVOLUCAO_MOTORISTA", Lookup, "ccd.conta"},
    {"DESCR_CONTA_CONTABIL_DEV", Lookup, "ccd.descricao"},
    {"CTE_UTILIZA_WORKFLOW_FE_VIAGEM", Both},
    {"PERMITE_VIAGEM_PEDIDO_ABERTO", Both},
    {"UTILIZA_TABELA_PRECO_CTE", Both},
    {"UTILIZA_IMPRESSAO_OC_VIAGEM", Both},
    {"CODIGO_CONTA_CONTABIL_CLIENTE", Both},
    {"CONTA_CONTABIL_CLIENTE", Lookup, "ccc.conta"},
    {"DESC_CONTA_CONTABIL_CLIENTE", Lookup, "ccc.descricao"},
    {"UTILIZA_CONTROLE_TEMPERATURA", ModifyOnly},
    {"QUANTIDADE_DIAS_INSPECAO", ModifyOnly},
    {"TEMPERATURA_RESFRIADO_INI", ModifyOnly},
    {"TEMPERATURA_RESFRIADO_FIM", ModifyOnly},
    {"TEMPERATURA_CONGELADO_MI_INI", ModifyOnly},
    {"TEMPERATURA_CONGELADO_MI_FIM", ModifyOnly},
    {"TEMPERATURA_CONGELADO_ME_INI", ModifyOnly},
    {"TEMPERATURA_CONGELADO_ME_FIM", ModifyOnly},
    // A new row also names the freight components, which the second dataset edits: the main
    // dataset has no such fields, so they start empty.
    {"GERA_COMPONENTE_GRIS", InsertOnly},
    {"GERA_COMPONENTE_PEDAGIO", InsertOnly},
    {"GERA_COMPONENTE_ICMS", InsertOnly},
    {"ID_CTE_COMPONENTE_GRIS", InsertOnly},
    {"ID_CTE_COMPONENTE_PEDAGIO", InsertOnly},
    {"ID_CTE_COMPONENTE_ICMS", InsertOnly},
};

// The company comes first and is the one join that is not outer: mainQuery() writes WHERE for it
// and "and" for the rest, so moving it or adding a second one that is not outer would break the
// statement. A table appears once for each code that points to it, under another alias:
// korva_fis.empresa is e, el, elr and eia, for four different company codes.
const Join mainJoins[] = {
    {"korva_fis.empresa", "e", "codigo_empresa", "CODIGO_EMPRESA", false},
    {"korva_fis.empresa", "el", "codigo_empresa", "CODIGO_EMPRESA_LOCAL"},
    {"korva_fis.empresa", "elr", "codigo_empresa", "CODIGO_EMPRESA_LOCAL_RECEBER"},
    {"korva_fis.empresa", "eia", "codigo_empresa", "EMPRESA_LOCAL_ICMSST_ANT"},
    {"korva_ven.transportadora", "tr", "sequencial_transportadora", "SEQUENCIAL_TRANSPORTADORA"},
    {"korva_ven.transportadora", "trt", "sequencial_transportadora", "TRANSPORTADORA_TRANSFERENCIA"},
    {"korva_mat.categoria_nota_entrada", "cne", "sequencial_categoria_entrada", "CATEGORIA_ENTRADA"},
    {"korva_fin.situacao_cliente", "scb", "sequencial_situacao_cliente", "SITUACAO_CLIENTE_AUTO_BLOQUEIO"},
    {"korva_fin.situacao_cliente", "scd", "sequencial_situacao_cliente", "SITUACAO_CLIENTE_DESBLOQUEADO"},
    {"korva_fin.situacao_cliente", "sci", "sequencial_situacao_cliente", "SITUACAO_CLIENTE_INATIVO"},
    {"korva_mat.almoxarifado", "alp", "codigo_almoxarifado", "ALMOXARIFADO_PADRAO"},
    {"korva_mat.almoxarifado", "ald", "codigo_almoxarifado", "ALMOXARIFADO_DEVOLUCAO"},
    {"korva_mat.almoxarifado", "ale", "codigo_almoxarifado", "ALMOXARIFADO_ESTOQUE_NOTA"},
    {"korva_mat.almoxarifado", "als", "codigo_almoxarifado", "CTE_CODIGO_ALMOXARIFADO_DS"},
    {"korva_mat.fornecedor", "fi", "codigo_fornecedor", "FORNECEDOR_ICMS"},
    {"korva_mat.fornecedor", "fia", "codigo_fornecedor", "CODIGO_FORNECEDOR_ICMSST_ANT"},
    {"korva_mat.fornecedor", "ff", "codigo_fornecedor", "FORNECEDOR_FRETE"},
    {"korva_mat.fornecedor", "ftf", "codigo_fornecedor", "FORNECEDOR_TITULO_FRETE"},
    {"korva_mat.fornecedor", "fif", "codigo_fornecedor", "FORNECEDOR_IMPORT_FRETE"},
    {"korva_ger.empenho", "emi", "codigo_empenho", "EMPENHO_ICMS"},
    {"korva_ger.empenho", "emf", "codigo_empenho", "EMPENHO_FRETE"},
    {"korva_ger.empenho", "emrd", "codigo_empenho", "EMPENHO_RECEBER_DE_FRETE"},
    {"korva_ger.empenho", "emrf", "codigo_empenho", "EMPENHO_RECEBER_FE_FRETE"},
    {"korva_ger.objeto_custo", "oci", "codigo_objeto_custo", "OBJETO_CUSTO_ICMS"},
    {"korva_ger.objeto_custo", "ocr", "codigo_objeto_custo", "OBJETO_CUSTO_RECEBER_FRETE"},
    {"korva_ger.objeto_custo", "oca", "codigo_objeto_custo", "OBJETO_CUSTO_ICMSST_ANT"},
    {"korva_fin.especie_titulo", "eti", "sequencial_especie_titulo", "ESPECIE_TITULO_ICMS"},
    {"korva_fin.especie_titulo", "etm", "sequencial_especie_titulo", "ESPECIE_TITULO_MEIA_NOTA"},
    {"korva_fin.especie_titulo", "eta", "sequencial_especie_titulo", "ESPECIE_TITULO_ICMSST_ANT"},
    {"korva_fin.especie_titulo", "etf", "sequencial_especie_titulo", "SEQUENCIAL_ESPECIE_TIT_FRETE"},
    {"korva_fin.especie_cobranca", "ecm", "id_especie_cobranca", "ESPECIE_COBRANCA_MEIA_NOTA"},
    {"korva_fin.especie_cobranca", "ecf", "id_especie_cobranca", "ESPECIE_COBRANCA_FRETE"},
    {"korva_fin.especie_cobranca", "ecr", "id_especie_cobranca", "ID_ESPECIE_COBRANCA_REMESSA"},
    {"korva_fin.indice", "itc", "codigo_indice", "CODIGO_INDICE_TAXA_CUSTO"},
    {"korva_fin.indice", "itf", "codigo_indice", "CODIGO_INDICE_TITULO_FRETE"},
    {"korva_fin.tipo_baixa", "tbd", "codigo_tipo_baixa", "CODIGO_BAIXA_DEVOLUCAO"},
    {"korva_fin.tipo_baixa", "tbn", "codigo_tipo_baixa", "CODIGO_BAIXA_CANCELAMENTO_NOTA"},
    {"korva_fin.tipo_baixa", "tbc", "codigo_tipo_baixa", "CTE_COD_TIPO_BAIXA_CANC_PAGAR"},
    {"korva_mat.natureza_operacao", "nfd", "codigo_natureza_operacao", "CFOP_FRETE_DE"},
    {"korva_mat.natureza_operacao", "nff", "codigo_natureza_operacao", "CFOP_FRETE_FE"},
    {"korva_mat.natureza_operacao", "nnd", "codigo_natureza_operacao", "CFOP_NOTA_FRETE_DE"},
    {"korva_mat.natureza_operacao", "nnf", "codigo_natureza_operacao", "CFOP_NOTA_FRETE_FE"},
    {"korva_mat.natureza_operacao", "nsd", "codigo_natureza_operacao", "CTE_CFOP_DENTRO_ESTADO_DS"},
    {"korva_mat.natureza_operacao", "nsf", "codigo_natureza_operacao", "CTE_CFOP_FORA_ESTADO_DS"},
    {"korva_ven.categoria_pedido", "cpv", "sequencial_categoria_pedido", "CATEGORIA_FRETE_VENDA"},
    {"korva_ven.categoria_pedido", "cpt", "sequencial_categoria_pedido", "CATEGORIA_FRETE_TRANSFERENCIA"},
    {"korva_ven.categoria_pedido", "cps", "sequencial_categoria_pedido", "CATEGORIA_FRETE_SAIDA"},
    {"korva_ven.categoria_pedido", "cpr", "sequencial_categoria_pedido", "SEQUENCIAL_CATEGORIA_PEDIDO_RE"},
    {"korva_fro.categoria_viagem", "cv", "id_categoria_viagem", "ID_CATEGORIA_VIAGEM"},
    {"korva_fro.tipo_despesa", "td", "sequencial_tipo_despesa", "SEQUENCIAL_TIPO_DESPESA"},
    {"korva_ven.tabela_preco", "tpe", "sequencial_tabela_preco", "TABELA_PRECO_ESTOQUE"},
    {"korva_ven.tabela_preco", "tpr", "sequencial_tabela_preco", "SEQUENCIAL_TABELA_PRECO_RE"},
    {"korva_ven.condicao_pagamento", "cpg", "sequencial_condicao_pagamento", "SEQUENCIAL_CONDICAO_PAGTO_RE"},
    {"korva_fin.instrucao_cobranca", "icc", "codigo_instrucao_cobranca", "CODIGO_INSTRUCAO_CANCELAMENTO"},
    {"korva_fin.instrucao_cobranca", "icf", "codigo_instrucao_cobranca", "CODIGO_INSTRUCAO_COBRANCA"},
    {"korva_fin.instrucao_cobranca", "ict", "codigo_instrucao_cobranca", "INSTRUCAO_COB_CANCELAMENTO"},
    {"korva_fin.instrucao_cobranca", "ica", "codigo_instrucao_cobranca", "CTE_INSTRUCAO_QUEBRAABATIMENTO"},
    {"korva_fin.ocorrencia_pagar", "opc", "id_ocorrencia_pagar", "OCORRENCIA_PAGAR_CANCELAMENTO"},
    {"korva_fin.ocorrencia_pagar", "ops", "id_ocorrencia_pagar", "ID_OCORRENCIA_SEGURO"},
    {"korva_fin.ocorrencia_pagar", "opp", "id_ocorrencia_pagar", "ID_OCORRENCIA_PEDAGIO"},
    {"korva_fin.ocorrencia_pagar", "opi", "id_ocorrencia_pagar", "ID_OCORRENCIA_IRRF"},
    {"korva_fin.ocorrencia_pagar", "opn", "id_ocorrencia_pagar", "ID_OCORRENCIA_INSS"},
    {"korva_fin.ocorrencia_pagar", "opt", "id_ocorrencia_pagar", "ID_OCORRENCIA_SEST_SENAT"},
    {"korva_fin.ocorrencia_pagar", "opd", "id_ocorrencia_pagar", "CTE_ID_OCORRENCIA_DESCONTO_SUB"},
    {"korva_fin.especie_comissao", "ecc", "sequencial_especie_comissao", "ESPECIE_COMISSAO_CANCELAMENTO"},
    {"korva_fin.representante", "rep", "codigo_representante", "CODIGO_AGENTE_RECEBER_FRETE"},
    {"korva_ven.layout_exp", "lts", "id_layout_exp", "ID_LAYOUT_TESTEIRA_RECEPCAO"},
    {"korva_ven.layout_exp", "ltn", "id_layout_exp", "ID_LAYOUT_TENDAL_RECEPCAO"},
    {"korva_ven.layout_exp", "lce", "id_layout_exp", "LAYOUT_ETQ_CLIENTE_EXPEDICAO"},
    {"korva_fis.conta_contabil", "cca", "codigo_conta_contabil", "CONTA_CONTABIL_ICMSST_ANT"},
    {"korva_fis.conta_contabil", "ccs", "codigo_conta_contabil", "CTE_CODIGO_CONTA_CONTABIL_DS"},
    {"korva_fis.conta_contabil", "ccd", "codigo_conta_contabil", "CONTA_DEVOLUCAO_FAT_MOTORISTA"},
    {"korva_fis.conta_contabil", "ccc", "codigo_conta_contabil", "CODIGO_CONTA_CONTABIL_CLIENTE"},
    {"korva_mat.tipo_movimentacao", "tma", "codigo_tipo_movimentacao", "TIPO_MOV_ARMAZENAGEM"},
    {"korva_mat.tipo_movimentacao", "tmd", "codigo_tipo_movimentacao", "TIPO_MOV_DEV_ARMAZEM"},
    {"korva_mat.tipo_movimentacao", "tmi", "codigo_tipo_movimentacao", "TIPO_MOVIMENTACAO_IMPORTACAO"},
    {"korva_mat.tipo_movimentacao", "tms", "codigo_tipo_movimentacao", "CTE_COD_TIPO_MOVIMENTACAO_DS"},
    {"korva_ven.entidade", "emt", "id_entidade", "EMITENTE_ID_ENTIDADE"},
    {"korva_fis.situacao_tributaria", "sti", "codigo_situacao_tributaria", "CTE_CST_ICMS_ENTRADA_CF"},
    {"korva_fis.situacao_tributaria", "std", "codigo_situacao_tributaria", "CTE_CST_ICMS_DS"},
    {"korva_fis.situacao_tributaria_ipi", "sii", "codigo_situacao_ipi", "CTE_CST_IPI_ENTRADA_CF"},
    {"korva_fis.situacao_tributaria_ipi", "sid", "codigo_situacao_ipi", "CTE_CST_IPI_DS"},
    {"korva_fis.situacao_tributaria_pis_cofins", "spj", "codigo_situacao_pis_cofins", "CTE_CST_PIS_COFINS_CF_PJ"},
    {"korva_fis.situacao_tributaria_pis_cofins", "spf", "codigo_situacao_pis_cofins", "CTE_CST_PIS_COFINS_CF_PF"},
    {"korva_fis.situacao_tributaria_pis_cofins", "spd", "codigo_situacao_pis_cofins", "CTE_CST_PIS_COFINS_DS"},
    {"korva_mat.categoria_nota_entrada", "cns", "sequencial_categoria_entrada", "CTE_SEQ_CATEGORIA_ENTRADA_DS"},
    {"korva_mat.material", "mat", "codigo_material", "CTE_CODIGO_MATERIAL_DS"},
};

// MainTable2: the FTP integration and the freight components of one company. The port flag is
// read so the screen can enable the port edit; the main dataset writes it.
const Item items2[] = {
    {"CODIGO_EMPRESA", ReadOnly},
    {"ENDERECO_FTP_INTEGRACAO", ModifyOnly},
    {"USUARIO_FTP_INTEGRACAO", ModifyOnly},
    {"SENHA_FTP_INTEGRACAO", ModifyOnly},
    {"UTILIZA_PORTA_PADRAO_FTP", ReadOnly, "nvl(p.utiliza_porta_padrao_ftp,0)"},
    {"PORTA_PADRAO_FTP_INTEGRACAO", ModifyOnly},
    {"ENCRIPTACAO_FTP_INTEGRACAO", ModifyOnly},
    {"PASTA_RECEBER_FTP_INTEGRACAO", ModifyOnly},
    {"PASTA_ENVIAR_FTP_INTEGRACAO", ModifyOnly},
    {"GERA_COMPONENTE_GRIS", ModifyOnly, "nvl(p.gera_componente_gris   ,0)", "nvl(:GERA_COMPONENTE_GRIS    ,0)"},
    {"GERA_COMPONENTE_PEDAGIO", ModifyOnly, "nvl(p.gera_componente_pedagio,0)", "nvl(:GERA_COMPONENTE_PEDAGIO ,0)"},
    {"GERA_COMPONENTE_ICMS", ModifyOnly, "nvl(p.gera_componente_icms   ,0)", "nvl(:GERA_COMPONENTE_ICMS    ,0)"},
    {"ID_CTE_COMPONENTE_GRIS", ModifyOnly},
    {"ID_CTE_COMPONENTE_PEDAGIO", ModifyOnly},
    {"ID_CTE_COMPONENTE_ICMS", ModifyOnly},
    {"DESCRICAO_COMPONENTE_GRIS", Lookup, "cctg.descricao"},
    {"DESCRICAO_COMPONENTE_ICMS", Lookup, "ccti.descricao"},
    {"DESCRICAO_COMPONENTE_PEDAGIO", Lookup, "cctp.descricao"},
};

// The same table three times, once for each component code of the row. All are outer, because
// mainQuery2() puts its own condition under WHERE and adds these after it with "and".
const Join joins2[] = {
    {"korva_fis.cte_componente_transporte", "cctg", "id_cte_componente_transporte", "ID_CTE_COMPONENTE_GRIS"},
    {"korva_fis.cte_componente_transporte", "ccti", "id_cte_componente_transporte", "ID_CTE_COMPONENTE_ICMS"},
    {"korva_fis.cte_componente_transporte", "cctp", "id_cte_componente_transporte", "ID_CTE_COMPONENTE_PEDAGIO"},
};

// An SQL comment with no statement in it, used where the second dataset has nothing to insert or
// delete.
const QString commentOnly = QStringLiteral("/* inserido para permitir inserir */");

// For identifiers and the `write` expressions, which are plain ASCII. The `read` expressions are
// converted as UTF-8 elsewhere, since some contain accented text such as 'título'.
QString name(const char *text) { return QString::fromLatin1(text); }

// Gives one entry of the select list, in one of two forms: p.utiliza_cte for a plain column, or
// the expression followed by the column name, as in nvl(p.ativar_deducao_comissao,0)
// ATIVAR_DEDUCAO_COMISSAO.
QString selectItem(const Item &item)
{
    // No alias is needed here: Oracle returns an unquoted column name in upper case, which is how
    // the table spells it.
    if (!item.read)
        return QStringLiteral("p.") + name(item.column).toLower();
    // The alias gives the expression the name the dataset's field is found by; without it
    // e.razao_social and el.razao_social could not be told apart in the result.
    return QString::fromUtf8(item.read) + u' ' + name(item.column);
}

// The right side of an assignment and the matching entry of the VALUES list. Sharing it keeps the
// defaults alike: an empty ESPECIE becomes 'NF' whether the row is updated or inserted.
QString value(const Item &item)
{
    return item.write ? name(item.write) : u':' + name(item.column);
}

// Names the entries that have all the bits of `use`, in the table's order. With Modified | Kept
// (0x12), an entry of Kept | Both (0x17) is named and one of plain Both (0x7) is not, because 0x7
// & 0x12 is only 0x2.
QStringList columns(std::span<const Item> items, unsigned use)
{
    QStringList out;
    for (const Item &item : items) {
        // Comparing with `use`, and not just with zero, is what makes a request for two bits mean
        // both of them.
        if ((item.use & use) == use)
            out << name(item.column);
    }
    return out;
}

// `first` + the entries, one a line, separated by commas; later lines indented under the first.
QStringList list(const QString &first, const QStringList &entries, int indent)
{
    // Two entries A and B with first = "  (" and indent = 3 give "  (A," and "   B". The indent is
    // the length of the opening text, so the entries line up.
    QStringList lines;
    // With no entries the loop does not run and `first` is lost with them, so a caller that needs
    // its keyword must pass at least one entry.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString lead = i == 0 ? first : QString(indent, u' ');
        // The comma follows every entry but the last, because a trailing comma would be a syntax
        // error in the SET, VALUES, SELECT and FROM lists made here.
        lines << lead + entries.at(i) + (i + 1 < entries.size() ? QStringLiteral(",") : QString());
    }
    return lines;
}

// Puts together the select list, the FROM list and the conditions. The caller supplies the
// conditions complete, with WHERE and "and" already written, since the two queries start that
// clause differently. The two keywords are passed in so that each query keeps its own spelling.
QStringList select(std::span<const Item> items, std::span<const Join> joins, const QString &selectWord,
                   const QString &fromWord, const QStringList &conditions)
{
    // The settings table is always the first in FROM, as P. The expressions say p, which is the
    // same alias because Oracle ignores case in unquoted names.
    QStringList selected, from{QStringLiteral("korva_ven.parametros P")};
    for (const Item &item : items) {
        // Columns that only the insert names are passed over here, so the query returns no field
        // for them.
        if (item.use & Returned)
            selected << selectItem(item);
    }
    // Tables are only named here; what ties them to the row is in the conditions. A join without
    // its condition would multiply the rows by the whole joined table.
    for (const Join &join : joins)
        from << name(join.table) + u' ' + name(join.alias);
    // Seven is the width of "select " and of "  from ". The main query opens with a longer text,
    // so its later lines do not line up under the first entry; this affects only the layout.
    QStringList lines = list(selectWord + u' ', selected, 7);
    lines << list(fromWord + u' ', from, 7);
    return lines + conditions;
}

// For the local company this gives p.codigo_empresa_local = el.codigo_empresa(+). The (+) stands
// on the joined table's side, which is the side allowed to be missing; on the other side it would
// keep the joined table's rows instead of the company's.
QString joinCondition(const Join &join)
{
    // The four parts go in with a single arg call, and the last is empty for a join that is not
    // outer.
    return QStringLiteral("p.%1 = %2.%3%4")
        .arg(name(join.rowColumn).toLower(), name(join.alias), name(join.key),
             join.outer ? QStringLiteral("(+)") : QString());
}

// Builds the update of one row from the entries marked Modified. Both datasets use it, each with
// its own table of items, and since each statement assigns only its own columns, saving one
// dataset does not overwrite what the other wrote.
QStringList update(std::span<const Item> items)
{
    QStringList assignments;
    for (const Item &item : items) {
        // The key, the descriptions and the read-only columns lack this bit, so they never appear
        // in SET, although they are fields of the query.
        if (item.use & Modified)
            assignments << name(item.column) + QStringLiteral(" = ") + value(item);
    }
    // The row is found by the company code as it was read (the OLD_ parameter), not by the field's
    // current value. modifyNewRowSql() searches for this exact parameter name, so the two must
    // change together.
    return QStringList{QStringLiteral("UPDATE KORVA_VEN.PARAMETROS")} + list(QStringLiteral("   SET "), assignments, 7)
        + QStringList{QStringLiteral(" WHERE CODIGO_EMPRESA = :OLD_CODIGO_EMPRESA")};
}

// The alias a description column is read through ("el" of "nvl(el.razao_social,...)").
QString aliasOf(const Item &item)
{
    // Matches the first word followed directly by a point. In "nvl(el.razao_social,...)" nvl is
    // followed by a bracket and is passed over, so the result is "el"; "cv.descricao" gives "cv".
    static const QRegularExpression qualifier(QStringLiteral("(\\w+)\\."));
    // Without a match the captured text is empty, which equals no join's alias, so
    // describedColumn() then finds nothing.
    return qualifier.match(QString::fromUtf8(item.read)).captured(1);
}

} // namespace

// Reads a row for every company the session may see, with the descriptions of its codes. The inner
// statement is wrapped in "select * from( ... )", so the dataset sees only the column names and
// aliases of the select list; each name must therefore occur once in mainItems.
QStringList ParametrosSql::mainQuery()
{
    QStringList conditions;
    // Gives " WHERE p.codigo_empresa = e.codigo_empresa" for the company and lines beginning with
    // "   and" for the others. A settings row whose company is missing from the company table is
    // not returned, as that join is not outer.
    for (const Join &join : mainJoins)
        conditions << (join.outer ? QStringLiteral("   and ") : QStringLiteral(" WHERE ")) + joinCondition(join);
    // The permitted companies are tested with a subquery and not joined, so a company listed there
    // more than once still gives a single row. The order by company code is part of the inner
    // statement.
    conditions << QStringLiteral("   and p.codigo_empresa in (select x.codigo_empresa from korva.empresas_permitidas x)")
               << QStringLiteral(" order by p.codigo_empresa");
    // The closing bracket comes after the order by, so a condition that should limit the rows
    // belongs in `conditions`, before that line.
    return QStringList{QStringLiteral("select * from(")}
        + select(mainItems, mainJoins, QStringLiteral("SELECT /*PRG#4511*/"), QStringLiteral("  FROM"), conditions)
        + QStringList{QStringLiteral(")")};
}

// Writes every Modified column, including those no control edits: these get the value the row was
// read with, unless a save rule has changed it.
QStringList ParametrosSql::modifySql() { return update(mainItems); }

// Names and values are collected side by side from one pass over the table, so the nth value
// belongs to the nth name. Columns with use ModifyOnly, such as the temperature ranges, are not
// named here and stay at the table's default until an update writes them.
QStringList ParametrosSql::insertSql()
{
    QStringList names, values;
    for (const Item &item : mainItems) {
        // Lets through the key, the settings with use Both and the freight component columns,
        // which appear in this statement only among those of the main dataset.
        if (item.use & Inserted) {
            names << name(item.column);
            // Goes through value(), so the NVL defaults also apply to a new row:
            // SERIE_DEVOLUCAO_SAIDA left empty is inserted as '1'.
            values << value(item);
        }
    }
    // The indents 3 and 8 are the lengths of "  (" and "VALUES (", so both lists line up under
    // their first entry.
    return QStringList{QStringLiteral("INSERT INTO KORVA_VEN.PARAMETROS")} + list(QStringLiteral("  ("), names, 3)
        + QStringList{QStringLiteral("  )")} + list(QStringLiteral("VALUES ("), values, 8)
        + QStringList{QStringLiteral("  )")};
}

// The update for a row that was just inserted. Such a row has no earlier company code to be found
// by, so the WHERE clause uses the current one. It can reach the columns the insert leaves out,
// for example QUANTIDADE_DIAS_INSPECAO.
QStringList ParametrosSql::modifyNewRowSql()
{
    QStringList lines = modifySql();
    // The replacement runs over all lines but changes only the WHERE clause: no assigned column
    // has a parameter starting with :OLD_, so a value such as :CODIGO_EMPRESA_LOCAL is untouched.
    lines.replaceInStrings(QStringLiteral(":OLD_CODIGO_EMPRESA"), QStringLiteral(":CODIGO_EMPRESA"));
    return lines;
}

// Removes the company's whole settings row, and with it the columns of the second dataset, since
// both datasets work on the same table.
QStringList ParametrosSql::deleteSql()
{
    return {QStringLiteral("delete from  korva_ven.parametros"), QStringLiteral("where CODIGO_EMPRESA = :OLD_CODIGO_EMPRESA")};
}

// The second dataset reads a single company, given by the parameter :codigo_empresa, where the
// main query reads all the permitted ones. It has to be opened again with the new code when the
// screen moves to another company.
QStringList ParametrosSql::mainQuery2()
{
    // This condition carries the WHERE, so every join after it can be added with "and".
    QStringList conditions{QStringLiteral(" where p.codigo_empresa = :codigo_empresa")};
    for (const Join &join : joins2)
        conditions << QStringLiteral("   and ") + joinCondition(join);
    // No wrapping select and no order by are needed: the company code picks out one row.
    return select(items2, joins2, QStringLiteral("select"), QStringLiteral("  from"), conditions);
}

// Writes the FTP data and the freight components. The flag for the standard port is read here but
// not assigned, since modifySql() already writes it. The three GERA_COMPONENTE columns are stored
// as 0 when empty.
QStringList ParametrosSql::modify2Sql() { return update(items2); }

// The row is created by insertSql() of the main dataset, so here there is nothing to insert; a
// real statement would add a second row for the company.
QStringList ParametrosSql::insert2Sql() { return {commentOnly}; }

// Likewise the main dataset's deleteSql() removes the row for both.
QStringList ParametrosSql::delete2Sql() { return {commentOnly}; }

// The same bit that update() tests, so this list and the SET clause of modifySql() have the same
// columns in the same order.
QStringList ParametrosSql::modifiedColumns() { return columns(mainItems, Modified); }

// The part of modifiedColumns() that no control edits. ID_CATEGORIA_VIAGEM is among them, because
// the save rules set it from the category's code and the user does not type it.
QStringList ParametrosSql::keptColumns() { return columns(mainItems, Modified | Kept); }

// Includes the company code and the six freight component columns, which the main query does not
// return. Code that looks for a field by these names must allow for those six having none.
QStringList ParametrosSql::insertedColumns() { return columns(mainItems, Inserted); }

// Settings that the query shows but no statement writes. Changing one of them on the screen would
// have no effect on the database.
QStringList ParametrosSql::readOnlyColumns()
{
    QStringList out;
    for (const Item &item : mainItems) {
        // Equality is needed here: testing the bit, as columns() does, would also let in every
        // editable setting and every description, since all of them have Returned.
        if (item.use == ReadOnly)
            out << name(item.column);
    }
    return out;
}

// In the order of the select list, because select() walks the same table and tests the same bit.
QStringList ParametrosSql::mainQueryColumns() { return columns(mainItems, Returned); }

// Columns whose value comes from a joined table. They describe a code as it was when the row was
// read, so after a code changes, its description is out of date until it is set or read again.
QStringList ParametrosSql::lookupColumns() { return columns(mainItems, Described); }

// Codes the query joins by without returning them. SEQUENCIAL_TRANSPORTADORA is one:
// RAZAO_SOCIAL_TRANSPORTADORA is shown through it, but the code itself is not a field of the
// dataset. The settings table must still have these columns, or the query fails.
QStringList ParametrosSql::joinKeyColumns()
{
    // Taken once before the loop, so the list is not built again for each join.
    const QStringList returned = mainQueryColumns();
    QStringList out;
    for (const Join &join : mainJoins) {
        // The comparison is case-sensitive and relies on both tables using upper case; a join
        // written in lower case would be reported as missing from the query.
        if (!returned.contains(name(join.rowColumn)))
            out << name(join.rowColumn);
    }
    return out;
}

// Goes from a description to the code it describes, by way of the join's alias.
// DESC_CATEGORIA_VIAGEM is read as cv.descricao, the join cv starts from ID_CATEGORIA_VIAGEM, and
// that name is returned. Several descriptions can lead to one code: CODIGO_CATEGORIA_VIAGEM gives
// the same answer.
QString ParametrosSql::describedColumn(const QString &lookupColumn)
{
    for (const Item &item : mainItems) {
        // The name may come in any case. A column that is not a description is skipped even when
        // its name matches, so asking for UTILIZA_CTE gives an empty text.
        if ((item.use & Described) && lookupColumn.compare(name(item.column), Qt::CaseInsensitive) == 0) {
            const QString alias = aliasOf(item);
            for (const Join &join : mainJoins) {
                // Aliases are unique, so the first match is the only one. The returned code may be
                // one of joinKeyColumns(), which has no field in the main dataset.
                if (alias == name(join.alias))
                    return name(join.rowColumn);
            }
        }
    }
    // Reached for an unknown name, for a column that is no description, and for the descriptions
    // of the second dataset, whose table is not searched here.
    return {};
}

// What modify2Sql() assigns. The company code, the standard port flag and the three component
// descriptions are read by the second dataset but are not in this list.
QStringList ParametrosSql::modified2Columns() { return columns(items2, Modified); }
