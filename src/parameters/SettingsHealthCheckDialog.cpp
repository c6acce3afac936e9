// SPDX-License-Identifier: MIT
#include "SettingsHealthCheckDialog.h"
#include "SettingIndex.h"
#include "db/Field.h"
#include "framework/FrameworkStyle.h"
#include "framework/GridPrint.h"
#include "i18n/FormTranslation.h"
#include "session/U_Datamodule_Library.h"
#include "widgets/DBGrid.h"
#include "widgets/ExceptionGuard.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using Problem = SettingsHealthCheck::Problem;
using Severity = SettingsHealthCheck::Severity;

using Texts = FormTranslation::Texts;

// The dialog's texts in Portuguese, Spanish and English.
const std::pair<const char *, Texts> strings[] = {
    {"TITULO", {"Verificar configurações", "Verificar configuraciones", "Check settings"}},
    {"FILTRO", {"Empresa, configuração ou problema", "Empresa, configuración o problema", "Company, setting or problem"}},
    {"TODOS", {"Erros e avisos", "Errores y avisos", "Errors and warnings"}},
    {"ERROS", {"Só erros", "Sólo errores", "Errors only"}},
    {"AVISOS", {"Só avisos", "Sólo avisos", "Warnings only"}},
    {"COL_EMPRESA", {"Empresa", "Empresa", "Company"}},
    {"COL_RAZAO", {"Razão Social", "Razón Social", "Company Name"}},
    {"COL_CONFIGURACAO", {"Configuração", "Configuración", "Setting"}},
    {"COL_PROBLEMA", {"Problema", "Problema", "Problem"}},
    {"COL_GRAVIDADE", {"Gravidade", "Gravedad", "Severity"}},
    {"ERRO", {"Erro", "Error", "Error"}},
    {"AVISO", {"Aviso", "Aviso", "Warning"}},
    {"VERIFICANDO", {"Verificando as empresas...", "Verificando las empresas...", "Checking the companies..."}},
    {"CANCELAR", {"&Cancelar", "&Cancelar", "&Cancel"}},
    {"RESUMO",
     {"%1 empresa(s) verificada(s): %2 erro(s) que impedem a gravação, %3 aviso(s); %4 mostrado(s). Um duplo clique abre "
      "a empresa na configuração.",
      "%1 empresa(s) verificada(s): %2 error(es) que impiden grabar, %3 aviso(s); %4 mostrado(s). Un doble clic abre la "
      "empresa en la configuración.",
      "%1 company(ies) checked: %2 error(s) that block a save, %3 warning(s); %4 shown. A double click opens the company "
      "on the setting."}},
};

// Keyed by the object names set in the constructor; a renamed widget needs its key changed here as
// well.
const std::pair<const char *, Texts> captions[] = {
    {"lblFiltro", {"Filtrar", "Filtrar", "Filter"}},
    {"B_Imprimir", {"&Imprimir", "&Imprimir", "&Print"}},
    {"B_Fechar", {"&Fechar", "&Cerrar", "&Close"}},
};

} // namespace

// Builds the dialog in an order that matters: texts first, then widgets, the grid's rows, the
// signals, and the translation last, once the named widgets exist. No check runs here; the grid
// stays empty until verifica() or a filter change calls fill().
SettingsHealthCheckDialog::SettingsHealthCheckDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_VerificarConfiguracoes"));
    // Without the library data module the translation gets a null dispatcher.
    translation = new FormTranslation(this, DataModule_Library ? &DataModule_Library->siLangDispatcher_Main : nullptr);
    // Registered before the first call to text(), which the window title just below already makes.
    for (const auto &[key, texts] : strings)
        translation->addString(QString::fromLatin1(key), texts);
    setWindowTitle(text("TITULO"));
    resize(1000, 600);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    auto *lblFiltro = new QLabel(this);
    lblFiltro->setObjectName(QStringLiteral("lblFiltro"));
    bar->addWidget(lblFiltro);
    edtFiltro = new QLineEdit(this);
    edtFiltro->setObjectName(QStringLiteral("edtFiltro"));
    edtFiltro->setPlaceholderText(text("FILTRO"));
    edtFiltro->setClearButtonEnabled(true);
    bar->addWidget(edtFiltro, 1);
    cmbGravidade = new QComboBox(this);
    cmbGravidade->setObjectName(QStringLiteral("cmbGravidade"));
    // The item's data is what fill() filters on: a negative number lets both severities through,
    // the others are the Severity values themselves.
    cmbGravidade->addItem(text("TODOS"), -1);
    cmbGravidade->addItem(text("ERROS"), int(Severity::Error));
    cmbGravidade->addItem(text("AVISOS"), int(Severity::Warning));
    bar->addWidget(cmbGravidade);
    layout->addLayout(bar);

    grdProblemas = new DBGrid(this);
    grdProblemas->setObjectName(QStringLiteral("grdProblemas"));
    grdProblemas->setReadOnly(true);
    layout->addWidget(grdProblemas, 1);
    lblSituacao = new QLabel(this);
    lblSituacao->setObjectName(QStringLiteral("lblSituacao"));
    lblSituacao->setWordWrap(true);
    layout->addWidget(lblSituacao);
    auto *buttons = new QDialogButtonBox(this);
    // Created without text, as its caption is registered further down under its object name. The
    // same goes for the close button.
    B_Imprimir = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    B_Imprimir->setObjectName(QStringLiteral("B_Imprimir"));
    B_Fechar = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    B_Fechar->setObjectName(QStringLiteral("B_Fechar"));
    layout->addWidget(buttons);

    // The grid holds rows of its own, never written.
    m_rows.setDatabaseName(QStringLiteral("Data_Base"));
    // With cached updates, a posted row stays in the dataset's cache, so fill() can append rows
    // without touching a table.
    m_rows.setCachedUpdates(true);
    m_rows.setUpdateObject(&m_update);
    // Returns no rows and serves only to define the columns. The rpad lengths set the room for
    // each text, 60 characters for the company name and 2000 for the problem.
    m_rows.setSql({"select 0 codigo_empresa, rpad(' ',60) razao_social, rpad(' ',200) configuracao,",
                   "       rpad(' ',2000) problema, rpad(' ',10) gravidade", "  from dual", " where 1 = 0"});
    // Each statement is a bare SQL comment, so even an applied update would change no data.
    for (UpdateSql::Kind kind : {UpdateSql::Kind::Modify, UpdateSql::Kind::Insert, UpdateSql::Kind::Delete})
        m_update.setSql(kind, {"/* linhas apenas da tela */"});
    m_source.setDataSet(&m_rows);
    grdProblemas->setDataSource(&m_source);
    // The order here is the column numbering that textOf() and ordena() use; a column moved or
    // added has to be changed in textOf() too.
    grdProblemas->setColumns({{QStringLiteral("CODIGO_EMPRESA"), text("COL_EMPRESA"), 60},
                              {QStringLiteral("RAZAO_SOCIAL"), text("COL_RAZAO"), 200},
                              {QStringLiteral("CONFIGURACAO"), text("COL_CONFIGURACAO"), 260},
                              {QStringLiteral("PROBLEMA"), text("COL_PROBLEMA"), 380},
                              {QStringLiteral("GRAVIDADE"), text("COL_GRAVIDADE"), 70}});

    ExceptionGuard::connect(grdProblemas, &DBGrid::titleClicked, this, [this](int column) { ordena(column); });
    ExceptionGuard::connect(grdProblemas, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // fill() appends the rows in the order of m_shown, so the grid's row number finds the
        // problem. The callback is optional, and it receives index -1 for a problem that concerns
        // the whole row.
        if (abreConfiguracao && index.row() >= 0 && size_t(index.row()) < m_shown.size())
            abreConfiguracao(m_shown[size_t(index.row())]->company, m_shown[size_t(index.row())]->index);
    });
    ExceptionGuard::connect(B_Imprimir, &QPushButton::clicked, this, [this](bool) { imprime(); });
    connect(B_Fechar, &QPushButton::clicked, this, &QDialog::reject);
    // Connected only now, after the choices were added: the first addItem() changes the current
    // index and would otherwise call fill() on a half-built dialog.
    connect(edtFiltro, &QLineEdit::textChanged, this, &SettingsHealthCheckDialog::fill);
    connect(cmbGravidade, &QComboBox::currentIndexChanged, this, &SettingsHealthCheckDialog::fill);
    for (const auto &[component, texts] : captions)
        translation->addCaption(QString::fromLatin1(component), texts);
    translation->addHint(QStringLiteral("B_Imprimir"), {"Imprime ou salva em PDF o que a grade mostra",
                                                        "Imprime o guarda en PDF lo que muestra la grilla",
                                                        "Prints what the grid shows or saves it as PDF"});
    translation->apply();
    FrameworkStyle::apply(this);
}

SettingsHealthCheckDialog::~SettingsHealthCheckDialog() = default;

// Checks the companies from scratch and returns true only when all of them were done. After a
// cancel it returns false, but the problems found so far are kept and shown.
bool SettingsHealthCheckDialog::verifica()
{
    SettingsHealthCheck check;
    const int count = int(check.companies().size());
    QProgressDialog progress(text("VERIFICANDO"), text("CANCELAR"), 0, count, this);
    progress.setObjectName(QStringLiteral("prgEmpresas"));
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    // The progress window appears only when the work is expected to take longer than half a
    // second.
    progress.setMinimumDuration(500);
    m_problems.clear();
    m_checked = 0;
    // Cancelling takes effect between companies: one already started is finished and counted.
    for (int i = 0; i < count && !progress.wasCanceled(); ++i) {
        progress.setValue(i);
        // Lets the progress window repaint and receive a click on its cancel button while this
        // loop holds the thread.
        QCoreApplication::processEvents();
        for (Problem &p : check.check(i))
            m_problems.push_back(std::move(p));
        ++m_checked;
    }
    // Reaching the maximum resets and hides the progress window, also after a cancel or when there
    // are no companies.
    progress.setValue(count);
    // m_shown holds pointers into m_problems, which clear() and push_back() have made stale, so it
    // has to be rebuilt before the grid is used again.
    fill();
    return m_checked == count;
}

void SettingsHealthCheckDialog::ordena(int column)
{
    // Worked out before m_sortColumn changes. A first click on a column sorts ascending, a second
    // descending, a third ascending again.
    m_descending = column == m_sortColumn && !m_descending;
    m_sortColumn = column;
    // The stable sort keeps the former order among equals: sorting by company and then by severity
    // leaves the companies in order within each severity.
    std::stable_sort(m_problems.begin(), m_problems.end(), [&](const Problem &a, const Problem &b) {
        const int order = QString::localeAwareCompare(textOf(a, column), textOf(b, column));
        return m_descending ? order > 0 : order < 0;
    });
    grdProblemas->horizontalHeader()->setSortIndicatorShown(true);
    grdProblemas->horizontalHeader()->setSortIndicator(column, m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The sort moves the problems under the pointers in m_shown, so the rows are selected and
    // written again.
    fill();
}

// Selects the problems that pass both filters into m_shown and rewrites the grid's rows and the
// summary from them. It has to run after each change to m_problems.
void SettingsHealthCheckDialog::fill()
{
    const QStringList words = SettingIndex::words(edtFiltro->text());
    const int severity = cmbGravidade->currentData().toInt();
    m_shown.clear();
    for (const Problem &p : m_problems) {
        if (severity >= 0 && int(p.severity) != severity)
            continue;
        // Both sides are folded, so "aliquota" finds "Alíquota". The company is searched in its
        // padded form, which both "12" and "000012" match for company 12.
        const QString haystack = SettingIndex::fold(QStringList{textOf(p, 0), p.companyName, p.setting, p.problem}.join(u' '));
        // Each word must occur somewhere in the text, in any order and also inside a longer word.
        // With no words typed, all_of is true and the severity alone decides.
        if (std::all_of(words.cbegin(), words.cend(), [&](const QString &w) { return haystack.contains(w); }))
            m_shown.push_back(&p);
    }
    // Reopening drops the rows appended last time, since the query itself returns none.
    m_rows.close();
    m_rows.open();
    for (const Problem *p : m_shown) {
        m_rows.append();
        m_rows.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(p->company);
        m_rows.fieldByName(QStringLiteral("RAZAO_SOCIAL")).setValue(p->companyName);
        m_rows.fieldByName(QStringLiteral("CONFIGURACAO")).setValue(p->setting);
        m_rows.fieldByName(QStringLiteral("PROBLEMA")).setValue(p->problem);
        m_rows.fieldByName(QStringLiteral("GRAVIDADE")).setValue(gravidade(p->severity));
        m_rows.post();
    }
    // Appending leaves the cursor on the last row, so the grid is taken back to the top.
    m_rows.first();
    // Counted over all problems, not just those shown: with 10 problems of which 3 are errors, the
    // summary says 3 and 7 whatever the filter, and only its last number follows the filter.
    const auto errors = std::count_if(m_problems.cbegin(), m_problems.cend(),
                                      [](const Problem &p) { return p.severity == Severity::Error; });
    lblSituacao->setText(text("RESUMO")
                             .arg(m_checked)
                             .arg(errors)
                             .arg(qint64(m_problems.size()) - errors)
                             .arg(m_shown.size()));
    B_Imprimir->setEnabled(!m_shown.empty());
}

QString SettingsHealthCheckDialog::text(const char *key) const
{
    return translation->text(QString::fromLatin1(key));
}

QString SettingsHealthCheckDialog::gravidade(Severity severity) const
{
    return text(severity == Severity::Error ? "ERRO" : "AVISO");
}

// The grid's columns, in the order the sort compares them.
QString SettingsHealthCheckDialog::textOf(const Problem &p, int column) const
{
    switch (column) {
    // Padded with zeros to six digits so that text order is number order: 12 and 100 become
    // "000012" and "000100", while unpadded "100" would sort before "12".
    case 0: return QStringLiteral("%1").arg(qint64(p.company), 6, 10, QChar(u'0'));
    case 1: return p.companyName;
    case 2: return p.setting;
    case 3: return p.problem;
    // Sorting by severity compares the translated words, so ascending order puts "Aviso" before
    // "Erro" in Portuguese but "Error" before "Warning" in English.
    default: return gravidade(p.severity);
    }
}

void SettingsHealthCheckDialog::imprime()
{
    // Works from the grid itself, so the filter and sort order in force carry over to the print.
    GridPrint::preview(grdProblemas, windowTitle());
}
