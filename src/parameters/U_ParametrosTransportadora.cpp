// SPDX-License-Identifier: MIT
#include "U_ParametrosTransportadora.h"
#include "ApplyToCompaniesDialog.h"
#include "ChangeHistory.h"
#include "ExportSettingsDialog.h"
#include "SettingSearch.h"
#include "SettingsHealthCheckDialog.h"
#include "ParametrosSql.h"
#include "U_ParametroTransportadoraDetalhe.h"
#include "core/Abort.h"
#include "core/KorvaException.h"
#include "i18n/FormTranslation.h"
#include "framework/FormToolBar.h"
#include "framework/WriteRights.h"
#include "session/U_KORVA.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/MessageService.h"

#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Shows one row of transport parameters per company and passes adding, changing and deleting on to
// a detail screen that works on the same queries. MainTable holds the parameters row and
// MainTable2 the integration settings of one company, loaded by abreMainTable2 from the row
// MainTable stands on. The constructor sets up queries, update statements and event handlers first
// and creates the detail screen after them. A new row gets its defaults in MainTableAfterInsert,
// and MainTableBeforePost checks a row before it is stored, stopping the post with Abort at the
// first rule that fails. Commands that may have written rows reopen MainTable and look for the
// company again, because reopening loses the position.
TF_ParametrosTransportadora *F_ParametrosTransportadora = nullptr;

namespace {

// Defaults of a new row.
const QStringList zeroDefaults = {
    "CODIGO_EMPRESA", "IMPRIME_IPI_NOTA", "UTILIZA_CUSTO_TABELA", "DESCONTO_FRETE_ITEM", "IMPRIME_PESO_BRUTO_ROMANEIO",
    "PERCENTUAL_FRETE_PEDIDO", "CONFERIR_PESAGEM", "ABATIMENTO_TITULO_DEVOLUCAO", "UTILIZA_FRETE_PEDIDO",
    "IMPRESSAO_ETIQUETA_AUTOMATICO", "ATUALIZA_TOTAIS_NOTA_FISCAL", "EXIBE_OBS_DO_CLIENTE_PEDIDO", "FRETE_RPA",
    "CONSULTA_SINTEGRA_MARCHANT", "CONTROLA_NUMERACAO_NOTA", "VALOR_PAUTA_FIS", "TRAVA_DATA_VALIDADE_EXPEDICAO",
    "LIMITE_DIAS_ENTREGA", "HABILITA_CRITERIO_FATURAMENTO", "UTILIZA_PESO_BRUTO", "OBRIGATORIO_ORDEM_COMPRA",
    "OBRIGATORIO_DOCUMENTO", "DESCONTO_ABATIMENTO_BOLETO", "EXPEDE_PRODUTO_TERCEIRO", "ATUALIZA_PRECO_MARGEM_COMISSAO",
    "FECHAMENTO_FRETE_FATURAMENTO", "UTILIZA_ETIQUETA_RAST", "TRAVAR_FAT_VALOR_DIVERGENTE",
    "ATUALIZA_CUSTO_PEDIDO_FATURADO", "INCLUIR_NOTA_DEV_REG_ENTRADA", "UTILIZA_CONTROLE_CSN", "INFORMAR_NUMERO_SIF",
    "PESO_BRUTO_NOTA_FRETE", "UTILIZA_LIMITE_CREDITO_RPL", "VALIDAR_TIPO_FRETE_ROMANEIO", "CALCULA_FRETE_AUTOMATICO",
    "PALLETIZA_AUTOMATICO_RECEPCAO", "IMP_DT_PROD_VAL_TP_CONSERVACAO", "IMPRIME_ICMS_FRETE_NOTA",
    "VALIDAR_EXISTENCIA_TITULOS_VEN", "IMPRIME_NOTA_AVULSA_PAPEL", "IMPRIME_DACTE_CONFERENCIA", "UTILIZA_CTE",
    "DIAS_ALERTA_PEPS", "DIAS_BLOQUEIO_PEPS", "SERIE_CTE", "GRAVA_PRECO_LIBERADO_TABELA",
    "VALIDAR_SEXO_PRODUTO_EXPEDICAO", "DESAB_ESTABILIZACAO_PESAGEM", "UTILIZA_DATA_ABATE_RECEPCAO",
    "UTILIZA_REMESSA_ARMAZENAGEM", "UTILIZA_PAUTA_TRANSFERENCIA", "GERA_ESTOQUE_IMPORTACAO_NOTA",
    "IMPRIMIR_DATA_ABATE_ETIQUETA", "VALIDA_CANHOTO_FRETE", "VALIDA_CLIENTE_DEV_ROMANEIO", "GERAR_TITULO_RECEBER_SEPARADO",
    "UTILIZA_FATURAMENTO_COTA", "VENCIMENTO_TITULO_DATA_ENTREGA", "SOLICITA_DATA_ABATE", "INSERE_PRODUTO_BASE",
    "EXCLUI_PRODUTO_BASE", "CORTE_AUTOMATICO_PEDIDO", "UTILIZA_DATA_VALIDADE_RECEPCAO", "PESO_MINIMO_BALANCAO",
    "PESO_MAXIMO_BALANCAO", "TARA_MINIMA_BALANCAO", "TARA_MAXIMA_BALANCAO", "PESO_MEDIO_GANCHO", "PESO_MEDIO_PALLET",
    "UTILIZA_NUMERO_LOTE_RECEPCAO", "OBRIGA_NUMERO_LOTE_RECEPCAO", "OBRIGA_DATA_VALIDADE_RECEPCAO",
    "SOLICITA_SIF_COMPRA_PRODUTOS", "OBRIGA_SIF_COMPRA_PRODUTOS", "IMP_RASTREAB_COMPROV_ENTREGA",
    "UTILIZA_LEITURA_ETQ_FORNECEDOR", "RELACIONAR_ESTOQUE_TABELA", "FORMA_DEVOLUCAO_PALLET", "MONTAR_PALLET_DEVOLUCAO",
    "UTILIZA_CALCULO_ICMS_FRETE", "OBRIGATORIO_MOTORISTA_CTE", "OBRIGATORIO_VEICULO_CTE", "VALIDA_CND_TRANSPORTADORA",
    "RETIRAR_CABECALHO_CARTA_FRETE", "OBRIGATORIO_DADOS_DOC_FISCAL", "VALIDA_DADOS_DOC_FISCAL",
    "CTE_OBRIGA_COMPLEMENTO_QUEBRA", "CTE_ALIQUOTA_INSS", "CTE_ALIQUOTA_CREDITO_PIS_PJ", "CTE_ALIQUOTA_CREDITO_COFINS_PJ",
    "CTE_ALIQUOTA_CREDITO_PIS_PF", "CTE_ALIQUOTA_CREDITO_COFINS_PF", "ICMS_PAGO_TOMADOR", "CONFIRMA_PESO_EXPEDICAO_TENDAL",
    "CTE_VALIDA_CND_REMETENTE_DE", "CTE_VALIDA_CND_DESTINATARIO_DE", "UTILIZA_PORTA_PADRAO_FTP",
    "ATIVAR_PERMISSAO_ABA_PEDIDO", "ATIVAR_PERMISSAO_ABA_VIAGEM", "UTILIZA_PLANEJAMENTO_VIAGEM", "ATIVAR_DEDUCAO_COMISSAO",
    "CTE_UTILIZA_WORKFLOW_FE_VIAGEM", "UTILIZA_TABELA_PRECO_CTE"};
// UTILIZA_FECHAMENTO_AUT_PEDIDO starts at 1 while DIAS_FECHAMENTO_AUT_PEDIDO has no default in
// these lists. Rule 13 of MainTableBeforePost therefore wants a number of days above 0 before such
// a row can be posted, unless the flag is turned off.
const QStringList oneDefaults = {
    "EXIBE_OPCAO_NAO_ACEITA_ENCERRA", "SOLICITA_PLACA_EXPEDICAO", "CREDITA_ICMS_FRETE", "SCANNER_RECEPCAO",
    "SOLICITA_PLACA_RECEPCAO", "VALIDAR_GRUPO_ICMS_PEDIDO", "TABELA_PRECO_DESCENTRALIZADA", "VALIDAR_PRODUCAO_EXPEDICAO",
    "INCLUIR_FRETES", "ARREDONDA_PESO_GANCHEIRA", "IDENTIFICACAO_AMBIENTE_NFE", "FORMATO_IMPRESSAO_DANFE", "UTILIZA_NFE",
    "IMPRIME_DANFE_CONFERENCIA", "TIPO_EMISSOR", "CONTROLA_CTRC_EMPRESA", "INCLUIR_DEVOLUCAO_PEPS",
    "EXIBIR_ICMS_ANTECIPADO_DANFE", "VALIDA_SEGURO_MOTORISTA", "UTILIZA_FECHAMENTO_AUT_PEDIDO"};
// Values that are neither 0 nor 1, or that are text. The QVariant's type matters: numeric columns
// get doubles, code columns get strings, so EXIBIR_PEDIDO_NOTA_AVULSA takes the text "0" and not
// the number used by zeroDefaults.
const QList<QPair<QString, QVariant>> otherDefaults = {
    {"FILTRO_CATEGORIA_PEDIDO", 2.0}, {"IDENTIFICACAO_AMBIENTE_CTE", 2.0}, {"CASA_DECIMAL_PESO_NFE", 2.0},
    {"PESO_MINIMO_EXPEDICAO", 60.0}, {"PESO_MAXIMO_EXPEDICAO", 40.0}, {"PESO_LIMITE_EXPEDICAO", 100.0},
    {"DIAS_ALERTA_VECTO_SEGURO", 30.0}, {"DEVOLUCAO_MERCADORIA", "P"}, {"EXIBIR_PEDIDO_NOTA_AVULSA", "0"},
    {"ESPECIE_NOTA_FRETE", "CTRC"}, {"SERIE_NOTA_FRETE", "U"}, {"TIPO_BALANCA_EXPEDICAO", "T"},
    {"FECHAMENTO_EXPEDICAO", "E"}, {"ESPECIE", "NF"}, {"ESPECIE_MATERIA_PRIMA", "NF"}, {"SERIE_MATERIA_PRIMA", "1"},
    {"ESPECIE_DEVOLUCAO_ENTRADA", "NF"}, {"SERIE_DEVOLUCAO_ENTRADA", "1"}, {"ESPECIE_DEVOLUCAO_SAIDA", "NF"},
    {"SERIE_DEVOLUCAO_SAIDA", "1"}, {"ESPECIE_DEV_MATERIA_PRIMA", "NF"}, {"SERIE_DEV_MATERIA_PRIMA", "1"},
    {"MODO_CANCELAMENTO_TITULO", "E"}, {"TARA_RECEPCAO", "B"}, {"FILTRO_DIGITACAO_PEDIDO", "R"}, {"FRETE_PADRAO", "C"},
    {"BASE_CALCULO_COMISSAO", "FA"}};

// Display formats set when the list opens.
const QList<QPair<QString, QStringList>> displayFormats = {
    {",0.00",
     {"VALOR_PAUTA_FIS", "BASE_CALCULO_IRRF_PERCENTUAL", "IR1_INICIAL", "IR2_INICIAL", "IR3_INICIAL", "IR4_INICIAL",
      "IR1_FINAL", "IR2_FINAL", "IR3_FINAL", "IR4_FINAL", "IR1_ALIQUOTA", "IR2_ALIQUOTA", "IR3_ALIQUOTA", "IR4_ALIQUOTA",
      "IR1_DEDUZIR", "IR2_DEDUZIR", "IR3_DEDUZIR", "IR4_DEDUZIR", "VALOR_POR_DEPENDENTE", "INSS_MINIMO", "INSS_TETO",
      "INSS_ALIQUOTA", "SEST_SENAT_ALIQUOTA", "CTE_ALIQUOTA_INSS", "CTE_ALIQUOTA_IPI_CF", "CTE_ALIQUOTA_ICMS_CF",
      "CTE_REDUCAO_ICMS_CF"}},
    {"###,###,##0", {"PESO_MINIMO_BALANCAO", "PESO_MAXIMO_BALANCAO", "TARA_MINIMA_BALANCAO", "TARA_MAXIMA_BALANCAO"}},
    {"###,###,##0.000", {"PESO_MEDIO_GANCHO", "PESO_MEDIO_PALLET"}},
    {",0.0000",
     {"CTE_ALIQUOTA_CREDITO_PIS_PJ", "CTE_ALIQUOTA_CREDITO_COFINS_PJ", "CTE_ALIQUOTA_CREDITO_PIS_PF",
      "CTE_ALIQUOTA_CREDITO_COFINS_PF"}},
    {",0", {"DIAS_FECHAMENTO_AUT_PEDIDO"}}};

// Closing line shared by rules 2 and 3, which put it after their own sentence and a carriage
// return.
const QString differentCodes = QStringLiteral("Imforme códigos diferentes");
// Text for a chilled band that meets a frozen one; frioOrder below is for a band whose end lies
// under its start. Rule 16 tests them in that order.
const QString frioOverlap = QStringLiteral(
    "Atenção! A temperatura resfriado não pode estar nas faixas do congelado. Por favor verifique na Aba Controle Frio ");
const QString frioOrder = QStringLiteral("Atenção! Tmperaturas informadas inválidas, a temperatura inicial precisa ser menor "
                                         "que a temperatura final. Por favor verifique na Aba Controle Frio ");

// A rule that failed: its message was shown, the post stops silently.
[[noreturn]] void refuse(MessageService::Kind kind, const QString &text)
{
    // The text has to be shown here, since the Abort thrown next carries none.
    MessageService::show(kind, text);
    // Leaving the beforePost handler by an exception is what stops the post; a normal return would
    // let the row be stored.
    throw Abort();
}

// Runs a one-parameter select and hands the open query to the caller, who owns it. Callers test
// isEmpty() first, as an unknown code shows up as a result without rows, and read the columns
// afterwards.
std::unique_ptr<Query> lookup(const QStringList &sql, const QString &param, const QVariant &value)
{
    auto q = std::make_unique<Query>();
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->setSql(sql);
    q->setParam(param, value);
    q->open();
    return q;
}

// The rate edit is usable (window colour) or locked at 0 (menu colour).
void enableRate(DBEdit *edit, bool enabled)
{
    // editFor gives no edit for a column the detail screen does not show, so a missing control is
    // accepted and nothing happens.
    if (!edit)
        return;
    // Enabling leaves the value alone, while disabling goes on to write 0 into the bound field.
    // The rate goes out of the row itself and not just off the screen, so a typed 12 does not come
    // back when the edit is enabled again.
    edit->setEnabled(enabled);
    edit->setStyleSheet(enabled ? QStringLiteral("background: palette(base);") : QStringLiteral("background: palette(window);"));
    if (!enabled && edit->field())
        edit->field()->setValue(0.0);
}

double rateOf(DBEdit *edit)
{
    // A missing edit or an unbound one counts as rate 0, which the validators treat as not filled
    // in: a taxed code checked with exibiMsg is then refused.
    return edit && edit->field() ? edit->field()->asFloat() : 0.0;
}

} // namespace

TF_ParametrosTransportadora::TF_ParametrosTransportadora(QWidget *parent) : TF_EntryGrid5(parent)
{
    setObjectName(QStringLiteral("F_ParametrosTransportadora"));
    setWindowTitle(QStringLiteral("Parâmetros de Transportes"));
    resize(666, 342 + 41);

    DBGrid1 = new DBGrid(workArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(&DS_MainTable);
    // Rows are changed through the detail screen, where the defaults and checks are at work, and
    // not in the grid.
    DBGrid1->setReadOnly(true);
    // 60 rather than 52 pixels: the bold title needs them in the fonts we ship.
    DBGridColumn empresa{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 60};
    DBGridColumn razao{QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social "), 549};
    empresa.titleAlignment = razao.titleAlignment = Qt::AlignHCenter;
    DBGrid1->setColumns({empresa, razao});
    auto *layout = new QVBoxLayout(workArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBGrid1);
    // Goes through the button instead of calling B_AlteraClick: QAbstractButton::click() does
    // nothing on a disabled button, so a double click obeys the same state as the tool bar.
    ExceptionGuard::connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { B_Altera->click(); });
    ExceptionGuard::connect(DBGrid1, &DBGrid::titleClicked, this, [this](int column) { CliqueTitulo(DBGrid1, column); });

    MainTable.setSql(ParametrosSql::mainQuery());
    m_history = ChangeHistory::on(MainTable.database());
    m_rights = WriteRights::on(MainTable.database(), {QStringLiteral("KORVA_VEN.PARAMETROS")});
    UPD_MainTable.setSql(UpdateSql::Kind::Modify, ParametrosSql::modifySql());
    UPD_MainTable.setSql(UpdateSql::Kind::Insert, ParametrosSql::insertSql());
    UPD_MainTable.setSql(UpdateSql::Kind::Delete, ParametrosSql::deleteSql());
    // A second Modify statement, apart from the one in UPD_MainTable. completeInsert uses it to
    // fill columns of a new row that the insert leaves out.
    m_newRowUpdate.setSql(UpdateSql::Kind::Modify, ParametrosSql::modifyNewRowSql());
    // The handlers are in place before the query is first opened, so the first open already sets
    // formats and button states, and no row is inserted without defaults or posted without the
    // checks.
    MainTable.afterInsert = [this](Query &q) { MainTableAfterInsert(q); };
    MainTable.afterOpen = [this](Query &q) { MainTableAfterOpen(q); };
    MainTable.beforePost = [this](Query &q) { MainTableBeforePost(q); };

    MainTable2.setDatabaseName(QStringLiteral("Data_Base"));
    // Changes to the integration row stay in memory until they are applied. That lets rule 15
    // alter the port during a post and the detail screen's save write both rows in one
    // transaction.
    MainTable2.setCachedUpdates(true);
    MainTable2.setUpdateObject(&UPD_MainTable2);
    MainTable2.setSql(ParametrosSql::mainQuery2());
    UPD_MainTable2.setSql(UpdateSql::Kind::Modify, ParametrosSql::modify2Sql());
    UPD_MainTable2.setSql(UpdateSql::Kind::Insert, ParametrosSql::insert2Sql());
    UPD_MainTable2.setSql(UpdateSql::Kind::Delete, ParametrosSql::delete2Sql());
    DS_MainTable2.setDataSet(&MainTable2);

    // Created after both queries and their update statements are set up, since the detail screen
    // works on them. It is also needed later by MainTableBeforePost, which asks it for the rate
    // edits.
    detalhe = new TF_ParametroTransportadoraDetalhe(this);

    B_AplicaEmpresas = toolBar().addButton(QStringLiteral("B_AplicaEmpresas"), QStringLiteral("Aplicar a &várias empresas…"),
                                           QStringLiteral("Aplicar configurações da empresa selecionada a outras empresas"),
                                           QStringLiteral("altera"), 150);
    ExceptionGuard::connect(B_AplicaEmpresas, &QToolButton::clicked, this, [this](bool) { B_AplicaEmpresasClick(); });
    B_VerificaConfiguracoes = toolBar().addButton(QStringLiteral("B_VerificaConfiguracoes"),
                                                  QStringLiteral("Verificar con&figurações"),
                                                  QStringLiteral("Procura em todas as empresas o que a tela de detalhes "
                                                                 "recusaria ou avisaria; nada é gravado"),
                                                  QStringLiteral("localiza"), 150);
    ExceptionGuard::connect(B_VerificaConfiguracoes, &QToolButton::clicked, this,
                            [this](bool) { B_VerificaConfiguracoesClick(); });
    // The texts come in a fixed order: Portuguese, Spanish, English. A caption added in another
    // order would appear under the wrong language.
    translation->addCaption(B_AplicaEmpresas->objectName(), {"Aplicar a &várias empresas…", "Aplicar a &varias empresas…",
                                                             "Apply to &several companies…"});
    translation->addHint(B_AplicaEmpresas->objectName(), {"Aplicar configurações da empresa selecionada a outras empresas",
                                                          "Aplicar configuraciones de la empresa seleccionada a otras empresas",
                                                          "Apply settings of the selected company to other companies"});
    translation->addCaption(B_VerificaConfiguracoes->objectName(),
                            {"Verificar con&figurações", "Verificar con&figuraciones", "Check &settings"});
    translation->addHint(B_VerificaConfiguracoes->objectName(),
                         {"Procura em todas as empresas o que a tela de detalhes recusaria ou avisaria; nada é gravado",
                          "Busca en todas las empresas lo que la pantalla de detalles rechazaría o avisaría; nada se graba",
                          "Finds in every company what the detail screen would refuse or warn about; nothing is saved"});
    // atualizaComandosEmpresas does not touch this button: exporting writes no parameters, and its
    // handler copes with a list that has no rows.
    B_ExportaConfiguracoes = toolBar().addButton(QStringLiteral("B_ExportaConfiguracoes"),
                                                 QStringLiteral("E&xportar configurações…"),
                                                 QStringLiteral("Exportar as configurações para um pacote"),
                                                 QStringLiteral("imprime"), 150);
    translation->addCaption(QStringLiteral("B_ExportaConfiguracoes"),
                            {"E&xportar configurações…", "E&xportar configuraciones…", "E&xport settings…"});
    translation->addHint(QStringLiteral("B_ExportaConfiguracoes"),
                         {"Exportar as configurações para um pacote", "Exportar las configuraciones a un paquete",
                          "Export the settings to a package"});
    ExceptionGuard::connect(B_ExportaConfiguracoes, &QToolButton::clicked, this,
                            [this](bool) { B_ExportaConfiguracoesClick(); });
    // Comes after the last caption and hint have been registered, so that the buttons added above
    // are covered too.
    translation->apply();
    // Gives the button a correct state before the list has been opened; MainTableAfterOpen repeats
    // the call on each later open.
    atualizaComandosEmpresas();
}

TF_ParametrosTransportadora::~TF_ParametrosTransportadora()
{
    // The global is cleared just when it points to this object, so destroying one instance does
    // not wipe a pointer to another.
    if (F_ParametrosTransportadora == this)
        F_ParametrosTransportadora = nullptr;
}

// Loads the integration row of the company MainTable stands on. The parameter is read once per
// call, so after a move to another company MainTable2 keeps the former company's row until it is
// opened again. MainTable must be open, because the code comes from its current row.
void TF_ParametrosTransportadora::abreMainTable2()
{
    MainTable2.close();
    MainTable2.setParam(QStringLiteral("codigo_empresa"), MainTable.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
    MainTable2.open();
}

// Runs the extra Modify statement on MainTable's current row. That row must be the new one and
// must already be inserted in the database: an update run earlier would find no row to change.
void TF_ParametrosTransportadora::completeInsert()
{
    m_newRowUpdate.apply(UpdateSql::Kind::Modify, MainTable, MainTable.recNo());
}

// isActive() is asked before isEmpty(), so a closed query is not asked for its rows. The state is
// worked out when the list opens, so the click handler tests the same three conditions again.
void TF_ParametrosTransportadora::atualizaComandosEmpresas()
{
    // Writing into other companies is changing parameters: the update right, and a company to start from.
    B_AplicaEmpresas->setEnabled(!NO_Update && MainTable.isActive() && !MainTable.isEmpty());
}

void TF_ParametrosTransportadora::B_AplicaEmpresasClick()
{
    if (NO_Update || !MainTable.isActive() || MainTable.isEmpty())
        return;
    // Kept before the dialog runs, since closing MainTable below loses the current row and with it
    // the company to return to.
    const double source = MainTable.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
    ApplyToCompaniesDialog dialog(source, this);
    dialog.exec();
    // The rows written are read again, so that a detail screen opened next starts from them.
    MainTable.close();
    // Opening fires MainTableAfterOpen, which sets the display formats and button states again, so
    // nothing of that needs repeating here.
    MainTable.open();
    // The position is found by company code and not by row number, as the rows read again may
    // differ in number or order. With source 3 the loop stops on the row of company 3, wherever it
    // now stands.
    for (MainTable.first(); !MainTable.eof(); MainTable.next()) {
        if (MainTable.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat() == source)
            return;
    }
    // Reached when the company is no longer in the list. The loop has run to the end, so the
    // cursor is put back on a row if there is one.
    MainTable.first();
}

void TF_ParametrosTransportadora::B_VerificaConfiguracoesClick()
{
    SettingsHealthCheckDialog dialog(this);
    // A finding the user picks arrives here as a company and a setting number, and
    // abreNaConfiguracao opens the detail screen there. The callback captures this screen, which
    // is safe to use because the dialog is a local that ends with the method.
    dialog.abreConfiguracao = [this](double company, int setting) { abreNaConfiguracao(company, setting); };
    // The check runs once exec() has shown the dialog modal: a dialog shown before exec() stays
    // modeless, and the user could reach the screens behind it.
    QTimer::singleShot(0, &dialog, [&dialog] { ExceptionGuard::run(&dialog, [&dialog] { dialog.verifica(); }); });
    // exec() runs the event loop in which the zero timer above fires, and returns when the dialog
    // closes. The dialog thus outlives the check, and as it is also the timer's context object, a
    // timer still pending would be dropped with it.
    dialog.exec();
}

// Moves the list to the company, since B_AlteraClick edits the row MainTable stands on, then opens
// the detail screen. A negative setting opens the company without going to a setting. A company
// that has left the list since the check raises an exception naming it, before any screen opens.
void TF_ParametrosTransportadora::abreNaConfiguracao(double company, int setting)
{
    // The break leaves the cursor on the company found; reaching eof is how the test below knows
    // that it is gone.
    for (MainTable.first(); !MainTable.eof(); MainTable.next()) {
        if (MainTable.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat() == company)
            break;
    }
    if (MainTable.eof())
        throw KorvaException(QStringLiteral("A empresa %1 não está mais na lista.").arg(qint64(company)));
    // Once the screen shows the company, the setting search goes to the setting.
    if (setting >= 0)
        QTimer::singleShot(0, detalhe, [this, setting] {
            // The search is looked up when the timer fires, and if the detail screen has none, the
            // company is simply shown without the jump.
            if (auto *search = detalhe->findChild<SettingSearch *>())
                search->reveal(setting);
        });
    // Stays last: the zero timer is queued first and fires once the event loop runs again. Queued
    // after this call, it would have to wait until the call returned.
    B_AlteraClick();
}

void TF_ParametrosTransportadora::FormShow()
{
    // The base class goes first because abreMainTable2 reads the company from MainTable's current
    // row, which needs the list to be open.
    TF_EntryGrid5::FormShow();
    abreMainTable2();
}

// Learns whether a row was saved from takeEmpresaInserida, which returns the company and resets it
// to null in one step. That is why it is called twice: once to empty it, once to read the outcome.
void TF_ParametrosTransportadora::B_NovoClick()
{
    // Drops a company left from an earlier save. Without this, cancelling the new row would still
    // look like a saved one and the list would be read again for nothing.
    detalhe->takeEmpresaInserida();
    detalhe->NovoRegistro(MainTable);
    // A saved new row holds what was typed, not what the list shows beside it (the company's
    // name) nor its place in the order: the list reads its rows again and stands on it.
    const QVariant inserida = detalhe->takeEmpresaInserida();
    // Null means that no new row was saved, so the list and its position are left as they are.
    if (inserida.isNull())
        return;
    MainTable.close();
    MainTable.open();
    for (MainTable.first(); !MainTable.eof(); MainTable.next()) {
        // The saved code comes as a QVariant and the field as a double, so both are compared as
        // doubles.
        if (MainTable.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat() == inserida.toDouble())
            return;
    }
    // The new company is not among the rows read, so the list falls back to its first row.
    MainTable.first();
}

void TF_ParametrosTransportadora::B_AlteraClick()
{
    // The base class's handler runs before the detail screen is opened on the current row;
    // abreNaConfiguracao relies on this same path after moving the cursor.
    TF_EntryGrid5::B_AlteraClick();
    detalhe->AlteraRegistro(MainTable);
}

void TF_ParametrosTransportadora::B_ExcluiClick()
{
    // Must remain a named local: it lives to the end of the method and so spans both calls below,
    // whereas a temporary would be gone before the row is deleted.
    const ChangeHistory::Action action({&MainTable, detalhe->MainTable}, ChangeHistory::Kind::Remove);
    TF_EntryGrid5::B_ExcluiClick();
    detalhe->ExcluiRegistro(MainTable, true, 0);
}

void TF_ParametrosTransportadora::B_ExportaConfiguracoesClick()
{
    // The current company is offered as the initial choice. With a closed or empty list the dialog
    // still opens, with no company chosen.
    QList<double> chosen;
    if (MainTable.isActive() && !MainTable.isEmpty())
        chosen << MainTable.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
    ExportSettingsDialog dialog(this, chosen);
    dialog.exec();
}

void TF_ParametrosTransportadora::B_PrintClick()
{
    // Set before the base class's print handler is called, so that it finds the grid of this
    // screen.
    Grid = DBGrid1;
    TF_EntryGrid5::B_PrintClick();
}

// Fills the new row from the three lists, looking each column up by name, so every name in them
// has to be a column of MainTable's select. CODIGO_EMPRESA starts at 0 and gets its real value
// when a company is chosen in the detail screen.
void TF_ParametrosTransportadora::MainTableAfterInsert(Query &DataSet)
{
    for (const QString &name : zeroDefaults)
        DataSet.fieldByName(name).setValue(0.0);
    for (const QString &name : oneDefaults)
        DataSet.fieldByName(name).setValue(1.0);
    for (const auto &[name, value] : otherDefaults)
        DataSet.fieldByName(name).setValue(value);
}

// Runs on each open, including the reopening after a new row or after settings were applied to
// other companies. A column listed in displayFormats must exist in the select, as it is fetched by
// name; the format changes how a value is shown, not what is stored.
void TF_ParametrosTransportadora::MainTableAfterOpen(Query &DataSet)
{
    Ativa_Desativa_Botoes();
    atualizaComandosEmpresas();
    for (const auto &[format, names] : displayFormats) {
        for (const QString &name : names)
            DataSet.fieldByName(name).setDisplayFormat(format);
    }
}

// The rules run in the numbered order and the first failure ends the post, so one attempt shows
// one message. It is more than a check: it rewrites the trip category id, may enable, lock or zero
// rate edits through the validators, and may clear the FTP port in MainTable2. A rule added here
// should keep in mind that those changes precede the later rules.
void TF_ParametrosTransportadora::MainTableBeforePost(Query &DataSet)
{
    auto field = [&](const char *name) -> Field & { return DataSet.fieldByName(QString::fromLatin1(name)); };
    auto number = [&](const char *name) { return field(name).asFloat(); };
    auto text = [&](const char *name) { return field(name).asString(); };
    // The result can be null when the detail screen has no edit for the column; the validators
    // pass it to rateOf and enableRate, which both accept that.
    auto edit = [&](const char *name) { return detalhe->editFor(QString::fromLatin1(name)); };
    using Kind = MessageService::Kind;

    // 1. Trip category: its id follows the code the row shows.
    const QVariant categoria = BuscaCampo(QStringLiteral("KORVA_FRO.CATEGORIA_VIAGEM"), QStringLiteral("ID_CATEGORIA_VIAGEM"),
                                          QStringLiteral("CODIGO"), QString(), text("CODIGO_CATEGORIA_VIAGEM"));
    // Written before the first rule, so the row being edited already carries the id that matches
    // its code even when a later rule stops the post.
    field("ID_CATEGORIA_VIAGEM").setValue(categoria);

    // 2 and 3. Instructions that must differ.
    if (number("ID_OCORRENCIA_SEGURO") == number("ID_OCORRENCIA_PEDAGIO") && number("ID_OCORRENCIA_SEGURO") > 0)
        refuse(Kind::Warning, QStringLiteral("Existe instrução de abatimento com mesmo código.") + u'\r' + differentCodes);
    // Codes count only when above zero, so several unset ones do not clash. With 5, 0 and 0 the
    // row passes; with 5, 5 and 0 it is refused because INSS and IRRF share a code.
    const double inss = number("ID_OCORRENCIA_INSS"), irrf = number("ID_OCORRENCIA_IRRF"),
                 sest = number("ID_OCORRENCIA_SEST_SENAT");
    if ((inss > 0 && (inss == irrf || inss == sest)) || (irrf > 0 && (irrf == inss || irrf == sest))
        || (sest > 0 && (sest == inss || sest == irrf)))
        refuse(Kind::Warning, QStringLiteral("Existe retenção de imposto com mesmo código.") + u'\r' + differentCodes);

    // 4 and 5. Taxes of the freight contract.
    if (number("CODIGO_TIPO_TRIBUTACAO_IPI") == 1 && number("TRIBUTADO_ALIQUOTA_ZERO_IPI") != 1
        && number("CTE_ALIQUOTA_IPI_CF") <= 0)
        refuse(Kind::Warning, QStringLiteral("Atenção! A Situação Tribuária IPI informada é tributada, a alíquota informada "
                                             "deverá ser maior que 0 (Zero). Por favor verifique."));
    if (number("CODIGO_TIPO_TRIBUTACAO_ICMS") == 1) {
        // Type 1 demands a rate above zero. Other types skip this whole block, so neither their
        // rate nor their reduction is looked at.
        if (number("CTE_ALIQUOTA_ICMS_CF") <= 0)
            refuse(Kind::Warning, QStringLiteral("Atenção! A Situação Tribuária ICMS informada é tributada, a alíquota "
                                                 "informada deverá ser maior que 0 (Zero). Por favor verifique."));
        // A reduction type other than 0 also needs its percentage. With type 1, rate 12 and
        // reduction 0, the row passes if the reduction type is 0 and is refused if it is 2.
        if (number("CODIGO_TIPO_REDUCAO_ICMS") != 0 && number("CTE_REDUCAO_ICMS_CF") <= 0)
            refuse(Kind::Warning, QStringLiteral("Atenção! A Situação Tribuária ICMS informada é tributada com Redução, a "
                                                 "redução informada deverá ser maior que 0 (Zero). Por favor verifique."));
    }

    // 6. Cancellation settlement type.
    if (!field("CTE_COD_TIPO_BAIXA_CANC_PAGAR").isNull()
        && BuscaCampo(QStringLiteral("KORVA_FIN.TIPO_BAIXA"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_TIPO_BAIXA"),
                      QStringLiteral("TIPO = 'N'"), field("CTE_COD_TIPO_BAIXA_CANC_PAGAR").value())
               .isNull())
        refuse(Kind::Error, QStringLiteral("Atenção! Tipo de Baixa não cadastrado. Por favor verifique."));

    // 7 to 11. Taxes and CFOPs of the insurance expense.
    if (!text("CTE_CST_ICMS_DS").isEmpty() && !validaDadosICMS(text("CTE_CST_ICMS_DS"), true, edit("CTE_ALIQUOTA_ICMS_DS")))
        throw Abort();
    // validaDadosICMS, validaDadosIPI and validaCFOPEntrada have shown their own message when they
    // return false, so a bare Abort follows; refuse() would show a second one. An empty code skips
    // its check, as the insurance expense settings are optional.
    if (!text("CTE_CST_IPI_DS").isEmpty() && !validaDadosIPI(text("CTE_CST_IPI_DS"), true, edit("CTE_ALIQUOTA_IPI_DS")))
        throw Abort();
    // One code governs two rates here, hence the two edits. Unlike the ICMS and IPI checks, this
    // one can lock both edits and set their fields to 0 even during a post.
    if (!text("CTE_CST_PIS_COFINS_DS").isEmpty()
        && !validaDadosPISCofins(text("CTE_CST_PIS_COFINS_DS"), true, edit("CTE_ALIQUOTA_PIS_DS"), edit("CTE_ALIQUOTA_COFINS_DS")))
        throw Abort();
    // The suffix goes into the validator's message, so the user can tell which of the two CFOPs
    // was refused.
    if (!field("CTE_CFOP_DENTRO_ESTADO_DS").isNull()
        && !validaCFOPEntrada(field("CTE_CFOP_DENTRO_ESTADO_DS").value(), QStringLiteral(" (Dentro do Estado)")))
        throw Abort();
    if (!field("CTE_CFOP_FORA_ESTADO_DS").isNull()
        && !validaCFOPEntrada(field("CTE_CFOP_FORA_ESTADO_DS").value(), QStringLiteral(" (Fora do Estado)")))
        throw Abort();

    // 12. Entry category of the insurance expense.
    if (!field("CTE_SEQ_CATEGORIA_ENTRADA_DS").isNull()) {
        // Selects just the document model, which lets the two tests below separate two cases: no
        // row means that the category is unknown, a null column means that it exists without a
        // model.
        auto q = lookup({"SELECT CNE.ID_MODELO_DOCUMENTO_EFD ", "  FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA CNE ",
                         " WHERE CNE.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA "},
                        QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), number("CTE_SEQ_CATEGORIA_ENTRADA_DS"));
        if (q->isEmpty())
            refuse(Kind::Error, QStringLiteral("ATENÇÃO! A Categoria Nota Entrada Despesas Seguro (Fatura) não foi "
                                               "localizado. Por favor verique."));
        // field(0) is the single column selected, ID_MODELO_DOCUMENTO_EFD.
        if (q->field(0).isNull())
            refuse(Kind::Error, QStringLiteral("É necessário cadastrar o Modelo Documento no Cadastro de Categoria Nota "
                                               "Entrada na aba EFD. Categoria Nota Entrada Despesas Seguro (Fatura)! Por "
                                               "favor, verifique!"));
    }

    // 13. Automatic order closing needs its days.
    if (number("UTILIZA_FECHAMENTO_AUT_PEDIDO") == 1 && number("DIAS_FECHAMENTO_AUT_PEDIDO") <= 0)
        refuse(Kind::Error, QStringLiteral("ATENÇÃO! O parâmetro \"Utiliza fechamento automático de pedidos\" está "
                                           "marcado, é obrigatório informar a quantidade de dias que irá fechar o pedido "
                                           "após a data de emissão.Por favor verifique."));

    // 14. The issuer must be an active entity; an unknown code is refused with the message (and
    // the warning icon) of the issuer field's own check instead of a conversion error.
    if (!field("CODIGO_EMITENTE").isNull() && number("CODIGO_EMITENTE") != 0) {
        // The row stores the entity's code, while EntidadeAtiva works on its id, so the code is
        // translated first.
        const QVariant id = BuscaCampo(QStringLiteral("KORVA_VEN.ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                                       QStringLiteral("CODIGO_ENTIDADE"), QString(), field("CODIGO_EMITENTE").value());
        if (id.isNull())
            refuse(Kind::Warning, QStringLiteral("ATENÇÃO! Emitente não localizado, por favor verifique!"));
        if (EntidadeAtiva(id.toDouble()) == 0)
            refuse(Kind::Error, QStringLiteral("Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o "
                                               "Cadastro de Entidades! "));
    }

    // 15. The FTP port goes with the default-port setting (the port lives in MainTable2).
    Field *porta = MainTable2.isActive() && !MainTable2.isEmpty()
        ? &MainTable2.fieldByName(QStringLiteral("PORTA_PADRAO_FTP_INTEGRACAO"))
        : nullptr;
    // Read the flag by its effect: 0 means that the default port is used, so a port typed earlier
    // is removed; 1 means that another port is used and has to be given. When MainTable2 is closed
    // or empty, porta is null: 0 then has nothing to clear, and 1 is refused.
    if (number("UTILIZA_PORTA_PADRAO_FTP") == 0 && porta && !porta->isNull()) {
        // The port belongs to another query than the one being posted, so that query must be put
        // in edit mode before its field can change.
        MainTable2.edit();
        porta->clear();
    } else if (number("UTILIZA_PORTA_PADRAO_FTP") == 1 && (!porta || porta->asFloat() == 0)) {
        // A port of 0 counts as not given. With the flag at 1, 0 is refused and 2121 passes.
        refuse(Kind::Error, QStringLiteral("Atenção! Foi Marcado que Não Utiliza a Porta Padrão, mas não foi informado a "
                                           "Porta de Comunicação. Por favor verifique "));
    }

    // 16. Cold chain bands.
    if (field("UTILIZA_CONTROLE_TEMPERATURA").asInteger() == 1) {
        // The prefixes used below: ri and rf are the start and end of the chilled band, mii and
        // mif those of the frozen MI band, mei and mef those of the frozen ME band.
        const double ri = number("TEMPERATURA_RESFRIADO_INI"), rf = number("TEMPERATURA_RESFRIADO_FIM");
        const double mii = number("TEMPERATURA_CONGELADO_MI_INI"), mif = number("TEMPERATURA_CONGELADO_MI_FIM");
        const double mei = number("TEMPERATURA_CONGELADO_ME_INI"), mef = number("TEMPERATURA_CONGELADO_ME_FIM");
        // Refuses a chilled start that lies in a frozen band, limits included, and a chilled band
        // that encloses a whole frozen one. With a frozen band of -18 to -12, a chilled start of
        // -15 is refused by the first kind of test, a chilled band of -20 to 0 by the second, and
        // 0 to 7 passes.
        if ((mei <= ri && ri <= mef) || (mii <= ri && ri <= mif) || (ri <= mei && mef <= rf) || (ri <= mii && mif <= rf))
            refuse(Kind::Error, frioOverlap);
        // Equal limits are accepted, since only an end below its start is refused: 4 to 4 passes,
        // 4 to 2 does not.
        if (rf < ri || mef < mei || mif < mii)
            refuse(Kind::Error, frioOrder);
    }
}

// Works in two modes. With exibiMsg true, as when posting, a taxed code needs a rate above zero.
// With exibiMsg false the rate is not judged, and the edit follows the code instead: usable for
// type 1, locked at 0 otherwise. An unknown code is reported and refused in both modes.
bool TF_ParametrosTransportadora::validaDadosICMS(const QString &CST, bool exibiMsg, DBEdit *DBEdtAliquota)
{
    auto q = lookup({"SELECT CODIGO_TIPO_TRIBUTACAO                                 ",
                     "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA                          ",
                     " WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA "},
                    QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), CST);
    if (q->isEmpty()) {
        MessageService::error(QStringLiteral("Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!"));
        return false;
    }
    const double tipo = q->fieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO")).asFloat();
    // With type 1 and rate 0, a post is refused here, while a call with exibiMsg false goes on and
    // enables the edit so that the rate can be typed.
    if (tipo == 1 && exibiMsg && rateOf(DBEdtAliquota) <= 0) {
        MessageService::error(QStringLiteral("A alíquota de ICMS deve ser maior que zero. Por favor verifique!"));
        return false;
    }
    // With exibiMsg true the edit is enabled whatever the type, so this check does not zero a rate
    // in the row while it is being posted.
    enableRate(DBEdtAliquota, tipo == 1 || exibiMsg);
    return true;
}

// Follows validaDadosICMS with two more conditions: the code must belong to entry operations, and
// a taxed code marked as zero-rated needs no rate.
bool TF_ParametrosTransportadora::validaDadosIPI(const QString &CST, bool exibiMsg, DBEdit *DBEdtAliquota)
{
    auto q = lookup({"SELECT OPERACAO,                              ", "CODIGO_TIPO_TRIBUTACAO,                       ",
                     "TRIBUTADO_ALIQUOTA_ZERO                       ", "FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI        ",
                     "WHERE CODIGO_SITUACAO_IPI = :CODIGO_SITUACAO_IPI"},
                    QStringLiteral("CODIGO_SITUACAO_IPI"), CST);
    if (q->isEmpty()) {
        MessageService::error(QStringLiteral("Código Situação Tributária de IPI não cadastrado. Por Favor verifique!"));
        return false;
    }
    // Tested before the rate, so a code of the wrong direction is reported as such and leaves the
    // edit untouched.
    if (q->fieldByName(QStringLiteral("OPERACAO")).asString() != u"E") {
        MessageService::error(QStringLiteral(
            "Código Situação Tributária de IPI informado não é de operações de entrada. Por Favor verifique!"));
        return false;
    }
    const double tipo = q->fieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO")).asFloat();
    const double zero = q->fieldByName(QStringLiteral("TRIBUTADO_ALIQUOTA_ZERO")).asFloat();
    // Type 1 with rate 0 is refused when the zero-rate mark is 0 and accepted when it is 1.
    if (tipo == 1 && zero == 0 && exibiMsg && rateOf(DBEdtAliquota) <= 0) {
        MessageService::error(QStringLiteral("A alíquota de IPI deve ser maior que zero. Por favor verifique!"));
        return false;
    }
    // With exibiMsg false, a type 1 code marked zero-rated gets its edit locked at 0; with
    // exibiMsg true the edit stays enabled and the rate is kept.
    enableRate(DBEdtAliquota, (tipo == 1 && zero != 1) || exibiMsg);
    return true;
}

// One code decides for both rates, so the two edits are enabled or locked together. Unlike in the
// ICMS and IPI checks, exibiMsg affects just the test for rates above zero here, not the state of
// the edits.
bool TF_ParametrosTransportadora::validaDadosPISCofins(const QString &CST, bool exibiMsg, DBEdit *DBEdtAliquotaPIS,
                                                       DBEdit *DBEdtAliquotaCofins)
{
    auto q = lookup({"SELECT OPERACAO,                                          ",
                     "CODIGO_TIPO_TRIBUTACAO,                                   ",
                     "TRIBUTADO_ALIQUOTA_ZERO                                   ",
                     "FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS             ",
                     "WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO_SITUACAO_PIS_COFINS"},
                    QStringLiteral("CODIGO_SITUACAO_PIS_COFINS"), CST);
    if (q->isEmpty()) {
        MessageService::error(QStringLiteral("Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!"));
        return false;
    }
    if (q->fieldByName(QStringLiteral("OPERACAO")).asString() != u"E") {
        MessageService::error(QStringLiteral(
            "Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por Favor verifique!"));
        return false;
    }
    const double tipo = q->fieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO")).asFloat();
    const double zero = q->fieldByName(QStringLiteral("TRIBUTADO_ALIQUOTA_ZERO")).asFloat();
    // Both rates must be above zero: 1.65 with 7.6 passes, 1.65 with 0 is refused.
    if (tipo == 1 && zero == 0 && exibiMsg && (rateOf(DBEdtAliquotaPIS) <= 0 || rateOf(DBEdtAliquotaCofins) <= 0)) {
        MessageService::error(QStringLiteral("A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!"));
        return false;
    }
    // Has to stand before the test for types 1 and 3: a type 1 code marked zero-rated must end
    // here, with both rates set to 0, and not have its edits enabled below.
    if (tipo == 2 || zero == 1) {
        enableRate(DBEdtAliquotaPIS, false);
        enableRate(DBEdtAliquotaCofins, false);
        return true;
    }
    // Type 3 enables the edits like type 1, but the test above does not demand rates for it, so
    // they may stay at 0.
    if (tipo == 1 || tipo == 3) {
        enableRate(DBEdtAliquotaPIS, true);
        enableRate(DBEdtAliquotaCofins, true);
        return true;
    }
    return false;
}

// msg is a piece of text placed inside both messages and brings its own leading space, as in "
// (Dentro do Estado)"; an empty one leaves the sentences readable. No control is touched, so the
// result depends on the code alone.
bool TF_ParametrosTransportadora::validaCFOPEntrada(const QVariant &CFOP, const QString &msg)
{
    auto q = lookup({"SELECT n.codigo_natureza_operacao, n.operacao ", "  FROM korva_mat.natureza_operacao n ",
                     " WHERE n.codigo_natureza_operacao = :codigo_natureza_operacao "},
                    QStringLiteral("codigo_natureza_operacao"), CFOP);
    // Covers a code that is not registered; callers leave out a null CFOP before they get here.
    if (q->isEmpty()) {
        MessageService::error(QStringLiteral("É necessário informar um CFOP") + msg + QStringLiteral(" válido! Por favor verifique!"));
        return false;
    }
    // The operation must be exactly "E", so a registered CFOP of any other operation is refused
    // with a message of its own.
    if (q->fieldByName(QStringLiteral("operacao")).asString() != u"E") {
        MessageService::error(QStringLiteral("O CFOP") + msg + QStringLiteral(" informado não é de Entrada! Por favor, verifique! "));
        return false;
    }
    return true;
}
