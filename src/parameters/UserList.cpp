// SPDX-License-Identifier: MIT
#include "UserList.h"
#include "ChangeHistory.h"
#include "DetailQueryTable.h"
#include "U_ParametroTransportadoraDetalhe.h"
#include "core/Abort.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/GridCommandMenu.h"
#include "session/U_KORVA.h"
#include "widgets/DBGrid.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/MessageService.h"

#include <QToolButton>

namespace {

// Connects one row of UserListTable to a query, buttons and grid of the detail screen, and writes
// each change to the database as soon as it is posted. The constructor first gives the query its
// statements and event handlers, then wires the commands that trigger them. Adding and removing
// just insert, post or delete on the query; the handlers fill in flags, key and company and then
// apply the cache. A failed write reopens the query, so the cached change is dropped before the
// exception travels on.
QString utf8(const char *text) { return QString::fromUtf8(text); }

} // namespace

// The list is kept by reference and must outlive this object, which the static vector of
// UserListTable::lists() provides. The update object is a child of this one; the query comes from
// the screen.
UserList::UserList(TF_ParametroTransportadoraDetalhe &screen, const UserListTable::List &list)
    : QObject(&screen), m_screen(screen), m_list(list), m_query(screen.query(utf8(list.query))),
      m_update(new UpdateSql(this))
{
    setObjectName(utf8(list.query) + QStringLiteral("List"));
    m_update->setObjectName(utf8(list.updateObject));
    bindQuery();
    bindCommands();
}

void UserList::bindQuery()
{
    using KeyGiven = UserListTable::KeyGiven;
    // For a list with Modify::Nothing this statement is empty.
    m_update->setSql(UpdateSql::Kind::Modify, UserListTable::modifySql(m_list));
    m_update->setSql(UpdateSql::Kind::Insert, UserListTable::insertSql(m_list));
    m_update->setSql(UpdateSql::Kind::Delete, UserListTable::deleteSql(m_list));
    // With cached updates a post or delete stays in memory until write applies it through the
    // update object.
    m_query->setCachedUpdates(true);
    m_query->setUpdateObject(m_update);
    // A new row starts with its flags at 0, except the one named by checkedOnInsert. Where that
    // name is null it converts to a null string, which matches no column.
    m_query->afterInsert = [this](Query &row) {
        for (const QString &flag : UserListTable::flags(m_list))
            row.fieldByName(flag).setValue(flag == utf8(m_list.checkedOnInsert) ? 1 : 0);
        // These lists take the key once and keep it through later changes; the others receive
        // theirs in beforePost.
        if (m_list.keyGiven == KeyGiven::OnInsert)
            giveKey(row);
    };
    m_query->beforePost = [this](Query &row) {
        // Noted before the post so that afterPost can tell a new row from a changed one.
        m_inserting = row.state() == Query::State::Insert;
        // A stored row takes a new key only where the modify statement writes it: a key kept
        // only in memory would no longer find the stored row on the next change.
        if (m_list.keyGiven == KeyGiven::BeforeEveryPost
            && (m_inserting || m_list.modify == UserListTable::Modify::AllColumns))
            giveKey(row);
    };
    // The row is written first and re-read afterwards; if write throws, this second reopening is
    // skipped, as write has already done one.
    m_query->afterPost = [this](Query &rows) {
        write(rows);
        if (m_inserting && m_list.reopensAfterInsert)
            reopen(m_screen.MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
    };
    // After a removal the list is reopened for the company it was open for, taken from the query's
    // own parameter.
    m_query->afterDelete = [this](Query &rows) {
        write(rows);
        if (m_list.reopensAfterDelete)
            reopen(rows.paramByName(QStringLiteral("codigo_empresa")).value());
    };
}

void UserList::bindCommands()
{
    using Role = DetailQueryTable::Role;
    // Buttons and grid are found under the same query name in DetailQueryTable, so both tables
    // must spell it alike.
    const DetailQueryTable::List &shown = DetailQueryTable::named(utf8(m_list.query));
    for (const DetailQueryTable::Button &b : shown.buttons) {
        auto *button = m_screen.child<QToolButton>(utf8(b.name));
        // Copied so that the click handler captures the value and no reference to the table's
        // button.
        const Role role = b.role;
        ExceptionGuard::connect(button, &QToolButton::clicked, this,
                                [this, role](bool) { role == Role::Add ? adiciona() : exclui(); });
    }
    DBGrid *grid = m_screen.grid(utf8(shown.grid));
    // Only the flags are edited in the grid; each change is written at once.
    if (!UserListTable::flags(m_list).isEmpty()) {
        // Works on a copy of the columns: check-box columns become editable and the rest
        // read-only, before the grid as a whole is opened for editing.
        QVector<DBGridColumn> columns = grid->columns();
        for (DBGridColumn &c : columns)
            c.readOnly = !c.checkBox;
        grid->setColumns(columns);
        grid->setReadOnly(false);
    }
    auto *menu = new GridCommandMenu(grid);
    menu->addItem(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), Qt::Key_Insert, [this] { adiciona(); });
    menu->addItem(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"), Qt::Key_Return, {}, false);
    menu->addItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                  [this] { exclui(); });
}

// Draws a new sequence number at each call. A changed row of a BeforeEveryPost list with
// Modify::AllColumns thus gets a new key too, and the update still finds it because its WHERE uses
// the key as read.
void UserList::giveKey(Query &row) const
{
    row.fieldByName(utf8(m_list.key)).setValue(ProximaSequencia(utf8(m_list.sequence)));
    row.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(company());
}

QVariant UserList::company() const
{
    if (m_list.company == UserListTable::Company::CompanyList)
        return m_screen.DBLookupComboBox1->keyValue().toDouble();
    return m_screen.MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
}

QString UserList::companyText() const
{
    // The conversion to qint64 keeps the text a plain integer: 1234567.0 gives "1234567", where
    // formatting the double directly would give "1.23457e+06".
    return QString::number(qint64(m_screen.MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat()));
}

void UserList::adiciona()
{
    // A local object, so it lasts until the method returns or throws and spans every step below.
    const ChangeHistory::Action action({m_query}, ChangeHistory::listCommand(utf8(m_list.query), DetailQueryTable::Role::Add));
    // The users of a parameters row that is not stored yet would stay behind if the row were
    // cancelled: a new row is stored first, as the lists that always store it do.
    if (m_list.savesRowFirst || m_screen.MainTable->state() == Query::State::Insert)
        m_screen.gravaEContinua();
    const QVariant chosen =
        F_PesquisaGlobal5->Open(UserListTable::searchSql(m_list, companyText()), 1, 2, 1, pgWordSearch, QString());
    // Closing the search without a choice adds no user, but a parameters row saved just above
    // stays saved.
    if (chosen.isNull())
        return;
    if (m_list.checksInactive) {
        // The search returns a user name, while the activity check needs an entity, so the entity
        // is looked up first. The check runs before the insert and a refusal leaves no row behind.
        const QVariant entity = BuscaCampo(QStringLiteral("KORVA_rh.V_FUNCIONARIO_ATIVO"), QStringLiteral("ID_ENTIDADE"),
                                           QStringLiteral("USERNAME"), QString(), chosen);
        if (EntidadeAtiva(entity.toDouble()) == 0) {
            MessageService::error(QStringLiteral(
                "Atenção! Esse Usuário encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
            throw Abort();
        }
    }
    m_query->insert(); // a pending change of another row is written first
    // The post runs beforePost, which may give the key, and afterPost, which writes to the
    // database. If any of it fails, the unfinished row is cancelled and the caller still receives
    // the exception.
    try {
        m_query->fieldByName(QStringLiteral("USUARIO")).setValue(chosen);
        m_query->post();
    } catch (...) {
        m_query->cancel();
        throw;
    }
}

void UserList::exclui()
{
    const ChangeHistory::Action action({m_query}, ChangeHistory::listCommand(utf8(m_list.query), DetailQueryTable::Role::Remove));
    // An empty list has no row to remove: nothing is asked.
    if (!m_query->isActive() || m_query->isEmpty())
        return;
    if (!MessageService::confirm(QStringLiteral("Deseja excluir registro?")))
        return;
    // The database is reached through afterDelete, which applies the removal at once.
    m_query->deleteRecord();
}

void UserList::write(Query &rows)
{
    try {
        rows.applyUpdates();
        rows.commitUpdates();
    } catch (...) {
        // A refused row does not stay in the cache, where every later change would try it again.
        reopen(rows.paramByName(QStringLiteral("codigo_empresa")).value());
        // Passed on after the reopening, so that adiciona can cancel its row and the caller learns
        // of the failure.
        throw;
    }
}

void UserList::reopen(const QVariant &company)
{
    // The query is closed before its parameter changes. The parameter then holds the company on
    // display, which write and afterDelete read back when they reopen.
    m_query->close();
    m_query->setParam(QStringLiteral("codigo_empresa"), company);
    m_query->open();
}
