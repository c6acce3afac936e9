// SPDX-License-Identifier: MIT
#include "U_TabelaImpostos.h"
#include "MonthYear.h"
#include "TabelaImpostosSql.h"
#include "U_TabelaImpostosDetalhe.h"
#include "core/Abort.h"
#include "core/KorvaException.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/Glyphs.h"
#include "framework/NumEdit.h"
#include "framework/WriteRights.h"
#include "session/U_KORVA.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/MessageService.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shown with two decimals; with PERCENTUAL_BASE, 0 in a new band.
const QStringList moneyColumns = {"ALIQUOTA",    "BASE_PJ_DE",      "BASE_PJ_ATE", "BASE_PF_DE",
                                  "BASE_PF_ATE", "PARCELA_DEDUZIR", "TETO",        "VALOR_MINIMO"};
// Built from moneyColumns, so it must stay below it: within one source file, globals are
// initialised in the order they are written.
const QStringList zeroDefaults = moneyColumns + QStringList{"PERCENTUAL_BASE"};

// The period and the bands' limits are passed to the database as date-times at 00:00, so equal
// days compare as equal.
QDateTime midnight(const QDate &day)
{
    return QDateTime(day, QTime(0, 0));
}

// A rule that failed: its warning was shown, the focus went to `control`, the post stops.
[[noreturn]] void refuse(const QString &text, QWidget *control)
{
    MessageService::warning(text);
    // A hidden or disabled control cannot take the focus, and `control` may be null; the post is
    // stopped in either case.
    if (control && control->isVisible() && control->isEnabled())
        control->setFocus();
    // Leaves the caller at once, so the code after a refuse() can rely on the rule it checked.
    throw Abort();
}

QLineEdit *monthYearEdit(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setInputMask(MonthYear::inputMask());
    edit->setFixedWidth(64);
    return edit;
}

} // namespace

TF_TabelaImpostos::TF_TabelaImpostos(QWidget *parent) : TF_EntryGrid5(parent)
{
    setObjectName(QStringLiteral("F_TabelaImpostos"));
    setWindowTitle(QStringLiteral("Tabela de Impostos"));
    resize(700, 420);

    auto *filter = new QWidget(workArea());
    filter->setObjectName(QStringLiteral("pnlFiltro"));
    auto *row = new QHBoxLayout(filter);
    row->setContentsMargins(8, 6, 8, 6);
    row->addWidget(new QLabel(QStringLiteral("Período"), filter));
    edtDataInicial = monthYearEdit(filter, QStringLiteral("edtDataInicial"));
    edtDataFinal = monthYearEdit(filter, QStringLiteral("edtDataFinal"));
    row->addWidget(edtDataInicial);
    row->addWidget(new QLabel(QStringLiteral("a"), filter));
    row->addWidget(edtDataFinal);
    row->addSpacing(16);
    row->addWidget(new QLabel(QStringLiteral("Imposto"), filter));
    edtImposto = new TNumEdit(filter);
    edtImposto->setObjectName(QStringLiteral("edtImposto"));
    edtImposto->setDecimals(0);
    edtImposto->setShowSeparator(true);
    edtImposto->setFixedWidth(60);
    row->addWidget(edtImposto);
    btnImposto = new QToolButton(filter);
    btnImposto->setObjectName(QStringLiteral("btnImposto"));
    btnImposto->setIcon(Glyphs::icon(QStringLiteral("pesquisa")));
    btnImposto->setToolTip(QStringLiteral("Pesquisa (F3)"));
    // A click on the button does not take the focus; btnImpostoClick() puts it in the code field
    // itself.
    btnImposto->setFocusPolicy(Qt::NoFocus);
    row->addWidget(btnImposto);
    lblImposto = new QLabel(QStringLiteral("<Todos>"), filter);
    lblImposto->setObjectName(QStringLiteral("lblImposto"));
    lblImposto->setTextFormat(Qt::PlainText);
    row->addWidget(lblImposto, 1);

    DBGrid1 = new DBGrid(workArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(&DS_MainTable);
    DBGrid1->setReadOnly(true);
    QList<DBGridColumn> columns = {{QStringLiteral("COMPETENCIA"), QStringLiteral("Competência"), 110},
                                   {QStringLiteral("CODIGO_TIPO_IMPOSTO"), QStringLiteral("Tabela"), 65},
                                   {QStringLiteral("DESCRICAO"), QStringLiteral("Tipo Imposto"), 204},
                                   {QStringLiteral("ALIQUOTA"), QStringLiteral("Alíquota"), 72},
                                   // 110 rather than 97 pixels: the bold title needs them in the fonts we ship.
                                   {QStringLiteral("PARCELA_DEDUZIR"), QStringLiteral("Parcela Deduzir"), 110},
                                   {QStringLiteral("TETO"), QStringLiteral("Teto"), 107}};
    for (DBGridColumn &c : columns)
        c.titleAlignment = Qt::AlignHCenter;
    DBGrid1->setColumns(columns);

    auto *layout = new QVBoxLayout(workArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(filter);
    layout->addWidget(DBGrid1, 1);

    // Goes through the button rather than calling B_AlteraClick() directly, so a double click does
    // nothing while the button is disabled.
    ExceptionGuard::connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { B_Altera->click(); });
    ExceptionGuard::connect(DBGrid1, &DBGrid::titleClicked, this, [this](int column) { CliqueTitulo(DBGrid1, column); });
    ExceptionGuard::connect(btnImposto, &QToolButton::clicked, this, [this](bool) { btnImpostoClick(); });
    edtImposto->onExit = [this](TNumEdit *) { edtImpostoExit(); };
    bindSearchKey(edtImposto, btnImposto);

    MainTable.setSql(TabelaImpostosSql::mainQuery());
    UPD_MainTable.setSql(UpdateSql::Kind::Modify, TabelaImpostosSql::modifySql());
    UPD_MainTable.setSql(UpdateSql::Kind::Insert, TabelaImpostosSql::insertSql());
    UPD_MainTable.setSql(UpdateSql::Kind::Delete, TabelaImpostosSql::deleteSql());
    m_rights = WriteRights::on(MainTable.database(), {QStringLiteral("KORVA_FIS.TABELA_IMPOSTOS")});
    MainTable.afterInsert = [this](Query &q) { MainTableAfterInsert(q); };
    MainTable.afterOpen = [this](Query &q) { MainTableAfterOpen(q); };
    MainTable.beforePost = [this](Query &q) { MainTableBeforePost(q); };

    // The insert and post handlers above read the detail screen's fields. It exists before the
    // list can be opened, since the constructor itself opens nothing.
    detalhe = new TF_TabelaImpostosDetalhe(this);
}

TF_TabelaImpostos::~TF_TabelaImpostos() = default;

void TF_TabelaImpostos::setPeriod(int year)
{
    // The year is padded to four digits to fit the month/year text: 2024 gives "01/2024" and
    // "12/2024".
    edtDataInicial->setText(QStringLiteral("01/%1").arg(year, 4, 10, QLatin1Char('0')));
    edtDataFinal->setText(QStringLiteral("12/%1").arg(year, 4, 10, QLatin1Char('0')));
}

// The type and the period are set before the search, which reads both from the filter's fields.
// The description is refreshed by a direct call because the code was not typed by the user.
void TF_TabelaImpostos::showForTaxType(const QVariant &tipoImposto)
{
    edtImposto->setValue(tipoImposto.isNull() ? 0.0 : tipoImposto.toDouble());
    setPeriod(DataHoraServidor().date().year());
    edtImpostoExit();
    B_LocalizaClick();
    exec();
}

// Each showing through here resets the period to the current year of this computer's clock and
// reads the list; the tax type in the filter is left alone.
void TF_TabelaImpostos::FormShow()
{
    TF_EntryGrid5::FormShow();
    setPeriod(QDate::currentDate().year());
    B_LocalizaClick();
}

void TF_TabelaImpostos::B_LocalizaClick()
{
    TF_EntryGrid5::B_LocalizaClick();
    // Both ends are read before the list is touched, so a wrong month leaves it as it was.
    const QDate inicial = MonthYear::firstDay(edtDataInicial->text(), QStringLiteral("Período inicial"));
    // The period includes its last month whole: "12/2024" ends on 31 December 2024.
    const QDate final = MonthYear::lastDay(edtDataFinal->text(), QStringLiteral("Período final"));
    MainTable.close();
    // An empty filter sends 0, which stands for every tax type.
    MainTable.setParam(QStringLiteral("CODIGO_TIPO_IMPOSTO"), edtImposto->value());
    MainTable.setParam(QStringLiteral("DATA_INICIAL"), midnight(inicial));
    MainTable.setParam(QStringLiteral("DATA_FINAL"), midnight(final));
    MainTable.open();
}

void TF_TabelaImpostos::B_NovoClick()
{
    detalhe->NovoRegistro(MainTable);
    // Saving a new band can also change the end date of the previous version, through a separate
    // statement that the loaded rows know nothing about. Reading the list again shows both.
    B_LocalizaClick();
}

void TF_TabelaImpostos::B_AlteraClick()
{
    TF_EntryGrid5::B_AlteraClick();
    detalhe->AlteraRegistro(MainTable);
    // A changed month can move the row out of the filter's period and alter the neighbouring
    // versions, so the list is read again here too.
    B_LocalizaClick();
}

void TF_TabelaImpostos::B_ExcluiClick()
{
    TF_EntryGrid5::B_ExcluiClick();
    detalhe->ExcluiRegistro(MainTable, true, 0);
}

void TF_TabelaImpostos::B_PrintClick()
{
    // Set before the inherited handler runs, so that it finds this screen's grid.
    Grid = DBGrid1;
    TF_EntryGrid5::B_PrintClick();
}

QVariant TF_TabelaImpostos::pesquisaTipoImposto()
{
    // The search is a shared global object that may not exist; the user then gets a message
    // instead of a null pointer being used.
    if (!F_PesquisaGlobal5)
        throw KorvaException(QStringLiteral("A pesquisa não está disponível."));
    return F_PesquisaGlobal5->Open(TabelaImpostosSql::tipoImpostoSearch(), 2, 1, 1, pgWordSearch, QString());
}

// The shortcut works only while `field` itself has the focus, so several fields of one window can
// each have their own F3 without clashing. The button is the connection's context, which ends the
// connection if the button is destroyed.
void TF_TabelaImpostos::bindSearchKey(QWidget *field, QAbstractButton *button)
{
    auto *f3 = new QAction(field);
    f3->setShortcut(Qt::Key_F3);
    f3->setShortcutContext(Qt::WidgetShortcut);
    field->addAction(f3);
    QObject::connect(f3, &QAction::triggered, button, [button] {
        if (button->isEnabled())
            button->click();
    });
}

void TF_TabelaImpostos::btnImpostoClick()
{
    edtImposto->setFocus();
    const QVariant codigo = pesquisaTipoImposto();
    // Null means that nothing was chosen: the code and its description stay as they were.
    if (codigo.isNull())
        return;
    edtImposto->setValue(codigo.toDouble());
    edtImpostoExit();
}

void TF_TabelaImpostos::edtImpostoExit()
{
    const double codigo = edtImposto->value();
    if (codigo == 0) {
        lblImposto->setText(QStringLiteral("<Todos>"));
        return;
    }
    lblImposto->setText(BuscaCampo(QStringLiteral("KORVA_FIS.TIPO_IMPOSTO"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("CODIGO_TIPO_IMPOSTO"), QString(), codigo)
                            .toString());
}

// Fills a new row before the user sees it: the key comes from the sequence, the amounts start at
// 0, and the end date is Null, which marks the version as open. The month is proposed only in the
// detail screen's edit; it reaches the row in MainTableBeforePost().
void TF_TabelaImpostos::MainTableAfterInsert(Query &DataSet)
{
    DataSet.fieldByName(QStringLiteral("ID_TABELA_IMPOSTOS")).setValue(ProximaSequencia(QStringLiteral("KORVA_FIS.SQ_Tabela_Impostos")));
    for (const QString &name : zeroDefaults)
        DataSet.fieldByName(name).setValue(0.0);
    DataSet.fieldByName(QStringLiteral("COMPETENCIA_FINAL")).clear();
    detalhe->edtCompetencia->setText(MonthYear::of(QDate::currentDate()));
}

void TF_TabelaImpostos::MainTableAfterOpen(Query &DataSet)
{
    Ativa_Desativa_Botoes();
    for (const QString &name : moneyColumns)
        DataSet.fieldByName(name).setDisplayFormat(QStringLiteral(",0.00"));
}

// Runs before each post of a band: checks the entries, stores the typed month in the row, then
// adjusts the end dates of the neighbouring versions. An exception from any step stops the post.
// The checks come first, so a refused entry leaves the other versions untouched.
void TF_TabelaImpostos::MainTableBeforePost(Query &DataSet)
{
    Field &inicial = DataSet.fieldByName(QStringLiteral("COMPETENCIA_INICIAL"));
    Field &tipo = DataSet.fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"));
    const QString competencia = detalhe->edtCompetencia->text();

    // 1 and 2. The typed month becomes the band's first day.
    if (MonthYear::isBlank(competencia))
        refuse(QStringLiteral("É necessário informar a Competência! !"), detalhe->edtCompetencia);
    const QDate primeiroDia = MonthYear::firstDay(competencia, QStringLiteral("Competência"));
    // The month edit is not a field of the row, so its value is carried over here: "03/2024" is
    // stored as 1 March 2024, 00:00.
    inicial.setValue(midnight(primeiroDia));

    // 3 and 4. A tax type that exists.
    if (tipo.isNull())
        refuse(QStringLiteral("É necessário informar o Tipo de Imposto!"), detalhe->DBEdit2);
    // Looks the code up in its own table and asks for the same column back, so a Null result means
    // that the type does not exist.
    if (BuscaCampo(QStringLiteral("KORVA_FIS.TIPO_IMPOSTO"), QStringLiteral("CODIGO_TIPO_IMPOSTO"),
                   QStringLiteral("CODIGO_TIPO_IMPOSTO"), QString(), tipo.value())
            .isNull())
        refuse(QStringLiteral("Tipo de Imposto Inválido !"), detalhe->DBEdit2);

    // 5. The previous version ends on the last day before this one begins. The statement runs
    // in the save's transaction, so a failed save undoes it too. A row whose earlier apply
    // failed is still new, though the framework has put it back into edit.
    const bool novo = DataSet.state() == Query::State::Insert || DataSet.updateStatus() == Query::UpdateStatus::Inserted;
    // The start has already been overwritten above; oldValue() still gives the one the row had
    // before the edit.
    const QDateTime antigoInicio = inicial.oldValue().toDateTime();
    // An existing row counts as moved only when its first day differs. A start of 1 March 2024
    // with "04/2024" typed is a move; with "03/2024" typed it is not, and the method returns
    // without touching other versions.
    const bool movida = !novo && antigoInicio.isValid() && antigoInicio.date() != primeiroDia;
    if (!novo && !movida)
        return;
    Query fechamento;
    fechamento.setDatabaseName(QStringLiteral("Data_Base"));
    fechamento.setSql(TabelaImpostosSql::closingSql(movida));
    // For a new band of "03/2024" this is 29 February 2024, the day before the band starts.
    fechamento.setParam(QStringLiteral("DATA"), midnight(ultimoDiaDoMesAnterior(competencia)));
    fechamento.setParam(QStringLiteral("CODIGO_TIPO_IMPOSTO"), tipo.value());
    fechamento.setParam(QStringLiteral("COMPETENCIA_INICIAL"), midnight(primeiroDia));
    // Only the statement for a moved band has this parameter. It is the day before the old start:
    // a band moved from March to April 2024 sends 29 February here and 31 March as DATA. The first
    // is the same date this method sent as DATA when the band was saved with its March start.
    if (movida)
        fechamento.setParam(QStringLiteral("COMPETENCIA_FINAL"), midnight(antigoInicio.date().addDays(-1)));
    fechamento.execSql();
}

QDate TF_TabelaImpostos::ultimoDiaDoMesAnterior(const QString &MesAno)
{
    // Stepping back one day from the first of the month leaves month lengths, leap years and the
    // turn of the year to the calendar: "03/2023" gives 28 February 2023 and "01/2024" gives 31
    // December 2023.
    return MonthYear::firstDay(MesAno, QStringLiteral("Competência")).addDays(-1);
}
