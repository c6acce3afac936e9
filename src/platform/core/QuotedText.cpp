// SPDX-License-Identifier: MIT
#include "QuotedText.h"

namespace QuotedText {

QString prefix(QStringView text, int maxChars)
{
    QString out;
    qsizetype i = 0;
    // `shown` counts characters of the source, not of the output: a tab written as "\x09" counts
    // once, and so does a surrogate pair, which is never cut in half.
    for (int shown = 0; i < text.size() && shown < maxChars; ++i, ++shown) {
        const QChar c = text[i];
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else if (c.isHighSurrogate() && i + 1 < text.size())
            out += text.mid(i++, 2);
        else
            out += c;
    }
    // Text of exactly maxChars characters gets no ellipsis.
    if (i < text.size())
        out += QStringLiteral("…");
    return out;
}

}
