// SPDX-License-Identifier: MIT
#include "DetailPageTable.h"

namespace {

using Kind = DetailPageTable::Kind;
using Control = DetailPageTable::Control;
using RowSet = DetailPageTable::RowSet;
// Short names for the two row sets, so that a table line can end in a plain Main or Ftp. Main has
// to be declared above the helpers, since several of them use it as a default argument.
constexpr RowSet Main = RowSet::Main;
// Marks a control bound to the integration row instead of the main one. Wherever a helper takes a
// row set it comes after optional arguments, so a line that wants Ftp has to spell those out
// first, even when they equal the defaults.
constexpr RowSet Ftp = RowSet::Integration;

// One function per kind of control, so that each line of the table reads as one setting.
Control control(const char *frame, const char *name, const char *caption, const char *column, RowSet set, Kind kind,
                int width, int decimals, int row, int col, const char *suffix = nullptr)
{
    // Values go in by position, so their order has to follow that of Control. The first four are
    // all strings and the last numbers are all ints: two neighbours swapped by mistake would still
    // compile and only show up on the screen. Fields not listed here, such as sideLabel, button,
    // hint or listQuery, are filled in afterwards by the one helper that needs them.
    return {frame, name, caption, column, set, kind, width, decimals, row, col, suffix};
}

// The two numbers after the column are row and col, with no width among them. To reach the row
// set, col must be given: chkComponenteGRIS ends in 0, 0, Ftp, which is row 0, col 0, integration
// row, while chkUtilizaCTe ends in a single 0 and so gets row 0, col 0 and the main row.
Control flag(const char *frame, const char *name, const char *caption, const char *column, int row, int col = 0,
             RowSet set = Main)
{
    return control(frame, name, caption, column, set, Kind::Flag, 0, 0, row, col);
}

// A check box without a caption of its own: the label `label` beside it shows the caption.
Control labelled(const char *frame, const char *name, const char *label, const char *caption, const char *column,
                 int row, int col = 0)
{
    // The kind stays Flag, so sideLabel is all that tells this control from one made by flag().
    // There is no row set argument: such a check box is bound to the main row.
    Control c = control(frame, name, caption, column, Main, Kind::Flag, 0, 0, row, col);
    // The label is a widget with a name of its own, apart from the check box:
    // ckbValidaSeguroMotorista goes with Label36. In the table call the label name comes before
    // the caption, and both are strings, so mind the order.
    c.sideLabel = label;
    return c;
}

// Differs from flag() in its kind, and in having neither a default col nor a row set argument. It
// is therefore bound to the main row, even in grbAlianca, where DBCkB_PortaPadrao stands among
// controls that are bound to the integration row.
Control inverted(const char *frame, const char *name, const char *caption, const char *column, int row, int col)
{
    return control(frame, name, caption, column, Main, Kind::InvertedFlag, 0, 0, row, col);
}

// Width comes before row here, unlike in flag(). The kind is the last argument, so a line that
// needs Locked or Password must also give col and the row set. For edtModeloCTe the tail 4, 2, 0,
// Main, Kind::Locked reads as width 4, row 2, col 0, main row; for edtVersaoProcessoCTe the tail
// 10, 1, 1 reads as width 10, row 1, col 1, next to edtVersaoLayoutCTe in the same row.
Control text(const char *frame, const char *name, const char *caption, const char *column, int width, int row,
             int col = 0, RowSet set = Main, Kind kind = Kind::Text)
{
    return control(frame, name, caption, column, set, kind, width, 0, row, col);
}

// The suffix stands before the row set, so a field of the integration row without a suffix passes
// nullptr in its place. DBE_PortaPadrao ends in 5, 3, 1, nullptr, Ftp: width 5, row 3, col 1, no
// suffix, integration row. Decimals are fixed at 0.
Control digits(const char *frame, const char *name, const char *caption, const char *column, int width, int row,
               int col = 0, const char *suffix = nullptr, RowSet set = Main)
{
    return control(frame, name, caption, column, set, Kind::Digits, width, 0, row, col, suffix);
}

// The first number after the column is the count of decimals, not a width as in digits(); the
// width is fixed at 9. EdtPercentual_Tolerancia_Carga ends in 2, 2, 0, "%": two decimals, row 2,
// col 0. A range is made of two calls in one row: edtTempResfIni at col 0 has the suffix "à", and
// edtTempResfFim at col 1 has an empty caption and the suffix "°C", so the pair reads as one line.
Control number(const char *frame, const char *name, const char *caption, const char *column, int decimals, int row,
               int col = 0, const char *suffix = nullptr)
{
    return control(frame, name, caption, column, Main, Kind::Number, 9, decimals, row, col, suffix);
}

// Decimals come last here, whereas number() has them before the row. Col must be given to reach
// them: dbEdtAliqPisPJ ends in 1, 0, 4, which is row 1, col 0, four decimals. Without the 0, the 4
// would be taken as the column and the field would fall back to two decimals.
// edtAliquotaCofinsDespesaSeguro ends in 1, 1 and gets row 1, col 1 with the default two decimals.
Control rate(const char *frame, const char *name, const char *caption, const char *column, int row, int col = 0,
             int decimals = 2)
{
    return control(frame, name, caption, column, Main, Kind::Rate, 9, decimals, row, col);
}

// A code, its search button, and its description column or, without one, the label showing it.
Control code(const char *frame, const char *name, const char *caption, const char *column, int width, int row,
             int col, const char *button, const char *description, const char *label = nullptr,
             const char *stores = nullptr, RowSet set = Main)
{
    // Starts from the common fields and then adds those that only a code has. The caption may be
    // empty when something else names the field: edtComponenteGRIS sits at col 1 beside the check
    // box that carries the text, and edtMaterialDespesaSeguro is alone in a titled frame.
    Control c = control(frame, name, caption, column, set, Kind::Code, width, 0, row, col);
    // The button's name is written out in each line because it can't be derived from the edit's
    // name: edtComponenteGRIS goes with btnComponenteFrete. The builder's Commands bind a button
    // to the screen's command of the same name, so renaming one here means renaming the command
    // too.
    c.button = button;
    // In each line of the table either the description or the label is given, not both. The three
    // tax type codes, such as edtTipoImpostoIRRF, pass nullptr as description and name a label,
    // txtTipoImpostoIRRF; the other codes name a description column and leave the label null.
    c.description = description;
    c.descriptionLabel = label;
    // A second column that goes with the code, beside the one the edit is bound to, and null for
    // most codes. edtEmitente is bound to CODIGO_EMITENTE and names EMITENTE_ID_ENTIDADE here.
    // Codes of the integration row have to pass nullptr twice, for label and stores, before they
    // can give Ftp.
    c.stores = stores;
    return c;
}

// Takes no caption and no position: a memo goes to row 0, col 0 of its frame, and the frame's
// title serves as its heading. Anything else in that frame needs another cell, which is why
// bAdicionaVariavelDados is placed in row 1 of grbObservacao.
Control memo(const char *frame, const char *name, const char *column)
{
    return control(frame, name, "", column, Main, Kind::Memo, 0, 0, 0, 0);
}

// The choices themselves are not given here. They are the lines of options() that carry the same
// column name, so the column must be spelled alike in both tables; a column without lines there
// would have nothing to choose from. Position is always col 0, and the row set is the main one.
Control optionLine(const char *frame, const char *name, const char *caption, const char *column, int row)
{
    return control(frame, name, caption, column, Main, Kind::Options, 0, 0, row, 0);
}

// A drop-down over `query`: its field `key` is stored in `column`, its field `shown` is shown.
Control choice(const char *frame, const char *name, const char *caption, const char *column, int row,
               const char *query, const char *key, const char *shown, RowSet set = Main)
{
    // Width 30 and col 0 are fixed, so drop-downs of one frame are told apart by row alone.
    Control c = control(frame, name, caption, column, set, Kind::Choice, 30, 0, row, 0);
    c.listQuery = query;
    // The key belongs to the list and the column to the edited row, and their names may differ.
    // cmbDocumentosPrestacaoServicos takes ID_MODELO_DOCUMENTO from Q_Contrato and keeps it in
    // ID_MODELO_DOCUMENTO_CONTRATO, while cmbDocumentosEstadia takes the same key field from
    // Q_Estadia and keeps it in ID_MODELO_DOCUMENTO_ESTADIA. Two lists can thus share a key name
    // without sharing a stored value.
    c.keyField = key;
    c.listField = shown;
    return c;
}

Control action(const char *frame, const char *name, const char *caption, const char *hint, int row, int col = 0)
{
    // An action has no data behind it, so its column is null and Main is merely a filler. Code
    // that walks controls() must look at the kind, or test the column for null, before it uses the
    // column. The control's own name is what ties it to a command, as with the search buttons of
    // the codes.
    Control c = control(frame, name, caption, nullptr, Main, Kind::Action, 0, 0, row, col);
    c.hint = hint;
    return c;
}

} // namespace

// Like the other tables here, the list is built on the first call and kept until the program ends,
// so callers may hold the reference and pointers to its entries. The language guarantees that the
// first call builds it once, even if several threads make it together. Nothing may change the list
// afterwards.
const std::vector<DetailPageTable::Page> &DetailPageTable::pages()
{
    // Each line gives the page control, the page's name and its tab caption. The first must be a
    // name from pageControls(). Refer to a page by its name, since captions repeat: "Pedido" is
    // the caption of both tabPedido and tbsPermissaoPedido. Names can be close too:
    // tabFechamentoViagem is a page of pgcParametros and tbsFechamentoViagem one of PageControl2.
    static const std::vector<Page> list = {
        {"pgcParametros", "tabCTe", "CTe"},
        {"pgcParametros", "tbsImpostos", "Impostos"},
        {"pgcParametros", "tbsUsuarios", "Permissões"},
        {"pgcParametros", "tabParametrosPedidoFrota", "Viagem CTe Frota"},
        {"pgcParametros", "tabFechamentoViagem", "Fechamento Viagem"},
        {"pgcParametros", "tabDocumentos", "Documentos"},
        {"pgcParametros", "TbsCCeGeral", "CCE"},
        {"pgcParametros", "tabDespesaSeguro", "Despesa Seguro (Fatura)"},
        {"pgcParametros", "tabPedido", "Pedido"},
        {"pgcParametros", "TbS_Integracao", "Integração"},
        {"pgcCTe", "tabGeralCTe", "Geral"},
        {"pgcCTe", "tabFinanceiroCTe", "Financeiro"},
        {"pgcCTe", "TabSheet4", "Observações Gerais"},
        {"pgcCTe", "tabFaturamento", "Faturamento"},
        {"pgcCTe", "tbControleFrio", "Controle de Frio"},
        {"pgImpostos", "tbTerceiros", "Terceiros"},
        {"pgImpostos", "tbEmpresa", "Empresa"},
        {"PageControl2", "tbs2ViaDocumentos", "2ª Via Documentos"},
        {"PageControl2", "tbsCTeSubstituto", "CTe Substituto"},
        {"PageControl2", "tbsTransferenciaCTe", "Transferência CTe"},
        {"PageControl2", "tbsCCe", "CCe"},
        {"PageControl2", "tbsPermissaoPedido", "Pedido"},
        {"PageControl2", "tbsPermissaoViagem", "Viagem"},
        {"PageControl2", "tbsAlterarKMPortaria", "Alterar KM Portaria"},
        {"PageControl2", "tbsFechamentoViagem", "Fechamento Viagem"},
        {"PageControl2", "tbsMetaCombustivel", "Meta Combustível"},
        {"PageControl2", "tbsOrdemCarregamento", "Ordem Carregamento"},
        {"PgcContaContabeisUsuario", "TbSControleComissao", "Contas Contábeis de Despesa dedutíveis da Comissão"},
        {"PgcContaContabeisUsuario", "TbSPermissaoUsuario", "Usuários Permitidos"},
    };
    return list;
}

// Says where each page control sits, which together with pages() and frames() gives the nesting of
// the whole screen. A parent has to exist before its child can be placed in it.
const std::vector<DetailPageTable::PageControl> &DetailPageTable::pageControls()
{
    // An empty parent marks the outermost control. The parent is a page for the next three, but a
    // frame for the last: PgcContaContabeisUsuario sits in Pnl_ContaUsuario, which is itself a
    // frame of the page tabFechamentoViagem, and its own two pages hold frames again. Hence
    // neither all page controls before all frames nor the reverse can work as a build order; that
    // chain has to be followed step by step.
    static const std::vector<PageControl> list = {
        {"pgcParametros", ""},
        {"pgcCTe", "tabCTe"},
        {"pgImpostos", "tbsImpostos"},
        {"PageControl2", "tbsUsuarios"},
        {"PgcContaContabeisUsuario", "Pnl_ContaUsuario"},
    };
    return list;
}

// Each line places a frame on a page, and controls() then refers to the frame by its name alone.
// The name must therefore be unique over the whole screen, not just within its page.
const std::vector<DetailPageTable::Frame> &DetailPageTable::frames()
{
    // Names are case-sensitive, and it matters: grbINSS is a frame of tbTerceiros and grbInss
    // another of tbEmpresa. Folding case in a lookup would merge the two. The pages tabCTe,
    // tbsImpostos and tbsUsuarios have no line here because each holds a nested page control
    // instead. A frame that no line of controls() uses, such as pnlCCe, is not thereby
    // superfluous, since the builder also places the lists of DetailQueryTable.
    static const std::vector<Frame> list = {
        {"tabGeralCTe", "pnlGeralCTe", "", 0},
        {"tabGeralCTe", "grbSerieCTe", "Série Frete CT-e", 0},
        {"tabGeralCTe", "grbComponentes", "Componentes de Frete", 1},
        {"tabGeralCTe", "pnlEmitente", "", -1},
        {"tabGeralCTe", "grbValidacoesCTe", "Validações", -1},
        {"tabFinanceiroCTe", "pnlInstrucoes", "", 0},
        {"tabFinanceiroCTe", "grbTarifas", "Tarifas de Saque e Transferência", 0},
        {"TabSheet4", "grbObservacao", " Observação ", 0},
        {"tabFaturamento", "pnlFaturamento", "", 0},
        {"tbControleFrio", "pnlControleFrio", "", 0},
        {"tbTerceiros", "grbIRRF", "IRRF", 0},
        {"tbTerceiros", "grbINSS", "INSS", 0},
        {"tbTerceiros", "grbSEST", "SEST/SENAT", 0},
        {"tbEmpresa", "grbPisCofinsPJ", "Crédito PIS/COFINS Pessoa Jurídica", 0},
        {"tbEmpresa", "grbPisCofinsPF", "Crédito PIS/COFINS Pessoa Física/Simples Nacional", 0},
        {"tbEmpresa", "grbInss", "INSS", 0},
        {"tbEmpresa", "grbIPICartaFrete", "IPI Carta Frete", 1},
        {"tbEmpresa", "grbICMSCartaFrete", "ICMS Carta Frete", 1},
        {"tbs2ViaDocumentos", "pnl2ViaDocumentos", "", 0},
        {"tbsCTeSubstituto", "pnlCTeSubstituto", "", 0},
        {"tbsTransferenciaCTe", "pnlTransferenciaCTe", "", 0},
        {"tbsCCe", "pnlCCe", "", 0},
        {"tbsPermissaoPedido", "pnlFechamentoPedido", "Fechamento de Pedidos", 0},
        {"tbsPermissaoPedido", "pnlPermissaoPedidoClient", "Permissão por Aba do Pedido CT-e", 0},
        {"tbsPermissaoViagem", "pnlPermissaoViagemClient", "", 0},
        {"tbsAlterarKMPortaria", "pnlAlterarKMPortaria", "", 0},
        {"tbsFechamentoViagem", "pnlFechamentoViagem", "", 0},
        {"tbsMetaCombustivel", "pnlMetaCombustivel", "", 0},
        {"tbsOrdemCarregamento", "pnlOrdemCarregamento", "", 0},
        {"tabParametrosPedidoFrota", "pnlPedidoFrota", "", 0},
        {"tabFechamentoViagem", "pnlFechamentoViagemGeral", "", 0},
        {"tabFechamentoViagem", "grbContasDespesa", "Contas de Despesa que Deduzem o Resultado da Viagem", 0},
        {"tabFechamentoViagem", "Pnl_ContaUsuario", "", 0},
        {"TbSControleComissao", "pnlContaDedutivaComissao", "", 0},
        {"TbSPermissaoUsuario", "pnlPermissaoUsuario", "", 0},
        {"tabDocumentos", "pnlDocumentos", "", 0},
        {"tabDocumentos", "grbModeloDeclaracao", "Modelo de Declaração por Tomador de Serviço", 0},
        {"TbsCCeGeral", "grbCCe", "Condição de Uso de Carta de Correção Eletrônica para CTe", 0},
        {"tabDespesaSeguro", "grbCategoriaEntrada", "Categoria Entrada", 0},
        {"tabDespesaSeguro", "grbTipoMovimentacao", "Tipo Movimentação NF", 0},
        {"tabDespesaSeguro", "grbAlmoxarifado", "Almoxarifado", 0},
        {"tabDespesaSeguro", "grbMaterial", "Material", 0},
        {"tabDespesaSeguro", "grbContaContabil", "Conta Contábil", 0},
        {"tabDespesaSeguro", "grbVencimento", "Vencimento Título Pagar", 0},
        {"tabDespesaSeguro", "grbPisCofinsDS", "PIS/COFINS", 1},
        {"tabDespesaSeguro", "grbICMSDS", "ICMS", 1},
        {"tabDespesaSeguro", "grbIPIDS", "IPI", 1},
        {"tabDespesaSeguro", "grbCFOPDS", "CFOP", 1},
        {"tabPedido", "pnlPedido", "", 0},
        {"TbS_Integracao", "grbAlianca", "Aliança", 0},
        {"TbS_Integracao", "grbPastasPadrao", "Pastas Padrão", 0},
    };
    return list;
}

// Holds every single-value setting of the screen and its two action buttons; grids come from
// DetailQueryTable. Adding a setting means adding one line here, with a frame that exists in
// frames() and, for an optionLine, its choices in options().
const std::vector<DetailPageTable::Control> &DetailPageTable::controls()
{
    // Row and col count from 0 within the control's own frame, and no two controls of a frame
    // share a cell. The position comes from these numbers, not from the order of the lines: in
    // grbValidacoesCTe, chkValidaDadosDocFiscal at row 4, col 0 is listed before
    // chkObrigatorioDadosDocFiscal at row 3, col 1. Keep column names in upper case, as
    // DetailPageBuilder::editFor upper-cases the name it is asked for before looking it up. When
    // adding a control, check the frame's other lines for a free cell.
    static const std::vector<Control> list = {
        // CTe / Geral
        flag("pnlGeralCTe", "chkUtilizaCTe", "Conhecimento de Transporte Eletrônico", "UTILIZA_CTE", 0),
        text("pnlGeralCTe", "edtVersaoLayoutCTe", "Versão XML", "VERSAO_LAYOUT_CTE", 6, 1),
        text("pnlGeralCTe", "edtVersaoProcessoCTe", "Versão Processo", "VERSAO_PROCESSO_CTE", 10, 1, 1),
        text("pnlGeralCTe", "edtModeloCTe", "Modelo", "MODELO_CTE", 4, 2, 0, Main, Kind::Locked),
        optionLine("pnlGeralCTe", "rdgIdentificacaoAmbiente", "Identificação Ambiente", "IDENTIFICACAO_AMBIENTE_CTE", 3),
        digits("grbSerieCTe", "edtSerieCTe", "Série", "SERIE_CTE", 3, 0),
        code("pnlEmitente", "edtEmitente", "Emitente", "CODIGO_EMITENTE", 7, 0, 0, "btnEmitente", "RAZAO_EMITENTE",
             nullptr, "EMITENTE_ID_ENTIDADE"),
        code("pnlEmitente", "edtContaContabilCliente", "Conta Contábil Cliente", "CONTA_CONTABIL_CLIENTE", 9, 1, 0,
             "btnContaContabilCliente", "DESC_CONTA_CONTABIL_CLIENTE", nullptr, "CODIGO_CONTA_CONTABIL_CLIENTE"),
        number("pnlEmitente", "EdtPercentual_Tolerancia_Carga", "Tolarância Carga sobre Capacidade",
               "PERCENTUAL_TOLERANCIA_CARGA", 2, 2, 0, "%"),
        flag("grbComponentes", "chkComponenteGRIS", "Componente GRIS", "GERA_COMPONENTE_GRIS", 0, 0, Ftp),
        code("grbComponentes", "edtComponenteGRIS", "", "ID_CTE_COMPONENTE_GRIS", 5, 0, 1, "btnComponenteFrete",
             "DESCRICAO_COMPONENTE_GRIS", nullptr, nullptr, Ftp),
        flag("grbComponentes", "chkComponenteICMS", "Componente ICMS", "GERA_COMPONENTE_ICMS", 1, 0, Ftp),
        code("grbComponentes", "edtComponenteICMS", "", "ID_CTE_COMPONENTE_ICMS", 5, 1, 1, "btnComponenteICMS",
             "DESCRICAO_COMPONENTE_ICMS", nullptr, nullptr, Ftp),
        flag("grbComponentes", "chkComponentePedagio", "Componente Pedagio", "GERA_COMPONENTE_PEDAGIO", 2, 0, Ftp),
        code("grbComponentes", "edtComponentePedagio", "", "ID_CTE_COMPONENTE_PEDAGIO", 5, 2, 1, "btnComponentePedagio",
             "DESCRICAO_COMPONENTE_PEDAGIO", nullptr, nullptr, Ftp),
        flag("grbValidacoesCTe", "chkImprimeDacteConferencia", "Imprime DACTE de Conferência", "IMPRIME_DACTE_CONFERENCIA", 0, 0),
        flag("grbValidacoesCTe", "chkObrigatorioMotorista", "Valida Campos Obrigatórios do Motorista",
             "OBRIGATORIO_MOTORISTA_CTE", 1, 0),
        flag("grbValidacoesCTe", "chkObrigatorioVeiculo", "Valida Campos Obrigatórios do Veículo", "OBRIGATORIO_VEICULO_CTE", 2, 0),
        flag("grbValidacoesCTe", "chkValidaCNDTransportadora", "Valida CND Transportadora", "VALIDA_CND_TRANSPORTADORA", 3, 0),
        flag("grbValidacoesCTe", "chkValidaCNDRemetente", "Valida CND Remetente para CTE's dentro do Estado",
             "CTE_VALIDA_CND_REMETENTE_DE", 0, 1),
        flag("grbValidacoesCTe", "chkValidaCNDDestinatario", "Valida CND Destinatário para CTE's dentro do Estado",
             "CTE_VALIDA_CND_DESTINATARIO_DE", 1, 1),
        flag("grbValidacoesCTe", "chkRetirarCabecalhoCartaFrete", "Retirar Cabeçalho na impressão de Contrato de Frete",
             "RETIRAR_CABECALHO_CARTA_FRETE", 2, 1),
        flag("grbValidacoesCTe", "chkValidaDadosDocFiscal", "Valida dados de Documentos Fiscais", "VALIDA_DADOS_DOC_FISCAL", 4, 0),
        flag("grbValidacoesCTe", "chkObrigatorioDadosDocFiscal", "Obrigatório dados Documentos Fiscais",
             "OBRIGATORIO_DADOS_DOC_FISCAL", 3, 1),
        labelled("grbValidacoesCTe", "ckbValidaSeguroMotorista", "Label36", "Valida Seguro Motorista",
                 "VALIDA_SEGURO_MOTORISTA", 5, 0),
        digits("grbValidacoesCTe", "edtDiasAlertaVectoSeguro", "Gerar alerta a partir de", "DIAS_ALERTA_VECTO_SEGURO", 3, 5,
               1, "dias antes do vencimento."),
        flag("grbValidacoesCTe", "chkObrigaComplementoQuebra",
             "Obrigatório CTe de Complemento para Valor de Quebra de Peso Positivo", "CTE_OBRIGA_COMPLEMENTO_QUEBRA", 6, 0),
        // CTe / Financeiro
        code("pnlInstrucoes", "edtInstCobranca", "Instrução Fatura", "CODIGO_INSTRUCAO_COBRANCA", 6, 0, 0,
             "btnInstCobranca", "DESC_INSTRUCAO_COBRANCA"),
        code("pnlInstrucoes", "edtOcorrenciaSeguro", "Instrução Seguro", "ID_OCORRENCIA_SEGURO", 6, 1, 0,
             "btnOcorrenciaSeguro", "DESC_OCORRENCIA_SEGURO"),
        code("pnlInstrucoes", "edtOcorrenciaPedagio", "Instrução Pedágio", "ID_OCORRENCIA_PEDAGIO", 6, 2, 0,
             "btnOcorrenciaPedagio", "DESC_OCORRENCIA_PEDAGIO"),
        code("pnlInstrucoes", "edtInstrucaoDescSub", "Instrução Desconto Subcontratado", "CTE_ID_OCORRENCIA_DESCONTO_SUB", 6,
             3, 0, "btnInstrucaoDescSub", "DESC_INSTRUCAO_SUBCONTRATADO"),
        code("pnlInstrucoes", "edtInstrucaoAbatimento", " Instrução de Quebra Fatura", "CTE_INSTRUCAO_QUEBRAABATIMENTO", 6,
             4, 0, "btnInstrucaoAbatimento", "DESC_INSTRUCAO_ABATIMENTO"),
        code("pnlInstrucoes", "edtTipoBaixaCancelamentoCartaFrete", "Tipo Baixa Cancelamento Carta Frete",
             "CTE_COD_TIPO_BAIXA_CANC_PAGAR", 6, 5, 0, "btnTipoBaixaCancelamentoCartaFrete", "DESCRICAO_BAIXA_CANCELAMENTO"),
        // CTe / Observações Gerais
        memo("grbObservacao", "mmObservacaoCTe", "CTE_OBSERVACAO"),
        action("grbObservacao", "bAdicionaVariavelDados", "Campos de Substituição", "Campos de Substituição   F3 ", 1),
        // CTe / Faturamento
        code("pnlFaturamento", "edtContaDevolucao", "Conta Contábil Devolução", "CONTA_DEVOLUCAO_MOTORISTA", 9, 0, 0,
             "btnContaContabil", "DESCR_CONTA_CONTABIL_DEV", nullptr, "CONTA_DEVOLUCAO_FAT_MOTORISTA"),
        // CTe / Controle de Frio
        flag("pnlControleFrio", "chkUtilizaControleTemp", "Utiliza controle de temperatura em veículos câmara fria",
             "UTILIZA_CONTROLE_TEMPERATURA", 0),
        digits("pnlControleFrio", "edtQtdeDiasInspecao", "Aferir temperatura a cada", "QUANTIDADE_DIAS_INSPECAO", 3, 1, 0,
               "dias"),
        number("pnlControleFrio", "edtTempResfIni", "Temperatura resfriado", "TEMPERATURA_RESFRIADO_INI", 2, 2, 0, "à"),
        number("pnlControleFrio", "edtTempResfFim", "", "TEMPERATURA_RESFRIADO_FIM", 2, 2, 1, "°C"),
        number("pnlControleFrio", "edtTempCongMIIni", "Temperatura congelado M.I.", "TEMPERATURA_CONGELADO_MI_INI", 2, 3, 0,
               "à"),
        number("pnlControleFrio", "edtTempCongMIFim", "", "TEMPERATURA_CONGELADO_MI_FIM", 2, 3, 1, "°C"),
        number("pnlControleFrio", "edtTempCongMEIni", "Temperatura congelado M.E.", "TEMPERATURA_CONGELADO_ME_INI", 2, 4, 0,
               "à"),
        number("pnlControleFrio", "edtTempCongMEFim", "", "TEMPERATURA_CONGELADO_ME_FIM", 2, 4, 1, "°C"),
        // Impostos / Terceiros
        code("grbIRRF", "edtTipoImpostoIRRF", "Tipo Imposto", "TIPO_IMPOSTO_IRRF", 4, 0, 0, "btnTipoImpostoIRRF", nullptr,
             "txtTipoImpostoIRRF"),
        code("grbIRRF", "edtOcorrencia_irrf", "Instrução IRRF", "ID_OCORRENCIA_IRRF", 5, 1, 0, "btnOcorrencia_Irrf",
             "DESC_OCORRENCIA_IRRF"),
        code("grbINSS", "edtTipoImpostoINSS", "Tipo Imposto", "TIPO_IMPOSTO_INSS", 4, 0, 0, "btnTipoImpostoINSS", nullptr,
             "txtTipoImpostoINSS"),
        code("grbINSS", "edtOcorrencia_Inss", "Instrução INSS", "ID_OCORRENCIA_INSS", 5, 1, 0, "btnOcorrencia_Inss",
             "DESC_OCORRENCIA_INSS"),
        code("grbSEST", "edtTipoImpostoSEST", "Tipo Imposto", "TIPO_IMPOSTO_SEST", 4, 0, 0, "btnTipoImpostoSEST", nullptr,
             "txtTipoImpostoSEST"),
        code("grbSEST", "edtOcorrencia_Sest_Senat", "Instrução SEST/SENAT", "ID_OCORRENCIA_SEST_SENAT", 5, 1, 0,
             "btnOcorrencia_Sens_Senat", "DESC_OCORRENCIA_SEST_SENAT"),
        // Impostos / Empresa
        code("grbPisCofinsPJ", "edtCreditoPISCOFINSPJCST", "CST", "CTE_CST_PIS_COFINS_CF_PJ", 3, 0, 0,
             "btnCreditoPISCOFINSPJCSP", "DESC_CST_PIS_COFINS_PJ"),
        rate("grbPisCofinsPJ", "dbEdtAliqPisPJ", "Alíquota PIS", "CTE_ALIQUOTA_CREDITO_PIS_PJ", 1, 0, 4),
        rate("grbPisCofinsPJ", "dbEdtAliqCofPJ", "Alíquota COFINS", "CTE_ALIQUOTA_CREDITO_COFINS_PJ", 2, 0, 4),
        code("grbPisCofinsPF", "edtCreditoPISCOFINSPFCST", "CST", "CTE_CST_PIS_COFINS_CF_PF", 3, 0, 0,
             "btnCreditoPISCOFINSPFCST", "DESC_CST_PIS_COFINS_PF"),
        rate("grbPisCofinsPF", "dbEdtAliqPisPF", "Alíquota PIS", "CTE_ALIQUOTA_CREDITO_PIS_PF", 1, 0, 4),
        rate("grbPisCofinsPF", "dbEdtAliqCofPF", "Alíquota COFINS", "CTE_ALIQUOTA_CREDITO_COFINS_PF", 2, 0, 4),
        rate("grbInss", "dbEdtAliqInss", "Alíquota", "CTE_ALIQUOTA_INSS", 0),
        code("grbIPICartaFrete", "edtIPICartaFreteCST", "CST", "CTE_CST_IPI_ENTRADA_CF", 3, 0, 0, "btnIPICartaFreteCST",
             "DESCRICAO_CST_IPI_ENTRADA_CF"),
        rate("grbIPICartaFrete", "edtIPICartaFreteAliquota", "Alíquota", "CTE_ALIQUOTA_IPI_CF", 1),
        code("grbICMSCartaFrete", "edtICMSCartaFreteCST", "CST", "CTE_CST_ICMS_ENTRADA_CF", 3, 0, 0, "btnICMSCartaFreteCST",
             "DESCRICAO_CST_ICMS_ENTRADA_CF"),
        rate("grbICMSCartaFrete", "edtICMSCartaFreteAliquota", "Alíquota", "CTE_ALIQUOTA_ICMS_CF", 1),
        rate("grbICMSCartaFrete", "edtICMSCartaFreteReducao", "Redução", "CTE_REDUCAO_ICMS_CF", 2),
        // Permissões: the two switches of the tab permission lists
        flag("pnlPermissaoPedidoClient", "DBChkPermissaoAbaPedidoCTe", "Ativar Permissão por Aba",
             "ATIVAR_PERMISSAO_ABA_PEDIDO", 0),
        flag("pnlPermissaoViagemClient", "DBChkPermissaoAbaViagem", "Permissão por Aba", "ATIVAR_PERMISSAO_ABA_VIAGEM", 0),
        // Fechamento Viagem
        flag("pnlFechamentoViagemGeral", "chkUtilizaPlanejamentoViagem", "Utiliza Planejamento Viagem",
             "UTILIZA_PLANEJAMENTO_VIAGEM", 0),
        optionLine("pnlFechamentoViagemGeral", "rdgBaseCalculoComissao", "Base para Cálculo da Comissão Motorista",
                "BASE_CALCULO_COMISSAO", 1),
        flag("pnlFechamentoViagemGeral", "chkUtilizaWorkflowFechamento", "Utiliza WorkFlow para Aprovação de Fechamento",
             "CTE_UTILIZA_WORKFLOW_FE_VIAGEM", 2),
        flag("Pnl_ContaUsuario", "DBCkBComissoaMotorista",
             "Ativar dedução automática de Comissão Motorista com base em Contas Contábeis", "ATIVAR_DEDUCAO_COMISSAO", 0),
        // Documentos
        choice("pnlDocumentos", "cmbGrupoDocumentos", "Grupo Documentos", "ID_GRUPO_DOCUMENTO", 0, "Q_GrupoDocumentos",
               "ID_GRUPO_DOCUMENTO", "DESCRICAO"),
        choice("pnlDocumentos", "cmbDocumentosPrestacaoServicos", "Contrato Prestação Serviços",
               "ID_MODELO_DOCUMENTO_CONTRATO", 1, "Q_Contrato", "ID_MODELO_DOCUMENTO", "DESCRICAO"),
        choice("pnlDocumentos", "cmbDocumentosEstadia", "Recibo Estadia", "ID_MODELO_DOCUMENTO_ESTADIA", 2, "Q_Estadia",
               "ID_MODELO_DOCUMENTO", "DESCRICAO"),
        // CCE
        memo("grbCCe", "mmCCeCondicaoUso", "CTE_CCE_CONDICAO_USO"),
        // Despesa Seguro (Fatura)
        code("grbCategoriaEntrada", "edtCategoriaEntradaDespesaSeguro", "", "CTE_SEQ_CATEGORIA_ENTRADA_DS", 6, 0, 0,
             "btnCategoriaEntradaDespesaSeguro", "DESCR_CATEGORIA_NE_DS"),
        code("grbTipoMovimentacao", "edtTipoMovimentacaoNFDespesaSeguro", "", "CTE_COD_TIPO_MOVIMENTACAO_DS", 6, 0, 0,
             "btnTipoMovimentacaoNFDespesaSeguro", "DESCR_TIPO_MOVTO_DS"),
        code("grbAlmoxarifado", "edtAlmoxarifadorDespesaSeguro", "", "CTE_CODIGO_ALMOXARIFADO_DS", 6, 0, 0,
             "btnAlmoxarifadoDespesaSeguro", "DESCR_ALMOXARIFADO_DS"),
        code("grbMaterial", "edtMaterialDespesaSeguro", "", "CTE_CODIGO_MATERIAL_DS", 6, 0, 0, "btnMaterialDespesaSeguro",
             "DESCR_MATERIAL_DS"),
        code("grbContaContabil", "edtContaContabilDespesaSeguro", "", "CTE_CODIGO_CONTA_CONTABIL_DS", 6, 0, 0,
             "btnContaContabilDespesaSeguro", "DESCR_CONTA_CONTABIL_DS"),
        digits("grbVencimento", "edtVenctoTituloPagarDespesaSeguro", "", "CTE_QTDE_DIAS_VECTO_TIT_PAG_DS", 3, 0, 0, "Dias"),
        code("grbPisCofinsDS", "edtCSTPisConfinsDespesaSeguro", "CST", "CTE_CST_PIS_COFINS_DS", 3, 0, 0,
             "btnPISCofinsDespesaSeguro", "DESCR_CST_PIS_COFINS_DS"),
        rate("grbPisCofinsDS", "edtAliquotaPisDespesaSeguro", "Alíquota PIS", "CTE_ALIQUOTA_PIS_DS", 1),
        rate("grbPisCofinsDS", "edtAliquotaCofinsDespesaSeguro", "Alíquota COFINS", "CTE_ALIQUOTA_COFINS_DS", 1, 1),
        code("grbICMSDS", "edtCSTICMSDespesaSeguro", "CST", "CTE_CST_ICMS_DS", 3, 0, 0, "btnICMSDespesaSeguro",
             "DESCR_CST_ICMS_DS"),
        rate("grbICMSDS", "edtAliquotaICMSDespesaSeguro", "Alíquota", "CTE_ALIQUOTA_ICMS_DS", 1),
        rate("grbICMSDS", "edtAliquotaReducaoICMSDespesaSeguro", "Alíquota Redução", "CTE_ALIQUOTA_REDUCAO_ICMS_DS", 1, 1),
        rate("grbICMSDS", "edtAliquotaICMSSTDespesaSeguro", "Alíquota ST", "CTE_ALIQUOTA_ICMS_ST_DS", 2),
        rate("grbICMSDS", "edtAliquotaReducaoICMSSTDespesaSeguro", "Alíquota Reducao ST", "CTE_ALIQ_REDUCAO_ICMS_ST_DS", 2, 1),
        code("grbIPIDS", "edtCSTIPIDespesaSeguro", "CST", "CTE_CST_IPI_DS", 3, 0, 0, "btnIPIDespesaSeguro", "DESCR_CST_IPI_DS"),
        rate("grbIPIDS", "edtAliquotaIPIDespesaSeguro", "Alíquota", "CTE_ALIQUOTA_IPI_DS", 1),
        code("grbCFOPDS", "edtCFOPDentroDespesaSeguro", "Dentro do Estado", "CTE_CFOP_DENTRO_ESTADO_DS", 5, 0, 0,
             "btnCFOPDentroDespesaSeguro", "DESCR_CFOP_DENTRO_ESTADO_DS"),
        code("grbCFOPDS", "edtCFOPForaDespesaSeguro", "Fora do Estado", "CTE_CFOP_FORA_ESTADO_DS", 5, 1, 0,
             "btnCFOPForaDespesaSeguro", "DESCR_CFOP_FORA_ESTADO_DS"),
        // Pedido
        labelled("pnlPedido", "ckbUtilizaFechamentoAutomaticoPedido", "lblUtilizaFechamentoAutomaticoPedido",
                 "Utiliza fechamento automático de pedidos", "UTILIZA_FECHAMENTO_AUT_PEDIDO", 0),
        digits("pnlPedido", "edtQtdeDiasFechamentoAutomaticoPedido", "Após", "DIAS_FECHAMENTO_AUT_PEDIDO", 3, 1, 0,
               "dias da data de emissão."),
        flag("pnlPedido", "chkPermiteViagemPedidoAberto", "Permitir lançar Viagens de Pedidos em Edição",
             "PERMITE_VIAGEM_PEDIDO_ABERTO", 2),
        flag("pnlPedido", "chkUtilizaTabelaPrecoCTe", "Utilizar valores da tabela preço", "UTILIZA_TABELA_PRECO_CTE", 3),
        flag("pnlPedido", "chkUtilizaImpressaoOCViagem", "Utilizar Impressão Ordem Carregamento na Viagem",
             "UTILIZA_IMPRESSAO_OC_VIAGEM", 4),
        // Integração
        text("grbAlianca", "DBE_Endereco", "Endereço FTP", "ENDERECO_FTP_INTEGRACAO", 40, 0, 0, Ftp),
        text("grbAlianca", "DBE_Usuario", "Usuário", "USUARIO_FTP_INTEGRACAO", 20, 1, 0, Ftp),
        text("grbAlianca", "DBE_Senha", "Senha", "SENHA_FTP_INTEGRACAO", 20, 2, 0, Ftp, Kind::Password),
        inverted("grbAlianca", "DBCkB_PortaPadrao", "Porta Padrão", "UTILIZA_PORTA_PADRAO_FTP", 3, 0),
        digits("grbAlianca", "DBE_PortaPadrao", "Porta", "PORTA_PADRAO_FTP_INTEGRACAO", 5, 3, 1, nullptr, Ftp),
        choice("grbAlianca", "DBLCB_Encriptacao", "Encriptação", "ENCRIPTACAO_FTP_INTEGRACAO", 4, "Q_Encriptacao", "CODIGO",
               "DESCRICAO", Ftp),
        text("grbPastasPadrao", "DBE_PastaReceber", "Receber da Pasta", "PASTA_RECEBER_FTP_INTEGRACAO", 40, 0, 0, Ftp),
        text("grbPastasPadrao", "DBE_PastaEnviar", "Enviar para a Pasta", "PASTA_ENVIAR_FTP_INTEGRACAO", 40, 1, 0, Ftp),
        action("grbPastasPadrao", "SpeedButton1", "Testar Conexão", "Testar Conexão", 2),
    };
    return list;
}

// Completes the optionLine() controls: the lines with one column name form the choices of the
// control bound to that column.
const std::vector<DetailPageTable::Option> &DetailPageTable::options()
{
    // Each line gives the column, the value and the text shown for it. In BASE_CALCULO_COMISSAO
    // the value "FR" goes with "Valor do Frete Líquido". The text can be reworded freely, but the
    // value is what stands for the choice in the data, so changing it would leave rows that hold
    // the old one without a matching line. Values are strings even when they look like numbers, as
    // "1" and "2" do.
    static const std::vector<Option> list = {
        {"IDENTIFICACAO_AMBIENTE_CTE", "1", "1 - Produção"},
        {"IDENTIFICACAO_AMBIENTE_CTE", "2", "2 - Homologação"},
        {"BASE_CALCULO_COMISSAO", "FA", "Valor Faturamento"},
        {"BASE_CALCULO_COMISSAO", "FR", "Valor do Frete Líquido"},
    };
    return list;
}
