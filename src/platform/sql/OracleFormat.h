// SPDX-License-Identifier: MIT
#pragma once

#include "OracleDateLanguage.h"

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QVariant>

// Oracle's conversions between values and text (TO_CHAR, TO_DATE, TO_NUMBER) for engines that
// lack them. Numbers are read and printed with the Brazilian decimal comma; month and day names
// are those of the language given (the session's NLS_DATE_LANGUAGE), Portuguese by default.
// Errors raise KorvaException with Oracle's code in front of the message.
class OracleFormat
{
public:
    OracleFormat() = delete;

    // TO_CHAR(number, mask). An empty mask prints the number as Oracle does without one.
    // A NaN or infinite value has no Oracle number and gives a null result.
    static QVariant numberToChar(double value, const QString &mask,
                                 QChar decimalSep = QLatin1Char(','),
                                 QChar groupSep = QLatin1Char('.'));

    // TO_CHAR(date, mask); an empty mask means "DD/MM/YYYY". An invalid value gives a null text.
    static QString dateToChar(const QDateTime &value, const QString &mask,
                              const OracleDateLanguage &language = OracleDateLanguage::portuguese());

    // TO_DATE(text, mask); an empty mask means "DD/MM/YYYY". Missing time fields are zero.
    static QDateTime toDate(const QString &text, const QString &mask,
                            const OracleDateLanguage &language = OracleDateLanguage::portuguese());

    // Day of the week (Qt's numbering, Monday 1) named in the language by its full name
    // or its abbreviation followed by anything, as NEXT_DAY reads it; ORA-01846 otherwise.
    static int dayOfWeek(const QString &name, const OracleDateLanguage &language = OracleDateLanguage::portuguese());

    // TO_NUMBER(text) without a mask: only the decimal separator is accepted, as in Oracle,
    // which refuses group separators unless a mask places them; `groupSep` is there for
    // callers that pass both numeric characters and is otherwise unused.
    static double toNumber(const QString &text, QChar decimalSep = QLatin1Char(','),
                           QChar groupSep = QLatin1Char('.'));
    // TO_NUMBER(text, mask): the mask places the separators (D and G the session's, '.' and ','
    // as written), a currency (L, $) and the sign (S, MI, PR); more whole digits than it has
    // places, or text it does not describe, is ORA-01722.
    static double toNumber(const QString &text, const QString &mask);
};
