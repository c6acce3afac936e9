// SPDX-License-Identifier: MIT
#include "SubRecordList.h"
#include "ChangeHistory.h"
#include "SubRecordDialog.h"
#include "U_ParametroTransportadoraDetalhe.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "framework/GridCommandMenu.h"
#include "session/U_KORVA.h"
#include "widgets/DBGrid.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/MessageService.h"

#include <QAction>
#include <QToolButton>

namespace {

QString utf8(const char *text) { return QString::fromUtf8(text); }

} // namespace

SubRecordList::SubRecordList(TF_ParametroTransportadoraDetalhe &screen, const SubRecordTable::List &list,
                             SubRecordDialog *dialog)
    : QObject(&screen), m_screen(screen), m_list(list), m_dialog(dialog), m_query(screen.query(utf8(list.query))),
      m_update(new UpdateSql(this))
{
    setObjectName(utf8(list.query) + QStringLiteral("List"));
    bindQuery();
    bindCommands();
}

void SubRecordList::bindQuery()
{
    m_update->setSql(UpdateSql::Kind::Modify, SubRecordTable::modifySql(m_list));
    m_update->setSql(UpdateSql::Kind::Insert, SubRecordTable::insertSql(m_list));
    m_update->setSql(UpdateSql::Kind::Delete, SubRecordTable::deleteSql(m_list));
    m_query->setCachedUpdates(true);
    m_query->setUpdateObject(m_update);
    const auto giveKey = [this](Query &row) {
        row.fieldByName(utf8(m_list.key)).setValue(ProximaSequencia(utf8(m_list.sequence)));
        row.fieldByName(utf8(m_list.companyColumn)).setValue(company());
    };
    if (m_list.keyGiven == SubRecordTable::KeyGiven::OnInsert)
        m_query->afterInsert = giveKey;
    m_query->beforePost = [this, giveKey](Query &row) {
        if (m_list.keyGiven == SubRecordTable::KeyGiven::EveryPost)
            giveKey(row);
        if (m_dialog)
            m_dialog->verificaLinha(row);
    };
    if (m_list.appliesAfterPost) {
        // Written at once, unless the dialog's save, which applies and commits the row in its
        // transaction, is under way: applied twice, the row would be written twice.
        const auto apply = [this](Query &rows) {
            if (m_inDialog)
                return;
            rows.applyUpdates();
            rows.commitUpdates();
        };
        m_query->afterPost = apply;
        m_query->afterDelete = apply;
    }
}

void SubRecordList::bindCommands()
{
    using Role = DetailQueryTable::Role;
    const DetailQueryTable::List &shown = DetailQueryTable::named(utf8(m_list.query));
    for (const DetailQueryTable::Button &b : shown.buttons) {
        auto *button = m_screen.child<QToolButton>(utf8(b.name));
        m_buttons[b.role] = button;
        const Role role = b.role;
        ExceptionGuard::connect(button, &QToolButton::clicked, this, [this, role](bool) { execute(role); });
    }
    if (m_list.menu == SubRecordTable::Menu::None)
        return;
    // The grid's own menu, with the screen's grid commands' captions and shortcuts.
    auto *menu = new GridCommandMenu(m_screen.grid(utf8(shown.grid)));
    const std::pair<QAction *, Role> items[] = {
        {m_screen.Adiciona1, Role::Add}, {m_screen.Modifica1, Role::Change}, {m_screen.Exclui1, Role::Remove}};
    for (const auto &[model, role] : items) {
        if (role == Role::Change && m_list.menu == SubRecordTable::Menu::WithoutChange)
            continue;
        menu->addItem(model->objectName(), model->text(), model->shortcut(), [this, role = role] { execute(role); });
    }
}

QVariant SubRecordList::company() const
{
    if (m_list.company == SubRecordTable::Company::CompanyList)
        return m_screen.DBLookupComboBox1->keyValue().toDouble();
    return m_screen.MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
}

void SubRecordList::execute(DetailQueryTable::Role role)
{
    using Role = DetailQueryTable::Role;
    const ChangeHistory::Action action({m_query}, ChangeHistory::listCommand(utf8(m_list.query), role));
    if (const auto button = m_buttons.find(role);
        m_list.onlyWhileEnabled && button != m_buttons.end() && !button->second->isEnabled())
        return;
    // No row to change or remove: nothing to do (a change would otherwise start a new row).
    if (role != Role::Add && m_query->isEmpty())
        return;
    if (role != Role::Remove && mayOpen && !mayOpen())
        return;
    const bool atOnce = role == Role::Remove && m_list.removesAtOnce;
    // The rows belong to the parameters row: it is stored first. A removal from a list without
    // a row dialog is written at once and needs nothing else stored.
    if (m_dialog || !atOnce)
        m_screen.gravaEContinua();
    try {
        if (atOnce) {
            if (!removeAtOnce())
                return;
        } else if (m_dialog) {
            openDialog(role);
        } else {
            addsRow(*m_query);
        }
    } catch (...) {
        m_inDialog = false;
        // A row that could not be written is not shown as if it had been.
        if (m_list.appliesAfterPost)
            m_query->cancelUpdates();
        refresh();
        throw;
    }
    refresh();
}

void SubRecordList::openDialog(DetailQueryTable::Role role)
{
    using Role = DetailQueryTable::Role;
    m_inDialog = true;
    if (role == Role::Add)
        m_dialog->NovoRegistro(*m_query);
    else if (role == Role::Change)
        m_dialog->AlteraRegistro(*m_query);
    else
        m_dialog->ExcluiRegistro(*m_query, true, 0);
    m_inDialog = false;
}

bool SubRecordList::removeAtOnce()
{
    if (!MessageService::confirm(QStringLiteral("Deseja excluir registro?")))
        return false;
    m_query->deleteRecord(); // written after the delete
    return true;
}

void SubRecordList::refresh()
{
    // The parameters row's company: a new row's lists were opened before it had one.
    if (m_list.reopens)
        m_screen.reabre({m_list.query}, company());
    if (afterChange)
        afterChange();
}
