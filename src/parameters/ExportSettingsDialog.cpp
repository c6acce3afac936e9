// SPDX-License-Identifier: MIT
#include "ExportSettingsDialog.h"
#include "SettingsReader.h"
#include "core/KorvaException.h"
#include "db/Database.h"
#include "framework/FrameworkStyle.h"
#include "i18n/FormTranslation.h"
#include "session/U_Datamodule_Library.h"
#include "session/U_KORVA.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/MessageService.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Lets the user tick companies and name a file, then passes both to SettingsReader to write one
// package. The constructor fills the checkable list, registers the captions under the widgets'
// object names and connects the signals last. From then on a tick or an edit of the file name runs
// updateExport, which enables B_Exportar only while there is something for exporta to write. The
// ticks are kept in the list alone; companies() reads them afresh at each call.
constexpr int CompanyRole = Qt::UserRole;

} // namespace

ExportSettingsDialog::ExportSettingsDialog(QWidget *parent, const QList<double> &chosen) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ExportaConfiguracoes"));
    resize(520, 420);
    auto *layout = new QVBoxLayout(this);
    auto *lblEmpresas = new QLabel(this);
    lblEmpresas->setObjectName(QStringLiteral("lblEmpresas"));
    layout->addWidget(lblEmpresas);
    lstEmpresas = new QListWidget(this);
    lstEmpresas->setObjectName(QStringLiteral("lstEmpresas"));
    layout->addWidget(lstEmpresas, 1);
    for (double code : SettingsReader::accessibleCompanies()) {
        // The code is a double, so it goes through qint64 to print in full: 1234567 as a double
        // would show as 1.23457e+06. Passing the list as parent adds the item to it and makes the
        // list its owner.
        auto *item = new QListWidgetItem(QStringLiteral("%1 - %2").arg(qint64(code)).arg(NomeEmpresa(code)), lstEmpresas);
        // The number itself is kept beside the text, so companies() need not parse it back out of
        // the caption.
        item->setData(CompanyRole, code);
        // Without Qt::ItemIsSelectable a row can be ticked but not highlighted, so the tick is the
        // only choice shown.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // A code in `chosen` that is not among the accessible companies gets no row and so drops
        // out of the export.
        item->setCheckState(chosen.contains(code) ? Qt::Checked : Qt::Unchecked);
    }

    auto *file = new QHBoxLayout;
    auto *lblArquivo = new QLabel(this);
    lblArquivo->setObjectName(QStringLiteral("lblArquivo"));
    file->addWidget(lblArquivo);
    edtArquivo = new QLineEdit(this);
    edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
    file->addWidget(edtArquivo, 1);
    B_Arquivo = new QToolButton(this);
    B_Arquivo->setObjectName(QStringLiteral("B_Arquivo"));
    B_Arquivo->setText(QStringLiteral("…"));
    file->addWidget(B_Arquivo);
    layout->addLayout(file);

    auto *buttons = new QDialogButtonBox(this);
    // The text is left empty here; the caption is registered below under the object name, so the
    // two names must stay the same.
    B_Exportar = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    B_Exportar->setObjectName(QStringLiteral("B_Exportar"));
    B_Cancelar = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    B_Cancelar->setObjectName(QStringLiteral("B_Cancelar"));
    layout->addWidget(buttons);

    // While there is no data module a null pointer is passed, instead of the address of a member
    // of a null object.
    m_translation = new FormTranslation(this, DataModule_Library ? &DataModule_Library->siLangDispatcher_Main : nullptr);
    m_translation->addString(QStringLiteral("IDS_2"), {"Exportar configurações", "Exportar configuraciones", "Export settings"});
    m_translation->addCaption(QStringLiteral("lblEmpresas"),
                              {"Empresas a exportar", "Empresas a exportar", "Companies to export"});
    m_translation->addCaption(QStringLiteral("lblArquivo"), {"Arquivo", "Archivo", "File"});
    m_translation->addHint(QStringLiteral("B_Arquivo"), {"Escolher o arquivo", "Elegir el archivo", "Choose the file"});
    m_translation->addCaption(QStringLiteral("B_Exportar"), {"&Exportar", "&Exportar", "&Export"});
    m_translation->addCaption(QStringLiteral("B_Cancelar"), {"&Cancelar", "&Cancelar", "&Cancel"});
    // Each language must keep %1 for the number of companies and %2 for the file, as exporta()
    // fills them in that order.
    m_translation->addString(QStringLiteral("IDS_0"),
                             {"Configurações de %1 empresa(s) exportadas para %2.",
                              "Configuraciones de %1 empresa(s) exportadas a %2.", "Settings of %1 company(ies) exported to %2."});
    m_translation->addString(QStringLiteral("IDS_1"), {"Pacote de configurações (*.json)",
                                                       "Paquete de configuraciones (*.json)", "Settings package (*.json)"});
    m_translation->apply();
    setWindowTitle(m_translation->text(QStringLiteral("IDS_2")));

    // exporta() reads the database and writes a file, and an exception must not leave a slot
    // through Qt's event loop.
    ExceptionGuard::connect(B_Exportar, &QPushButton::clicked, this, [this](bool) { exporta(); });
    connect(B_Cancelar, &QPushButton::clicked, this, &QDialog::reject);
    ExceptionGuard::connect(B_Arquivo, &QToolButton::clicked, this, [this](bool) { escolheArquivo(); });
    // Connected only after the list is filled: setting the check states above would otherwise call
    // updateExport() before edtArquivo exists.
    connect(lstEmpresas, &QListWidget::itemChanged, this, [this] { updateExport(); });
    connect(edtArquivo, &QLineEdit::textChanged, this, [this] { updateExport(); });
    FrameworkStyle::apply(this);
    // Sets the first state, as no signal has done so yet; the file name is still empty, so
    // B_Exportar starts disabled whatever is ticked.
    updateExport();
}

QList<double> ExportSettingsDialog::companies() const
{
    QList<double> ticked;
    for (int i = 0; i < lstEmpresas->count(); ++i) {
        if (lstEmpresas->item(i)->checkState() == Qt::Checked)
            ticked << lstEmpresas->item(i)->data(CompanyRole).toDouble();
    }
    return ticked;
}

// The file dialog opens on the path already typed. Cancelling it returns an empty string, which
// leaves that path alone; a new one set here reaches updateExport() through textChanged.
void ExportSettingsDialog::escolheArquivo()
{
    const QString file = QFileDialog::getSaveFileName(this, windowTitle(), edtArquivo->text(), m_translation->text(QStringLiteral("IDS_1")));
    if (!file.isEmpty())
        edtArquivo->setText(file);
}

void ExportSettingsDialog::updateExport()
{
    // A file name of blanks alone counts as none, matching the trim in exporta().
    B_Exportar->setEnabled(!companies().isEmpty() && !edtArquivo->text().trimmed().isEmpty());
}

// Can be called without the button, so it repeats the button's two conditions and returns silently
// if one is not met. An exception while reading or writing skips the message and accept(), which
// leaves the dialog open with its choices.
void ExportSettingsDialog::exporta()
{
    const QString file = edtArquivo->text().trimmed();
    const QList<double> chosen = companies();
    if (chosen.isEmpty() || file.isEmpty())
        return;
    const QString server = Database::byAlias(QStringLiteral("Data_Base")).param(QStringLiteral("SERVER NAME")).trimmed();
    SettingsReader::read(chosen, SettingsReader::databaseName(server), SettingsReader::sessionUser()).write(file);
    // The file goes in last, so a name that itself contains %1 is not taken for a placeholder.
    MessageService::information(m_translation->text(QStringLiteral("IDS_0")).arg(chosen.size()).arg(file));
    accept();
}
