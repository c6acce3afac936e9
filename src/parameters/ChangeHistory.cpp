// SPDX-License-Identifier: MIT
#include "ChangeHistory.h"
#include "HistoryFields.h"
#include "SecretColumns.h"
#include "SettingIndex.h"
#include "framework/ConcurrentSave.h"
#include "db/Connection.h"
#include "db/Database.h"
#include "db/Field.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/RowStore.h"
#include "session/ModuleObjects.h"
#include "sql/SqlTranslator.h"

namespace {

// The action and company a query's writes are recorded with, kept on the query itself so that
// they go with its writes and with no other's.
const char *const actionProperty = "changeHistoryAction";
// Read by record() only for tables without a company column of their own; Action sets it on the
// query when it is given a company.
const char *const companyProperty = "changeHistoryCompany";

// What every entry of one write shares, asked of the server once: the key, the user and the time.
const QString writeSql = QStringLiteral("SELECT KORVA_VEN.SQ_HISTORICO_PARAMETROS.NEXTVAL, USER, SYSDATE FROM DUAL");
// The newest entry of a row: who wrote it and when.
const QString lastWriteSql = QStringLiteral(
    "SELECT USUARIO, TO_CHAR(DATA_HORA, 'DD/MM/YYYY HH24:MI') FROM KORVA_VEN.HISTORICO_PARAMETROS"
    " WHERE TABELA = :TABELA AND CHAVE = :CHAVE ORDER BY ID_HISTORICO_PARAMETROS DESC");
// The columns of an entry, in the order of the insert's parameters.
const QStringList entryColumns{"ID_HISTORICO_PARAMETROS", "ORDEM", "CODIGO_EMPRESA", "TABELA", "CHAVE", "CAMPO",
                               "DESCRICAO_CAMPO", "VALOR_ANTERIOR", "VALOR_NOVO", "TEXTO_ANTERIOR", "TEXTO_NOVO",
                               "USUARIO", "DATA_HORA", "ACAO"};
// Column list and parameter names both come from entryColumns, so they can't drift apart. record()
// binds its values by position, so a column added to the list also needs its value at the same
// place there.
const QString insertSql = QStringLiteral("INSERT INTO KORVA_VEN.HISTORICO_PARAMETROS (") + entryColumns.join(QStringLiteral(", "))
    + QStringLiteral(") VALUES (:") + entryColumns.join(QStringLiteral(", :")) + u')';

// The fallback for a write whose query carries no action text; record() then names the entry by
// the kind of statement.
QString defaultAction(UpdateSql::Kind kind)
{
    switch (kind) {
    case UpdateSql::Kind::Insert: return QStringLiteral("Incluir");
    case UpdateSql::Kind::Delete: return QStringLiteral("Excluir");
    default: return QStringLiteral("Alterar");
    }
}

struct ActionText
{
    ChangeHistory::Kind kind;
    const char *text; // %1: the action's detail
};

// Searched by kind in actionText(). The empty text of Written is what makes record() fall back to
// defaultAction(). A kind without a row here also yields an empty text.
const ActionText actionTexts[] = {
    {ChangeHistory::Kind::Written, ""},
    {ChangeHistory::Kind::Save, "Gravar"},
    {ChangeHistory::Kind::CopyFrom, "Copiar da empresa %1"},
    {ChangeHistory::Kind::Remove, "Excluir"},
    {ChangeHistory::Kind::AddToList, "Incluir na lista %1"},
    {ChangeHistory::Kind::ChangeList, "Alterar na lista %1"},
    {ChangeHistory::Kind::RemoveFromList, "Excluir da lista %1"},
    {ChangeHistory::Kind::Merged, "Alterar por outro usuário (mesclado)"},
};

// DESCRICAO_CAMPO holds at most this many characters.
constexpr int nameLength = 200;
// ACAO holds at most this many characters.
constexpr int actionLength = 100;

// Empty text is bound as a null value, so an entry's missing key or value is handed over as null
// and not as an empty string.
QVariant textOrNull(const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); }

} // namespace

// The connection gets only a raw pointer, so the returned shared_ptr is what keeps the recorder
// alive and callers have to hold on to it. shared_from_this() works because the object is made
// with make_shared.
std::shared_ptr<ChangeHistory> ChangeHistory::on(Database &database)
{
    Connection &connection = database.connection();
    if (!ModuleObjects::historyAvailable()) {
        connection.setChangeRecorder(nullptr);
        return nullptr;
    }
    // A second caller on the same connection shares the recorder already installed. If there is
    // none, or one of another type, the cast gives null and a new history takes its place.
    if (auto *installed = dynamic_cast<ChangeHistory *>(connection.changeRecorder()))
        return installed->shared_from_this();
    auto history = std::make_shared<ChangeHistory>();
    connection.setChangeRecorder(history.get());
    return history;
}

QString ChangeHistory::actionText(Kind kind, const QString &detail)
{
    for (const ActionText &a : actionTexts) {
        if (a.kind == kind) {
            const QString text = QString::fromUtf8(a.text);
            // The detail goes in first and the cut comes after, so a long list caption shortens
            // the text instead of exceeding ACAO. With CopyFrom and the detail "12" this gives
            // "Copiar da empresa 12"; texts without %1 ignore the detail.
            return (text.contains(QLatin1String("%1")) ? text.arg(detail) : text).left(actionLength);
        }
    }
    return {};
}

// Goes from the query's name to its list, from the list's grid to a setting, and takes that
// setting's caption as the name of the list. A query without a list or setting leaves the name
// empty. Open gives an empty text, which an Action treats as no name of its own.
QString ChangeHistory::listCommand(const QString &query, DetailQueryTable::Role role)
{
    const DetailQueryTable::List *list = DetailQueryTable::find(query);
    const int setting = list && list->grid ? SettingIndex::indexOf(QString::fromUtf8(list->grid)) : -1;
    const QString name = setting < 0 ? QString() : SettingIndex::settings().at(size_t(setting)).caption;
    switch (role) {
    case DetailQueryTable::Role::Add: return actionText(Kind::AddToList, name);
    case DetailQueryTable::Role::Change: return actionText(Kind::ChangeList, name);
    case DetailQueryTable::Role::Remove: return actionText(Kind::RemoveFromList, name);
    case DetailQueryTable::Role::Open: break;
    }
    return {};
}

void ChangeHistory::record(Connection &connection, const RowWrite &write)
{
    using Side = HistoryFields::Side;
    const HistoryFields::Table table = HistoryFields::table(write.table);
    // The row's own company column wins; the one set by an Action counts only for tables that have
    // none.
    const QVariant company = table.company.isEmpty() ? write.query.property(companyProperty) : write.value(table.company);
    const QString key = table.key.isEmpty() ? QString() : HistoryFields::stored(write.value(table.key));
    const QString named = write.query.property(actionProperty).toString();
    // A save after a merge is labelled as such even when an Action names the query; next comes the
    // Action's text, and last the kind of statement.
    const QString action = ConcurrentSave::afterMerge() ? actionText(Kind::Merged)
        : named.isEmpty()                                ? defaultAction(write.kind)
                                                         : named;
    try {
        RowStore &shared = m_shared;
        // Fetched once per write, so all its entries carry the same id, user and time. The kept
        // store is reset to the cursor's three column types before each fetch, and the values are
        // read from row 0 below.
        const auto cursor = connection.execute(connection.translator().translate(writeSql)->parts.front(), {});
        shared.reset({cursor->columnType(0), cursor->columnType(1), cursor->columnType(2)});
        cursor->fetch(shared);
        const TranslatedPart &part = connection.translator().translate(insertSql)->parts.front();
        // The values below are bound by position. If the translated statement listed its
        // parameters in another order, they would land in the wrong columns, so the write stops
        // here instead.
        if (part.params != entryColumns)
            throw DatabaseError(QStringLiteral("Parâmetros inesperados: ") + part.params.join(u','), insertSql);
        // Numbers the entries within one write: three changed columns share the id and get 1, 2
        // and 3.
        int ordem = 0;
        for (const ColumnChange &change : write.changes) {
            // A secret's entry says that it changed, never what it was or became.
            const bool secret = SecretColumns::contains(write.table, change.column);
            // The readable form of a value, for TEXTO_ANTERIOR and TEXTO_NOVO. The side tells
            // HistoryFields::text() whether the value belongs to the row before or after the
            // write.
            const auto shown = [&](const QVariant &value, Side side) {
                return textOrNull(secret ? SecretColumns::masked(value) : HistoryFields::text(write, change.column, value, side));
            };
            // Values follow the order of entryColumns. For a secret column both VALOR_ fields stay
            // null and the TEXTO_ fields hold only the masked form.
            connection.execute(part, {shared.value(0, 0), ++ordem, company, write.table, textOrNull(key), change.column,
                                      HistoryFields::name(write, change.column).left(nameLength),
                                      secret ? QVariant() : textOrNull(HistoryFields::stored(change.before)),
                                      secret ? QVariant() : textOrNull(HistoryFields::stored(change.after)),
                                      shown(change.before, Side::Before), shown(change.after, Side::After),
                                      shared.value(0, 1), shared.value(0, 2), action});
        }
    } catch (const DatabaseError &e) {
        // Rethrown, so a failed entry reaches the save that caused it. The message and code are
        // kept, but the statement reported is the insert, even when the select for the key failed.
        throw DatabaseError(e.message(), insertSql, e.code());
    }
}

QString ChangeHistory::lastWrite(Connection &connection, const QString &table, const Query &query, int row)
{
    const QString keyColumn = HistoryFields::table(table).key;
    const Field *key = keyColumn.isEmpty() ? nullptr : query.findField(keyColumn);
    // A table without a known key, or a query that doesn't carry the key column, can't be matched
    // to entries and gives an empty text.
    if (!key)
        return {};
    const TranslatedPart &part = connection.translator().translate(lastWriteSql)->parts.front();
    QVariantList params;
    // The key is the row's old value, not one edited on the screen, and passes through stored() as
    // in record(), so that both sides compare the same text.
    for (const QString &name : part.params)
        params << (name == u"TABELA" ? QVariant(table) : QVariant(HistoryFields::stored(query.oldValue(row, key->index()))));
    const auto cursor = connection.execute(part, params);
    RowStore found;
    found.reset({cursor->columnType(0), cursor->columnType(1)});
    // Ids descend, so row 0 is the newest entry. A row without entries gives an empty text.
    if (!cursor->fetch(found))
        return {};
    return QStringLiteral("%1, %2").arg(found.value(0, 0).toString(), found.value(0, 1).toString());
}

// Written is passed on as an empty text, which lets each write be named by its own statement.
ChangeHistory::Action::Action(const std::vector<Query *> &queries, Kind kind, const QString &detail,
                              const QVariant &company)
    : Action(queries, kind == Kind::Written ? QString() : actionText(kind, detail), company)
{
}

ChangeHistory::Action::Action(const std::vector<Query *> &queries, const QString &text, const QVariant &company)
{
    for (Query *query : queries) {
        // The previous values are saved before they are overwritten, so the destructor can bring
        // back the enclosing action.
        m_enclosing.push_back({query, query->property(actionProperty), query->property(companyProperty)});
        // Cut here too, because this constructor also takes texts that never went through
        // actionText().
        query->setProperty(actionProperty, text.left(actionLength));
        if (!company.isNull())
            query->setProperty(companyProperty, company);
    }
}

ChangeHistory::Action::~Action()
{
    // Backwards, so that a query named twice gets back what it had before the first.
    for (auto it = m_enclosing.rbegin(); it != m_enclosing.rend(); ++it) {
        // The QPointer is null if the query was destroyed before the action ended.
        if (it->query) {
            // If the property wasn't set before, the saved value is invalid, and setting an
            // invalid QVariant removes a dynamic property again.
            it->query->setProperty(actionProperty, it->name);
            it->query->setProperty(companyProperty, it->company);
        }
    }
}
