// SPDX-License-Identifier: MIT
#include "U_HistoricoParametros.h"
#include "HistoryFields.h"
#include "core/Abort.h"
#include "core/QuotedText.h"
#include "framework/SearchText.h"
#include "framework/FormToolBar.h"
#include "framework/NamedChild.h"
#include "framework/GridListing.h"
#include "framework/U_Listagem5.h"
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
#include <QToolButton>

namespace {

const QString dateMask = QStringLiteral("99/99/9999;_");
// The last day a database date holds.
const QDate lastDate(9999, 12, 31);

[[noreturn]] void refuseDate(QLineEdit *edit, const QString &message)
{
    MessageService::warning(message);
    edit->setFocus();
    throw Abort();
}

// A date typed in `edit`, or null when it is empty; a wrong date is said and stops the filter.
QDate typedDate(QLineEdit *edit, const QString &what)
{
    const QString text = edit->text();
    if (text.count(QRegularExpression(QStringLiteral("\\d"))) == 0)
        return {};
    const QDate day = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    if (!day.isValid())
        refuseDate(edit, QStringLiteral("%1 inválida: %2").arg(what, QuotedText::prefix(text)));
    return day;
}

} // namespace

TF_HistoricoParametros::TF_HistoricoParametros(const QVariant &company, const QString &companyName, QWidget *parent)
    : TF_Single_Form5(parent), m_company(company)
{
    setObjectName(QStringLiteral("F_HistoricoParametros"));
    setWindowTitle(QStringLiteral("Histórico de Alterações - %1").arg(companyName));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(900, 520);

    toolBar().addSeparator();
    B_Filtra = toolBar().addButton(QStringLiteral("B_Filtra"), QStringLiteral("&Filtra"),
                                   QStringLiteral("Filtrar por campo, usuário e período"), QStringLiteral("filtro"));
    B_Imprime = toolBar().addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                    QStringLiteral("Imprimir o histórico"), QStringLiteral("imprime"));
    ExceptionGuard::connect(B_Filtra, &QToolButton::clicked, this, [this](bool) { B_FiltraClick(); });
    ExceptionGuard::connect(B_Imprime, &QToolButton::clicked, this, [this](bool) { B_ImprimeClick(); });

    Q_Historico.setObjectName(QStringLiteral("Q_Historico"));
    Q_Historico.setDatabaseName(QStringLiteral("Data_Base"));
    DS_Historico.setDataSet(&Q_Historico);
    buildFilter();
    buildGrid();
    B_FiltraClick();
}

TF_HistoricoParametros::~TF_HistoricoParametros() = default;

void TF_HistoricoParametros::Abre(const QVariant &company, const QString &companyName, QWidget *parent)
{
    if (UserRights::read().NO_Update) {
        MessageService::warning(QStringLiteral("O histórico de alterações só pode ser consultado por quem pode alterar os "
                                               "parâmetros."));
        throw Abort();
    }
    TF_HistoricoParametros history(company, companyName, parent);
    history.exec();
}

void TF_HistoricoParametros::buildFilter()
{
    auto *panel = new QWidget(workArea());
    panel->setObjectName(QStringLiteral("pnlFiltro"));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 4, 6, 4);
    auto label = [&](const QString &text, int col) { grid->addWidget(new QLabel(text, panel), 0, col); };
    cmbCampo = new QComboBox(panel);
    cmbCampo->setObjectName(QStringLiteral("cmbCampo"));
    cmbCampo->addItem(QString());
    cmbCampo->addItems(HistoryFields::captions());
    cmbCampo->setMinimumContentsLength(30);
    edtUsuario = new QLineEdit(panel);
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    edtUsuario->setMaxLength(30);
    auto dateEdit = [&](const QString &name) {
        auto *edit = new QLineEdit(panel);
        edit->setObjectName(name);
        edit->setInputMask(dateMask);
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 10);
        return edit;
    };
    edtDataInicial = dateEdit(QStringLiteral("edtDataInicial"));
    edtDataFinal = dateEdit(QStringLiteral("edtDataFinal"));
    label(QStringLiteral("Campo:"), 0);
    grid->addWidget(cmbCampo, 0, 1);
    label(QStringLiteral("Usuário:"), 2);
    grid->addWidget(edtUsuario, 0, 3);
    label(QStringLiteral("Período:"), 4);
    grid->addWidget(edtDataInicial, 0, 5);
    label(QStringLiteral("a"), 6);
    grid->addWidget(edtDataFinal, 0, 7);
    grid->setColumnStretch(8, 1);
    for (QLineEdit *edit : {edtUsuario, edtDataInicial, edtDataFinal})
        ExceptionGuard::connect(edit, &QLineEdit::returnPressed, this, [this] { B_FiltraClick(); });
}

void TF_HistoricoParametros::buildGrid()
{
    DBGrid1 = new DBGrid(workArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    const int dateWidth = DBGrid1->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 12;
    DBGrid1->setColumns({{QStringLiteral("DATA_HORA"), QStringLiteral("Data/Hora"), dateWidth},
                         {QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 90},
                         {QStringLiteral("ACAO"), QStringLiteral("Ação"), 120},
                         {QStringLiteral("DESCRICAO_CAMPO"), QStringLiteral("Campo"), 200},
                         {QStringLiteral("TEXTO_ANTERIOR"), QStringLiteral("Valor Anterior"), 180},
                         {QStringLiteral("TEXTO_NOVO"), QStringLiteral("Valor Novo"), 180}});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setDataSource(&DS_Historico);
    auto *layout = new QVBoxLayout(workArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(child<QWidget>(*workArea(), QStringLiteral("pnlFiltro")));
    layout->addWidget(DBGrid1, 1);
}

void TF_HistoricoParametros::B_FiltraClick()
{
    const QDate firstDay = typedDate(edtDataInicial, QStringLiteral("Data inicial"));
    const QDate lastDay = typedDate(edtDataFinal, QStringLiteral("Data final"));
    if (firstDay.isValid() && lastDay.isValid() && lastDay < firstDay)
        refuseDate(edtDataFinal, QStringLiteral("A data final é anterior à data inicial."));
    const QVariant from = firstDay.isValid() ? QVariant(QDateTime(firstDay, QTime(0, 0))) : QVariant();
    // The period ends before the next day, unless no later day can be stored: then it has no end.
    const QVariant to = lastDay.isValid() && lastDay < lastDate ? QVariant(QDateTime(lastDay.addDays(1), QTime(0, 0))) : QVariant();
    const QString campo = cmbCampo->currentText();
    const QString usuario = edtUsuario->text().trimmed().toUpper();
    SearchText::check(campo);
    SearchText::check(usuario);
    // The company's entries come in key order from its index, so the first page needs no sort.
    QStringList sql{QStringLiteral("SELECT H.DATA_HORA, H.USUARIO, H.ACAO, H.DESCRICAO_CAMPO, H.TEXTO_ANTERIOR, H.TEXTO_NOVO,"),
                    QStringLiteral("       H.TABELA, H.CHAVE, H.CAMPO, H.VALOR_ANTERIOR, H.VALOR_NOVO"),
                    QStringLiteral("  FROM KORVA_VEN.HISTORICO_PARAMETROS H"),
                    QStringLiteral(" WHERE H.CODIGO_EMPRESA = :CODIGO_EMPRESA")};
    if (!campo.isEmpty())
        sql << QStringLiteral("   AND H.DESCRICAO_CAMPO = :CAMPO");
    if (!usuario.isEmpty())
        sql << QStringLiteral("   AND H.USUARIO = :USUARIO");
    if (from.isValid())
        sql << QStringLiteral("   AND H.DATA_HORA >= :DATA_INICIAL");
    if (to.isValid())
        sql << QStringLiteral("   AND H.DATA_HORA < :DATA_FINAL");
    sql << QStringLiteral(" ORDER BY H.CODIGO_EMPRESA DESC, H.ID_HISTORICO_PARAMETROS DESC, H.ORDEM DESC");
    Q_Historico.close();
    Q_Historico.setSql(sql);
    Q_Historico.setParam(QStringLiteral("CODIGO_EMPRESA"), m_company);
    const std::pair<const char *, QVariant> filters[] = {
        {"CAMPO", campo}, {"USUARIO", usuario}, {"DATA_INICIAL", from}, {"DATA_FINAL", to}};
    for (const auto &[name, value] : filters) {
        if (sql.join(u' ').contains(u':' + QString::fromLatin1(name)))
            Q_Historico.setParam(QString::fromLatin1(name), value);
    }
    Q_Historico.open();
}

void TF_HistoricoParametros::B_ImprimeClick()
{
    const GridListing::Factory &make = GridListing::factory();
    std::unique_ptr<GridListing> report = make ? make() : std::make_unique<TF_Listagem5>();
    report->CriaRelatorio(DBGrid1, GridListing::Source::Grid);
    report->setTitle(QStringLiteral("Listagem ") + windowTitle());
    report->preview();
}
