// SPDX-License-Identifier: MIT
#pragma once

#include <QRegularExpression>
#include <QString>

// Oracle's regular expressions (POSIX extended syntax with Perl's shorthands) and its match
// parameter, run on PCRE2 through QRegularExpression, with the answers of Oracle's REGEXP_LIKE,
// REGEXP_REPLACE, REGEXP_SUBSTR, REGEXP_INSTR and REGEXP_COUNT. Positions count characters from
// 1; an empty result is a null QString, as Oracle has no empty text.
class OracleRegex
{
public:
    // Throws ORA-01760 for a match parameter other than i, c, n, m, x and ORA-127xx for a
    // pattern Oracle refuses.
    OracleRegex(const QString &pattern, const QString &matchParameter);

    const QString &pattern() const { return m_pattern; }
    const QString &matchParameter() const { return m_matchParameter; }

    bool like(const QString &source) const;
    // occurrence 0 replaces every match; the replacement's \1..\9 are sub-expressions, \\ a backslash.
    QString replace(const QString &source, const QString &replacement, qint64 position, qint64 occurrence) const;
    QString substr(const QString &source, qint64 position, qint64 occurrence, qint64 subexpression) const;
    // returnOption 0: where the match starts; otherwise the position after it.
    qint64 instr(const QString &source, qint64 position, qint64 occurrence, qint64 returnOption, qint64 subexpression) const;
    qint64 count(const QString &source, qint64 position) const;

    // Oracle's ORA-01428 for a position, occurrence or option below its least value.
    static qint64 argument(qint64 value, qint64 least);

private:
    QRegularExpressionMatch occurrenceMatch(const QString &source, qint64 position, qint64 occurrence) const;

    QString m_pattern;
    QString m_matchParameter;
    QRegularExpression m_re;
};
