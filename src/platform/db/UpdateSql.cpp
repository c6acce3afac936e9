// SPDX-License-Identifier: MIT
#include "UpdateSql.h"
#include "Connection.h"
#include "Database.h"
#include "DatabaseError.h"
#include "Query.h"
#include "sql/SqlTokenizer.h"
#include "sql/SqlTranslator.h"

namespace {

bool onlyComments(const QString &sql)
{
    const SqlTokens tokens = SqlTokenizer::tokenize(sql);
    return std::all_of(tokens.begin(), tokens.end(), [](const SqlToken &t) { return t.isTrivia(); });
}

// Runs each statement of the translation with the row's values.
void runParts(const TranslatedStatement &translated, Connection &connection, const QString &sql, Query &query, int row,
              bool deletedRow)
{
    for (const TranslatedPart &part : translated.parts) {
        QVector<QVariant> values;
        values.reserve(part.params.size());
        for (const QString &name : part.params) {
            const bool old = name.startsWith(u"OLD_");
            Field *field = query.findField(old ? name.mid(4) : name);
            if (!field && old)
                field = query.findField(name);
            if (!field)
                values << QVariant();
            else if (old && field->fieldName().compare(name, Qt::CaseInsensitive) != 0)
                values << query.oldValue(row, field->index(), deletedRow);
            else
                values << (deletedRow ? query.deletedValue(row, field->index()) : query.value(row, field->index()));
        }
        qint64 changed = 0;
        try {
            changed = connection.execute(part, values)->rowsAffected();
        } catch (const DatabaseError &e) {
            throw DatabaseError(e.message(), sql, e.code());
        }
        // Rows are found by their key as read: no row means another user changed or removed it.
        if (translated.parts.size() == 1 && changed != 1)
            throw DatabaseError(QStringLiteral("Falha ao gravar: o registro foi alterado ou excluído por outro usuário "
                                               "(%1 registros afetados)")
                                    .arg(changed),
                                sql);
    }
}

} // namespace

void UpdateSql::apply(Kind kind, Query &query, int row, bool deletedRow) const
{
    const QString sql = m_sql[int(kind)].join(u'\n');
    if (onlyComments(sql))
        return;
    Connection &connection = query.database().connection();
    const auto translated = connection.translator().translate(sql);
    connection.runAtomically(translated->block, [&] { runParts(*translated, connection, sql, query, row, deletedRow); });
}

