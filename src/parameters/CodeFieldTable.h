// SPDX-License-Identifier: MIT
#pragma once

#include "CodeField.h"
#include "DetailPageTable.h"

#include <vector>

// The code fields of the parameters detail screen as data: for each edit, the column it edits,
// the check made when it is left and the search behind its button. One CodeField serves every
// row; a check that goes beyond one lookup names its special step, which the screen supplies.
class CodeFieldTable
{
public:
    enum class Special {
        None,
        Emitente,         // the issuer's name, then its entity must be active; stores its id
        Conta,            // an account number: its description and the account id behind it
        TipoImposto,      // the tax type's label and tax table
        IPICartaFrete,    // the IPI situation's attributes and the rate lock
        ICMSCartaFrete,   // the ICMS situation's attributes and the rate and reduction locks
        PisCofinsDespesa, // the list screen's tax-code checks, then the description
        ICMSDespesa,      // ... and "000" locks the reduction and substitution rates
        IPIDespesa,
        CFOP,             // the list screen's CFOP check, then the description
        CFOPObrigatorio,  // the same, and the field cannot be left empty
        CategoriaEntrada, // the category must require a payable
    };
    // What %1 in a row's condition and statement stands for.
    enum class Argument {
        None,
        Empresa,       // CODIGO_EMPRESA of the row being edited
        EmpresaLista,  // the company chosen in the company list
    };

    struct Row
    {
        const char *edit;
        const char *button;
        const char *column; // the column the edit is bound to
        DetailPageTable::RowSet set;
        Special special;
        Argument argument;
        CodeField::Check check;
        CodeField::Search search;
    };

    static const std::vector<Row> &rows();
    // The row of an edit, or null.
    static const Row *find(const char *edit);

    CodeFieldTable() = delete;
};
