// SPDX-License-Identifier: MIT
#pragma once

#include "SettingsImport.h"
#include "SettingsPackage.h"

#include <QDialog>
#include <memory>

class FormTranslation;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TF_ParametroTransportadoraDetalhe;

// "Importar configurações": the user chooses a settings package and the package's company to
// take into the company shown (the one with its code by default), sees page by page the settings
// whose value differs (this database's and the package's) and the list entries the package
// adds, with what cannot be imported and why, and ticks what to apply. "Aplicar" writes it into
// the detail screen's row; saving the screen stores it as "Importado de <arquivo>".
class ImportSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ImportSettingsDialog(TF_ParametroTransportadoraDetalhe &screen);
    ~ImportSettingsDialog() override;

    QLineEdit *edtArquivo;
    QToolButton *B_Arquivo;
    QComboBox *cmbEmpresaPacote;
    QTreeWidget *trvDiferencas;
    QLabel *lblSituacao;
    QPushButton *B_Aplicar;
    QPushButton *B_Cancelar;

    // Reads the package and compares its company of this company's code (else its first).
    void abrePacote(const QString &file);
    // Compares the package's company `code` with the company shown.
    void escolheEmpresa(double code);
    // The row of a setting (by its column) or of a list (by its name), or null.
    QTreeWidgetItem *itemFor(const QString &name) const;
    const SettingsImport *comparison() const { return m_import.get(); }

    // Writes what is ticked into the screen and closes.
    void aplica();

private:
    void escolheArquivo();
    void showDifferences();
    QTreeWidgetItem *group(const QString &path);
    void updateApply();

    TF_ParametroTransportadoraDetalhe &m_screen;
    FormTranslation *m_translation;
    QString m_file;
    std::unique_ptr<SettingsPackage> m_package;
    std::unique_ptr<SettingsImport> m_import;
};
