// SPDX-License-Identifier: MIT
#pragma once

#include "DetailQueryTable.h"
#include "db/ChangeRecorder.h"
#include "db/RowStore.h"

#include <QString>
#include <QVariant>
#include <memory>

class Database;

// The change history of the transport parameters: every column a save of the parameters screens
// changes becomes one entry of KORVA_VEN.HISTORICO_PARAMETROS, written in the save's
// transaction with the session user, the server's time and the screen action that saved.
class ChangeHistory : public ChangeRecorder, public std::enable_shared_from_this<ChangeHistory>
{
public:
    // The history recording on the connection of `database` for as long as someone holds it;
    // the screens of one connection share it. None while the database lacks the history
    // (ModuleObjects): saves then go on without it.
    static std::shared_ptr<ChangeHistory> on(Database &database);

    void record(Connection &connection, const RowWrite &write) override;

    // The action a list command of the detail screen records: its button's hint; empty (the
    // entries then say what the statement did) when the button has none.
    static QString commandName(const QString &query, DetailQueryTable::Role role);

    // The screen action the entries written while it lives belong to ("Gravar", "Adicionar
    // usuário", ...; empty: "Incluir", "Alterar" or "Excluir" by what the statement did), and
    // the company rows without one of their own (tax table bands) are recorded for; a null
    // company keeps the enclosing action's. Actions nest: the innermost names the entries.
    class Action
    {
    public:
        explicit Action(const QString &name, const QVariant &company = {});
        ~Action();
        Action(const Action &) = delete;
        Action &operator=(const Action &) = delete;

    private:
        QString m_previousName;
        QVariant m_previousCompany;
    };

    // While it lives, every entry is named `name`, whatever the actions opened inside it say: a
    // batch that saves through the screens' own save ("Aplicado a partir da empresa 3").
    class Batch
    {
    public:
        explicit Batch(const QString &name);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        Action m_action;
        bool m_previous;
    };

private:
    // The key, user and time of the write being recorded. Kept: a fresh store would take its
    // first text block from the allocator at every save.
    RowStore m_shared;
};
