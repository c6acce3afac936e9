// SPDX-License-Identifier: MIT
#pragma once

#include "framework/C_EntryGrid5.h"

#include <QDate>
#include <memory>

class DBGrid;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QToolButton;
class TF_TabelaImpostosDetalhe;
class TNumEdit;
class WriteRights;

// "Tabela de Impostos": the bands of the withholding tax tables of a period and a tax type, and
// the rules of their monthly versions — a new month closes the open version of its type on the
// last day of the month before.
class TF_TabelaImpostos : public TF_EntryGrid5
{
    Q_OBJECT
public:
    explicit TF_TabelaImpostos(QWidget *parent = nullptr);
    ~TF_TabelaImpostos() override;

    QLineEdit *edtDataInicial;
    QLineEdit *edtDataFinal;
    TNumEdit *edtImposto;
    QToolButton *btnImposto;
    QLabel *lblImposto;
    DBGrid *DBGrid1;
    TF_TabelaImpostosDetalhe *detalhe;

    // How another screen opens the table of one tax type (0 or Null: every type): the period is
    // the server's current year, the list is read, and the screen is shown modally.
    void showForTaxType(const QVariant &tipoImposto);

    void FormShow() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    // Re-reads the list for the period and the type of the filter; an invalid month changes nothing.
    void B_LocalizaClick() override;
    void btnImpostoClick();
    void edtImpostoExit();

    void MainTableAfterInsert(Query &DataSet);
    void MainTableBeforePost(Query &DataSet);
    void MainTableAfterOpen(Query &DataSet);

    // The last day of the month before MesAno ("MM/YYYY"), from the real calendar.
    static QDate ultimoDiaDoMesAnterior(const QString &MesAno);

    // The tax-type search both screens open (F3 or their search button): the chosen code, or Null.
    static QVariant pesquisaTipoImposto();
    // F3 in `field` clicks `button`.
    static void bindSearchKey(QWidget *field, QAbstractButton *button);

private:
    // The period's two edits get "01/" and "12/" of `year`.
    void setPeriod(int year);

    // A band is a row of this screen's own: created with the insert right, removed with the delete right.
    std::shared_ptr<WriteRights> m_rights;
};
