// SPDX-License-Identifier: MIT
#include "U_HistoricoParametros.h"
#include "HistoryFields.h"
#include "core/Abort.h"
#include "core/QuotedText.h"
#include "framework/SearchText.h"
#include "framework/FormToolBar.h"
#include "framework/NamedChild.h"
#include "framework/ScreenText.h"
#include "framework/GridListing.h"
#include "framework/U_Listagem5.h"
#include "framework/EnterKeyRule.h"
#include "framework/UserRights.h"
#include "widgets/DBGrid.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/MessageService.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QToolButton>

namespace {

// Shows one company's change history in a read-only grid and reads it again for each filter the
// user sets. The constructor builds the filter panel before the grid, because the grid's layout
// takes up the finished panel, and then runs the first reading itself. B_FiltraClick checks what
// was typed, assembles the SELECT from the conditions in use and binds their values. A refused
// date leaves through Abort before the query is closed, so the rows read earlier stay in view.
const QString dateMask = QStringLiteral("99/99/9999;_");
// The last day a database date holds.
const QDate lastDate(9999, 12, 31);

// The user has been told before the throw, so Abort carries no text of its own. It does not
// return, so typedDate and B_FiltraClick can go on as if the date were good.
[[noreturn]] void refuseDate(QLineEdit *edit, const QString &message)
{
    MessageService::warning(message);
    edit->setFocus();
    throw Abort();
}

// A date typed in `edit`, or null when it is empty; a wrong date is said and stops the filter.
QDate typedDate(QLineEdit *edit, const QString &what)
{
    // The mask keeps its separators in the text: an untouched field reads "//", not an empty
    // string. That is why digits are counted instead of testing for emptiness.
    const QString text = edit->text();
    if (text.count(QRegularExpression(QStringLiteral("\\d"))) == 0)
        return {};
    // A half-filled date fails here just as 31/02/2024 does, so a single typed digit is enough to
    // demand a complete, real date.
    const QDate day = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    if (!day.isValid())
        refuseDate(edit, ScreenText::pick({"%1 inválida: %2", "%1 no válida: %2", "Invalid %1: %2"}).arg(what, QuotedText::prefix(text)));
    return day;
}

} // namespace

TF_HistoricoParametros::TF_HistoricoParametros(const QVariant &company, const QString &companyName, QWidget *parent)
    : TF_Single_Form5(parent), m_company(company)
{
    setObjectName(QStringLiteral("F_HistoricoParametros"));
    setWindowTitle(ScreenText::pick({"Histórico de Alterações - %1", "Historial de Cambios - %1", "Change History - %1"})
                       .arg(companyName));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(1100, 560);

    toolBar().addSeparator();
    B_Filtra = toolBar().addButton(QStringLiteral("B_Filtra"), ScreenText::pick({"&Filtra", "&Filtra", "&Filter"}),
                                   ScreenText::pick({"Filtrar por campo, usuário e período", "Filtrar por campo, usuario y período",
                                                     "Filter by field, user and period"}),
                                   QStringLiteral("filtro"));
    B_Imprime = toolBar().addButton(QStringLiteral("B_Imprime"), ScreenText::pick({"&Imprime", "&Imprime", "&Print"}),
                                    ScreenText::pick({"Imprimir o histórico", "Imprimir el historial", "Print the history"}),
                                    QStringLiteral("imprime"));
    ExceptionGuard::connect(B_Filtra, &QToolButton::clicked, this, [this](bool) { B_FiltraClick(); });
    ExceptionGuard::connect(B_Imprime, &QToolButton::clicked, this, [this](bool) { B_ImprimeClick(); });

    Q_Historico.setObjectName(QStringLiteral("Q_Historico"));
    Q_Historico.setDatabaseName(QStringLiteral("Data_Base"));
    DS_Historico.setDataSet(&Q_Historico);
    buildFilter();
    buildGrid();
    // The filter fields are still empty, so this first reading has the company as its only
    // condition.
    B_FiltraClick();
}

TF_HistoricoParametros::~TF_HistoricoParametros() = default;

void TF_HistoricoParametros::Abre(const QVariant &company, const QString &companyName, QWidget *parent)
{
    // Tested before the window exists, so a refused user causes no reading of the history.
    if (UserRights::read().NO_Update) {
        MessageService::warning(ScreenText::pick({"O histórico de alterações só pode ser consultado por quem pode alterar os "
                                                  "parâmetros.",
                                                  "El historial de cambios solo puede consultarlo quien puede modificar los "
                                                  "parámetros.",
                                                  "The change history may only be read by those who may change the settings."}));
        throw Abort();
    }
    // The window lives on the stack: exec returns when it is closed, and its query and data source
    // go with it.
    TF_HistoricoParametros history(company, companyName, parent);
    history.exec();
}

// Lays the labels and fields out in one row, columns 0 to 7. The combo box answers to activated,
// which Qt sends only for a choice by the user, so filling it by program starts no reading.
void TF_HistoricoParametros::buildFilter()
{
    auto *panel = new QWidget(workArea());
    panel->setObjectName(QStringLiteral("pnlFiltro"));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 4, 6, 4);
    auto label = [&](const QString &text, int col) { grid->addWidget(new QLabel(text, panel), 0, col); };
    cmbCampo = new QComboBox(panel);
    cmbCampo->setObjectName(QStringLiteral("cmbCampo"));
    fillFields();
    cmbCampo->setMinimumContentsLength(40);
    // The width follows the 40 characters set above and not the longest caption, so a long setting
    // name cannot push the other filters out of the window.
    cmbCampo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // A field chosen filters at once, as Enter does in the other filter fields.
    ExceptionGuard::connect(cmbCampo, &QComboBox::activated, this, [this](int) { B_FiltraClick(); });
    edtUsuario = new QLineEdit(panel);
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    edtUsuario->setMaxLength(30);
    auto dateEdit = [&](const QString &name) {
        auto *edit = new QLineEdit(panel);
        edit->setObjectName(name);
        edit->setInputMask(dateMask);
        // Measured with one digit more than a date has, plus a margin, so a full date fits
        // whatever the font.
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 10);
        return edit;
    };
    edtDataInicial = dateEdit(QStringLiteral("edtDataInicial"));
    edtDataFinal = dateEdit(QStringLiteral("edtDataFinal"));
    label(ScreenText::pick({"Campo:", "Campo:", "Field:"}), 0);
    grid->addWidget(cmbCampo, 0, 1);
    label(ScreenText::pick({"Usuário:", "Usuario:", "User:"}), 2);
    grid->addWidget(edtUsuario, 0, 3);
    label(ScreenText::pick({"Período:", "Período:", "Period:"}), 4);
    grid->addWidget(edtDataInicial, 0, 5);
    label(ScreenText::pick({"a", "a", "to"}), 6);
    grid->addWidget(edtDataFinal, 0, 7);
    // The empty column 8 takes the spare width and keeps the fields together on the left.
    grid->setColumnStretch(8, 1);
    for (QLineEdit *edit : {edtUsuario, edtDataInicial, edtDataFinal}) {
        EnterKeyRule::keepEnter(edit); // Enter filters here, it does not move on
        ExceptionGuard::connect(edit, &QLineEdit::returnPressed, this, [this] { B_FiltraClick(); });
    }
}

void TF_HistoricoParametros::fillFields()
{
    // The blank first item carries no data, which B_FiltraClick reads as no restriction by field.
    cmbCampo->addItem(QString());
    QString group;
    for (const HistoryFields::Setting &s : HistoryFields::settings()) {
        // A heading is added whenever the group differs from the one before, so the settings must
        // come sorted by group: a group that came back later would get a second heading.
        if (s.group != group) {
            // The page as a heading that cannot be chosen.
            group = s.group;
            cmbCampo->addItem(group);
            // A combo box that was given no other model uses a QStandardItemModel, so the cast
            // succeeds. Setting another model on it would break the headings below.
            auto *model = qobject_cast<QStandardItemModel *>(cmbCampo->model());
            QStandardItem *heading = model->item(cmbCampo->count() - 1);
            heading->setFlags(Qt::NoItemFlags);
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
        }
        // B_FiltraClick compares this pair with UPPER(H.TABELA) and UPPER(H.CAMPO), so table and
        // column have to be in capitals to match.
        cmbCampo->addItem(s.name, QStringList{s.table, s.column});
    }
}

void TF_HistoricoParametros::buildGrid()
{
    DBGrid1 = new DBGrid(workArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    // Sized from a full date and time in the grid's own font, plus a margin, so the seconds are
    // not cut off.
    const int dateWidth = DBGrid1->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 12;
    DBGrid1->setColumns({{QStringLiteral("DATA_HORA"), ScreenText::pick({"Data/Hora", "Fecha/Hora", "Date/Time"}), dateWidth},
                         {QStringLiteral("USUARIO"), ScreenText::pick({"Usuário", "Usuario", "User"}), 90},
                         {QStringLiteral("ACAO"), ScreenText::pick({"Ação", "Acción", "Action"}), 220},
                         {QStringLiteral("DESCRICAO_CAMPO"), ScreenText::pick({"Campo", "Campo", "Field"}), 340},
                         {QStringLiteral("TEXTO_ANTERIOR"), ScreenText::pick({"Valor Anterior", "Valor Anterior", "Previous Value"}), 130},
                         {QStringLiteral("TEXTO_NOVO"), ScreenText::pick({"Valor Novo", "Valor Nuevo", "New Value"}), 130}});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setDataSource(&DS_Historico);
    auto *layout = new QVBoxLayout(workArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Found by object name, so buildFilter must have run and the name must stay the same in both
    // places.
    layout->addWidget(child<QWidget>(*workArea(), QStringLiteral("pnlFiltro")));
    layout->addWidget(DBGrid1, 1);
}

void TF_HistoricoParametros::B_FiltraClick()
{
    // Both dates are checked before the query is touched. If the two are wrong, the start date is
    // reported first and the end date only at the next try.
    const QDate firstDay = typedDate(edtDataInicial, ScreenText::pick({"Data inicial", "Fecha inicial", "Start date"}));
    const QDate lastDay = typedDate(edtDataFinal, ScreenText::pick({"Data final", "Fecha final", "End date"}));
    // The same day in both fields is allowed and gives a period of one day.
    if (firstDay.isValid() && lastDay.isValid() && lastDay < firstDay)
        refuseDate(edtDataFinal, ScreenText::pick({"A data final é anterior à data inicial.",
                                                   "La fecha final es anterior a la fecha inicial.",
                                                   "The end date is before the start date."}));
    const QVariant from = firstDay.isValid() ? QVariant(QDateTime(firstDay, QTime(0, 0))) : QVariant();
    // The period ends before the next day, unless no later day can be stored: then it has no end.
    const QVariant to = lastDay.isValid() && lastDay < lastDate ? QVariant(QDateTime(lastDay.addDays(1), QTime(0, 0))) : QVariant();
    // A setting is found by its table and column, also in entries written under an older caption.
    const QStringList setting = cmbCampo->currentData().toStringList();
    // value() yields an empty string past the end of the list, so the blank item needs no case of
    // its own here.
    const QVariant tabela = setting.value(0), campo = setting.value(1);
    // Compared as a whole with the stored name, in capitals: part of a user name finds nothing.
    const QString usuario = edtUsuario->text().trimmed().toUpper();
    SearchText::check(usuario);
    // The company's entries come in key order from its index, so the first page needs no sort.
    QStringList sql{QStringLiteral("SELECT H.DATA_HORA, H.USUARIO, H.ACAO, H.DESCRICAO_CAMPO, H.TEXTO_ANTERIOR, H.TEXTO_NOVO,"),
                    QStringLiteral("       H.TABELA, H.CHAVE, H.CAMPO, H.VALOR_ANTERIOR, H.VALOR_NOVO"),
                    QStringLiteral("  FROM KORVA_VEN.HISTORICO_PARAMETROS H"),
                    QStringLiteral(" WHERE H.CODIGO_EMPRESA = :CODIGO_EMPRESA")};
    if (!setting.isEmpty())
        sql << QStringLiteral("   AND UPPER(H.TABELA) = :TABELA AND UPPER(H.CAMPO) = :CAMPO");
    if (!usuario.isEmpty())
        sql << QStringLiteral("   AND H.USUARIO = :USUARIO");
    if (from.isValid())
        sql << QStringLiteral("   AND H.DATA_HORA >= :DATA_INICIAL");
    // With 10/03/2024 typed as the end, the bound is 11/03/2024 at 00:00 and excluded, so an entry
    // of 23:59:59 on the 10th still counts.
    if (to.isValid())
        sql << QStringLiteral("   AND H.DATA_HORA < :DATA_FINAL");
    // The company is the same in each row read, so the visible order comes from the key and,
    // within it, from ORDEM, both descending.
    sql << QStringLiteral(" ORDER BY H.CODIGO_EMPRESA DESC, H.ID_HISTORICO_PARAMETROS DESC, H.ORDEM DESC");
    Q_Historico.close();
    Q_Historico.setSql(sql);
    // A null company, which the detail screen can pass for a row that has none yet, equals nothing
    // in SQL and gives an empty list.
    Q_Historico.setParam(QStringLiteral("CODIGO_EMPRESA"), m_company);
    const std::pair<const char *, QVariant> filters[] = {
        {"TABELA", tabela}, {"CAMPO", campo}, {"USUARIO", usuario}, {"DATA_INICIAL", from}, {"DATA_FINAL", to}};
    for (const auto &[name, value] : filters) {
        // Binds a value only if its parameter occurs in the text just built. The test is a plain
        // substring search, so the name of a new filter must not be the beginning of another
        // parameter's name.
        if (sql.join(u' ').contains(u':' + QString::fromLatin1(name)))
            Q_Historico.setParam(QString::fromLatin1(name), value);
    }
    Q_Historico.open();
}

void TF_HistoricoParametros::B_ImprimeClick()
{
    const GridListing::Factory &make = GridListing::factory();
    // A factory that has been set decides which listing is used; without one it is TF_Listagem5.
    // The unique_ptr keeps the report alive until preview returns.
    std::unique_ptr<GridListing> report = make ? make() : std::make_unique<TF_Listagem5>();
    report->CriaRelatorio(DBGrid1, GridListing::Source::Grid);
    report->setFitToPage(true); // every column of the history, however wide the window
    report->setTitle(ScreenText::pick({"Listagem ", "Listado ", "Report "}) + windowTitle());
    report->preview();
}
