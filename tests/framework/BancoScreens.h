// SPDX-License-Identifier: MIT
#pragma once

// A small list and detail screen over the ERP's bank table, built from the framework's two
// bases the way the module's screens are.
#include "framework/C_DetailGrid5.h"
#include "framework/C_EntryGrid5.h"
#include "widgets/DBCheckBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"

#include <QFormLayout>
#include <QToolButton>
#include <QVBoxLayout>

// Edits the bank table through a list grid and a detail dialog that share one DataSource, so the
// row the list stands on is the row the detail's controls show. The detail only lays out controls
// and binds them to fields; the list supplies the select, the three update statements and the grid
// columns. A list command passes MainTable to the detail, which then runs the new, change or
// delete on that same query. The change, delete and print commands run the base handler as well.
class BancoDetalhe : public TF_DetailGrid5
{
public:
    BancoDetalhe(QWidget *owner, DataSource *source) : TF_DetailGrid5(owner)
    {
        setWindowTitle(QStringLiteral("Banco"));
        auto *form = new QFormLayout(workArea());
        edtCodigo = new DBEdit(workArea());
        edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
        edtNome = new DBEdit(workArea());
        edtNome->setObjectName(QStringLiteral("edtNome"));
        chkAtivo = new DBCheckBox(workArea());
        chkAtivo->setObjectName(QStringLiteral("chkAtivo"));
        chkAtivo->setText(QStringLiteral("Ativo"));
        // The first pair spells its type and the second takes it from there, both holding the name
        // as a plain char pointer, so names of different lengths fit one list.
        for (auto [edit, field] : {std::pair{edtCodigo, "CODIGO_BANCO"}, {edtNome, "NOME"}}) {
            edit->setDataSource(source);
            edit->setDataField(QString::fromLatin1(field));
        }
        chkAtivo->setDataSource(source);
        chkAtivo->setDataField(QStringLiteral("ATIVO"));
        form->addRow(QStringLiteral("Código"), edtCodigo);
        form->addRow(QStringLiteral("Nome"), edtNome);
        form->addRow(chkAtivo);
        grid = new DBGrid(workArea());
        grid->setObjectName(QStringLiteral("grid"));
        form->addRow(grid);
        // The tests expect the focus here when the screen opens on a new row.
        FirstTabField = edtCodigo;
    }

    DBEdit *edtCodigo;
    DBEdit *edtNome;
    DBCheckBox *chkAtivo;
    DBGrid *grid;
};

class Bancos : public TF_EntryGrid5
{
public:
    explicit Bancos(QWidget *parent = nullptr) : TF_EntryGrid5(parent)
    {
        setWindowTitle(QStringLiteral("Bancos"));
        MainTable.setSql({"select b.codigo_banco, b.nome, b.ativo", "  from korva_fin.banco b", "/* Clausula WHERE */",
                          "/* Clausula ORDER BY */", "order by b.codigo_banco"});
        // The WHERE clause uses the old code and SET the new one, so a bank can be renumbered and
        // its row still found. NVL stores 1 when ATIVO is null, here and in the insert.
        UPD_MainTable.setSql(UpdateSql::Kind::Modify, {"UPDATE KORVA_FIN.BANCO SET CODIGO_BANCO = :CODIGO_BANCO, NOME = :NOME,",
                                                       "       ATIVO = NVL(:ATIVO, 1)", "WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO"});
        UPD_MainTable.setSql(UpdateSql::Kind::Insert, {"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, ATIVO)",
                                                       "VALUES (:CODIGO_BANCO, :NOME, NVL(:ATIVO, 1))"});
        UPD_MainTable.setSql(UpdateSql::Kind::Delete, {"delete from korva_fin.banco where CODIGO_BANCO = :OLD_CODIGO_BANCO"});
        DBGrid1 = new DBGrid(workArea());
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->setDataSource(&DS_MainTable);
        DBGrid1->setColumns({{QStringLiteral("CODIGO_BANCO"), QStringLiteral("Código"), 60},
                             {QStringLiteral("NOME"), QStringLiteral("Nome"), 300},
                             {QStringLiteral("ATIVO"), QStringLiteral("Ativo"), 50}});
        DBGrid1->setReadOnly(true);
        (new QVBoxLayout(workArea()))->addWidget(DBGrid1);
        QObject::connect(DBGrid1, &DBGrid::titleClicked, this, [this](int c) { CliqueTitulo(DBGrid1, c); });
        // Going through click() and not the handler itself means a double click does nothing while
        // the button is disabled.
        QObject::connect(DBGrid1, &QAbstractItemView::doubleClicked, B_Altera, [this] { B_Altera->click(); });
        detalhe = new BancoDetalhe(this, &DS_MainTable);
    }

    void B_NovoClick() override { detalhe->NovoRegistro(MainTable); }
    void B_AlteraClick() override
    {
        // The base handler comes first, so an exception it throws keeps the detail from opening.
        TF_EntryGrid5::B_AlteraClick();
        detalhe->AlteraRegistro(MainTable);
    }
    void B_ExcluiClick() override
    {
        TF_EntryGrid5::B_ExcluiClick();
        // With true the user is asked and the answer decides; the 0 is the preset answer, which
        // counts when no question is put.
        detalhe->ExcluiRegistro(MainTable, true, 0);
    }
    void B_PrintClick() override
    {
        // Set before the base handler runs, so that it finds this list's grid in Grid.
        Grid = DBGrid1;
        TF_EntryGrid5::B_PrintClick();
    }

    DBGrid *DBGrid1;
    BancoDetalhe *detalhe;
};
