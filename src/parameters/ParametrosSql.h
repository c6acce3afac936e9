// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

// The statements of a company's row of KORVA_VEN.PARAMETROS: the list query with its write
// statements (MainTable, UPD_MainTable) and the one-company query of the FTP integration and
// freight components (MainTable2, UPD_MainTable2). Every statement is built from one column
// table, so what is read, modified and inserted cannot drift apart.
class ParametrosSql
{
public:
    // MainTable: every row the user may see, with the descriptions of its codes.
    static QStringList mainQuery();
    static QStringList modifySql();
    static QStringList insertSql();
    // The modify statement keyed by the row's key as written: it follows the insert of a new row
    // in the same transaction, so the columns the insert leaves out are stored on the first save.
    static QStringList modifyNewRowSql();
    static QStringList deleteSql();

    // MainTable2: one company's row (parameter :codigo_empresa).
    static QStringList mainQuery2();
    static QStringList modify2Sql();
    static QStringList insert2Sql();
    static QStringList delete2Sql();

    // Row columns assigned by modifySql(), in statement order.
    static QStringList modifiedColumns();
    // Row columns assigned by modifySql() that no control of the detail screen edits: the other
    // modules' settings and the trip category id that the save rules recompute.
    static QStringList keptColumns();
    // Row columns named by insertSql(), CODIGO_EMPRESA first.
    static QStringList insertedColumns();
    // Row columns the main query returns and neither statement writes (MODELO_CTE among them).
    static QStringList readOnlyColumns();
    // Every column the main query returns: row, description and attribute columns.
    static QStringList mainQueryColumns();
    // Description and attribute columns of the main query (read-only, from the joined tables).
    static QStringList lookupColumns();
    // Row columns read only as join keys: neither returned nor written.
    static QStringList joinKeyColumns();
    // The row column whose code a description or attribute column describes; empty when the
    // name is not such a column.
    static QString describedColumn(const QString &lookupColumn);
    // Columns assigned by modify2Sql().
    static QStringList modified2Columns();

    ParametrosSql() = delete;
};
