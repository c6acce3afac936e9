// SPDX-License-Identifier: MIT
#include "U_ParametroTransportadoraDetalhe.h"
#include "ApplyToCompaniesDialog.h"
#include "ChangeHistory.h"
#include "U_HistoricoParametros.h"
#include "ContaDedutivaComissao.h"
#include "CopyFromCompanyDialog.h"
#include "ExportSettingsDialog.h"
#include "ImportSettingsDialog.h"
#include "i18n/FormTranslation.h"
#include "DetailCodeFields.h"
#include "DetailQueryTable.h"
#include "ListCopy.h"
#include "ParametrosSql.h"
#include "RateRange.h"
#include "SettingSearch.h"
#include "SubstitutionFields.h"
#include "SubRecordList.h"
#include "U_ParametrosTransportadora.h"
#include "U_ParametrosTransportadoraDetalheCategoriaFrota.h"
#include "U_ParametrosTransportadoraDetalheContaDespesa.h"
#include "U_ParametrosTransportadoraDetalheTarifas.h"
#include "U_ParametrosTransportesDocumentos.h"
#include "U_TabelaImpostos.h"
#include "UserList.h"
#include "framework/DBNumEdit.h"
#include "framework/DBRadioGroup.h"
#include "db/Database.h"
#include "db/Field.h"
#include "db/TransactionGuard.h"
#include "framework/ConcurrentSave.h"
#include "framework/FormToolBar.h"
#include "i18n/FormTranslation.h"
#include "session/ModuleObjects.h"
#include "session/U_KORVA.h"
#include "framework/SearchBox.h"
#include "widgets/DBCheckBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBMemo.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/MessageService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

using Kind = DetailPageTable::Kind;

QString utf8(const char *text) { return QString::fromUtf8(text); }

// A style sheet is set only when it changes: each new one re-styles the control, and the opening
// sets the same ones again and again.
void restyle(QWidget *control, const QString &sheet)
{
    if (control->styleSheet() != sheet)
        control->setStyleSheet(sheet);
}

} // namespace

// m_pages receives functions instead of finished objects: when it is initialized there are no data
// sources yet. They are called once the pages are being built, by which time buildQueries has
// filled the maps that dataSource() searches.
TF_ParametroTransportadoraDetalhe::TF_ParametroTransportadoraDetalhe(TF_ParametrosTransportadora *owner)
    : TF_DetailGrid5(owner), m_list(owner), m_regras(this, owner->MainTable),
      m_pages(*this, owner->DS_MainTable, owner->DS_MainTable2, [this](const QString &name) { return dataSource(name); },
              [this](QToolButton *button) { connectCommand(button); })
{
    setObjectName(QStringLiteral("F_ParametroTransportadoraDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes de Transportes"));
    setFixedSize(813, 697 + 37); // the client area below the tool bar, as the base counts it

    Q_Empresa.setDatabaseName(QStringLiteral("Data_Base"));
    // to_char with '09' leaves a blank for the sign, so company 3 reads "( 03) NAME";
    // B_CopiaEmpresaClick relies on the closing bracket to cut the name out. The ORDER BY names
    // the table's column, not the alias of the same name, so the list is sorted by company name
    // and not by code.
    Q_Empresa.setSql(QStringLiteral(
        "select codigo_empresa, razao_social nome, '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social "
        "from korva_fis.empresa where KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1 order by empresa.razao_social"));
    DS_Empresa.setDataSet(&Q_Empresa);
    // Must come before m_pages.build(), whose controls look their data sources up by name and
    // would get null.
    buildQueries();

    auto *layout = new QVBoxLayout(workArea());
    layout->setContentsMargins(4, 4, 4, 4);
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Empresa"), workArea()));
    DBLookupComboBox1 = new DBLookupComboBox(workArea());
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setDataSource(&m_list->DS_MainTable);
    DBLookupComboBox1->setDataField(QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboBox1->setListSource(&DS_Empresa);
    DBLookupComboBox1->setKeyField(QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboBox1->setListField(QStringLiteral("RAZAO_SOCIAL"));
    // The same handler serves closing the list and leaving the field, so a company chosen with the
    // keyboard, without opening the list, is taken over too.
    DBLookupComboBox1->onCloseUp = [this](QObject *) { DBLookupComboBox1CloseUp(); };
    DBLookupComboBox1->onExit = [this](QObject *) { DBLookupComboBox1CloseUp(); };
    bar->addWidget(DBLookupComboBox1, 1);
    bar->addSpacing(12);
    bar->addWidget((new SettingSearch(this, owner))->box());
    layout->addLayout(bar);

    m_pages.build();
    m_codeFields = new DetailCodeFields(this, m_list);
    // Finds edits, a memo and a button by object name, so it can run only after the pages have
    // been built.
    ligaAcoes();
    B_CopiaEmpresa = toolBar().addButton(QStringLiteral("B_CopiaEmpresa"), QStringLiteral("&Copiar de outra empresa"),
                                         QStringLiteral("Copiar configurações de outra empresa"), QStringLiteral("altera"),
                                         150);
    ExceptionGuard::connect(B_CopiaEmpresa, &QToolButton::clicked, this, [this](bool) { B_CopiaEmpresaClick(); });
    B_AplicaEmpresas = toolBar().addButton(QStringLiteral("B_AplicaEmpresas"), QStringLiteral("Aplicar a &várias empresas…"),
                                           QStringLiteral("Grava esta empresa e aplica configurações dela a outras empresas"),
                                           QStringLiteral("altera"), 150);
    ExceptionGuard::connect(B_AplicaEmpresas, &QToolButton::clicked, this, [this](bool) { B_AplicaEmpresasClick(); });
    translation->addCaption(B_AplicaEmpresas->objectName(), {"Aplicar a &várias empresas…", "Aplicar a &varias empresas…",
                                                             "Apply to &several companies…"});
    translation->addHint(B_AplicaEmpresas->objectName(), {"Grava esta empresa e aplica configurações dela a outras empresas",
                                                          "Graba esta empresa y aplica configuraciones de ella a otras empresas",
                                                          "Saves this company and applies settings of it to other companies"});
    B_ImportaConfiguracoes = toolBar().addButton(QStringLiteral("B_ImportaConfiguracoes"),
                                                 QStringLiteral("&Importar configurações…"),
                                                 QStringLiteral("Importar configurações de um pacote"),
                                                 QStringLiteral("novo"), 150);
    B_ExportaConfiguracoes = toolBar().addButton(QStringLiteral("B_ExportaConfiguracoes"),
                                                 QStringLiteral("E&xportar configurações…"),
                                                 QStringLiteral("Exportar as configurações desta empresa para um pacote"),
                                                 QStringLiteral("imprime"), 150);
    translation->addCaption(QStringLiteral("B_ImportaConfiguracoes"),
                            {"&Importar configurações…", "&Importar configuraciones…", "&Import settings…"});
    translation->addHint(QStringLiteral("B_ImportaConfiguracoes"),
                         {"Importar configurações de um pacote", "Importar configuraciones de un paquete",
                          "Import settings from a package"});
    translation->addCaption(QStringLiteral("B_ExportaConfiguracoes"),
                            {"E&xportar configurações…", "E&xportar configuraciones…", "E&xport settings…"});
    translation->addHint(QStringLiteral("B_ExportaConfiguracoes"),
                         {"Exportar as configurações desta empresa para um pacote",
                          "Exportar las configuraciones de esta empresa a un paquete",
                          "Export this company's settings to a package"});
    ExceptionGuard::connect(B_ImportaConfiguracoes, &QToolButton::clicked, this,
                            [this](bool) { B_ImportaConfiguracoesClick(); });
    ExceptionGuard::connect(B_ExportaConfiguracoes, &QToolButton::clicked, this,
                            [this](bool) { B_ExportaConfiguracoesClick(); });
    // Called again at the end of the constructor, for the captions and hints that are registered
    // after this point.
    translation->apply();
    pgcParametros = pageControl(QStringLiteral("pgcParametros"));
    layout->addWidget(pgcParametros, 1);
    m_pages.styleGrids();
    FirstTabField = DBLookupComboBox1;
    // Connected after the pages exist: a QTabWidget also reports a page change when its first page
    // is added, and the handler would then look for pages and queries that are not ready.
    ExceptionGuard::connect(pgcParametros, &QTabWidget::currentChanged, this, [this](int) { pgcParametrosChange(); });
    // The hook that writes whatever belongs to the row along with it. With Exclusao true nothing
    // is written here.
    OnCommit = [this](bool Exclusao) {
        if (!Exclusao)
            gravaComLinha();
    };
    // The tax table and row dialogs live as long as the screen, which owns them.
    m_tabelaImpostos = std::make_unique<TF_TabelaImpostos>();
    buildSubRecordLists();
    for (const UserListTable::List &l : UserListTable::lists())
        new UserList(*this, l);
    B_Historico = toolBar().addButton(QStringLiteral("B_Historico"), QStringLiteral("&Histórico"),
                                      QStringLiteral("Histórico de alterações (Ctrl+H)"), QStringLiteral("localiza"));
    auto *historico1 = new QAction(this);
    historico1->setObjectName(QStringLiteral("Historico1"));
    historico1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    addAction(historico1);
    // Goes through the button, so the shortcut shares the guarded handler below and does nothing
    // while the history is switched off.
    connect(historico1, &QAction::triggered, B_Historico, [this] {
        if (B_Historico->isEnabled())
            B_Historico->click();
    });
    ExceptionGuard::connect(B_Historico, &QToolButton::clicked, this, [this](bool) { B_HistoricoClick(); });
    translation->addCaption(B_CopiaEmpresa->objectName(),
                            {"&Copiar de outra empresa", "&Copiar de otra empresa", "&Copy from company"});
    translation->addHint(B_CopiaEmpresa->objectName(), {"Copiar configurações de outra empresa",
                                                        "Copiar configuraciones de otra empresa",
                                                        "Copy settings from another company"});
    translation->addCaption(B_Historico->objectName(), {"&Histórico", "&Historial", "&History"});
    if (ModuleObjects::historyAvailable()) {
        translation->addHint(B_Historico->objectName(), {"Histórico de alterações (Ctrl+H)", "Historial de cambios (Ctrl+H)",
                                                         "Change history (Ctrl+H)"});
    } else {
        // Visibly off, saying why and what adds it.
        B_Historico->setEnabled(false);
        B_Historico->setToolTip(ModuleObjects::reason());
    }
    translation->apply();
}

// Joins each list's table entry to the dialog that edits its rows. The unique_ptr members own the
// dialogs and the lists get bare pointers, so a dialog must not be replaced while its list is in
// use. The values a dialog needs from the main row are passed as functions, because no row is
// shown yet at this point.
void TF_ParametroTransportadoraDetalhe::buildSubRecordLists()
{
    m_categoriaFrota = std::make_unique<TF_ParametrosTransportadoraDetalheCategoriaFrota>(
        dataSource(QStringLiteral("DS_ParametrosPedidoFrota")));
    m_documentos = std::make_unique<TF_ParametrosTransportesDocumentos>(
        dataSource(QStringLiteral("dsDocumentos")),
        [this] { return MainTable->fieldByName(QStringLiteral("ID_GRUPO_DOCUMENTO")).value(); });
    new SubRecordList(*this, SubRecordTable::named(QStringLiteral("Q_ParametrosPedidoFrota")), m_categoriaFrota.get());
    auto *documentos = new SubRecordList(*this, SubRecordTable::named(QStringLiteral("Q_Documentos")), m_documentos.get());
    // The models offered are those of the row's document group: there must be one.
    documentos->mayOpen = [this] {
        if (MainTable->fieldByName(QStringLiteral("ID_GRUPO_DOCUMENTO")).asFloat() != 0)
            return true;
        MessageService::warning(QStringLiteral("É Necessário Informar o Grupo de Documentos!"));
        return false;
    };
    documentos->afterChange = [this] { AtualizaGrupoDocumentos(); };
    auto *grupo = child<DBLookupComboBox>(QStringLiteral("cmbGrupoDocumentos"));
    grupo->onCloseUp = [this](QObject *) { cmbGrupoDocumentosCloseUp(); };

    const auto empresa = [this] { return MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value(); };
    m_tarifas = std::make_unique<TF_ParametrosTransportadoraDetalheTarifas>(dataSource(QStringLiteral("DS_TarifaSaque")),
                                                                            empresa);
    m_contaDespesa = std::make_unique<TF_ParametrosTransportadoraDetalheContaDespesa>(
        dataSource(QStringLiteral("DS_ContasDespesa")), dataSource(QStringLiteral("DS_TipoDespesa")), empresa);
    new SubRecordList(*this, SubRecordTable::named(QStringLiteral("Q_TarifaSaque")), m_tarifas.get());
    new SubRecordList(*this, SubRecordTable::named(QStringLiteral("Q_ContasDespesa")), m_contaDespesa.get());
    // This list has no row dialog, hence the null: addsRow takes its place and puts the new rows
    // straight into the query.
    auto *comissao = new SubRecordList(*this, SubRecordTable::named(QStringLiteral("Q_ContaDedutivaComissao")), nullptr);
    comissao->addsRow = [this](Query &rows) {
        ContaDedutivaComissao::adiciona(rows, MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger());
    };
}

TF_ParametroTransportadoraDetalhe::~TF_ParametroTransportadoraDetalhe() = default;

// Null for an unknown name. Callers here use the result without testing it, so a name they pass
// must stand in DetailQueryTable.
Query *TF_ParametroTransportadoraDetalhe::query(const QString &name) const
{
    const auto found = m_queries.find(name);
    return found == m_queries.end() ? nullptr : found->second.get();
}

DataSource *TF_ParametroTransportadoraDetalhe::dataSource(const QString &name) const
{
    const auto found = m_dataSources.find(name);
    return found == m_dataSources.end() ? nullptr : found->second.get();
}

QTabWidget *TF_ParametroTransportadoraDetalhe::pageControl(const QString &name) const
{
    return m_pages.pageControl(name);
}

DBGrid *TF_ParametroTransportadoraDetalhe::grid(const QString &name) const
{
    return m_pages.grid(name);
}

// Creates a query and a data source for each entry and files them under their names. The source
// keeps a plain pointer to its query, which stays good when the unique_ptr is moved into the map,
// as only the ownership moves. A name has to be unique, since emplace does not replace an entry.
void TF_ParametroTransportadoraDetalhe::buildQueries()
{
    for (const DetailQueryTable::List &list : DetailQueryTable::lists()) {
        auto q = std::make_unique<Query>();
        q->setObjectName(utf8(list.query));
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->setSql(list.sql);
        auto source = std::make_unique<DataSource>();
        source->setObjectName(utf8(list.dataSource));
        source->setDataSet(q.get());
        m_dataSources.emplace(utf8(list.dataSource), std::move(source));
        m_queries.emplace(utf8(list.query), std::move(q));
    }
    // The tariffs show their quantities and values with two decimals.
    query(QStringLiteral("Q_TarifaSaque"))->afterOpen = [](Query &q) {
        // Runs after each opening, so the formats are set again whenever reabre reads the tariffs
        // for another company.
        for (const char *name : {"QUANTIDADE_SAQUE", "VALOR_SAQUE", "QUANTIDADE_TRANSFERENCIA", "VALOR_TRANSFERENCIA"})
            q.fieldByName(utf8(name)).setDisplayFormat(QStringLiteral(",0.00"));
    };
}

// Maps a button's object name to the method it runs. An unknown name throws while the pages are
// being built, so a button added without a command shows up at once and not at its first click.
TF_ParametroTransportadoraDetalhe::Command TF_ParametroTransportadoraDetalhe::commandFor(const QString &button)
{
    static const std::pair<const char *, Command> commands[] = {
        {"SpeedButton1", &TF_ParametroTransportadoraDetalhe::SpeedButton1Click},
        {"bAdicionaVariavelDados", &TF_ParametroTransportadoraDetalhe::bAdicionaVariavelDadosClick},
        {"btnCadastroIRRF", &TF_ParametroTransportadoraDetalhe::btnCadastroIRRFClick},
        {"btnCadastroINSS", &TF_ParametroTransportadoraDetalhe::btnCadastroINSSClick},
        {"btnCadastroSEST", &TF_ParametroTransportadoraDetalhe::btnCadastroSESTClick},
    };
    for (const auto &[name, command] : commands) {
        if (button == utf8(name))
            return command;
    }
    throw std::logic_error("the button " + button.toStdString() + " has no command");
}

// Handed to m_pages, which calls it for the buttons it creates. The method is looked up here once
// and the click then calls it directly.
void TF_ParametroTransportadoraDetalhe::connectCommand(QToolButton *button)
{
    const Command command = commandFor(button->objectName());
    ExceptionGuard::connect(button, &QToolButton::clicked, this, [this, command](bool) { (this->*command)(); });
}

void TF_ParametroTransportadoraDetalhe::ligaAcoes()
{
    for (const char *name : {"dbEdtAliqPisPJ", "dbEdtAliqCofPJ", "dbEdtAliqInss", "dbEdtAliqPisPF", "dbEdtAliqCofPF",
                             "edtIPICartaFreteAliquota", "edtICMSCartaFreteAliquota", "edtICMSCartaFreteReducao"})
        m_teclasAliquota.install(edit(name));
    for (const DetailPageTable::Control &c : DetailPageTable::controls()) {
        if (c.kind != Kind::Rate)
            continue;
        // Several rates share a caption: the message names the frame too.
        const auto &frames = DetailPageTable::frames();
        // The names are compared as text, since equal names may lie at different addresses. A rate
        // whose frame is missing or has no caption is named by its own caption; otherwise caption
        // X in a frame titled Y gives "X (Y)".
        const auto frame = std::find_if(frames.begin(), frames.end(), [&](const auto &f) { return qstrcmp(f.name, c.frame) == 0; });
        const bool titled = frame != frames.end() && *frame->caption;
        RateRange::install(edit(c.name), titled ? utf8(c.caption) + QStringLiteral(" (") + utf8(frame->caption) + u')' : utf8(c.caption));
    }
    m_regras.connectControls();
    TF_TabelaImpostos::bindSearchKey(child<DBMemo>(QStringLiteral("mmObservacaoCTe")),
                                     child<QToolButton>(QStringLiteral("bAdicionaVariavelDados")));
}

// Each showing reads the lists again for the row now on screen. The order matters where a step
// reads what an earlier one opened: the document group is locked or freed by the rows of
// Q_Documentos, so abreListasEmpresa has to come before AtualizaGrupoDocumentos.
void TF_ParametroTransportadoraDetalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    B_AplicaEmpresas->setEnabled(!NO_Update);
    m_listasACopiar.clear(); // what an earlier showing chose to copy went with it
    m_copiadoDe.clear();
    try {
        formataAliquotas();
        abreEmpresas();               // 1
        abreListasUsuarios();         // 2
        selecionaPrimeirasPaginas();  // 3
        aplicaTributacaoCartaFrete(); // 4, 5
        abreListasEmpresa();          // 6
        AtualizaGrupoDocumentos();    // 7
        AtualizaSeguroMotorista();
        AtualizaFechamentoAutomatico();
        if (MainTable->state() != Query::State::Insert) // 8
            verificaCSTsDespesaSeguro();
        abreContasDespesa();   // 9
        abreIntegracao();      // 10
        abrePermissoesAba();   // 11
        abreDeducaoComissao(); // 12
        aplicaRegraTemperatura(); // 13
    } catch (...) {
        // Whatever step failed, the integration settings must not stay on another company's
        // row: they follow the company shown, or are not shown at all.
        try {
            abreIntegracao();
        } catch (...) {
            // Not even the right integration row could be read, so the query is closed rather than
            // left on the row of the company shown before.
            m_list->MainTable2.close();
        }
        // The inner handler has ended by now, so this passes on the failure that stopped the
        // opening and not one from the second attempt.
        throw;
    }
}

void TF_ParametroTransportadoraDetalhe::formataAliquotas()
{
    bool changed = false;
    for (const DetailPageTable::Control &c : DetailPageTable::controls()) {
        Field *field = c.kind == Kind::Rate ? MainTable->findField(utf8(c.column)) : nullptr;
        // A column that the row does not have is passed over, and a field that already has a
        // format keeps it. On a later showing with the formats still in place nothing changes and
        // the edits are not refreshed.
        if (field && field->displayFormat().isEmpty()) {
            // Two decimals give ",0.00" and four give ",0.0000".
            field->setDisplayFormat(QStringLiteral(",0.") + QString(c.decimals, u'0'));
            changed = true;
        }
    }
    // The edits already show the row: they show it again in the new format.
    if (changed)
        Q_EMIT m_list->DS_MainTable.recordChanged(nullptr);
}

void TF_ParametroTransportadoraDetalhe::abreEmpresas()
{
    // Opened once and kept open between showings, unlike the lists that reabre reads again.
    if (!Q_Empresa.isActive())
        Q_Empresa.open();
    DBLookupComboBox1->setKeyValue(MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
    // An existing row keeps its company; a new one takes the company chosen here.
    travaEmpresa(MainTable->state() == Query::State::Edit);
}

// The look goes with the lock: the button colour while the company is fixed, white while it can be
// chosen.
void TF_ParametroTransportadoraDetalhe::travaEmpresa(bool locked)
{
    DBLookupComboBox1->setReadOnly(locked);
    restyle(DBLookupComboBox1, locked ? QStringLiteral("QComboBox { background: palette(button); }")
                                      : QStringLiteral("QComboBox { background: white; }"));
}

// Closes, binds and opens each query in the order given. The company is bound only where
// DetailQueryTable names a parameter, so queries without one can share a call with the others.
void TF_ParametroTransportadoraDetalhe::reabre(std::initializer_list<const char *> names, const QVariant &company)
{
    for (const char *name : names) {
        Query *q = query(utf8(name));
        q->close();
        if (const DetailQueryTable::List *list = DetailQueryTable::find(utf8(name)); list && list->param)
            q->setParam(utf8(list->param), company);
        q->open();
    }
}

// Each list's company is the row's as the screen opens (0, so empty, for a new row).
static QVariant empresaDe(Query *mainTable)
{
    return mainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
}

void TF_ParametroTransportadoraDetalhe::abreListasUsuarios()
{
    reabre({"qryUsuario", "Q_UsuarioCTeSubstituto", "Q_ParametrosUsuarioTransferencia", "Q_ParametrosUsuarioCCE_CTE",
            "Q_UsuarioFechamentoPedido", "Q_UsuarioFechamentoViagem", "Q_UsuarioAlterarKMPortaria", "Q_MetaCombustivel",
            "Q_TipoDespesa", "Q_PermissaoOrdemCarregamento", "Q_Encriptacao"},
           empresaDe(MainTable));
}

void TF_ParametroTransportadoraDetalhe::selecionaPrimeirasPaginas()
{
    // Chosen by the screen, not by the user: no page change runs.
    for (const char *name : {"pgcParametros", "PageControl2"}) {
        QTabWidget *tabs = pageControl(utf8(name));
        // Silences only the tab widget's own signals. Its inner tab bar still reports the change
        // to it, so the page does switch while pgcParametrosChange stays out of it.
        const QSignalBlocker quiet(tabs);
        tabs->setCurrentIndex(0);
    }
}

void TF_ParametroTransportadoraDetalhe::liberaEdicao(DBEdit *edit, bool editable)
{
    edit->setReadOnly(!editable);
    restyle(edit, editable ? QStringLiteral("QLineEdit { background: white; }")
                           : QStringLiteral("QLineEdit { background: palette(button); }"));
}

DBEdit *TF_ParametroTransportadoraDetalhe::edit(const char *name) const
{
    return child<DBEdit>(utf8(name));
}

// Opens or locks three rate edits by the tax situations of the row, without touching their values.
// IPI needs type 1 and no zero-rate mark. The ICMS rate needs type 1, and its reduction also a
// reduction type other than 0: type 1 with reduction type 0 opens the rate and leaves the
// reduction locked. Has to run again after anything that changes these columns by program, as a
// copy or an import does.
void TF_ParametroTransportadoraDetalhe::aplicaTributacaoCartaFrete()
{
    auto number = [this](const char *column) { return MainTable->fieldByName(utf8(column)).asFloat(); };
    liberaEdicao(edit("edtIPICartaFreteAliquota"),
                 number("CODIGO_TIPO_TRIBUTACAO_IPI") == 1 && number("TRIBUTADO_ALIQUOTA_ZERO_IPI") != 1);
    const bool icms = number("CODIGO_TIPO_TRIBUTACAO_ICMS") == 1;
    liberaEdicao(edit("edtICMSCartaFreteAliquota"), icms);
    liberaEdicao(edit("edtICMSCartaFreteReducao"), icms && number("CODIGO_TIPO_REDUCAO_ICMS") != 0);
}

void TF_ParametroTransportadoraDetalhe::abreListasEmpresa()
{
    const QVariant company = empresaDe(MainTable);
    reabre({"Q_ParametrosPedidoFrota", "Q_Documentos"}, company);
    reabre({"Q_GrupoDocumentos"}, {});
    // The models of the group the group list shows.
    abreModelosDoGrupo(MainTable->fieldByName(QStringLiteral("ID_GRUPO_DOCUMENTO")).value());
    reabre({"Q_TarifaSaque"}, company);
}

// Does not go through reabre, because these two queries depend on the document group and not on
// the company. A row without a group binds 0 instead of null.
void TF_ParametroTransportadoraDetalhe::abreModelosDoGrupo(const QVariant &group)
{
    for (const char *name : {"Q_Contrato", "Q_Estadia"}) {
        Query *q = query(utf8(name));
        q->close();
        q->setParam(QStringLiteral("ID_GRUPO"), group.isNull() ? QVariant(0.0) : group);
        q->open();
        q->first();
    }
}

// Takes the group from the current row of the group list, not from the main row.
void TF_ParametroTransportadoraDetalhe::cmbGrupoDocumentosCloseUp()
{
    // The stored contract and stay models stay as they are.
    abreModelosDoGrupo(query(QStringLiteral("Q_GrupoDocumentos"))->fieldByName(QStringLiteral("ID_GRUPO_DOCUMENTO")).value());
}

// Runs when the screen opens and as afterChange of the documents list, so removing the last
// customer makes the group selectable again.
void TF_ParametroTransportadoraDetalhe::AtualizaGrupoDocumentos()
{
    // Once a customer has a declaration model, the group stays.
    child<QWidget>(QStringLiteral("cmbGrupoDocumentos"))->setEnabled(query(QStringLiteral("Q_Documentos"))->isEmpty());
}

void TF_ParametroTransportadoraDetalhe::AtualizaSeguroMotorista()
{
    m_regras.AtualizaSeguroMotorista();
}

void TF_ParametroTransportadoraDetalhe::AtualizaFechamentoAutomatico()
{
    m_regras.AtualizaFechamentoAutomatico();
}

void TF_ParametroTransportadoraDetalhe::verificaCSTsDespesaSeguro()
{
    m_codeFields->verificaCSTsDespesaSeguro();
}

void TF_ParametroTransportadoraDetalhe::abreContasDespesa()
{
    reabre({"Q_ContasDespesa"}, empresaDe(MainTable));
    // The page is put back without a page change being reported, as in selecionaPrimeirasPaginas.
    const QSignalBlocker quiet(pageControl(QStringLiteral("pgcCTe")));
    pageControl(QStringLiteral("pgcCTe"))->setCurrentIndex(0);
}

// FormShow calls this a second time when a step has failed, so it must not come to depend on the
// lists the other steps open.
void TF_ParametroTransportadoraDetalhe::abreIntegracao()
{
    m_list->abreMainTable2();
    m_regras.liberaPorta(m_list->MainTable2.fieldByName(QStringLiteral("UTILIZA_PORTA_PADRAO_FTP")).asFloat() != 0);
}

void TF_ParametroTransportadoraDetalhe::abrePermissoesAba()
{
    reabre({"Q_PermissaoAbaPedido", "Q_PermissaoAbaViagem"}, empresaDe(MainTable));
    struct Panel
    {
        const char *panel, *column, *check;
    };
    const Panel panels[] = {{"pnlPermissaoPedidoClient", "ATIVAR_PERMISSAO_ABA_PEDIDO", "DBChkPermissaoAbaPedidoCTe"},
                            {"pnlPermissaoViagemClient", "ATIVAR_PERMISSAO_ABA_VIAGEM", "DBChkPermissaoAbaViagem"}};
    // Only a stored 1 enables the panel; another value leaves it disabled.
    for (const Panel &p : panels)
        m_regras.habilitaPainel(p.panel, p.check, MainTable->fieldByName(utf8(p.column)).asInteger() == 1);
}

void TF_ParametroTransportadoraDetalhe::abreDeducaoComissao()
{
    reabre({"Q_PermissaoUsuario", "Q_ContaDedutivaComissao"}, empresaDe(MainTable));
    m_regras.habilitaPainel("Pnl_ContaUsuario", "DBCkBComissoaMotorista",
                            MainTable->fieldByName(QStringLiteral("ATIVAR_DEDUCAO_COMISSAO")).asInteger() == 1);
}

void TF_ParametroTransportadoraDetalhe::aplicaRegraTemperatura()
{
    m_regras.chkUtilizaControleTempClick();
}

bool TF_ParametroTransportadoraDetalhe::FormClose()
{
    // When the base refuses to close, nothing below runs: the screen stays open with its lists and
    // pending rows untouched.
    if (!TF_DetailGrid5::FormClose())
        return false;
    // Posted before the loop below closes these two queries, so a row still being edited is handed
    // over first.
    for (const char *name : {"Q_PermissaoAbaPedido", "Q_PermissaoAbaViagem"}) {
        Query *q = query(utf8(name));
        if (q->state() == Query::State::Insert || q->state() == Query::State::Edit)
            q->post();
    }
    // Lists not named here, such as Q_Documentos, stay open until the next showing reopens them.
    for (const char *name : {"Q_UsuarioCTeSubstituto", "qryUsuario", "Q_ParametrosUsuarioTransferencia",
                             "Q_ParametrosUsuarioCCE_CTE", "Q_TipoDespesa", "Q_PermissaoAbaPedido", "Q_PermissaoAbaViagem"})
        query(utf8(name))->close();
    return true;
}

bool TF_ParametroTransportadoraDetalhe::integracaoEmEdicao() const
{
    const Query &integracao = m_list->MainTable2;
    return integracao.state() == Query::State::Edit || integracao.state() == Query::State::Insert;
}

// A chosen copy or import counts as unsaved although its rows are not written before the save. The
// edit state of the integration row alone does not count: just visiting its page puts the row into
// edit, so RegistroAlterado has to find a difference as well.
bool TF_ParametroTransportadoraDetalhe::hasUnsavedChanges()
{
    Query &integracao = m_list->MainTable2;
    return TF_DetailGrid5::hasUnsavedChanges() || integracao.updatesPending() || !m_listasACopiar.empty()
        || bool(m_linhasImportadas)
        || (integracaoEmEdicao() && RegistroAlterado(&integracao));
}

// Also drops the chosen copies and the pending import. Left in place, they would be written by the
// next save, possibly into another company's row.
void TF_ParametroTransportadoraDetalhe::discardChanges()
{
    TF_DetailGrid5::discardChanges();
    m_list->MainTable2.cancelUpdates();
    m_listasACopiar.clear();
    importaNaGravacao({}, {}, {});
    m_copiadoDe.clear();
}

// Saves the main row, its integration settings and the chosen lists in one transaction, which the
// base class opens and gravaComLinha joins. What was chosen for copying or import is forgotten
// only after success, so a failed save can be repeated as it stands.
void TF_ParametroTransportadoraDetalhe::Grava()
{
    Query &integracao = m_list->MainTable2;
    // The row, its integration settings and the lists copied or imported into it are written by the save.
    std::vector<Query *> gravadas{MainTable, &integracao};
    for (const auto &copied : m_listasACopiar)
        gravadas.push_back(query(copied.first));
    for (const QString &imported : std::as_const(m_listasImportadas))
        gravadas.push_back(query(imported));
    // A named object, so it stays in force until the method ends and covers the whole save. A text
    // set for an import or by nomeiaGravacao comes first, then the company copied from, then the
    // plain save.
    const ChangeHistory::Action action(
        gravadas, !m_acaoGravacao.isEmpty() ? m_acaoGravacao
                  : ChangeHistory::actionText(m_copiadoDe.isEmpty() ? ChangeHistory::Kind::Save : ChangeHistory::Kind::CopyFrom,
                                              m_copiadoDe));
    // Noted before the save, which changes the row's state. gravaComLinha reads it inside the
    // transaction, and the lines after the save read it again. The second test also recognises a
    // new row that has been posted but not yet written to the database.
    m_gravandoLinhaNova = MainTable->state() == Query::State::Insert || MainTable->updateStatus() == Query::UpdateStatus::Inserted;
    const bool comIntegracao = integracaoEmEdicao() || m_gravandoLinhaNova;
    try {
        TF_DetailGrid5::Grava(); // gravaComLinha runs inside its transaction
    } catch (...) {
        // Rolled back: the integration settings stay in edit with what the user typed.
        if (comIntegracao && integracao.isActive() && !integracao.isEmpty())
            integracao.edit();
        reabreListasCopiadas(); // the copies stay chosen for the next save
        throw;
    }
    // gravaComLinha applied these changes but left them pending. They are marked as done only
    // here, after the base save has returned; earlier, a rollback would have lost them.
    if (comIntegracao)
        integracao.commitUpdates();
    m_listasACopiar.clear();
    importaNaGravacao({}, {}, {});
    m_copiadoDe.clear();
    if (m_gravandoLinhaNova)
        m_empresaInserida = MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
}

// Only notes the choice. The rows are copied by copiaListasPendentes during the save, and choosing
// a list again with another company replaces the earlier choice.
void TF_ParametroTransportadoraDetalhe::copiaListas(double company, const QStringList &queries)
{
    for (const QString &name : queries)
        m_listasACopiar[name] = company;
}

// Sets text, lists and function together, so calling it with three empty values cancels a pending
// import. addRows is kept and run later inside the save, so whatever it captures has to live until
// then.
void TF_ParametroTransportadoraDetalhe::importaNaGravacao(const QString &action, const QStringList &lists,
                                                          std::function<void()> addRows)
{
    m_acaoGravacao = action;
    m_listasImportadas = lists;
    m_linhasImportadas = std::move(addRows);
}

// Changes the history text alone; pending lists and rows stay as they are.
void TF_ParametroTransportadoraDetalhe::nomeiaGravacao(const QString &action)
{
    m_acaoGravacao = action;
}

// Runs inside the save's transaction, so a failure here takes the main row back as well.
void TF_ParametroTransportadoraDetalhe::copiaListasPendentes()
{
    for (const auto &[name, company] : m_listasACopiar) {
        Query *list = query(name);
        // Reads the list again first, so the copy is added to the rows as stored now and not to
        // those of an earlier attempt.
        list->close();
        list->open();
        ListCopy::copy(*list, ListCopy::named(name), company);
    }
    // Imported rows come after the copied lists. An empty function means that no import is
    // waiting.
    if (m_linhasImportadas)
        m_linhasImportadas();
}

// After a rollback the queries still hold rows that the database does not have; reading them again
// brings both into line. A list that was both copied and imported is just read twice.
void TF_ParametroTransportadoraDetalhe::reabreListasCopiadas()
{
    QStringList lists = m_listasImportadas;
    for (const auto &entry : m_listasACopiar)
        lists << entry.first;
    for (const QString &name : std::as_const(lists)) {
        Query *list = query(name);
        list->close();
        list->open();
    }
}

Query &TF_ParametroTransportadoraDetalhe::integracao() const
{
    return m_list->MainTable2;
}

void TF_ParametroTransportadoraDetalhe::B_CopiaEmpresaClick()
{
    ExecutaOnExit();
    CopyFromCompanyDialog dialog(*this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // "( 03) NOME" as the company list reads it: the history says "03 – NOME".
    const QString chosen = dialog.cmbEmpresaOrigem->currentText();
    // Pads the code to two digits: 3 gives "03", while 123 stays "123". The name is what follows
    // the first closing bracket, so brackets within the name are kept; with no bracket at all,
    // indexOf gives -1 and the whole text is taken.
    m_copiadoDe = QStringLiteral("%1 – %2").arg(qint64(dialog.cmbEmpresaOrigem->currentData().toDouble()), 2, 10, QChar(u'0'))
                      .arg(chosen.mid(chosen.indexOf(u')') + 1).trimmed());
    // The rate locks follow the tax situations copied, the model lists the document group.
    aplicaTributacaoCartaFrete();
    abreModelosDoGrupo(MainTable->fieldByName(QStringLiteral("ID_GRUPO_DOCUMENTO")).value());
}

void TF_ParametroTransportadoraDetalhe::B_AplicaEmpresasClick()
{
    // Guards the command itself, in addition to the button that FormShow disables.
    if (NO_Update)
        return;
    ExecutaOnExit();
    // What the screen shows is the source: it is stored first, as "Testar Conexão" does.
    if (integracaoEmEdicao())
        GravaIntegracao();
    // If either save throws, the dialog is not reached, so settings that failed to save are not
    // offered to other companies.
    gravaEContinua();
    ApplyToCompaniesDialog dialog(MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat(), this);
    dialog.exec();
}

void TF_ParametroTransportadoraDetalhe::B_ExportaConfiguracoesClick()
{
    ExecutaOnExit();
    ExportSettingsDialog dialog(this, {MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat()});
    dialog.exec();
}

void TF_ParametroTransportadoraDetalhe::B_ImportaConfiguracoesClick()
{
    ExecutaOnExit();
    ImportSettingsDialog dialog(*this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // As after a copy: the rate locks follow the tax situations, the model lists the group.
    aplicaTributacaoCartaFrete();
    abreModelosDoGrupo(MainTable->fieldByName(QStringLiteral("ID_GRUPO_DOCUMENTO")).value());
}

// Called through OnCommit while the base save has its transaction open. The copied and imported
// lists come first, then the completion of a new row, and the integration settings last, because
// for a new row they can be written only once that row can be read back.
void TF_ParametroTransportadoraDetalhe::gravaComLinha()
{
    copiaListasPendentes();
    Query &integracao = m_list->MainTable2;
    if (m_gravandoLinhaNova) {
        m_list->completeInsert();
        // The integration row is the new row: what was typed on "Integração" goes onto it.
        QVariantMap typed;
        // Collected before abreMainTable2 reads the query again, which would discard what was
        // typed.
        if (integracao.isActive() && !integracao.isEmpty()) {
            for (const QString &column : ParametrosSql::modified2Columns())
                typed.insert(column, integracao.fieldByName(column).value());
        }
        m_list->abreMainTable2();
        // Either nothing was on screen to carry over or the new row could not be read back, so
        // there is nothing to post.
        if (typed.isEmpty() || integracao.isEmpty())
            return;
        // Puts the values onto the row just read and leaves it in edit, so the block below posts
        // it like an existing row.
        integracao.edit();
        for (auto it = typed.cbegin(); it != typed.cend(); ++it)
            integracao.fieldByName(it.key()).setValue(it.value());
    }
    if (integracaoEmEdicao()) {
        // Applied but not marked as done: Grava does that after the transaction, or puts the row
        // back into edit if the save fails.
        integracao.post();
        integracao.applyUpdates();
    }
}

// Saves and keeps the screen in use, for commands that need the settings stored. Does nothing when
// the row is neither new nor in edit. If Grava throws, Altera and the company lock are skipped and
// the row stays as the failed save left it.
void TF_ParametroTransportadoraDetalhe::gravaEContinua()
{
    if (MainTable->state() != Query::State::Insert && MainTable->state() != Query::State::Edit)
        return;
    Grava();
    Altera();
    travaEmpresa(true); // a new row is stored now: its company is its key
}

// A pending change of the order-closing user list is written before the screen saves or closes.
static void postaPendente(Query *q)
{
    if (q->state() == Query::State::Insert || q->state() == Query::State::Edit)
        q->post();
}

void TF_ParametroTransportadoraDetalhe::B_NovoClick()
{
    TF_DetailGrid5::B_NovoClick();
    // The company may still be locked from an existing row shown before, and a new row has to be
    // able to choose one.
    travaEmpresa(false);
}

void TF_ParametroTransportadoraDetalhe::B_GravaClick()
{
    postaPendente(query(QStringLiteral("Q_UsuarioFechamentoPedido")));
    // Grava saves the integration settings with the row: a failure of either keeps the screen
    // open with what the user typed.
    TF_DetailGrid5::B_GravaClick();
}

void TF_ParametroTransportadoraDetalhe::B_SairClick()
{
    postaPendente(query(QStringLiteral("Q_UsuarioFechamentoPedido")));
    TF_DetailGrid5::B_SairClick();
}

// "Testar Conexão": the settings are stored (integration first, then the row) before the test
// uses them.
void TF_ParametroTransportadoraDetalhe::SpeedButton1Click()
{
    auto *portaPadrao = child<QCheckBox>(QStringLiteral("DBCkB_PortaPadrao"));
    // The first function saves both rows. The second reads the settings when it is called and not
    // when the command starts, so it sees the stored values; the standard port comes from the
    // check box itself.
    m_ftpTest.execute({edit("DBE_Endereco"), edit("DBE_Usuario"), edit("DBE_Senha")},
                      [this] {
                          GravaIntegracao();
                          gravaEContinua();
                      },
                      [this, portaPadrao] { return FtpIntegrationSettings::read(m_list->MainTable2, portaPadrao->isChecked()); });
}

// Saves the integration settings by themselves, apart from the main row. Used when their page is
// left, before a connection test and before settings are applied to other companies.
void TF_ParametroTransportadoraDetalhe::GravaIntegracao()
{
    Query &integracao = m_list->MainTable2;
    if (integracao.state() != Query::State::Edit)
        integracao.edit();
    const ChangeHistory::Action action({&integracao}, ChangeHistory::Kind::Save);
    ConcurrentSave::run(this, [&integracao] {
        Database &db = integracao.database();
        std::optional<TransactionGuard> own;
        // Opens a transaction only when none is running. Inside another one, own stays empty and
        // the commit is left to whoever started it.
        if (!db.inTransaction())
            own.emplace(db);
        try {
            integracao.post();
            integracao.applyUpdates();
            if (own)
                own->commit();
        } catch (...) {
            // The uncommitted guard is dropped before the row goes back into edit, so the
            // transaction is over by the time the user can type again.
            own.reset();
            integracao.edit();
            throw;
        }
        // Reached only after the commit or, within an outer transaction, after the changes have
        // been applied. A failure above leaves the changes pending.
        integracao.commitUpdates();
    });
}

void TF_ParametroTransportadoraDetalhe::DBLookupComboBox1CloseUp()
{
    // Called on each exit from the field too, so most of its work is to ignore calls that do not
    // concern it: only a new row with a company chosen goes further.
    if (!MainTable || MainTable->state() != Query::State::Insert || DBLookupComboBox1->keyValue().isNull())
        return;
    MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(DBLookupComboBox1->keyValue());
    reabre({"Q_ParametrosPedidoFrota"}, empresaDe(MainTable));
}

void TF_ParametroTransportadoraDetalhe::pgcParametrosChange()
{
    {
        // Each change of the main page puts the tax pages back on tbTerceiros, without reporting a
        // page change of their own.
        const QSignalBlocker quiet(pageControl(QStringLiteral("pgImpostos")));
        pageControl(QStringLiteral("pgImpostos"))->setCurrentWidget(child<QWidget>(QStringLiteral("tbTerceiros")));
    }
    // By the time this runs the new page is already the current one. Going from TbS_Integracao to
    // tbsImpostos therefore gives "tbsImpostos" here, finds the integration row still in edit and
    // stores it before the tax page is prepared.
    const QString page = pgcParametros->currentWidget()->objectName();
    if (page == u"TbS_Integracao") {
        // On a locked screen the settings are only looked at: nothing to store on leaving.
        if (!locked() && !integracaoEmEdicao() && m_list->MainTable2.isActive())
            m_list->MainTable2.edit();
    } else if (integracaoEmEdicao()) {
        GravaIntegracao(); // leaving the page stores the integration settings at once
    }
    if (page == u"tabFechamentoViagem")
        pageControl(QStringLiteral("PgcContaContabeisUsuario"))
            ->setCurrentWidget(child<QWidget>(QStringLiteral("TbSControleComissao")));
    if (page == u"tbsImpostos")
        tbsImpostosShow();
}

void TF_ParametroTransportadoraDetalhe::tbsImpostosShow()
{
    // The tax-type exits set their labels and open the tax table of each type (0 or empty: all).
    m_codeFields->atualizaTiposImposto();
}

void TF_ParametroTransportadoraDetalhe::bAdicionaVariavelDadosClick()
{
    SubstitutionFields::choose(child<DBMemo>(QStringLiteral("mmObservacaoCTe")));
}

void TF_ParametroTransportadoraDetalhe::abreTabelaImpostos(const char *column)
{
    // Tax table bands are shared by every company: their entries go to the company on screen.
    const ChangeHistory::Action action({&m_tabelaImpostos->MainTable}, ChangeHistory::Kind::Written, {},
                                       m_list->MainTable.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
    // A row without a tax type passes 0, which opens the table for all types.
    m_tabelaImpostos->showForTaxType(double(m_list->MainTable.fieldByName(utf8(column)).asInteger()));
    // Bands may have been changed in the dialog, so the labels and tax tables of the page are
    // brought up to date.
    tbsImpostosShow();
}

void TF_ParametroTransportadoraDetalhe::B_HistoricoClick()
{
    const QVariant company = MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
    // A new row may have no company yet. Its name is then left empty instead of looking one up for
    // a code that converts to 0.
    TF_HistoricoParametros::Abre(company, company.isNull() ? QString() : NomeEmpresa(company.toDouble()), this);
}

void TF_ParametroTransportadoraDetalhe::btnCadastroIRRFClick()
{
    abreTabelaImpostos("TIPO_IMPOSTO_IRRF");
}

void TF_ParametroTransportadoraDetalhe::btnCadastroINSSClick()
{
    abreTabelaImpostos("TIPO_IMPOSTO_INSS");
}

void TF_ParametroTransportadoraDetalhe::btnCadastroSESTClick()
{
    abreTabelaImpostos("TIPO_IMPOSTO_SEST");
}
