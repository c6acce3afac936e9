// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class Query;

// The ledger accounts whose expenses are deducted from a driver's commission: a company's list
// grows by an account picked from the search, written at once.
class ContaDedutivaComissao
{
public:
    // The search for company `empresa`: the active leaf accounts of the company and of the
    // companies of which it is a branch, not yet in its list. The hidden ROWID names the account
    // chosen, since an account number may belong to more than one of those companies.
    static QString pesquisa(qint64 empresa);
    // Lets the user pick an account and adds it to `rows` (the list's query); a cancelled search
    // adds nothing.
    static void adiciona(Query &rows, qint64 empresa);

    ContaDedutivaComissao() = delete;
};
