// SPDX-License-Identifier: MIT
#include "CopyFromCompanyDialog.h"
#include "framework/ScreenText.h"
#include "U_ParametroTransportadoraDetalhe.h"
#include "db/Field.h"
#include "db/Query.h"
#include "framework/FrameworkStyle.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/ExceptionGuard.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

// What an item of the tree stands for: a setting's column or a list's query.
constexpr int NameRole = Qt::UserRole;
constexpr int ListRole = Qt::UserRole + 1;

QString linhas(int count)
{
    return count == 1 ? ScreenText::pick({"1 linha", "1 línea", "1 row"})
                      : ScreenText::pick({"%1 linhas", "%1 líneas", "%1 rows"}).arg(count);
}

} // namespace

CopyFromCompanyDialog::CopyFromCompanyDialog(TF_ParametroTransportadoraDetalhe &screen)
    : QDialog(&screen), m_screen(screen)
{
    setObjectName(QStringLiteral("F_CopiaOutraEmpresa"));
    setWindowTitle(ScreenText::pick({"Copiar de outra empresa", "Copiar de otra empresa", "Copy from another company"}));
    resize(780, 560);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(ScreenText::pick({"Copiar da empresa", "Copiar de la empresa", "Copy from company"}), this));
    cmbEmpresaOrigem = new QComboBox(this);
    cmbEmpresaOrigem->setObjectName(QStringLiteral("cmbEmpresaOrigem"));
    cmbEmpresaOrigem->setPlaceholderText(ScreenText::pick({"Escolha a empresa", "Elija la empresa", "Choose the company"}));
    bar->addWidget(cmbEmpresaOrigem, 1);
    layout->addLayout(bar);

    trvDiferencas = new QTreeWidget(this);
    trvDiferencas->setObjectName(QStringLiteral("trvDiferencas"));
    trvDiferencas->setHeaderLabels({ScreenText::pick({"Configuração", "Configuración", "Setting"}),
                                    ScreenText::pick({"Esta empresa", "Esta empresa", "This company"}),
                                    ScreenText::pick({"Empresa escolhida", "Empresa elegida", "Chosen company"})});
    trvDiferencas->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    trvDiferencas->header()->resizeSection(1, 190);
    trvDiferencas->header()->resizeSection(2, 190);
    trvDiferencas->header()->setStretchLastSection(false);
    trvDiferencas->setUniformRowHeights(true);
    layout->addWidget(trvDiferencas, 1);

    lblSituacao = new QLabel(this);
    lblSituacao->setObjectName(QStringLiteral("lblSituacao"));
    lblSituacao->setWordWrap(true);
    layout->addWidget(lblSituacao);

    auto *buttons = new QDialogButtonBox(this);
    B_Aplicar = buttons->addButton(ScreenText::pick({"&Aplicar", "&Aplicar", "&Apply"}), QDialogButtonBox::AcceptRole);
    B_Aplicar->setObjectName(QStringLiteral("B_Aplicar"));
    B_Aplicar->setToolTip(ScreenText::pick({"Copia o que está marcado para a tela; grave a tela para guardar",
                                            "Copia lo marcado a la pantalla; grabe la pantalla para guardarlo",
                                            "Copies what is checked onto the screen; save the screen to keep it"}));
    B_Cancelar = buttons->addButton(ScreenText::pick({"&Cancelar", "&Cancelar", "&Cancel"}), QDialogButtonBox::RejectRole);
    B_Cancelar->setObjectName(QStringLiteral("B_Cancelar"));
    layout->addWidget(buttons);
    ExceptionGuard::connect(B_Aplicar, &QPushButton::clicked, this, [this](bool) { aplica(); });
    connect(B_Cancelar, &QPushButton::clicked, this, &QDialog::reject);
    ExceptionGuard::connect(cmbEmpresaOrigem, &QComboBox::activated, this,
                            [this](int index) { escolheEmpresa(cmbEmpresaOrigem->itemData(index).toDouble()); });
    connect(trvDiferencas, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item) {
        followCheck(item);
        updateApply();
    });
    FrameworkStyle::apply(this);

    fillCompanies();
    lblSituacao->setText(ScreenText::pick({"Escolha a empresa de onde copiar.", "Elija la empresa de donde copiar.",
                                           "Choose the company to copy from."}));
    updateApply();
}

CopyFromCompanyDialog::~CopyFromCompanyDialog() = default;

void CopyFromCompanyDialog::fillCompanies()
{
    // As the screen's company list: the companies the database lets the user access; only those
    // with transport parameters have something to copy.
    Query companies;
    companies.setDatabaseName(QStringLiteral("Data_Base"));
    companies.setSql({QStringLiteral("select e.codigo_empresa, '('||to_char(e.codigo_empresa,'09')||') '||e.razao_social razao_social"),
                      QStringLiteral("  from korva_fis.empresa e, korva_ven.parametros p"),
                      QStringLiteral(" where p.codigo_empresa = e.codigo_empresa"),
                      QStringLiteral("   and KORVA.PERMISSAO_EMPRESA(e.CODIGO_EMPRESA)=1"),
                      QStringLiteral("   and e.codigo_empresa <> :codigo_empresa"),
                      QStringLiteral(" order by e.razao_social")});
    companies.setParam(QStringLiteral("codigo_empresa"), m_screen.DBLookupComboBox1->keyValue().toDouble());
    companies.open();
    for (companies.first(); !companies.eof(); companies.next())
        cmbEmpresaOrigem->addItem(companies.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString(),
                                  companies.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
    cmbEmpresaOrigem->setCurrentIndex(-1);
}

QList<double> CopyFromCompanyDialog::companies() const
{
    QList<double> codes;
    for (int i = 0; i < cmbEmpresaOrigem->count(); ++i)
        codes << cmbEmpresaOrigem->itemData(i).toDouble();
    return codes;
}

void CopyFromCompanyDialog::escolheEmpresa(double company)
{
    const int index = cmbEmpresaOrigem->findData(company);
    if (index < 0)
        return; // only a company of the list can be read
    cmbEmpresaOrigem->setCurrentIndex(index);
    m_comparison.reset();
    trvDiferencas->clear();
    m_comparison = std::make_unique<CompanySettingsComparison>(m_screen, company);
    showDifferences();
}

QTreeWidgetItem *CopyFromCompanyDialog::group(const QString &path)
{
    for (int i = 0; i < trvDiferencas->topLevelItemCount(); ++i) {
        if (trvDiferencas->topLevelItem(i)->text(0) == path)
            return trvDiferencas->topLevelItem(i);
    }
    auto *page = new QTreeWidgetItem(trvDiferencas, {path});
    page->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    page->setCheckState(0, Qt::Unchecked);
    QFont bold = page->font(0);
    bold.setBold(true);
    page->setFont(0, bold);
    return page;
}

void CopyFromCompanyDialog::showDifferences()
{
    const QSignalBlocker quiet(trvDiferencas);
    int forbidden = 0;
    for (const CompanySettingsComparison::Setting &s : m_comparison->settings()) {
        auto *row = new QTreeWidgetItem(group(s.path), {s.caption, s.mine, s.theirs});
        row->setData(0, NameRole, QString::fromUtf8(s.control->column));
        for (int column = 1; column < 3; ++column)
            row->setToolTip(column, row->text(column));
        row->setToolTip(0, row->text(0));
        if (s.forbidden) {
            // Listed so that the user knows it differs, but it is this company's own.
            row->setFlags(Qt::NoItemFlags);
            row->setText(0, s.caption + ScreenText::pick({" (própria da empresa, não é copiada)",
                                                          " (propia de la empresa, no se copia)",
                                                          " (the company's own, not copied)"}));
            row->setToolTip(0, ScreenText::pick({"Configuração própria de cada empresa: não pode ser copiada.",
                                                 "Configuración propia de cada empresa: no se puede copiar.",
                                                 "Each company's own setting: it cannot be copied."}));
            ++forbidden;
        } else {
            row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            row->setCheckState(0, Qt::Unchecked);
        }
    }
    for (const CompanySettingsComparison::ListRows &l : m_comparison->lists()) {
        auto *row = new QTreeWidgetItem(group(l.path), {l.caption, linhas(l.mine),
                                                        linhas(l.theirs) + ScreenText::pick({", %1 a acrescentar", ", %1 a añadir", ", %1 to add"}).arg(l.added)});
        row->setData(0, NameRole, l.query);
        row->setData(0, ListRole, true);
        row->setToolTip(0, ScreenText::pick({"Acrescenta à lista desta empresa as linhas que ela ainda não tem, com "
                                             "novos códigos, quando a tela for gravada.",
                                             "Añade a la lista de esta empresa las líneas que aún no tiene, con "
                                             "códigos nuevos, cuando se grabe la pantalla.",
                                             "Adds to this company's list the rows it does not have yet, with new "
                                             "codes, when the screen is saved."}));
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Unchecked);
    }
    // A page whose every setting is the company's own cannot be chosen either.
    for (int i = 0; i < trvDiferencas->topLevelItemCount(); ++i) {
        QTreeWidgetItem *page = trvDiferencas->topLevelItem(i);
        bool choosable = false;
        for (int j = 0; j < page->childCount(); ++j)
            choosable = choosable || (page->child(j)->flags() & Qt::ItemIsUserCheckable);
        if (!choosable) {
            page->setFlags(Qt::ItemIsEnabled);
            page->setData(0, Qt::CheckStateRole, QVariant());
        }
    }
    trvDiferencas->expandAll();
    const int differences = int(m_comparison->settings().size() + m_comparison->lists().size());
    if (differences == 0)
        lblSituacao->setText(ScreenText::pick({"Nenhuma diferença entre as duas empresas.",
                                               "Ninguna diferencia entre las dos empresas.",
                                               "No difference between the two companies."}));
    else
        lblSituacao->setText(ScreenText::pick({"%1 diferença(s)%2. Marque o que copiar; \"Aplicar\" leva os valores para a "
                                               "tela, que é gravada como de costume.",
                                               "%1 diferencia(s)%2. Marque lo que desea copiar; \"Aplicar\" lleva los "
                                               "valores a la pantalla, que se graba como de costumbre.",
                                               "%1 difference(s)%2. Check what to copy; \"Apply\" takes the values onto "
                                               "the screen, which is saved as usual."})
                                 .arg(differences)
                                 .arg(forbidden ? ScreenText::pick({", %1 própria(s) da empresa", ", %1 propia(s) de la empresa",
                                                                    ", %1 the company's own"})
                                                      .arg(forbidden)
                                                : QString()));
    updateApply();
}

QTreeWidgetItem *CopyFromCompanyDialog::itemFor(const QString &name) const
{
    for (QTreeWidgetItemIterator it(trvDiferencas); *it; ++it) {
        if ((*it)->data(0, NameRole).toString() == name)
            return *it;
    }
    return nullptr;
}

// A page's box marks all its settings that may be copied; its own state sums theirs up. The
// company's own settings keep no box and take no part.
void CopyFromCompanyDialog::followCheck(QTreeWidgetItem *item)
{
    const QSignalBlocker quiet(trvDiferencas);
    const auto choosable = [](const QTreeWidgetItem *row) { return bool(row->flags() & Qt::ItemIsUserCheckable); };
    if (item->childCount() > 0) {
        for (int i = 0; i < item->childCount(); ++i) {
            if (choosable(item->child(i)))
                item->child(i)->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Checked : Qt::Unchecked);
        }
        if (item->checkState(0) == Qt::PartiallyChecked)
            item->setCheckState(0, Qt::Checked);
        return;
    }
    QTreeWidgetItem *page = item->parent();
    if (!page || !choosable(page))
        return;
    int checked = 0, rows = 0;
    for (int i = 0; i < page->childCount(); ++i) {
        if (choosable(page->child(i))) {
            ++rows;
            checked += page->child(i)->checkState(0) == Qt::Checked;
        }
    }
    page->setCheckState(0, checked == 0 ? Qt::Unchecked : checked == rows ? Qt::Checked : Qt::PartiallyChecked);
}

void CopyFromCompanyDialog::updateApply()
{
    bool any = false;
    for (QTreeWidgetItemIterator it(trvDiferencas); *it && !any; ++it)
        any = (*it)->childCount() == 0 && (*it)->checkState(0) == Qt::Checked;
    B_Aplicar->setEnabled(any);
}

void CopyFromCompanyDialog::aplica()
{
    if (!m_comparison)
        return;
    std::vector<const CompanySettingsComparison::Setting *> chosen;
    QStringList lists;
    for (QTreeWidgetItemIterator it(trvDiferencas); *it; ++it) {
        QTreeWidgetItem *row = *it;
        if (row->childCount() > 0 || row->checkState(0) != Qt::Checked)
            continue;
        const QString name = row->data(0, NameRole).toString();
        if (row->data(0, ListRole).toBool()) {
            lists << name;
            continue;
        }
        for (const CompanySettingsComparison::Setting &s : m_comparison->settings()) {
            if (QString::fromUtf8(s.control->column) == name)
                chosen.push_back(&s);
        }
    }
    m_comparison->apply(chosen, lists);
    accept();
}
