// SPDX-License-Identifier: MIT
#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "DetailPageTable.h"
#include "framework/C_DetailGrid5.h"

#include <QHash>
#include <map>
#include <memory>

class DBEdit;
class DBGrid;
class DBLookupComboBox;
class QGridLayout;
class QTabWidget;
class TF_ParametrosTransportadora;

// "Detalhes de Transportes": one company's transport settings on its list screen's datasets.
// The company list above ten pages; the pages, their frames and controls are built from
// DetailPageTable, the screen's own queries and grids from DetailQueryTable.
class TF_ParametroTransportadoraDetalhe : public TF_DetailGrid5
{
    Q_OBJECT
public:
    explicit TF_ParametroTransportadoraDetalhe(TF_ParametrosTransportadora *owner);
    ~TF_ParametroTransportadoraDetalhe() override;

    DBLookupComboBox *DBLookupComboBox1;
    QTabWidget *pgcParametros;
    Query Q_Empresa;
    DataSource DS_Empresa;

    // The screen's queries and their data sources by name (Q_TipoDespesa, qryUsuario, ...).
    Query *query(const QString &name) const;
    DataSource *dataSource(const QString &name) const;
    // A page control by name (pgcParametros, pgcCTe, pgImpostos, PageControl2, ...).
    QTabWidget *pageControl(const QString &name) const;
    // The grid of a list by its name (grdUsuarioDBTableView1, cxGridDBDocumentos, ...).
    DBGrid *grid(const QString &name) const;
    // The data edit bound to a column of MainTable, if the screen has one.
    DBEdit *editFor(const QString &column) const { return m_edits.value(column.toUpper()); }

    void FormShow() override;
    void B_NovoClick() override;
    void B_GravaClick() override;
    // The company chosen in the list becomes the new row's company.
    void DBLookupComboBox1CloseUp();

    // Steps of the opening sequence, in the order FormShow runs them.
    void formataAliquotas();
    void abreEmpresas();
    void abreListas();
    void selecionaPrimeirasPaginas();
    void abreTabelasImpostos();
    void abreIntegracao();

private:
    // Stores MainTable2 (the integration settings) in a transaction of its own.
    void GravaIntegracao();
    void aplicaEstiloGrades();
    void buildQueries();
    void buildPages();
    void buildControl(const DetailPageTable::Control &control, QGridLayout *grid);
    void buildList(const QString &query);
    // A command whose work comes with a later version: says so instead of doing nothing.
    void notYetAvailable(const QString &what) const;

    TF_ParametrosTransportadora *m_list;
    std::map<QString, std::unique_ptr<Query>> m_queries;
    std::map<QString, std::unique_ptr<DataSource>> m_dataSources;
    QHash<QString, QTabWidget *> m_pageControls;
    QHash<QString, QWidget *> m_frames;
    QHash<QString, DBEdit *> m_edits;
};
