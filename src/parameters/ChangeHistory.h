// SPDX-License-Identifier: MIT
#pragma once

#include "DetailQueryTable.h"
#include "db/ChangeRecorder.h"
#include "db/RowStore.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class Database;
class Query;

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
    // The user and time of the row's newest entry.
    QString lastWrite(Connection &connection, const QString &table, const Query &query, int row) override;

    // What the user did, as the entries of the history say it.
    enum class Kind {
        Written,    // the statement's own: "Incluir", "Alterar" or "Excluir"
        Save,       // "Gravar"
        CopyFrom,   // "Copiar da empresa <company>"
        Remove,     // "Excluir"
        AddToList,  // "Incluir na lista <list>"
        ChangeList, // "Alterar na lista <list>"
        RemoveFromList, // "Excluir da lista <list>"
        Merged,     // a save tried again after another user's values were taken in
    };
    // The text of an action; `detail` fills its placeholder.
    static QString actionText(Kind kind, const QString &detail = {});

    // The action a list command of the detail screen records, naming the list.
    static QString listCommand(const QString &query, DetailQueryTable::Role role);

    // The screen action the entries written by `queries` while it lives belong to ("Gravar",
    // "Incluir na lista ...", ...; empty: "Incluir", "Alterar" or "Excluir" by what the statement
    // did), and the company their rows without one of their own (tax table bands) are recorded
    // for; a null company keeps the enclosing action's. The action goes with the queries'
    // writes: a write of any other query is never credited to it. Actions of a query nest: the
    // innermost names the entries.
    class Action
    {
    public:
        Action(const std::vector<Query *> &queries, Kind kind, const QString &detail = {}, const QVariant &company = {});
        // An action already put in words (listCommand(), an import's or a batch's own).
        Action(const std::vector<Query *> &queries, const QString &text, const QVariant &company = {});
        ~Action();
        Action(const Action &) = delete;
        Action &operator=(const Action &) = delete;

    private:
        struct Enclosing
        {
            QPointer<Query> query;
            QVariant name;
            QVariant company;
        };
        std::vector<Enclosing> m_enclosing;
    };

private:
    // The key, user and time of the write being recorded. Kept: a fresh store would take its
    // first text block from the allocator at every save.
    RowStore m_shared;
};
