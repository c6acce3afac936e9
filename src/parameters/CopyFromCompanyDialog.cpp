// SPDX-License-Identifier: MIT
#include "CopyFromCompanyDialog.h"
#include "SettingsTree.h"
#include "framework/ScreenText.h"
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

// Lets the user pick another company, shows how its settings and lists differ from those on the
// screen, and applies what is checked. Choosing a company builds a new comparison and refills the
// tree from it; the tree then holds the user's choice, keyed by column name for settings and by
// query name for lists. Applying translates those keys back into the comparison's entries and
// hands them over. Nothing is saved here: the values go into the screen's row, and the lists
// follow when the screen is saved.
QString linhas(int count)
{
    // One row alone takes the singular, so an empty list reads "0 linhas".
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

    trvDiferencas = new SettingsTree({ScreenText::pick({"Configuração", "Configuración", "Setting"}),
                                      ScreenText::pick({"Esta empresa", "Esta empresa", "This company"}),
                                      ScreenText::pick({"Empresa escolhida", "Empresa elegida", "Chosen company"})},
                                     this);
    trvDiferencas->setObjectName(QStringLiteral("trvDiferencas"));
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
    // The button box's accepted signal is not connected, so aplica alone closes the dialog with
    // success. If the copy throws, accept is not reached and the dialog stays open with its
    // checks.
    ExceptionGuard::connect(B_Aplicar, &QPushButton::clicked, this, [this](bool) { aplica(); });
    connect(B_Cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // `activated` comes from the user's choice and not from setCurrentIndex, so escolheEmpresa can
    // set the index without calling itself again.
    ExceptionGuard::connect(cmbEmpresaOrigem, &QComboBox::activated, this,
                            [this](int index) { escolheEmpresa(cmbEmpresaOrigem->itemData(index).toDouble()); });
    connect(trvDiferencas, &SettingsTree::checksChanged, this, &CopyFromCompanyDialog::updateApply);
    FrameworkStyle::apply(this);

    fillCompanies();
    lblSituacao->setText(ScreenText::pick({"Escolha a empresa de onde copiar.", "Elija la empresa de donde copiar.",
                                           "Choose the company to copy from."}));
    // Nothing is checked yet, so the button starts disabled; checksChanged comes later, once there
    // is something to check.
    updateApply();
}

CopyFromCompanyDialog::~CopyFromCompanyDialog() = default;

void CopyFromCompanyDialog::fillCompanies()
{
    // The company in the screen's own selector is left out, as comparing it with itself would show
    // nothing. The code travels as item data, from which the choice is read back.
    for (const auto &[code, name] :
         CompanySettingsComparison::companiesBesides(m_screen.DBLookupComboBox1->keyValue().toDouble()))
        cmbEmpresaOrigem->addItem(name, code);
    // Qt makes the first item added to an empty combo box current. Going back to -1 shows the
    // placeholder, so no company looks chosen before the user picks one.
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
    // The old comparison and its rows go first because building the new one can throw, for
    // instance when the company has no parameters the user may see. The dialog is then left with
    // an empty tree and nothing to apply, rather than with the differences of the previous
    // company.
    m_comparison.reset();
    trvDiferencas->clear();
    m_comparison = std::make_unique<CompanySettingsComparison>(m_screen, company);
    showDifferences();
}

void CopyFromCompanyDialog::showDifferences()
{
    int forbidden = 0;
    for (const CompanySettingsComparison::Setting &s : m_comparison->settings()) {
        // The column name is the key by which aplica finds the setting again. The `false` marks a
        // setting and the `true` further down a list, matching the two calls of checked() there. A
        // forbidden setting passes false as the last argument, so that it is listed without being
        // offered for copying.
        QTreeWidgetItem *row = trvDiferencas->add(s.path, {s.caption, s.mine, s.theirs},
                                                  QString::fromUtf8(s.control->column), false, !s.forbidden);
        if (s.forbidden) {
            // Listed so that the user knows it differs, and why it cannot come over.
            const bool own = s.reason == CompanySettingsComparison::ownSetting();
            row->setText(0, s.caption + (own ? ScreenText::pick({" (própria da empresa, não é copiada)",
                                                                 " (propia de la empresa, no se copia)",
                                                                 " (the company's own, not copied)"})
                                             : ScreenText::pick({" (não é copiada: %1)", " (no se copia: %1)",
                                                                 " (not copied: %1)"}).arg(s.reason)));
            row->setToolTip(0, s.reason);
            row->setToolTip(2, s.theirs + u'\n' + s.reason);
            ++forbidden;
        }
    }
    // The third column joins the row count and the gain: 5 rows there, 2 of them new here, read "5
    // linhas, 2 a acrescentar".
    for (const CompanySettingsComparison::ListRows &l : m_comparison->lists()) {
        QTreeWidgetItem *row = trvDiferencas->add(
            l.path, {l.caption, linhas(l.mine),
                     linhas(l.theirs) + ScreenText::pick({", %1 a acrescentar", ", %1 a añadir", ", %1 to add"}).arg(l.added)},
            l.query, true, true);
        row->setToolTip(0, ScreenText::pick({"Acrescenta à lista desta empresa as linhas que ela ainda não tem, com "
                                             "novos códigos, quando a tela for gravada.",
                                             "Añade a la lista de esta empresa las líneas que aún no tiene, con "
                                             "códigos nuevos, cuando se grabe la pantalla.",
                                             "Adds to this company's list the rows it does not have yet, with new "
                                             "codes, when the screen is saved."}));
    }
    trvDiferencas->finish();
    // Forbidden settings are counted too: 5 settings, 2 of them forbidden, and 1 list give 6
    // differences, and the message adds that 2 cannot be copied.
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
                                 .arg(forbidden ? ScreenText::pick({", %1 que não pode(m) ser copiada(s)",
                                                                    ", %1 que no se puede(n) copiar",
                                                                    ", %1 that cannot be copied"})
                                                      .arg(forbidden)
                                                : QString()));
    // The tree has just been refilled, so the button must follow its new state and not the checks
    // of the company shown before.
    updateApply();
}

QTreeWidgetItem *CopyFromCompanyDialog::itemFor(const QString &name) const
{
    return trvDiferencas->itemFor(name);
}

void CopyFromCompanyDialog::updateApply()
{
    // A single check, on a setting or a list, is enough to enable the button.
    B_Aplicar->setEnabled(trvDiferencas->anyChecked());
}

void CopyFromCompanyDialog::aplica()
{
    // There is no comparison before the first choice of company, or after one whose rows could not
    // be read.
    if (!m_comparison)
        return;
    const QStringList columns = trvDiferencas->checked(false);
    std::vector<const CompanySettingsComparison::Setting *> chosen;
    for (const CompanySettingsComparison::Setting &s : m_comparison->settings()) {
        // Matching is by column, so settings that edit the same column are chosen together. The
        // pointers lead into the comparison's own vector, which stays unchanged until apply
        // returns.
        if (columns.contains(QString::fromUtf8(s.control->column)))
            chosen.push_back(&s);
    }
    // Settings are written to the screen's row at once, while the checked lists are handed over by
    // query name to be copied on saving.
    m_comparison->apply(chosen, trvDiferencas->checked(true));
    accept();
}
