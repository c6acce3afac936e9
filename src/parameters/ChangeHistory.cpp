// SPDX-License-Identifier: MIT
#include "ChangeHistory.h"
#include "HistoryFields.h"
#include "SecretColumns.h"
#include "db/Connection.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/RowStore.h"
#include "session/ModuleObjects.h"
#include "sql/SqlTranslator.h"

namespace {

// The action running and its company; everything runs on the user-interface thread.
QString currentAction;
QVariant currentCompany;
// A batch names the entries: the actions inside it keep its name.
bool batchRunning = false;

// What every entry of one write shares, asked of the server once: the key, the user and the time.
const QString writeSql = QStringLiteral("SELECT KORVA_VEN.SQ_HISTORICO_PARAMETROS.NEXTVAL, USER, SYSDATE FROM DUAL");
// The columns of an entry, in the order of the insert's parameters.
const QStringList entryColumns{"ID_HISTORICO_PARAMETROS", "ORDEM", "CODIGO_EMPRESA", "TABELA", "CHAVE", "CAMPO",
                               "DESCRICAO_CAMPO", "VALOR_ANTERIOR", "VALOR_NOVO", "TEXTO_ANTERIOR", "TEXTO_NOVO",
                               "USUARIO", "DATA_HORA", "ACAO"};
const QString insertSql = QStringLiteral("INSERT INTO KORVA_VEN.HISTORICO_PARAMETROS (") + entryColumns.join(QStringLiteral(", "))
    + QStringLiteral(") VALUES (:") + entryColumns.join(QStringLiteral(", :")) + u')';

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
    if (!ModuleObjects::historyAvailable()) {
        connection.setChangeRecorder(nullptr);
        return nullptr;
    }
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
    using Side = HistoryFields::Side;
    const HistoryFields::Table table = HistoryFields::table(write.table);
    const QVariant company = table.company.isEmpty() ? currentCompany : write.value(table.company);
    const QString key = table.key.isEmpty() ? QString() : HistoryFields::stored(write.value(table.key));
    const QString action = currentAction.isEmpty() ? defaultAction(write.kind) : currentAction;
    try {
        RowStore &shared = m_shared;
        const auto cursor = connection.execute(connection.translator().translate(writeSql)->parts.front(), {});
        shared.reset({cursor->columnType(0), cursor->columnType(1), cursor->columnType(2)});
        cursor->fetch(shared);
        const TranslatedPart &part = connection.translator().translate(insertSql)->parts.front();
        if (part.params != entryColumns)
            throw DatabaseError(QStringLiteral("Parâmetros inesperados: ") + part.params.join(u','), insertSql);
        int ordem = 0;
        for (const ColumnChange &change : write.changes) {
            // A secret's entry says that it changed, never what it was or became.
            const bool secret = SecretColumns::contains(write.table, change.column);
            const auto shown = [&](const QVariant &value, Side side) {
                return textOrNull(secret ? SecretColumns::masked(value) : HistoryFields::text(write, change.column, value, side));
            };
            connection.execute(part, {shared.value(0, 0), ++ordem, company, write.table, textOrNull(key), change.column,
                                      HistoryFields::caption(write.table, change.column),
                                      secret ? QVariant() : textOrNull(HistoryFields::stored(change.before)),
                                      secret ? QVariant() : textOrNull(HistoryFields::stored(change.after)),
                                      shown(change.before, Side::Before), shown(change.after, Side::After),
                                      shared.value(0, 1), shared.value(0, 2), action});
        }
    } catch (const DatabaseError &e) {
        throw DatabaseError(e.message(), insertSql, e.code());
    }
}

ChangeHistory::Action::Action(const QString &name, const QVariant &company)
    : m_previousName(std::exchange(currentAction, batchRunning ? QString(currentAction) : name)),
      m_previousCompany(std::exchange(currentCompany, company.isNull() ? currentCompany : company))
{
}

ChangeHistory::Action::~Action()
{
    currentAction = m_previousName;
    currentCompany = m_previousCompany;
}

ChangeHistory::Batch::Batch(const QString &name) : m_action(name), m_previous(std::exchange(batchRunning, true)) {}

ChangeHistory::Batch::~Batch()
{
    batchRunning = m_previous;
}
