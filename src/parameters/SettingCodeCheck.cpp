// SPDX-License-Identifier: MIT
#include "SettingCodeCheck.h"
#include "CodeFieldTable.h"
#include "db/Field.h"
#include "session/U_KORVA.h"

// Turns a code field's lookup row into a single BuscaCampo call and takes a null description to
// mean that the code does not exist. Values and controls it cannot judge that way give no result,
// which callers must keep apart from a result whose exists is false.
std::optional<SettingCodeCheck::Result> SettingCodeCheck::check(const DetailPageTable::Control &control,
                                                                const QVariant &code, double company)
{
    if (control.kind != DetailPageTable::Kind::Code || code.isNull() || Field::toText(code).isEmpty())
        return std::nullopt;
    const CodeFieldTable::Row *row = CodeFieldTable::find(control.name);
    if (!row || row->check.table.isEmpty() || row->check.column.contains(u','))
        return std::nullopt;
    QString condition = row->check.condition;
    if (condition.contains(QStringLiteral("%1"))) {
        // Only the company stands for %1 in a plain lookup; a number, written as one.
        if (row->argument == CodeFieldTable::Argument::None)
            return std::nullopt;
        // Fixed notation without decimals keeps 1234567 as it is; the default format would write
        // 1.23457e+06 into the condition.
        condition = condition.arg(QString::number(company, 'f', 0));
    }
    const QVariant description = BuscaCampo(row->check.table, row->check.column, row->check.key, condition, code);
    return Result{!description.isNull(), Field::toText(description)};
}

QString SettingCodeCheck::missingReason(const QVariant &code, const QString &description)
{
    // Code 12 described as ABC reads "12 - ABC"; without a description it is just "12".
    const QString named = description.isEmpty() ? Field::toText(code)
                                                : Field::toText(code) + QStringLiteral(" - ") + description;
    return QStringLiteral("o código %1 não existe neste banco de dados").arg(named);
}
