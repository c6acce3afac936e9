// SPDX-License-Identifier: MIT
#include "U_ParametroTransportadoraDetalhe.h"
#include "U_ParametrosTransportadora.h"
#include "widgets/DBCheckBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBMemo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

enum class Kind { Flag, Value, Memo, Shown };

struct Control
{
    const char *column;
    const char *caption;
    Kind kind;
};

struct Page
{
    const char *caption;
    std::vector<Control> controls;
};

// Which column each control edits, grouped as the screen groups them.
const std::vector<Page> &pages()
{
    static const std::vector<Page> list = {
        {"CTe",
         {{"UTILIZA_CTE", "Conhecimento de Transporte Eletrônico", Kind::Flag},
          {"VERSAO_LAYOUT_CTE", "Versão XML", Kind::Value},
          {"VERSAO_PROCESSO_CTE", "Versão Processo", Kind::Value},
          {"MODELO_CTE", "Modelo", Kind::Value},
          {"IDENTIFICACAO_AMBIENTE_CTE", "Identificação Ambiente", Kind::Value},
          {"SERIE_CTE", "Série", Kind::Value},
          {"IMPRIME_DACTE_CONFERENCIA", "Imprime DACTE de Conferência", Kind::Flag},
          {"OBRIGATORIO_MOTORISTA_CTE", "Valida Campos Obrigatórios do Motorista", Kind::Flag},
          {"OBRIGATORIO_VEICULO_CTE", "Valida Campos Obrigatórios do Veículo", Kind::Flag},
          {"VALIDA_CND_TRANSPORTADORA", "Valida CND Transportadora", Kind::Flag},
          {"CTE_VALIDA_CND_REMETENTE_DE", "Valida CND Remetente para CTE's dentro do Estado", Kind::Flag},
          {"CTE_VALIDA_CND_DESTINATARIO_DE", "Valida CND Destinatário para CTE's dentro do Estado", Kind::Flag},
          {"RETIRAR_CABECALHO_CARTA_FRETE", "Retirar Cabeçalho na impressão de Contrato de Frete", Kind::Flag},
          {"VALIDA_DADOS_DOC_FISCAL", "Valida dados de Documentos Fiscais", Kind::Flag},
          {"OBRIGATORIO_DADOS_DOC_FISCAL", "Obrigatório dados Documentos Fiscais", Kind::Flag},
          {"VALIDA_SEGURO_MOTORISTA", "Valida Seguro Motorista", Kind::Flag},
          {"DIAS_ALERTA_VECTO_SEGURO", "Gerar alerta a partir de (dias antes do vencimento)", Kind::Value},
          {"CODIGO_EMITENTE", "Emitente", Kind::Value},
          {"RAZAO_EMITENTE", "", Kind::Shown},
          {"EMITENTE_ID_ENTIDADE", "Emitente (id)", Kind::Value},
          {"PERCENTUAL_TOLERANCIA_CARGA", "Tolarância Carga sobre Capacidade", Kind::Value},
          {"CTE_OBRIGA_COMPLEMENTO_QUEBRA", "Obrigatório CTe de Complemento para Valor de Quebra de Peso Positivo", Kind::Flag},
          {"CODIGO_CONTA_CONTABIL_CLIENTE", "Conta Contábil Cliente (id)", Kind::Value},
          {"CODIGO_INSTRUCAO_COBRANCA", "Instrução Fatura", Kind::Value},
          {"ID_OCORRENCIA_SEGURO", "Instrução Seguro", Kind::Value},
          {"ID_OCORRENCIA_PEDAGIO", "Instrução Pedágio", Kind::Value},
          {"CTE_ID_OCORRENCIA_DESCONTO_SUB", "Instrução Desconto Subcontratado", Kind::Value},
          {"CTE_INSTRUCAO_QUEBRAABATIMENTO", " Instrução de Quebra Fatura", Kind::Value},
          {"CTE_COD_TIPO_BAIXA_CANC_PAGAR", "Tipo Baixa Cancelamento Carta Frete", Kind::Value},
          {"CTE_OBSERVACAO", " Observação ", Kind::Memo},
          {"CONTA_DEVOLUCAO_FAT_MOTORISTA", "Conta Contábil Devolução (id)", Kind::Value}}},
        {"Controle de Frio",
         {{"UTILIZA_CONTROLE_TEMPERATURA", "Utiliza controle de temperatura em veículos câmara fria", Kind::Flag},
          {"QUANTIDADE_DIAS_INSPECAO", "Aferir temperatura a cada (dias)", Kind::Value},
          {"TEMPERATURA_RESFRIADO_INI", "Temperatura resfriado de", Kind::Value},
          {"TEMPERATURA_RESFRIADO_FIM", "à", Kind::Value},
          {"TEMPERATURA_CONGELADO_MI_INI", "Temperatura congelado M.I. de", Kind::Value},
          {"TEMPERATURA_CONGELADO_MI_FIM", "à", Kind::Value},
          {"TEMPERATURA_CONGELADO_ME_INI", "Temperatura congelado M.E. de", Kind::Value},
          {"TEMPERATURA_CONGELADO_ME_FIM", "à", Kind::Value}}},
        {"Impostos",
         {{"TIPO_IMPOSTO_IRRF", "IRRF: Tipo Imposto", Kind::Value},
          {"TIPO_IMPOSTO_INSS", "INSS: Tipo Imposto", Kind::Value},
          {"TIPO_IMPOSTO_SEST", "SEST/SENAT: Tipo Imposto", Kind::Value},
          {"ID_OCORRENCIA_IRRF", "Instrução IRRF", Kind::Value},
          {"ID_OCORRENCIA_INSS", "Instrução INSS", Kind::Value},
          {"ID_OCORRENCIA_SEST_SENAT", "Instrução SEST/SENAT", Kind::Value},
          {"CTE_CST_PIS_COFINS_CF_PJ", "Crédito PIS/COFINS Pessoa Jurídica: CST", Kind::Value},
          {"CTE_ALIQUOTA_CREDITO_PIS_PJ", "Alíquota PIS", Kind::Value},
          {"CTE_ALIQUOTA_CREDITO_COFINS_PJ", "Alíquota COFINS", Kind::Value},
          {"CTE_CST_PIS_COFINS_CF_PF", "Crédito PIS/COFINS Pessoa Física/Simples Nacional: CST", Kind::Value},
          {"CTE_ALIQUOTA_CREDITO_PIS_PF", "Alíquota PIS", Kind::Value},
          {"CTE_ALIQUOTA_CREDITO_COFINS_PF", "Alíquota COFINS", Kind::Value},
          {"CTE_ALIQUOTA_INSS", "INSS: Alíquota", Kind::Value},
          {"CTE_CST_IPI_ENTRADA_CF", "IPI Carta Frete: CST", Kind::Value},
          {"CTE_ALIQUOTA_IPI_CF", "Alíquota", Kind::Value},
          {"CTE_CST_ICMS_ENTRADA_CF", "ICMS Carta Frete: CST", Kind::Value},
          {"CTE_ALIQUOTA_ICMS_CF", "Alíquota", Kind::Value},
          {"CTE_REDUCAO_ICMS_CF", "Redução", Kind::Value}}},
        {"Permissões",
         {{"ATIVAR_PERMISSAO_ABA_PEDIDO", "Ativar Permissão por Aba (Pedido)", Kind::Flag},
          {"ATIVAR_PERMISSAO_ABA_VIAGEM", "Permissão por Aba (Viagem)", Kind::Flag}}},
        {"Fechamento Viagem",
         {{"UTILIZA_PLANEJAMENTO_VIAGEM", "Utiliza Planejamento Viagem", Kind::Flag},
          {"BASE_CALCULO_COMISSAO", "Base para Cálculo da Comissão Motorista (FA/FR)", Kind::Value},
          {"CTE_UTILIZA_WORKFLOW_FE_VIAGEM", "Utiliza WorkFlow para Aprovação de Fechamento", Kind::Flag},
          {"ATIVAR_DEDUCAO_COMISSAO", "Ativar dedução automática de Comissão Motorista com base em Contas Contábeis",
           Kind::Flag}}},
        {"Documentos",
         {{"ID_GRUPO_DOCUMENTO", "Grupo Documentos", Kind::Value},
          {"ID_MODELO_DOCUMENTO_CONTRATO", "Contrato Prestação Serviços", Kind::Value},
          {"ID_MODELO_DOCUMENTO_ESTADIA", "Recibo Estadia", Kind::Value},
          {"CTE_CCE_CONDICAO_USO", "Condição de Uso de Carta de Correção Eletrônica para CTe", Kind::Memo}}},
        {"Despesa Seguro (Fatura)",
         {{"CTE_SEQ_CATEGORIA_ENTRADA_DS", "Categoria Entrada", Kind::Value},
          {"CTE_COD_TIPO_MOVIMENTACAO_DS", "Tipo Movimentação NF", Kind::Value},
          {"CTE_CODIGO_ALMOXARIFADO_DS", "Almoxarifado", Kind::Value},
          {"CTE_CODIGO_MATERIAL_DS", "Material", Kind::Value},
          {"CTE_CODIGO_CONTA_CONTABIL_DS", "Conta Contábil (id)", Kind::Value},
          {"CTE_QTDE_DIAS_VECTO_TIT_PAG_DS", "Vencimento Título Pagar (dias)", Kind::Value},
          {"CTE_CST_PIS_COFINS_DS", "PIS/COFINS: CST", Kind::Value},
          {"CTE_ALIQUOTA_PIS_DS", "Alíquota PIS", Kind::Value},
          {"CTE_ALIQUOTA_COFINS_DS", "Alíquota COFINS", Kind::Value},
          {"CTE_CST_ICMS_DS", "ICMS: CST", Kind::Value},
          {"CTE_ALIQUOTA_ICMS_DS", "Alíquota", Kind::Value},
          {"CTE_ALIQUOTA_REDUCAO_ICMS_DS", "Alíquota Redução", Kind::Value},
          {"CTE_ALIQUOTA_ICMS_ST_DS", "Alíquota ST", Kind::Value},
          {"CTE_ALIQ_REDUCAO_ICMS_ST_DS", "Alíquota Reducao ST", Kind::Value},
          {"CTE_CST_IPI_DS", "IPI: CST", Kind::Value},
          {"CTE_ALIQUOTA_IPI_DS", "Alíquota", Kind::Value},
          {"CTE_CFOP_DENTRO_ESTADO_DS", "CFOP Dentro do Estado", Kind::Value},
          {"CTE_CFOP_FORA_ESTADO_DS", "CFOP Fora do Estado", Kind::Value}}},
        {"Pedido",
         {{"UTILIZA_FECHAMENTO_AUT_PEDIDO", "Utiliza fechamento automático de pedidos", Kind::Flag},
          {"DIAS_FECHAMENTO_AUT_PEDIDO", "Após (dias da data de emissão)", Kind::Value},
          {"PERMITE_VIAGEM_PEDIDO_ABERTO", "Permitir lançar Viagens de Pedidos em Edição", Kind::Flag},
          {"UTILIZA_TABELA_PRECO_CTE", "Utilizar valores da tabela preço", Kind::Flag},
          {"UTILIZA_IMPRESSAO_OC_VIAGEM", "Utilizar Impressão Ordem Carregamento na Viagem", Kind::Flag}}},
    };
    return list;
}

} // namespace

TF_ParametroTransportadoraDetalhe::TF_ParametroTransportadoraDetalhe(QWidget *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_ParametroTransportadoraDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes de Transportes"));
    setFixedSize(813, 697);
    DataSource *row = &F_ParametrosTransportadora->DS_MainTable;

    Q_Empresa.setDatabaseName(QStringLiteral("Data_Base"));
    Q_Empresa.setSql(QStringLiteral(
        "select codigo_empresa, razao_social nome, '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social "
        "from korva_fis.empresa where KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1 order by empresa.razao_social"));
    DS_Empresa.setDataSet(&Q_Empresa);

    auto *layout = new QVBoxLayout(workArea());
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Empresa"), workArea()));
    DBLookupComboBox1 = new DBLookupComboBox(workArea());
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setDataSource(row);
    DBLookupComboBox1->setDataField(QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboBox1->setListSource(&DS_Empresa);
    DBLookupComboBox1->setKeyField(QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboBox1->setListField(QStringLiteral("RAZAO_SOCIAL"));
    DBLookupComboBox1->onCloseUp = [this](QObject *) { DBLookupComboBox1CloseUp(); };
    DBLookupComboBox1->onExit = [this](QObject *) { DBLookupComboBox1CloseUp(); };
    bar->addWidget(DBLookupComboBox1, 1);
    layout->addLayout(bar);

    pgcParametros = new QTabWidget(workArea());
    pgcParametros->setObjectName(QStringLiteral("pgcParametros"));
    layout->addWidget(pgcParametros, 1);
    for (const Page &page : pages()) {
        auto *scroll = new QScrollArea(pgcParametros);
        scroll->setWidgetResizable(true);
        auto *content = new QWidget(scroll);
        auto *form = new QFormLayout(content);
        for (const Control &c : page.controls) {
            const QString column = QString::fromLatin1(c.column);
            const QString caption = QString::fromUtf8(c.caption);
            if (c.kind == Kind::Flag) {
                auto *check = new DBCheckBox(content);
                check->setText(caption);
                check->setDataSource(row);
                check->setDataField(column);
                form->addRow(check);
            } else if (c.kind == Kind::Memo) {
                auto *memo = new DBMemo(content);
                memo->setDataSource(row);
                memo->setDataField(column);
                form->addRow(caption, memo);
            } else {
                auto *edit = new DBEdit(content);
                edit->setObjectName(QStringLiteral("edt_") + column);
                edit->setDataSource(row);
                edit->setDataField(column);
                edit->setReadOnly(c.kind == Kind::Shown);
                form->addRow(caption, edit);
                m_edits.insert(column, edit);
            }
        }
        scroll->setWidget(content);
        pgcParametros->addTab(scroll, QString::fromUtf8(page.caption));
    }
    FirstTabField = DBLookupComboBox1;
}

void TF_ParametroTransportadoraDetalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    if (!Q_Empresa.isActive())
        Q_Empresa.open();
    const bool inserting = MainTable && MainTable->state() == Query::State::Insert;
    DBLookupComboBox1->setReadOnly(!inserting);
    pgcParametros->setCurrentIndex(0);
    F_ParametrosTransportadora->abreMainTable2();
}

void TF_ParametroTransportadoraDetalhe::B_NovoClick()
{
    TF_DetailGrid5::B_NovoClick();
    DBLookupComboBox1->setReadOnly(false);
}

void TF_ParametroTransportadoraDetalhe::DBLookupComboBox1CloseUp()
{
    if (!MainTable || MainTable->state() != Query::State::Insert || !Q_Empresa.isActive() || Q_Empresa.isEmpty())
        return;
    MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(Q_Empresa.fieldByName(QStringLiteral("codigo_empresa")).value());
}
