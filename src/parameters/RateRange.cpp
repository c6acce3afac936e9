// SPDX-License-Identifier: MIT
#include "RateRange.h"
#include "core/Abort.h"
#include "db/Field.h"
#include "widgets/DBEdit.h"
#include "widgets/MessageService.h"

// Wraps the edit's current exit handler in a range check that throws Abort; a handler assigned
// after this call would replace the check.
void RateRange::install(DBEdit *edit, const QString &fieldName)
{
    edit->onExit = [edit, fieldName, own = edit->onExit](QObject *sender) {
        const Field *field = edit->field();
        // A null rate passes, as do 0 and 100 themselves.
        if (field && !field->isNull() && (field->asFloat() < 0 || field->asFloat() > 100)) {
            MessageService::warning(QStringLiteral("O campo \"%1\" aceita apenas valores de 0 a 100.").arg(fieldName));
            throw Abort();
        }
        if (own)
            own(sender);
    };
}
