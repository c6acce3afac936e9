// SPDX-License-Identifier: MIT
#include "CompanyCodes.h"
#include "CodeFieldTable.h"
#include "db/Params.h"
#include "session/U_KORVA.h"

namespace {

// Tells whether a control's code depends on the company, and what a code resolves to in a given
// one. rowOf() finds the table row of a Code control; without a row, belongsToCompany() is false
// and lookup() returns nullopt. A %1 in the row's condition or list marks it as per company, as
// with edtContaDevolucao.
const CodeFieldTable::Row *rowOf(const DetailPageTable::Control &control)
{
    return control.kind == DetailPageTable::Kind::Code ? CodeFieldTable::find(control.name) : nullptr;
}

bool perCompany(const QString &text)
{
    return text.contains(QLatin1String("%1"));
}

} // namespace

bool CompanyCodes::belongsToCompany(const DetailPageTable::Control &control)
{
    const CodeFieldTable::Row *row = rowOf(control);
    return row && (perCompany(row->check.condition) || perCompany(row->search.sql));
}

std::optional<QVariantMap> CompanyCodes::lookup(const DetailPageTable::Control &control, const QVariant &code,
                                                double company)
{
    const CodeFieldTable::Row *row = rowOf(control);
    if (!row)
        return std::nullopt;
    const CodeField::Check &check = row->check;
    // The cast keeps a large company number from being written with an exponent; arg() replaces
    // all four %1 of the account condition at once.
    const QString condition =
        perCompany(check.condition) ? check.condition.arg(qint64(company)) : check.condition;
    const std::unique_ptr<Params> found = BuscaRegistro(check.table, check.column, check.key, condition, code);
    if (!found)
        return std::nullopt;
    // The check's columns fill its description, then the columns it clears with it (the id
    // behind an account number), as the field's own check does.
    QVariantMap filled;
    if (!check.description.isEmpty() && found->count() > 0)
        filled.insert(check.description, found->at(0).value());
    // Starts at 1 because value 0 belongs to the description. For edtContaDevolucao, value 1 (the
    // account id) goes to alsoClears[0], CONTA_DEVOLUCAO_FAT_MOTORISTA. The shorter of the two
    // lists ends the loop.
    for (int i = 1; i < found->count() && i - 1 < check.alsoClears.size(); ++i)
        filled.insert(check.alsoClears.at(i - 1), found->at(i).asString().toDouble());
    return filled;
}

QString CompanyCodes::missing(const QString &code, double company)
{
    return QStringLiteral("O código %1 não existe na empresa %2.").arg(code).arg(qint64(company));
}
