// SPDX-License-Identifier: MIT
#include "ImportSettingsDialog.h"
#include "U_ParametroTransportadoraDetalhe.h"
#include "db/Field.h"
#include "db/Query.h"
#include "framework/FrameworkStyle.h"
#include "i18n/FormTranslation.h"
#include "session/U_Datamodule_Library.h"
#include "widgets/ExceptionGuard.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

// What an item of the tree stands for: a setting's column or a list's name.
constexpr int NameRole = Qt::UserRole;
constexpr int ListRole = Qt::UserRole + 1;

} // namespace

// Widgets are built first, then their texts are registered and applied, then the signals are
// connected. The dialog opens with no package, so the closing updateApply leaves "Aplicar"
// disabled until a row is ticked.
ImportSettingsDialog::ImportSettingsDialog(TF_ParametroTransportadoraDetalhe &screen)
    : QDialog(&screen), m_screen(screen)
{
    setObjectName(QStringLiteral("F_ImportaConfiguracoes"));
    resize(900, 580);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    auto *lblArquivo = new QLabel(this);
    lblArquivo->setObjectName(QStringLiteral("lblArquivo"));
    bar->addWidget(lblArquivo);
    edtArquivo = new QLineEdit(this);
    edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
    edtArquivo->setReadOnly(true);
    bar->addWidget(edtArquivo, 2);
    B_Arquivo = new QToolButton(this);
    B_Arquivo->setObjectName(QStringLiteral("B_Arquivo"));
    B_Arquivo->setText(QStringLiteral("…"));
    bar->addWidget(B_Arquivo);
    auto *lblEmpresa = new QLabel(this);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresaPacote"));
    bar->addWidget(lblEmpresa);
    cmbEmpresaPacote = new QComboBox(this);
    cmbEmpresaPacote->setObjectName(QStringLiteral("cmbEmpresaPacote"));
    bar->addWidget(cmbEmpresaPacote, 1);
    layout->addLayout(bar);

    trvDiferencas = new QTreeWidget(this);
    trvDiferencas->setObjectName(QStringLiteral("trvDiferencas"));
    // A new tree widget already has one column, so section 0 exists here; the other three appear
    // with the header labels.
    trvDiferencas->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Without this the last column would also stretch, and compete with the first for the free
    // width.
    trvDiferencas->header()->setStretchLastSection(false);
    trvDiferencas->setUniformRowHeights(true);
    layout->addWidget(trvDiferencas, 1);

    lblSituacao = new QLabel(this);
    lblSituacao->setObjectName(QStringLiteral("lblSituacao"));
    lblSituacao->setWordWrap(true);
    layout->addWidget(lblSituacao);

    auto *buttons = new QDialogButtonBox(this);
    B_Aplicar = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    B_Aplicar->setObjectName(QStringLiteral("B_Aplicar"));
    B_Cancelar = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    B_Cancelar->setObjectName(QStringLiteral("B_Cancelar"));
    layout->addWidget(buttons);

    // The names passed to addCaption and addHint are the object names set above, so renaming a
    // widget means changing both places.
    m_translation = new FormTranslation(this, DataModule_Library ? &DataModule_Library->siLangDispatcher_Main : nullptr);
    m_translation->addString(QStringLiteral("IDS_0"), {"Importar configurações", "Importar configuraciones", "Import settings"});
    m_translation->addCaption(QStringLiteral("lblArquivo"), {"Pacote", "Paquete", "Package"});
    m_translation->addHint(QStringLiteral("B_Arquivo"), {"Escolher o pacote", "Elegir el paquete", "Choose the package"});
    m_translation->addCaption(QStringLiteral("lblEmpresaPacote"), {"Empresa do pacote", "Empresa del paquete", "Package's company"});
    m_translation->addCaption(QStringLiteral("B_Aplicar"), {"&Aplicar", "&Aplicar", "&Apply"});
    m_translation->addHint(QStringLiteral("B_Aplicar"),
                           {"Copia o que está marcado para a tela; grave a tela para guardar",
                            "Copia lo marcado a la pantalla; grabe la pantalla para guardarlo",
                            "Copies what is ticked onto the screen; save the screen to store it"});
    m_translation->addCaption(QStringLiteral("B_Cancelar"), {"&Cancelar", "&Cancelar", "&Cancel"});
    m_translation->addString(QStringLiteral("IDS_1"), {"Configuração", "Configuración", "Setting"});
    m_translation->addString(QStringLiteral("IDS_2"), {"Esta empresa", "Esta empresa", "This company"});
    m_translation->addString(QStringLiteral("IDS_3"), {"Pacote", "Paquete", "Package"});
    m_translation->addString(QStringLiteral("IDS_4"), {"Não importável", "No importable", "Not importable"});
    m_translation->addString(QStringLiteral("IDS_5"), {"Listas", "Listas", "Lists"});
    m_translation->addString(QStringLiteral("IDS_6"), {"+%1 linha(s)", "+%1 línea(s)", "+%1 row(s)"});
    m_translation->addString(QStringLiteral("IDS_7"),
                             {"Nada difere entre esta empresa e a empresa %1 do pacote.",
                              "Nada difiere entre esta empresa y la empresa %1 del paquete.",
                              "Nothing differs between this company and the package's company %1."});
    m_translation->addString(QStringLiteral("IDS_8"),
                             {"Pacote de %1, exportado por %2 em %3.", "Paquete de %1, exportado por %2 el %3.",
                              "Package of %1, exported by %2 on %3."});
    m_translation->addString(QStringLiteral("IDS_9"), {"Pacote de configurações (*.json)",
                                                       "Paquete de configuraciones (*.json)", "Settings package (*.json)"});
    m_translation->apply();
    setWindowTitle(m_translation->text(QStringLiteral("IDS_0")));
    // Setting four labels also creates columns 1 to 3, so their widths can only be set after this.
    trvDiferencas->setHeaderLabels({m_translation->text(QStringLiteral("IDS_1")), m_translation->text(QStringLiteral("IDS_2")),
                                    m_translation->text(QStringLiteral("IDS_3")), m_translation->text(QStringLiteral("IDS_4"))});
    trvDiferencas->header()->resizeSection(1, 170);
    trvDiferencas->header()->resizeSection(2, 170);
    trvDiferencas->header()->resizeSection(3, 220);

    // Qt does not support an exception leaving a slot, so the handlers that read a file, compare
    // or write to the screen are connected through ExceptionGuard.
    ExceptionGuard::connect(B_Aplicar, &QPushButton::clicked, this, [this](bool) { aplica(); });
    connect(B_Cancelar, &QPushButton::clicked, this, &QDialog::reject);
    ExceptionGuard::connect(B_Arquivo, &QToolButton::clicked, this, [this](bool) { escolheArquivo(); });
    // activated comes only from a choice made by the user, not from setCurrentIndex, which is why
    // abrePacote calls escolheEmpresa itself.
    ExceptionGuard::connect(cmbEmpresaPacote, &QComboBox::activated, this,
                            [this](int index) { escolheEmpresa(cmbEmpresaPacote->itemData(index).toDouble()); });
    connect(trvDiferencas, &QTreeWidget::itemChanged, this, [this] { updateApply(); });
    FrameworkStyle::apply(this);
    updateApply();
}

ImportSettingsDialog::~ImportSettingsDialog() = default;

void ImportSettingsDialog::escolheArquivo()
{
    // The dialog starts at the last package opened (m_file, empty the first time). Cancelling
    // returns an empty name, and nothing changes.
    const QString file = QFileDialog::getOpenFileName(this, windowTitle(), m_file, m_translation->text(QStringLiteral("IDS_9")));
    if (!file.isEmpty())
        abrePacote(file);
}

void ImportSettingsDialog::abrePacote(const QString &file)
{
    // A package that cannot be read leaves what was shown before.
    auto package = std::make_unique<SettingsPackage>(SettingsPackage::read(file));
    // The comparison was built from a company of the previous package, so it goes before that
    // package is replaced.
    m_import.reset();
    m_package = std::move(package);
    m_file = file;
    edtArquivo->setText(file);
    cmbEmpresaPacote->clear();
    const double mine = m_screen.MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
    // Index 0 stands when no company has this code, so the first one is preselected.
    int same = 0;
    for (const SettingsPackage::Company &c : m_package->companies) {
        // count() before addItem is the index the new entry will get: with codes 3, 7, 9 and mine
        // = 7, same becomes 1.
        if (c.code == mine)
            same = cmbEmpresaPacote->count();
        // The label shows the code as a whole number, while the item data keeps the double that
        // escolheEmpresa looks up.
        cmbEmpresaPacote->addItem(QStringLiteral("%1 - %2").arg(qint64(c.code)).arg(c.name), c.code);
    }
    // One arg call with three values fills all the places at once, so a "%2" inside the database
    // name is not replaced in turn.
    lblSituacao->setText(m_translation->text(QStringLiteral("IDS_8"))
                             .arg(m_package->database, m_package->exportedBy, m_package->exportedAt));
    trvDiferencas->clear();
    // Clearing the tree does not emit itemChanged, so the button is refreshed by hand.
    updateApply();
    // A package without companies stops here, with an empty tree and only its origin shown.
    if (cmbEmpresaPacote->count() > 0) {
        cmbEmpresaPacote->setCurrentIndex(same);
        escolheEmpresa(cmbEmpresaPacote->itemData(same).toDouble());
    }
}

// With no package open, or a code the package lacks, what is shown stays as it is.
void ImportSettingsDialog::escolheEmpresa(double code)
{
    const SettingsPackage::Company *company = m_package ? m_package->company(code) : nullptr;
    if (!company)
        return;
    // The old comparison and its rows go first: if building the new one throws, the tree is empty
    // and aplica stops at its null check.
    m_import.reset();
    trvDiferencas->clear();
    m_import = std::make_unique<SettingsImport>(m_screen, *company, m_file);
    showDifferences();
}

// Finds the top-level row with this text or adds it, so settings of one page share a row even when
// they do not follow each other.
QTreeWidgetItem *ImportSettingsDialog::group(const QString &path)
{
    for (int i = 0; i < trvDiferencas->topLevelItemCount(); ++i) {
        if (trvDiferencas->topLevelItem(i)->text(0) == path)
            return trvDiferencas->topLevelItem(i);
    }
    // The row is created inside the tree because spanning and expanding have no effect on an item
    // that is not in one yet.
    auto *item = new QTreeWidgetItem(trvDiferencas, {path});
    item->setFirstColumnSpanned(true);
    item->setExpanded(true);
    return item;
}

void ImportSettingsDialog::showDifferences()
{
    // Filling the rows would emit itemChanged again and again, and each would make updateApply
    // walk the tree. The blocker silences only the tree widget's own signals, so the rows still
    // appear; updateApply runs once at the end.
    const QSignalBlocker blocker(trvDiferencas);
    for (const SettingsImport::Setting &s : m_import->settings()) {
        auto *item = new QTreeWidgetItem(group(s.setting->page), {s.setting->caption, s.here, s.theirs, s.refusal});
        // The column name kept here is what itemFor searches for when aplica matches rows to
        // settings.
        item->setData(0, NameRole, s.setting->column);
        item->setToolTip(0, s.setting->column);
        if (s.refusal.isEmpty()) {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
        } else {
            // A refused setting is greyed and gets no check state. It therefore has no check box,
            // and checkState reads Unchecked for it.
            item->setFlags(Qt::NoItemFlags);
            item->setToolTip(3, s.refusal);
        }
    }
    for (const SettingsImport::List &l : m_import->lists()) {
        // All lists share one group. The "this company" column stays empty and the package column
        // shows the gain, for example "+3 row(s)" for three added rows.
        auto *item = new QTreeWidgetItem(group(m_translation->text(QStringLiteral("IDS_5"))),
                                         {l.list->caption, QString(),
                                          m_translation->text(QStringLiteral("IDS_6")).arg(l.added.size()), QString()});
        item->setData(0, NameRole, l.list->name);
        item->setData(0, ListRole, true);
        item->setToolTip(0, l.list->name);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    // The message names the company by the combo's current text, so the combo's index must be set
    // before the comparison is shown.
    if (m_import->settings().empty() && m_import->lists().empty())
        lblSituacao->setText(m_translation->text(QStringLiteral("IDS_7")).arg(cmbEmpresaPacote->currentText()));
    updateApply();
}

// Group rows carry no NameRole and read as an empty text, so a real name never matches them.
// Settings and lists are searched together and the first match wins.
QTreeWidgetItem *ImportSettingsDialog::itemFor(const QString &name) const
{
    for (QTreeWidgetItemIterator it(trvDiferencas); *it; ++it) {
        if ((*it)->data(0, NameRole).toString() == name)
            return *it;
    }
    return nullptr;
}

void ImportSettingsDialog::updateApply()
{
    bool any = false;
    // Only rows with a name count, which leaves out the group rows; the walk ends at the first
    // ticked one.
    for (QTreeWidgetItemIterator it(trvDiferencas); *it && !any; ++it)
        any = (*it)->data(0, NameRole).isValid() && (*it)->checkState(0) == Qt::Checked;
    B_Aplicar->setEnabled(any);
}

// Collects pointers to the entries held by m_import, so the comparison must stay in place until
// apply returns.
void ImportSettingsDialog::aplica()
{
    if (!m_import)
        return;
    std::vector<const SettingsImport::Setting *> settings;
    for (const SettingsImport::Setting &s : m_import->settings()) {
        const QTreeWidgetItem *item = itemFor(s.setting->column);
        // The refusal is tested again here, so a refused setting is left out whatever the state of
        // its row.
        if (item && item->checkState(0) == Qt::Checked && s.refusal.isEmpty())
            settings.push_back(&s);
    }
    std::vector<const SettingsImport::List *> lists;
    for (const SettingsImport::List &l : m_import->lists()) {
        const QTreeWidgetItem *item = itemFor(l.list->name);
        if (item && item->checkState(0) == Qt::Checked)
            lists.push_back(&l);
    }
    // If apply throws, accept is not reached and the dialog stays open with its ticks.
    m_import->apply(settings, lists);
    accept();
}
