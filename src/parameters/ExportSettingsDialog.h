// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class FormTranslation;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

// "Exportar configurações": the user ticks the companies (every one with transport parameters
// he may see is offered) and names the file; "Exportar" writes the settings package.
class ExportSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    // `chosen`: the companies ticked at first.
    ExportSettingsDialog(QWidget *parent, const QList<double> &chosen);

    QListWidget *lstEmpresas;
    QLineEdit *edtArquivo;
    QToolButton *B_Arquivo;
    QPushButton *B_Exportar;
    QPushButton *B_Cancelar;

    // The companies ticked, in the list's order.
    QList<double> companies() const;
    // Writes the package of the companies ticked into the file named, says so and closes.
    void exporta();

private:
    void escolheArquivo();
    void updateExport();

    FormTranslation *m_translation;
};
