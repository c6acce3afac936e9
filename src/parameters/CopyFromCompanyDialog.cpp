// SPDX-License-Identifier: MIT
#include "CopyFromCompanyDialog.h"
#include "SettingsTree.h"
#include "U_ParametroTransportadoraDetalhe.h"
#include "framework/FrameworkStyle.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/ExceptionGuard.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString linhas(int count)
{
    return count == 1 ? QStringLiteral("1 linha") : QStringLiteral("%1 linhas").arg(count);
}

} // namespace

CopyFromCompanyDialog::CopyFromCompanyDialog(TF_ParametroTransportadoraDetalhe &screen)
    : QDialog(&screen), m_screen(screen)
{
    setObjectName(QStringLiteral("F_CopiaOutraEmpresa"));
    setWindowTitle(QStringLiteral("Copiar de outra empresa"));
    resize(780, 560);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Copiar da empresa"), this));
    cmbEmpresaOrigem = new QComboBox(this);
    cmbEmpresaOrigem->setObjectName(QStringLiteral("cmbEmpresaOrigem"));
    cmbEmpresaOrigem->setPlaceholderText(QStringLiteral("Escolha a empresa"));
    bar->addWidget(cmbEmpresaOrigem, 1);
    layout->addLayout(bar);

    trvDiferencas = new SettingsTree({QStringLiteral("Configuração"), QStringLiteral("Esta empresa"),
                                      QStringLiteral("Empresa escolhida")},
                                     this);
    trvDiferencas->setObjectName(QStringLiteral("trvDiferencas"));
    layout->addWidget(trvDiferencas, 1);

    lblSituacao = new QLabel(this);
    lblSituacao->setObjectName(QStringLiteral("lblSituacao"));
    lblSituacao->setWordWrap(true);
    layout->addWidget(lblSituacao);

    auto *buttons = new QDialogButtonBox(this);
    B_Aplicar = buttons->addButton(QStringLiteral("&Aplicar"), QDialogButtonBox::AcceptRole);
    B_Aplicar->setObjectName(QStringLiteral("B_Aplicar"));
    B_Aplicar->setToolTip(QStringLiteral("Copia o que está marcado para a tela; grave a tela para guardar"));
    B_Cancelar = buttons->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    B_Cancelar->setObjectName(QStringLiteral("B_Cancelar"));
    layout->addWidget(buttons);
    ExceptionGuard::connect(B_Aplicar, &QPushButton::clicked, this, [this](bool) { aplica(); });
    connect(B_Cancelar, &QPushButton::clicked, this, &QDialog::reject);
    ExceptionGuard::connect(cmbEmpresaOrigem, &QComboBox::activated, this,
                            [this](int index) { escolheEmpresa(cmbEmpresaOrigem->itemData(index).toDouble()); });
    connect(trvDiferencas, &SettingsTree::checksChanged, this, &CopyFromCompanyDialog::updateApply);
    FrameworkStyle::apply(this);

    fillCompanies();
    lblSituacao->setText(QStringLiteral("Escolha a empresa de onde copiar."));
    updateApply();
}

CopyFromCompanyDialog::~CopyFromCompanyDialog() = default;

void CopyFromCompanyDialog::fillCompanies()
{
    for (const auto &[code, name] :
         CompanySettingsComparison::companiesBesides(m_screen.DBLookupComboBox1->keyValue().toDouble()))
        cmbEmpresaOrigem->addItem(name, code);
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

void CopyFromCompanyDialog::showDifferences()
{
    int forbidden = 0;
    for (const CompanySettingsComparison::Setting &s : m_comparison->settings()) {
        QTreeWidgetItem *row = trvDiferencas->add(s.path, {s.caption, s.mine, s.theirs},
                                                  QString::fromUtf8(s.control->column), false, !s.forbidden);
        if (s.forbidden) {
            // Listed so that the user knows it differs, and why it cannot come over.
            const bool own = s.reason == CompanySettingsComparison::ownSetting();
            row->setText(0, s.caption + (own ? QStringLiteral(" (própria da empresa, não é copiada)")
                                             : QStringLiteral(" (não é copiada: ") + s.reason + u')'));
            row->setToolTip(0, s.reason);
            row->setToolTip(2, s.theirs + u'\n' + s.reason);
            ++forbidden;
        }
    }
    for (const CompanySettingsComparison::ListRows &l : m_comparison->lists()) {
        QTreeWidgetItem *row = trvDiferencas->add(
            l.path, {l.caption, linhas(l.mine), linhas(l.theirs) + QStringLiteral(", %1 a acrescentar").arg(l.added)},
            l.query, true, true);
        row->setToolTip(0, QStringLiteral("Acrescenta à lista desta empresa as linhas que ela ainda não tem, com "
                                          "novos códigos, quando a tela for gravada."));
    }
    trvDiferencas->finish();
    const int differences = int(m_comparison->settings().size() + m_comparison->lists().size());
    if (differences == 0)
        lblSituacao->setText(QStringLiteral("Nenhuma diferença entre as duas empresas."));
    else
        lblSituacao->setText(QStringLiteral("%1 diferença(s)%2. Marque o que copiar; \"Aplicar\" leva os valores para a "
                                            "tela, que é gravada como de costume.")
                                 .arg(differences)
                                 .arg(forbidden ? QStringLiteral(", %1 que não pode(m) ser copiada(s)").arg(forbidden) : QString()));
    updateApply();
}

QTreeWidgetItem *CopyFromCompanyDialog::itemFor(const QString &name) const
{
    return trvDiferencas->itemFor(name);
}

void CopyFromCompanyDialog::updateApply()
{
    B_Aplicar->setEnabled(trvDiferencas->anyChecked());
}

void CopyFromCompanyDialog::aplica()
{
    if (!m_comparison)
        return;
    const QStringList columns = trvDiferencas->checked(false);
    std::vector<const CompanySettingsComparison::Setting *> chosen;
    for (const CompanySettingsComparison::Setting &s : m_comparison->settings()) {
        if (columns.contains(QString::fromUtf8(s.control->column)))
            chosen.push_back(&s);
    }
    m_comparison->apply(chosen, trvDiferencas->checked(true));
    accept();
}
