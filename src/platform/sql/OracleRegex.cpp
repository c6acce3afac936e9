// SPDX-License-Identifier: MIT
#include "OracleRegex.h"
#include "core/KorvaException.h"

namespace {

// Shared exit of the helpers and methods below: it does not return, so callers need no code after
// it. The code is passed as bare digits, and the ORA- prefix is added here.
[[noreturn]] void oracleError(const char *code, const QString &message)
{
    // Both values go into one arg call, which fills the two places in a single pass, so a %1
    // inside the message is not substituted again.
    throw KorvaException(QStringLiteral("ORA-%1: %2").arg(QLatin1String(code), message));
}

// The letters that differ from their base letter by an accent, beside their bases (the
// PostgreSQL support functions keep the same pair for [=e=]).
const QString accented = QStringLiteral("ÀÁÂÃÄÅàáâãäåÇçÈÉÊËèéêëÌÍÎÏìíîïÑñÒÓÔÕÖòóôõöÙÚÛÜùúûüÝýÿ");
// Paired with the string above by index: the two must keep the same length and order when a letter
// is added.
const QString bases = QStringLiteral("AAAAAAaaaaaaCcEEEEeeeeIIIIiiiiNnOOOOOoooooUUUUuuuuYyy");

QString literalInClass(QStringView chars)
{
    QString out;
    for (QChar c : chars) {
        // Letters and digits stay bare because a backslash would change their meaning (\d is a
        // class); anything else, such as ] or -, is escaped to lose its role inside brackets.
        if (!c.isLetterOrNumber())
            out += u'\\';
        out += c;
    }
    return out;
}

// [=e=]: the letter and those that differ from it only by an accent.
QString equivalents(QStringView element)
{
    if (element.size() != 1)
        return literalInClass(element);
    const qsizetype at = accented.indexOf(element.front());
    // A letter not in the table is its own base. For é the base is e, and the loop then gives
    // eèéêë; case is kept, so É is not among them.
    const QChar base = at < 0 ? element.front() : bases.at(at);
    QString out = base;
    for (qsizetype k = 0; k < bases.size(); ++k) {
        if (bases.at(k) == base)
            out += accented.at(k);
    }
    return out;
}

// A bracket expression from `open` ('[') on, written for PCRE: a backslash inside is itself, as
// in POSIX; [:class:] stays, [=e=] and [.c.] become their characters. Returns where it closes.
qsizetype bracket(const QString &p, qsizetype open, QString &out)
{
    // Output is appended to `out` from the opening to the closing bracket, and the index returned
    // is that of the closing one, so the caller's own ++i moves past it.
    out += u'[';
    qsizetype j = open + 1;
    if (j < p.size() && p.at(j) == u'^')
        out += p.at(j++);
    // A ] in first place, also after ^, is a member and not the end: []a] becomes [\]a].
    if (j < p.size() && p.at(j) == u']') {
        out += QStringLiteral("\\]");
        ++j;
    }
    for (; j < p.size(); ++j) {
        const QChar c = p.at(j);
        if (c == u']') {
            out += c;
            return j;
        }
        if (c == u'[' && j + 1 < p.size() && (p.at(j + 1) == u':' || p.at(j + 1) == u'=' || p.at(j + 1) == u'.')) {
            const QChar kind = p.at(j + 1);
            const qsizetype end = p.indexOf(QString(kind) + u']', j + 2);
            // An unclosed [: [= or [. leaves the loop for the same error as a missing closing
            // bracket.
            if (end < 0)
                break;
            const QStringView inner = QStringView(p).mid(j + 2, end - j - 2);
            if (kind == u':')
                out += QStringLiteral("[:") + inner.toString() + QStringLiteral(":]");
            else if (kind == u'=')
                out += equivalents(inner);
            else
                out += literalInClass(inner);
            // Stops on the element's own ]; the loop's ++j then steps over it. In [[:alpha:]] end
            // is 8, j becomes 9, and the ] at 10 closes the expression.
            j = end + 1;
        } else if (c == u'\\' || c == u'[') {
            // PCRE would read these two as syntax: [\d] is written [\\d], matching a backslash or
            // the letter d.
            out += u'\\';
            out += c;
        } else {
            out += c;
        }
    }
    oracleError("12726", QStringLiteral("colchete não correspondente na expressão regular"));
}

// Oracle's syntax as PCRE's: the same but for bracket expressions, $ (the end of the text, not
// before a last newline, unless multi-line) and 'x', which drops the blanks of the pattern.
QString pcrePattern(const QString &p, bool extended, bool multiline)
{
    QString out;
    out.reserve(p.size() + 8);
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        // An escaped pair is copied whole, so \[ opens no bracket, \$ stays a plain dollar and an
        // escaped blank survives 'x'.
        if (c == u'\\' && i + 1 < p.size()) {
            out += c;
            out += p.at(++i);
        } else if (c == u'[') {
            i = bracket(p, i, out);
        } else if (extended && c.isSpace()) {
            // Blanks are dropped here and not by PCRE's own extended option, which would also take
            // # as the start of a comment. Those inside brackets are kept, as bracket() has
            // already consumed them.
            continue;
        } else if (c == u'$' && !multiline) {
            out += QStringLiteral("\\z");
        } else {
            out += c;
        }
    }
    return out;
}

// Chooses the Oracle code by words found in the regex engine's error text. Rows are tried in order
// and the first hit throws; an error no row knows becomes ORA-12722 with the engine's text
// attached.
[[noreturn]] void invalidPattern(const QString &error)
{
    struct Known
    {
        const char *words;
        const char *code;
        const char *message;
    };
    static const Known known[] = {
        {"range out of order", "12728", "faixa inválida na expressão regular"},
        {"POSIX class", "12729", "nome de classe de caracteres inválido na expressão regular"},
        {"subpattern", "12727", "referência retroativa inválida na expressão regular"},
        {"parenthesis", "12725", "parênteses não correspondentes na expressão regular"},
        {"terminating ]", "12726", "colchete não correspondente na expressão regular"},
    };
    for (const Known &k : known) {
        if (error.contains(QLatin1String(k.words)))
            oracleError(k.code, QString::fromUtf8(k.message));
    }
    oracleError("12722", QStringLiteral("erro interno de expressão regular: ") + error);
}

// The replacement with \1..\9 as the match's sub-expressions and \\ as one backslash.
QString expand(const QRegularExpressionMatch &m, const QString &replacement)
{
    QString out;
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement.at(i);
        // A null character stands for the end, so a lone last backslash is copied as it is.
        const QChar d = i + 1 < replacement.size() ? replacement.at(i + 1) : QChar();
        if (c == u'\\' && d >= u'1' && d <= u'9') {
            // A group that does not exist or took no part in the match adds nothing.
            out += m.captured(d.digitValue());
            ++i;
        } else if (c == u'\\' && d == u'\\') {
            out += c;
            // Both backslashes are consumed, so \\1 gives the text \1 and not the first group.
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QString orNull(const QString &s)
{
    return s.isEmpty() ? QString() : s;
}

} // namespace

OracleRegex::OracleRegex(const QString &pattern, const QString &matchParameter)
    : m_pattern(pattern), m_matchParameter(matchParameter)
{
    bool caseless = false, dotAll = false, multiline = false, extended = false;
    for (QChar c : matchParameter) {
        switch (c.unicode()) {
        case 'i': caseless = true; break; // of i and c the last one counts
        case 'c': caseless = false; break;
        case 'n': dotAll = true; break;
        case 'm': multiline = true; break;
        case 'x': extended = true; break;
        default: oracleError("01760", QStringLiteral("argumento inválido para a função"));
        }
    }
    // Makes \w, \d and the POSIX classes follow Unicode, so accented letters count as letters.
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (caseless)
        options |= QRegularExpression::CaseInsensitiveOption;
    if (dotAll)
        options |= QRegularExpression::DotMatchesEverythingOption;
    if (multiline)
        options |= QRegularExpression::MultilineOption;
    // 'x' and the non-multi-line $ are settled in the translated text; the other parameters travel
    // as options.
    m_re = QRegularExpression(pcrePattern(pattern, extended, multiline), options);
    if (!m_re.isValid())
        invalidPattern(m_re.errorString());
    m_re.optimize();
}

// Hands the value back so that the check can wrap an argument in a call. The matching methods do
// not check for themselves: they subtract 1 from the position and rely on it being at least 1.
qint64 OracleRegex::argument(qint64 value, qint64 least)
{
    if (value < least)
        oracleError("01428", QStringLiteral("argumento '%1' está fora do intervalo").arg(value));
    return value;
}

// The match may lie anywhere in the source unless the pattern anchors it.
bool OracleRegex::like(const QString &source) const
{
    return m_re.match(source).hasMatch();
}

QRegularExpressionMatch OracleRegex::occurrenceMatch(const QString &source, qint64 position, qint64 occurrence) const
{
    QRegularExpressionMatch m;
    // One past the last character is still allowed, since an empty match can occur there: for
    // "abc" position 4 is searched, 5 is not.
    if (position - 1 > source.size())
        return m;
    // The search starts at an offset within the whole source, so captured offsets count from its
    // beginning and ^ does not match merely because the search starts there.
    auto it = m_re.globalMatch(source, position - 1);
    for (qint64 k = 0; k < occurrence; ++k) {
        if (!it.hasNext())
            return {};
        m = it.next();
    }
    return m;
}

QString OracleRegex::replace(const QString &source, const QString &replacement, qint64 position, qint64 occurrence) const
{
    if (position - 1 > source.size())
        return orNull(source);
    QString out = source.left(position - 1);
    // End of the source text already written to `out`. With "a1b2", \d, "#" and occurrence 2, the
    // first match leaves it at 0; the second copies "a1b", adds "#" and sets it to 4, giving
    // "a1b#".
    qsizetype last = position - 1;
    qint64 k = 0;
    for (auto it = m_re.globalMatch(source, position - 1); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (occurrence != 0 && ++k != occurrence)
            continue;
        out += QStringView(source).mid(last, m.capturedStart() - last);
        out += expand(m, replacement);
        last = m.capturedEnd();
        if (occurrence != 0)
            break;
    }
    out += QStringView(source).mid(last);
    return orNull(out);
}

QString OracleRegex::substr(const QString &source, qint64 position, qint64 occurrence, qint64 subexpression) const
{
    const QRegularExpressionMatch m = occurrenceMatch(source, position, occurrence);
    // Sub-expression 0 is the whole match; a number above the pattern's groups gives null.
    if (!m.hasMatch() || subexpression > m_re.captureCount())
        return {};
    return orNull(m.captured(int(subexpression)));
}

qint64 OracleRegex::instr(const QString &source, qint64 position, qint64 occurrence, qint64 returnOption,
                          qint64 subexpression) const
{
    const QRegularExpressionMatch m = occurrenceMatch(source, position, occurrence);
    // A group that took no part in the match has start -1 and is answered with 0, like no match.
    if (!m.hasMatch() || subexpression > m_re.captureCount() || m.capturedStart(int(subexpression)) < 0)
        return 0;
    // Qt's offsets start at 0 and the end is exclusive, so adding 1 serves both: "bc" in "abcd"
    // gives 2 for the start and 4 for the position after.
    return (returnOption == 0 ? m.capturedStart(int(subexpression)) : m.capturedEnd(int(subexpression))) + 1;
}

qint64 OracleRegex::count(const QString &source, qint64 position) const
{
    if (position - 1 > source.size())
        return 0;
    qint64 n = 0;
    // Matches do not overlap: "aa" is counted once in "aaa".
    for (auto it = m_re.globalMatch(source, position - 1); it.hasNext(); it.next())
        ++n;
    return n;
}
