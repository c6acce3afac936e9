// SPDX-License-Identifier: MIT
#pragma once

#include "framework/C_EntryGrid5.h"

#include <memory>

class ChangeHistory;
class DBEdit;
class DBGrid;
class TF_ParametroTransportadoraDetalhe;
class WriteRights;

// "Parâmetros de Transportes": the companies that have a transport parameters row, and the
// whole record behind them — the two datasets, the defaults of a new row, the rules checked
// before every save and the tax-code checks the detail screen also calls.
class TF_ParametrosTransportadora : public TF_EntryGrid5
{
    Q_OBJECT
public:
    explicit TF_ParametrosTransportadora(QWidget *parent = nullptr);
    ~TF_ParametrosTransportadora() override;

    DBGrid *DBGrid1;
    Query MainTable2;
    DataSource DS_MainTable2;
    UpdateSql UPD_MainTable2;
    TF_ParametroTransportadoraDetalhe *detalhe;

    void FormShow() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    // "Aplicar a várias empresas…": the selected company's settings into other companies.
    void B_AplicaEmpresasClick();
    QToolButton *B_AplicaEmpresas;
    // "Verificar configurações": every company's settings checked as the detail screen would.
    void B_VerificaConfiguracoesClick();
    QToolButton *B_VerificaConfiguracoes;
    // The detail screen of `company`, on the setting of SettingIndex `setting` (-1: its first page).
    void abreNaConfiguracao(double company, int setting);
    // "Exportar configurações…": a settings package of the companies chosen (the current one first).
    void B_ExportaConfiguracoesClick();
    QToolButton *B_ExportaConfiguracoes;

    void MainTableAfterInsert(Query &DataSet);
    void MainTableAfterOpen(Query &DataSet);
    void MainTableBeforePost(Query &DataSet);
    // Reopens MainTable2 on the company of MainTable's current row.
    void abreMainTable2();
    // Inside the transaction that has just inserted MainTable's current row: stores the columns
    // the insert statement leaves out (the cold chain and the other modify-only settings).
    void completeInsert();

    // The tax-code checks: each shows its own message and returns false when the code cannot
    // be used; they also enable or lock the rate edits they are given (which may be null).
    bool validaDadosICMS(const QString &CST, bool exibiMsg, DBEdit *DBEdtAliquota);
    bool validaDadosIPI(const QString &CST, bool exibiMsg, DBEdit *DBEdtAliquota);
    bool validaDadosPISCofins(const QString &CST, bool exibiMsg, DBEdit *DBEdtAliquotaPIS, DBEdit *DBEdtAliquotaCofins);
    bool validaCFOPEntrada(const QVariant &CFOP, const QString &msg);

private:
    void atualizaComandosEmpresas();

    UpdateSql m_newRowUpdate;
    // Records what the screen and its detail screen save, for as long as the screen lives.
    std::shared_ptr<ChangeHistory> m_history;
    // The parameters row is created with the insert right and deleted with the delete right;
    // every other write of the screens needs the update right.
    std::shared_ptr<WriteRights> m_rights;
};

// The list screen the module's entry point created last, stored as soon as it is created; a
// screen clears it when it is freed.
extern TF_ParametrosTransportadora *F_ParametrosTransportadora;
