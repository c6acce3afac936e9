// SPDX-License-Identifier: MIT
#include "ChangeHistory.h"
#include "HistoryFields.h"
#include "db/Connection.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/RowStore.h"
#include "sql/SqlTranslator.h"

namespace {

// The action running and its company; everything runs on the user-interface thread.
QString currentAction;
QVariant currentCompany;

const QString nextKeySql = QStringLiteral("SELECT KORVA_VEN.SQ_HISTORICO_PARAMETROS.NEXTVAL FROM DUAL");
const QString insertSql = QStringLiteral(
    "INSERT INTO KORVA_VEN.HISTORICO_PARAMETROS (ID_HISTORICO_PARAMETROS, ORDEM, CODIGO_EMPRESA, TABELA, CHAVE, CAMPO, "
    "DESCRICAO_CAMPO, VALOR_ANTERIOR, VALOR_NOVO, TEXTO_ANTERIOR, TEXTO_NOVO, USUARIO, DATA_HORA, ACAO) "
    "VALUES (:ID_HISTORICO_PARAMETROS, :ORDEM, :CODIGO_EMPRESA, :TABELA, :CHAVE, :CAMPO, :DESCRICAO_CAMPO, "
    ":VALOR_ANTERIOR, :VALOR_NOVO, :TEXTO_ANTERIOR, :TEXTO_NOVO, USER, SYSDATE, :ACAO)");

QString defaultAction(UpdateSql::Kind kind)
{
    switch (kind) {
    case UpdateSql::Kind::Insert: return QStringLiteral("Incluir");
    case UpdateSql::Kind::Delete: return QStringLiteral("Excluir");
    default: return QStringLiteral("Alterar");
    }
}

QVariant textOrNull(const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); }

} // namespace

std::shared_ptr<ChangeHistory> ChangeHistory::on(Database &database)
{
    Connection &connection = database.connection();
    if (auto *installed = dynamic_cast<ChangeHistory *>(connection.changeRecorder()))
        return installed->shared_from_this();
    auto history = std::make_shared<ChangeHistory>();
    connection.setChangeRecorder(history.get());
    return history;
}

QString ChangeHistory::commandName(const QString &query, DetailQueryTable::Role role)
{
    if (const DetailQueryTable::List *list = DetailQueryTable::find(query)) {
        for (const DetailQueryTable::Button &b : list->buttons) {
            if (b.role == role)
                return QString::fromUtf8(b.hint);
        }
    }
    return {};
}

void ChangeHistory::record(Connection &connection, const RowWrite &write)
{
    try {
        // One key for the write: the sequence is asked once, however many columns changed.
        RowStore next;
        const auto cursor = connection.execute(connection.translator().translate(nextKeySql)->parts.front(), {});
        next.reset({cursor->columnType(0)});
        cursor->fetch(next);
        writeEntries(connection, write, next.value(0, 0));
    } catch (const DatabaseError &e) {
        throw DatabaseError(e.message(), insertSql, e.code());
    }
}

void ChangeHistory::writeEntries(Connection &connection, const RowWrite &write, const QVariant &id)
{
    using Side = HistoryFields::Side;
    const HistoryFields::Table table = HistoryFields::table(write.table);
    const QVariant company = table.company.isEmpty() ? currentCompany : write.value(table.company);
    const QString key = table.key.isEmpty() ? QString() : HistoryFields::stored(write.value(table.key));
    const QString action = currentAction.isEmpty() ? defaultAction(write.kind) : currentAction;
    const TranslatedPart &part = connection.translator().translate(insertSql)->parts.front();
    int ordem = 0;
    for (const ColumnChange &change : write.changes) {
        const QVariantHash named{
            {QStringLiteral("ID_HISTORICO_PARAMETROS"), id},
            {QStringLiteral("ORDEM"), ++ordem},
            {QStringLiteral("CODIGO_EMPRESA"), company},
            {QStringLiteral("TABELA"), write.table},
            {QStringLiteral("CHAVE"), textOrNull(key)},
            {QStringLiteral("CAMPO"), change.column},
            {QStringLiteral("DESCRICAO_CAMPO"), HistoryFields::caption(write.table, change.column)},
            {QStringLiteral("VALOR_ANTERIOR"), textOrNull(HistoryFields::stored(change.before))},
            {QStringLiteral("VALOR_NOVO"), textOrNull(HistoryFields::stored(change.after))},
            {QStringLiteral("TEXTO_ANTERIOR"), textOrNull(HistoryFields::text(write, change.column, change.before, Side::Before))},
            {QStringLiteral("TEXTO_NOVO"), textOrNull(HistoryFields::text(write, change.column, change.after, Side::After))},
            {QStringLiteral("ACAO"), action},
        };
        QVector<QVariant> values;
        values.reserve(part.params.size());
        for (const QString &name : part.params)
            values << named.value(name);
        connection.execute(part, values);
    }
}

ChangeHistory::Action::Action(const QString &name, const QVariant &company)
    : m_previousName(std::exchange(currentAction, name)),
      m_previousCompany(std::exchange(currentCompany, company.isNull() ? currentCompany : company))
{
}

ChangeHistory::Action::~Action()
{
    currentAction = m_previousName;
    currentCompany = m_previousCompany;
}
