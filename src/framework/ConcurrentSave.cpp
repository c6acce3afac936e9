// SPDX-License-Identifier: MIT
#include "ConcurrentSave.h"
#include "FieldCaption.h"
#include "QuietNotice.h"
#include "RowConflictDialog.h"
#include "ScreenText.h"
#include "db/ChangeRecorder.h"
#include "db/Connection.h"
#include "core/Abort.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/RowChangedError.h"

#include <QScopeGuard>
#include <QStringList>

namespace {

// A save is tried again after each merge; a row that keeps changing under the user is
// reported after this many attempts.
constexpr int attempts = 4;

// Saves running again after a merge; a save may run inside another's.
int mergedSaves = 0;

RowConflictDialog::Choice ask(QWidget *screen, const RowChangedError &e)
{
    Query &query = e.query();
    QVector<RowConflictDialog::Conflict> conflicts;
    for (const RowChangedError::Change &c : e.changes()) {
        if (!c.conflict)
            continue;
        const Field &field = query.field(c.field);
        conflicts.push_back({FieldCaption::of(screen, query, field.fieldName()), field.displayText(c.read),
                             field.displayText(c.other), field.displayText(c.mine)});
    }
    Connection &connection = query.database().connection();
    ChangeRecorder *records = connection.changeRecorder();
    RowConflictDialog dialog(conflicts, records ? records->lastWrite(connection, e.table(), query, e.row()) : QString(), screen);
    dialog.exec();
    return dialog.choice();
}

// Takes the other user's values into the row as the user chose; they become the values read.
void merge(QWidget *screen, const RowChangedError &e)
{
    const auto choice = e.hasConflicts() ? ask(screen, e) : RowConflictDialog::Choice::KeepOther;
    if (choice == RowConflictDialog::Choice::Cancel)
        throw Abort();
    Query &query = e.query();
    if (query.state() != Query::State::Edit)
        query.edit();
    QStringList kept;
    for (const RowChangedError::Change &c : e.changes()) {
        Field &field = query.field(c.field);
        if (!c.conflict || choice == RowConflictDialog::Choice::KeepOther)
            field.setValue(c.other);
        if (!c.conflict)
            kept << FieldCaption::of(screen, query, field.fieldName());
        query.setOldValue(c.field, c.other);
    }
    if (!kept.isEmpty())
        QuietNotice::tell(screen, ScreenText::pick({"Outro usuário alterou %1; os valores dele foram mantidos.",
                                                    "Otro usuario modificó %1; se mantuvieron sus valores.",
                                                    "Another user changed %1; their values were kept."})
                                      .arg(kept.join(QStringLiteral(", "))));
}

} // namespace

bool ConcurrentSave::afterMerge()
{
    return mergedSaves > 0;
}

void ConcurrentSave::run(QWidget *screen, const std::function<void()> &save)
{
    for (int attempt = 1;; ++attempt) {
        try {
            const int merged = attempt > 1 ? 1 : 0;
            mergedSaves += merged;
            const auto done = qScopeGuard([merged] { mergedSaves -= merged; });
            save();
            return;
        } catch (const RowChangedError &e) {
            // Inside a transaction of the caller's, what the attempt did before is still there:
            // trying again would do it twice, so the caller decides.
            if (attempt == attempts || e.query().database().inTransaction())
                throw;
            merge(screen, e);
        }
    }
}
