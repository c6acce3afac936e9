// SPDX-License-Identifier: MIT
#include "SearchText.h"
#include "core/Abort.h"
#include "core/QuotedText.h"
#include "widgets/MessageService.h"

#include <algorithm>

namespace SearchText {

// Looks for control characters in a user's word: refusal() words the message, and check() shows it
// and throws Abort. Empty text passes, since it holds no such character.
QString refusal(const QString &text)
{
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; }))
        return {};
    return QStringLiteral("O texto \"%1\" contém um caractere de controle, que não pode ser usado na pesquisa. "
                          "Digite o texto novamente, sem ele.")
        .arg(QuotedText::prefix(text));
}

// An empty message means accepted, so code after a call runs only with text that passed.
void check(const QString &text)
{
    const QString message = refusal(text);
    if (message.isEmpty())
        return;
    MessageService::warning(message);
    throw Abort();
}

}
