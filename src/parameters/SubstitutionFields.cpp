// SPDX-License-Identifier: MIT
#include "SubstitutionFields.h"
#include "core/KorvaException.h"
#include "framework/C_PesquisaGlobal5.h"

#include <QPlainTextEdit>

// Offers three placeholders in the search dialog and types the chosen one into a memo. The rows
// are constants selected from DUAL, so a new placeholder needs only another UNION ALL branch here.
QString SubstitutionFields::searchSql()
{
    return QStringLiteral("SELECT '<placa>' \"Campo\", 'Placa do Veículo' \"Significado\" FROM DUAL "
                          "UNION ALL SELECT '<nome_motorista>' \"Campo\", 'Nome do Motorista' \"Significado\" FROM DUAL "
                          "UNION ALL SELECT '<tarifa>' \"Campo\", 'Valor Tarifa' \"Significado\" FROM DUAL "
                          "ORDER BY \"Campo\"");
}

void SubstitutionFields::choose(QPlainTextEdit *memo)
{
    memo->setFocus();
    // Tested after the focus call, so the memo has been given the focus even when this throws.
    if (!F_PesquisaGlobal5)
        throw KorvaException(QStringLiteral("A pesquisa não está disponível."));
    const QVariant field = F_PesquisaGlobal5->Open(searchSql(), 1, 2, 1, pgWordSearch, QString());
    if (!field.isNull())
        memo->insertPlainText(field.toString()); // the data link takes it as the user's typing
}
