// SPDX-License-Identifier: MIT
#include "ApplyToCompaniesDialog.h"
#include "SettingIndex.h"
#include "SettingsTree.h"
#include "core/KorvaException.h"
#include "db/Field.h"
#include "framework/FrameworkStyle.h"
#include "framework/GridPrint.h"
#include "i18n/FormTranslation.h"
#include "session/U_Datamodule_Library.h"
#include "session/U_KORVA.h"
#include "widgets/DBGrid.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/MessageService.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using Outcome = ApplyToCompanies::Outcome;

using Texts = FormTranslation::Texts;

// The dialog's texts in Portuguese, Spanish and English.
const std::pair<const char *, Texts> strings[] = {
    {"TITULO", {"Aplicar a várias empresas", "Aplicar a varias empresas", "Apply to several companies"}},
    {"ORIGEM", {"Configurações da empresa %1 – %2", "Configuraciones de la empresa %1 – %2", "Settings of company %1 – %2"}},
    {"CONFIGURACAO", {"Configuração", "Configuración", "Setting"}},
    {"VALOR", {"Valor a aplicar", "Valor a aplicar", "Value to apply"}},
    {"LOCALIZAR", {"Localizar empresa", "Buscar empresa", "Find a company"}},
    {"PREVIA", {"Empresa / o que muda", "Empresa / lo que cambia", "Company / what changes"}},
    {"COL_EMPRESA", {"Empresa", "Empresa", "Company"}},
    {"COL_RAZAO", {"Razão Social", "Razón Social", "Company Name"}},
    {"COL_SITUACAO", {"Situação", "Situación", "Status"}},
    {"COL_DETALHE", {"Detalhe", "Detalle", "Detail"}},
    {"AJUDA",
     {"Marque as configurações e as empresas; \"Pré-visualizar\" mostra o que muda em cada uma e \"Aplicar\" grava "
      "empresa por empresa.",
      "Marque las configuraciones y las empresas; \"Vista previa\" muestra lo que cambia en cada una y \"Aplicar\" "
      "graba empresa por empresa.",
      "Check the settings and the companies; \"Preview\" shows what changes in each and \"Apply\" saves company by "
      "company."}},
    {"LISTA",
     {"Acrescenta à lista de cada empresa as linhas que ela ainda não tem.",
      "Agrega a la lista de cada empresa las líneas que todavía no tiene.",
      "Adds to each company's list the rows it does not have yet."}},
    {"LINHAS", {"%1 linha(s)", "%1 línea(s)", "%1 row(s)"}},
    {"CANCELAR", {"&Cancelar", "&Cancelar", "&Cancel"}},
    {"EMPRESA", {"Empresa %1 – %2", "Empresa %1 – %2", "Company %1 – %2"}},
    {"NADA_MUDA", {"nada muda", "nada cambia", "nothing changes"}},
    {"ALTERACOES", {"%1 alteração(ões)", "%1 cambio(s)", "%1 change(s)"}},
    {"NAO_APLICADO", {"Não aplicado: ", "No aplicado: ", "Not applied: "}},
    {"JA_TEM", {"Já tem os valores escolhidos.", "Ya tiene los valores elegidos.", "Already has the chosen values."}},
    {"COMPARANDO", {"Comparando as empresas...", "Comparando las empresas...", "Comparing the companies..."}},
    {"GRAVANDO", {"Gravando as empresas...", "Grabando las empresas...", "Saving the companies..."}},
    {"CONFIRMA",
     {"Gravar as configurações marcadas em %1 empresa(s)? Cada empresa é gravada e registrada no histórico como \"%2\".",
      "¿Grabar las configuraciones marcadas en %1 empresa(s)? Cada empresa se graba y se registra en el historial como "
      "\"%2\".",
      "Save the checked settings into %1 company(ies)? Each company is saved and recorded in the history as \"%2\"."}},
    {"RESUMO",
     {"%1 empresa(s) gravada(s), %2 recusada(s), %3 sem alteração ou não processada(s).",
      "%1 empresa(s) grabada(s), %2 rechazada(s), %3 sin cambio o no procesada(s).",
      "%1 company(ies) saved, %2 refused, %3 unchanged or not reached."}},
    {"APLICADO", {"Aplicado", "Aplicado", "Applied"}},
    {"RECUSADO", {"Recusado", "Rechazado", "Refused"}},
    {"SEM_ALTERACAO", {"Sem alteração", "Sin cambio", "Unchanged"}},
    {"CANCELADO", {"Cancelado", "Cancelado", "Cancelled"}},
};

// Captions by object name: each key must equal the setObjectName() of a widget made in the
// constructor, which leaves these texts empty for the translation to fill.
const std::pair<const char *, Texts> captions[] = {
    {"lblEmpresas", {"Aplicar nas empresas", "Aplicar en las empresas", "Apply to the companies"}},
    {"chkTodas", {"Marcar todas", "Marcar todas", "Check all"}},
    {"B_Previa", {"&Pré-visualizar", "&Vista previa", "&Preview"}},
    {"B_Aplicar", {"&Aplicar", "&Aplicar", "&Apply"}},
    {"B_Imprimir", {"&Imprimir", "&Imprimir", "&Print"}},
    {"B_Fechar", {"&Fechar", "&Cerrar", "&Close"}},
};

} // namespace

// Builds the widgets, the in-memory result table, the connections and the texts, then fills both
// lists. m_apply is made first, so a source without parameters throws before any widget exists.
ApplyToCompaniesDialog::ApplyToCompaniesDialog(double source, QWidget *parent)
    : QDialog(parent), m_apply(std::make_unique<ApplyToCompanies>(source))
{
    setObjectName(QStringLiteral("F_AplicarVariasEmpresas"));
    translation = new FormTranslation(this, DataModule_Library ? &DataModule_Library->siLangDispatcher_Main : nullptr);
    // The texts must be registered before the first text() call, which is the window title just
    // below.
    for (const auto &[key, texts] : strings)
        translation->addString(QString::fromLatin1(key), texts);
    setWindowTitle(text("TITULO"));
    resize(980, 640);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(text("ORIGEM")
                                 .arg(qint64(source))
                                 .arg(NomeEmpresa(source)),
                             this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);

    auto *split = new QSplitter(Qt::Horizontal, this);
    trvConfiguracoes = new SettingsTree({text("CONFIGURACAO"), text("VALOR")}, split);
    trvConfiguracoes->setObjectName(QStringLiteral("trvConfiguracoes"));
    auto *companies = new QWidget(split);
    auto *companiesLayout = new QVBoxLayout(companies);
    companiesLayout->setContentsMargins(0, 0, 0, 0);
    auto *lblEmpresas = new QLabel(companies);
    lblEmpresas->setObjectName(QStringLiteral("lblEmpresas"));
    companiesLayout->addWidget(lblEmpresas);
    edtLocalizaEmpresa = new QLineEdit(companies);
    edtLocalizaEmpresa->setObjectName(QStringLiteral("edtLocalizaEmpresa"));
    edtLocalizaEmpresa->setPlaceholderText(text("LOCALIZAR"));
    edtLocalizaEmpresa->setClearButtonEnabled(true);
    companiesLayout->addWidget(edtLocalizaEmpresa);
    chkTodas = new QCheckBox(companies);
    chkTodas->setObjectName(QStringLiteral("chkTodas"));
    companiesLayout->addWidget(chkTodas);
    lstEmpresas = new QListWidget(companies);
    lstEmpresas->setObjectName(QStringLiteral("lstEmpresas"));
    companiesLayout->addWidget(lstEmpresas, 1);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    layout->addWidget(split, 3);

    // The preview tree and the result grid share one place; previa() and aplica() each bring their
    // own to the front.
    m_bottom = new QStackedWidget(this);
    trvPrevia = new QTreeWidget(m_bottom);
    trvPrevia->setObjectName(QStringLiteral("trvPrevia"));
    trvPrevia->setHeaderLabels({text("PREVIA")});
    m_bottom->addWidget(trvPrevia);
    grdResultado = new DBGrid(m_bottom);
    grdResultado->setObjectName(QStringLiteral("grdResultado"));
    grdResultado->setReadOnly(true);
    m_bottom->addWidget(grdResultado);
    layout->addWidget(m_bottom, 2);

    lblSituacao = new QLabel(this);
    lblSituacao->setObjectName(QStringLiteral("lblSituacao"));
    lblSituacao->setWordWrap(true);
    layout->addWidget(lblSituacao);

    auto *buttons = new QDialogButtonBox(this);
    B_Previa = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    B_Previa->setObjectName(QStringLiteral("B_Previa"));
    B_Aplicar = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    B_Aplicar->setObjectName(QStringLiteral("B_Aplicar"));
    B_Imprimir = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    B_Imprimir->setObjectName(QStringLiteral("B_Imprimir"));
    B_Fechar = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    B_Fechar->setObjectName(QStringLiteral("B_Fechar"));
    layout->addWidget(buttons);

    // The result table holds rows of its own, never written.
    m_resultRows.setDatabaseName(QStringLiteral("Data_Base"));
    // Appended rows stay in the dataset's cache, which is all the grid needs.
    m_resultRows.setCachedUpdates(true);
    m_resultRows.setUpdateObject(&m_resultUpdate);
    // The query returns no row and serves only to define the columns; rpad gives the text columns
    // their lengths of 60, 20 and 2000.
    m_resultRows.setSql({"select 0 codigo_empresa, rpad(' ',60) razao_social, rpad(' ',20) situacao,",
                         "       rpad(' ',2000) detalhe", "  from dual", " where 1 = 0"});
    // Each kind of update gets SQL that is only a comment, so none of them holds a statement that
    // changes data.
    for (UpdateSql::Kind kind : {UpdateSql::Kind::Modify, UpdateSql::Kind::Insert, UpdateSql::Kind::Delete})
        m_resultUpdate.setSql(kind, {"/* linhas apenas da tela */"});
    m_resultSource.setDataSet(&m_resultRows);
    grdResultado->setDataSource(&m_resultSource);
    grdResultado->setColumns({{QStringLiteral("CODIGO_EMPRESA"), text("COL_EMPRESA"), 60},
                              {QStringLiteral("RAZAO_SOCIAL"), text("COL_RAZAO"), 220},
                              {QStringLiteral("SITUACAO"), text("COL_SITUACAO"), 100},
                              {QStringLiteral("DETALHE"), text("COL_DETALHE"), 560}});

    // These three reach the database or the printer, so they are connected through the guard,
    // which handles their exceptions; the plain connections below only touch widgets.
    ExceptionGuard::connect(B_Previa, &QPushButton::clicked, this, [this](bool) { previa(); });
    ExceptionGuard::connect(B_Aplicar, &QPushButton::clicked, this, [this](bool) { aplica(); });
    ExceptionGuard::connect(B_Imprimir, &QPushButton::clicked, this, [this](bool) { imprime(); });
    connect(B_Fechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(trvConfiguracoes, &SettingsTree::checksChanged, this, &ApplyToCompaniesDialog::updateButtons);
    // Also fires while fillCompanies() sets up its items, so the buttons that updateButtons() uses
    // must already exist here.
    connect(lstEmpresas, &QListWidget::itemChanged, this, &ApplyToCompaniesDialog::updateButtons);
    connect(edtLocalizaEmpresa, &QLineEdit::textChanged, this, &ApplyToCompaniesDialog::filterCompanies);
    // Uses clicked and not toggled, so only the user's click checks the companies, not a change of
    // the box made by code.
    connect(chkTodas, &QCheckBox::clicked, this, &ApplyToCompaniesDialog::checkAll);
    for (const auto &[component, texts] : captions)
        translation->addCaption(QString::fromLatin1(component), texts);
    translation->addHint(QStringLiteral("B_Aplicar"), {"Grava o que está marcado em cada empresa marcada, uma a uma",
                                                       "Graba lo marcado en cada empresa marcada, una a una",
                                                       "Saves what is checked into each company checked, one by one"});
    translation->addHint(QStringLiteral("B_Imprimir"), {"Imprime ou salva em PDF o resultado",
                                                        "Imprime o guarda en PDF el resultado",
                                                        "Prints the result or saves it as PDF"});
    // Comes after the captions and hints are registered and the widgets named, since it is what
    // puts the texts on them.
    translation->apply();
    FrameworkStyle::apply(this);

    fillSettings();
    fillCompanies();
    lblSituacao->setText(text("AJUDA"));
    updateButtons();
}

ApplyToCompaniesDialog::~ApplyToCompaniesDialog() = default;

// Fills the tree with what the source can offer. The key of a row is the column for a setting and
// the query for a list, the same keys ApplyToCompanies::Choice holds.
void ApplyToCompaniesDialog::fillSettings()
{
    const CompanySettingsComparison &all = m_apply->everything();
    for (const CompanySettingsComparison::Setting &s : all.settings()) {
        if (s.reason != CompanySettingsComparison::ownSetting()) // each company's own never goes
            trvConfiguracoes->add(s.path, {s.caption, s.theirs}, QString::fromUtf8(s.control->column), false, true);
    }
    for (const CompanySettingsComparison::ListRows &l : all.lists()) {
        // The fourth argument marks a list row, as opposed to the settings above; choice()
        // separates the two by it.
        QTreeWidgetItem *row = trvConfiguracoes->add(l.path, {l.caption, text("LINHAS").arg(l.theirs)}, l.query, true, true);
        row->setToolTip(0, text("LISTA"));
    }
    trvConfiguracoes->finish();
}

void ApplyToCompaniesDialog::fillCompanies()
{
    for (const auto &[code, name] : m_apply->targets()) {
        auto *item = new QListWidgetItem(name, lstEmpresas);
        // The code travels with the item, so the other methods read it from here and never from
        // the text shown.
        item->setData(Qt::UserRole, code);
        // Without the selectable flag a row can be checked but not highlighted, so the check mark
        // is the only choice a user sees.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Every company offered, in list order, whether checked or not and even when the search hides it.
QList<double> ApplyToCompaniesDialog::empresas() const
{
    QList<double> codes;
    for (int i = 0; i < lstEmpresas->count(); ++i)
        codes << lstEmpresas->item(i)->data(Qt::UserRole).toDouble();
    return codes;
}

// Checks or clears a company from code. The change goes through itemChanged, so the buttons
// follow; a code that is not in the list does nothing.
void ApplyToCompaniesDialog::marcaEmpresa(double company, bool checked)
{
    for (int i = 0; i < lstEmpresas->count(); ++i) {
        if (lstEmpresas->item(i)->data(Qt::UserRole).toDouble() == company)
            lstEmpresas->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

// Includes checked companies that the search hides: narrowing the search does not take a company
// out of the run.
QList<double> ApplyToCompaniesDialog::empresasMarcadas() const
{
    QList<double> codes;
    for (int i = 0; i < lstEmpresas->count(); ++i) {
        if (lstEmpresas->item(i)->checkState() == Qt::Checked)
            codes << lstEmpresas->item(i)->data(Qt::UserRole).toDouble();
    }
    return codes;
}

// The search hides the companies whose code and name do not hold every word typed.
void ApplyToCompaniesDialog::filterCompanies(const QString &text)
{
    const QStringList words = SettingIndex::words(text);
    for (int i = 0; i < lstEmpresas->count(); ++i) {
        // The item's text is folded before the words are looked for in it, each on its own, so
        // their order does not matter.
        const QString name = SettingIndex::fold(lstEmpresas->item(i)->text());
        // Stays true when there are no words, so clearing the search shows every company again.
        bool shown = true;
        for (const QString &w : words)
            shown = shown && name.contains(w);
        lstEmpresas->item(i)->setHidden(!shown);
    }
}

// "Marcar todas" marks (or clears) the companies the search shows.
void ApplyToCompaniesDialog::checkAll(bool checked)
{
    for (int i = 0; i < lstEmpresas->count(); ++i) {
        // Hidden companies keep the mark they had: with 10 companies and 3 shown, at most 3
        // change.
        if (!lstEmpresas->item(i)->isHidden())
            lstEmpresas->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

void ApplyToCompaniesDialog::updateButtons()
{
    // Both a setting or list and a company must be checked; previewing and applying need the same.
    const bool ready = trvConfiguracoes->anyChecked() && !empresasMarcadas().isEmpty();
    B_Previa->setEnabled(ready);
    B_Aplicar->setEnabled(ready);
    // Results exist only after a run of aplica(), since previa() clears its own, so only a result
    // can be printed.
    B_Imprimir->setEnabled(!m_results.empty());
}

ApplyToCompanies::Choice ApplyToCompaniesDialog::choice() const
{
    // Settings first, then lists, in the order of the fields of Choice.
    return {trvConfiguracoes->checked(false), trvConfiguracoes->checked(true)};
}

// Runs a step for each checked company under a progress dialog and leaves one result per company
// in m_results, in list order. Both preview and apply go through here, so they share the same
// progress and cancelling.
void ApplyToCompaniesDialog::forEachCompany(const QString &doing,
                                            const std::function<ApplyToCompanies::Result(double)> &step)
{
    // Taken once at the start: the run keeps to this list while events are processed.
    const QList<double> companies = empresasMarcadas();
    m_results.clear();
    QProgressDialog progress(doing, text("CANCELAR"), 0, int(companies.size()), this);
    progress.setObjectName(QStringLiteral("prgEmpresas"));
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    // Shows the dialog at once instead of after Qt's usual delay.
    progress.setMinimumDuration(0);
    for (int i = 0; i < companies.size(); ++i) {
        // Cancelling is noticed only between companies, so none is interrupted halfway. With 5
        // checked and a cancel during the second, two have real results and three are added as
        // Cancelled.
        if (progress.wasCanceled()) {
            // Stopped after the company that was being written: the rest are left alone.
            ApplyToCompanies::Result skipped;
            skipped.company = companies.at(i);
            skipped.name = NomeEmpresa(companies.at(i));
            skipped.outcome = Outcome::Cancelled;
            m_results.push_back(skipped);
            continue;
        }
        progress.setLabelText(doing + u'\n' + text("EMPRESA").arg(qint64(companies.at(i))).arg(NomeEmpresa(companies.at(i))));
        progress.setValue(i);
        // Lets the label repaint and the Cancel button respond, as the step blocks the event loop.
        // A click handled here takes effect from the next company; this one still runs.
        QCoreApplication::processEvents();
        m_results.push_back(step(companies.at(i)));
    }
    // Reaching the maximum makes the dialog reset and close itself.
    progress.setValue(int(companies.size()));
}

// Compares each checked company with the source and shows a branch for each, with the changes
// first and then what is held back. Nothing is written.
void ApplyToCompaniesDialog::previa()
{
    // Read once, so each company is compared against the same choice.
    const ApplyToCompanies::Choice chosen = choice();
    forEachCompany(text("COMPARANDO"),
                   [&](double company) { return m_apply->preview(company, chosen); });
    trvPrevia->clear();
    for (const ApplyToCompanies::Result &r : m_results) {
        // Cancelled is tested first because such a result has no changes either, and would
        // otherwise read as nothing to change.
        const QString count = r.outcome == Outcome::Cancelled ? outcome(r.outcome)
                              : r.changes.isEmpty()         ? text("NADA_MUDA")
                                                            : text("ALTERACOES").arg(r.changes.size());
        auto *company = new QTreeWidgetItem(trvPrevia, {text("EMPRESA").arg(qint64(r.company)).arg(r.name) + QStringLiteral(": ") + count});
        for (const QString &c : r.changes)
            new QTreeWidgetItem(company, {c});
        // Listed even when nothing changes, so the user sees why a checked setting has no effect;
        // the disabled text colour sets these lines apart from the changes.
        for (const QString &n : r.notCopied) {
            auto *item = new QTreeWidgetItem(company, {text("NAO_APLICADO") + n});
            item->setForeground(0, palette().color(QPalette::Disabled, QPalette::Text));
        }
    }
    trvPrevia->expandAll();
    m_bottom->setCurrentWidget(trvPrevia);
    // The tree now holds the texts. Emptying the results keeps printing disabled, as imprime()
    // prints the grid and not this tree.
    m_results.clear();
    updateButtons();
}

void ApplyToCompaniesDialog::aplica()
{
    // The question gives the number of companies, hidden ones included, and the action text the
    // history will record. Declining leaves earlier results as they were.
    if (!MessageService::confirm(text("CONFIRMA")
                                     .arg(empresasMarcadas().size())
                                     .arg(m_apply->action())))
        return;
    const ApplyToCompanies::Choice chosen = choice();
    // The plan is worked out again for each company as it is written, so a preview beforehand is
    // not required.
    forEachCompany(text("GRAVANDO"), [&](double company) { return m_apply->apply(company, chosen); });
    showResults();
}

// Copies m_results into the grid's table, one row each, and sums them up in the status line.
void ApplyToCompaniesDialog::showResults()
{
    // Reopening the query, which returns no rows, drops those of the previous run.
    m_resultRows.close();
    m_resultRows.open();
    int applied = 0, refused = 0;
    for (const ApplyToCompanies::Result &r : m_results) {
        m_resultRows.append();
        m_resultRows.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(r.company);
        m_resultRows.fieldByName(QStringLiteral("RAZAO_SOCIAL")).setValue(r.name);
        m_resultRows.fieldByName(QStringLiteral("SITUACAO")).setValue(outcome(r.outcome));
        m_resultRows.fieldByName(QStringLiteral("DETALHE")).setValue(detailOf(r));
        m_resultRows.post();
        // A comparison adds 1 or 0, so these count the two outcomes.
        applied += r.outcome == Outcome::Applied;
        refused += r.outcome == Outcome::Refused;
    }
    m_resultRows.first();
    m_bottom->setCurrentWidget(grdResultado);
    // The third number is the rest, unchanged and cancelled together: 5 results with 2 applied and
    // 1 refused leave 2.
    lblSituacao->setText(text("RESUMO")
                             .arg(applied)
                             .arg(refused)
                             .arg(int(m_results.size()) - applied - refused));
    updateButtons();
}

QString ApplyToCompaniesDialog::text(const char *key) const
{
    return translation->text(QString::fromLatin1(key));
}

QString ApplyToCompaniesDialog::outcome(ApplyToCompanies::Outcome outcome) const
{
    switch (outcome) {
    case Outcome::Applied: return text("APLICADO");
    case Outcome::Refused: return text("RECUSADO");
    case Outcome::Cancelled: return text("CANCELADO");
    // Leaves the switch for the return below. With no default case, a compiler can warn when a new
    // outcome is not handled here.
    case Outcome::Unchanged: break;
    }
    return text("SEM_ALTERACAO");
}

// One line of the result table: what was written, or why not.
QString ApplyToCompaniesDialog::detailOf(const ApplyToCompanies::Result &r) const
{
    // The parts depend on the outcome. A cancelled company gets none, because no plan was made for
    // it, and its detail stays empty.
    QStringList parts;
    // A refusal may hold several lines of messages; line breaks become spaces so it fits one grid
    // cell.
    if (r.outcome == Outcome::Refused)
        parts << QString(r.refusal).replace(u'\r', u' ').replace(u'\n', u' ');
    else if (r.outcome == Outcome::Applied)
        parts << r.changes;
    else if (r.outcome == Outcome::Unchanged && r.notCopied.isEmpty())
        parts << text("JA_TEM");
    // Added whatever the outcome, so an applied company also shows which settings it did not get.
    for (const QString &n : r.notCopied)
        parts << text("NAO_APLICADO") + n;
    return parts.join(QStringLiteral("; "));
}

void ApplyToCompaniesDialog::imprime()
{
    // Prints the grid under the window title and the source company, so the page tells where the
    // settings came from.
    GridPrint::preview(grdResultado, windowTitle() + QStringLiteral(" – ") + text("ORIGEM").arg(qint64(m_apply->source())).arg(NomeEmpresa(m_apply->source())));
}
