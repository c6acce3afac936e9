// SPDX-License-Identifier: MIT
#pragma once

// The user in front of the module's message boxes and error dialog: records what they showed
// and answers questions with what the test has set.
#include "core/KorvaException.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/MessageService.h"

#include <QStringList>

namespace MessageScript {

enum class Kinds { Hidden, Shown };

// Each box's text goes into `shown`, after "I:", "W:", "E:" or "C:" when the kind is Shown; every
// box is answered with what `answer` holds at that moment.
inline void record(QStringList &shown, const int &answer, Kinds kinds = Kinds::Hidden)
{
    MessageService::setResponder([&shown, &answer, kinds](MessageService::Kind kind, const QString &text, MessageService::Buttons) {
        static const char *prefix[] = {"I:", "W:", "E:", "C:"};
        shown << (kinds == Kinds::Shown ? QString::fromLatin1(prefix[int(kind)]) + text : text);
        return answer;
    });
}

// The answer is read when a box shows, so it must outlive the script.
void record(QStringList &, const int &&, Kinds = Kinds::Hidden) = delete;

// Each error that reaches the application-wide handler goes into `into`, after `prefix`.
inline void catchErrors(QStringList &into, const QString &prefix = QString())
{
    ExceptionGuard::setHandler([&into, prefix](QObject *, const std::exception &e) {
        const auto *k = dynamic_cast<const KorvaException *>(&e);
        into << prefix + (k ? k->message() : QString::fromUtf8(e.what()));
    });
}

} // namespace MessageScript
