// SPDX-License-Identifier: MIT
#include "OracleFormat.h"

#include "core/FormatFloat.h"
#include "core/KorvaException.h"

#include <QList>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// ---- Numbers -------------------------------------------------------------------------------

enum class SignElement { None, LeadingS, TrailingS, TrailingMi };

// A number mask read once: digit and group positions before the decimal element, digit
// positions after it.
struct NumberMask
{
    // Set by an FM prefix. numberToChar then pads nothing on the left, drops the fraction's zeros
    // held by 9 positions and prints no blank for a positive MI.
    bool fillMode = false;
    SignElement sign = SignElement::None;
    // The group marks stay at their places among the digit positions, so numberToChar can print
    // each one where the mask has it. It must count only the 9 and 0 entries when it needs the
    // number of digits that fit.
    QString integer;  // '9', '0', 'G' or ',' per position
    QChar decimal;    // 'D', '.' or null when the mask has no decimal element
    QString fraction; // '9' or '0' per position
    int width = 0;    // characters the elements print, an S or MI included
};

// Reads the mask from left to right in upper case, so its letters match in either case. It throws
// ORA-01481 for a character out of place, a second decimal element or a mask without a digit
// position. "S999D99" gives LeadingS, integer "999", decimal 'D', fraction "99" and width 3 + 2 +
// 1 + 1 = 7.
NumberMask parseNumberMask(const QString &mask)
{
    const auto invalid = [&mask] {
        return KorvaException(
            QStringLiteral("ORA-01481: modelo de formato de número inválido: '%1'").arg(mask));
    };
    const QString upper = mask.toUpper();
    NumberMask parsed;
    qsizetype i = 0;
    if (upper.startsWith(QLatin1String("FM"))) {
        parsed.fillMode = true;
        i = 2;
    }
    // A leading S is taken before the loop, so by then the sign is already set and a second S or
    // an MI falls through to the error. One mask can therefore hold one sign element at most.
    if (upper.mid(i, 1) == QLatin1String("S")) {
        parsed.sign = SignElement::LeadingS;
        ++i;
    }
    bool hasDigit = false;
    for (; i < upper.size(); ++i) {
        const QChar c = upper.at(i);
        const bool last = i == upper.size() - 1;
        if (c == QLatin1Char('9') || c == QLatin1Char('0')) {
            (parsed.decimal.isNull() ? parsed.integer : parsed.fraction) += c;
            hasDigit = true;
        } else if (c == QLatin1Char('G') || c == QLatin1Char(',')) {
            // A group separator needs a digit to its left and none may follow the decimal.
            if (!parsed.decimal.isNull() || parsed.integer.isEmpty())
                throw invalid();
            parsed.integer += c;
        } else if (c == QLatin1Char('D') || c == QLatin1Char('.')) {
            if (!parsed.decimal.isNull())
                throw invalid();
            parsed.decimal = c;
        } else if (parsed.sign == SignElement::None && c == QLatin1Char('S') && last) {
            // S is accepted here only as the last character, and MI below only when it is all that
            // remains, so nothing can follow a trailing sign.
            parsed.sign = SignElement::TrailingS;
        } else if (parsed.sign == SignElement::None && upper.mid(i) == QLatin1String("MI")) {
            parsed.sign = SignElement::TrailingMi;
            ++i;
        } else {
            throw invalid();
        }
    }
    if (!hasDigit)
        throw invalid();
    parsed.width = static_cast<int>(parsed.integer.size() + parsed.fraction.size())
                   + (parsed.decimal.isNull() ? 0 : 1)
                   + (parsed.sign == SignElement::None ? 0 : 1);
    return parsed;
}

// Splits "1234.50" into "1234" and "50"; a zero integer part becomes "", as Oracle prints
// no integer digit for it unless the mask forces one.
void splitDecimal(const QString &decimal, QString &integer, QString &fraction)
{
    const qsizetype point = decimal.indexOf(QLatin1Char('.'));
    integer = decimal.left(point < 0 ? decimal.size() : point);
    fraction = point < 0 ? QString() : decimal.mid(point + 1);
    if (integer == QLatin1String("0"))
        integer.clear();
}

// Text of a number without a mask. An integer part of zero is left out, so 0.5 with ',' as
// separator prints ",5" and -0.5 prints "-,5". Zero itself leaves no text at all, which is why the
// empty case returns "0" before a sign can be added.
QString plainNumber(double value, QChar decimalSep)
{
    QString integer;
    QString fraction;
    splitDecimal(roundedDecimal(value, -1), integer, fraction);
    QString text = fraction.isEmpty() ? integer : integer + decimalSep + fraction;
    if (text.isEmpty())
        return QStringLiteral("0");
    return value < 0 ? QLatin1Char('-') + text : text;
}

// ---- Dates ---------------------------------------------------------------------------------

enum class DateField {
    Text, Punctuation, FillMode,
    Year, RoundYear, Month, MonthAbbreviation, MonthName,
    Day, DayOfYear, DayOfWeek, DayAbbreviation, DayName,
    Hour12, Hour24, Minute, Second, SecondOfDay, Meridian,
    Quarter, WeekOfYear, WeekOfMonth,
};

struct DateElement
{
    // Upper-case spelling of the element; parseDateMask compares it without regard to case.
    QStringView name;
    DateField field;
    int digits; // printed width of a numeric element; 0 for words
};

// The order of the rows does not matter, because parseDateMask keeps the longest name that
// matches. The array size must equal the number of rows: a spare row would have an empty name,
// which matches at any position and moves the parser no further, so an unknown letter would loop
// without end instead of raising ORA-01821.
constexpr std::array<DateElement, 28> dateElements = {{
    {u"YYYY", DateField::Year, 4}, {u"YYY", DateField::Year, 3},
    {u"YY", DateField::Year, 2}, {u"Y", DateField::Year, 1},
    {u"RRRR", DateField::RoundYear, 4}, {u"RR", DateField::RoundYear, 2},
    {u"MONTH", DateField::MonthName, 0}, {u"MON", DateField::MonthAbbreviation, 0},
    {u"MM", DateField::Month, 2},
    {u"DDD", DateField::DayOfYear, 3}, {u"DD", DateField::Day, 2},
    {u"DAY", DateField::DayName, 0}, {u"DY", DateField::DayAbbreviation, 0},
    {u"D", DateField::DayOfWeek, 1},
    {u"HH24", DateField::Hour24, 2}, {u"HH12", DateField::Hour12, 2},
    {u"HH", DateField::Hour12, 2}, {u"MI", DateField::Minute, 2},
    {u"SSSSS", DateField::SecondOfDay, 5}, {u"SS", DateField::Second, 2},
    {u"A.M.", DateField::Meridian, 0}, {u"P.M.", DateField::Meridian, 0},
    {u"AM", DateField::Meridian, 0}, {u"PM", DateField::Meridian, 0},
    {u"Q", DateField::Quarter, 1}, {u"WW", DateField::WeekOfYear, 2},
    {u"W", DateField::WeekOfMonth, 1}, {u"FM", DateField::FillMode, 0},
}};

// Indexed by the digit count of a year element: 2024 % powersOfTen[2] is 24. A year element with
// more than four digits would need another entry.
constexpr int powersOfTen[] = {1, 10, 100, 1000, 10000};

const QString defaultDateMask = QStringLiteral("DD/MM/YYYY");

struct DateToken
{
    DateField field;
    int digits;
    QString text; // the element as the mask writes it (its case matters), or the literal
    // The FM state in force where the element stands. Keeping it in each token means the printing
    // code need not follow FM itself, and FM never becomes a token.
    bool fillMode;
};

KorvaException oracleError(const char *code, const char *message)
{
    return KorvaException(QStringLiteral("ORA-%1: %2").arg(QLatin1String(code), QString::fromUtf8(message)));
}

// Cuts the mask into tokens that dateToChar prints and toDate reads. Quoted text becomes a Text
// token without its quotes, a run of other signs and blanks becomes one Punctuation token, and
// anything else must start with a name from dateElements. An unclosed quote or an unknown letter
// or digit raises ORA-01821.
QList<DateToken> parseDateMask(const QString &mask)
{
    const auto unknown = [&mask] {
        return KorvaException(
            QStringLiteral("ORA-01821: formato de data não reconhecido: '%1'").arg(mask));
    };
    QList<DateToken> tokens;
    bool fillMode = false;
    for (qsizetype i = 0; i < mask.size();) {
        const QChar c = mask.at(i);
        if (c == QLatin1Char('"')) {
            const qsizetype close = mask.indexOf(QLatin1Char('"'), i + 1);
            if (close < 0)
                throw unknown();
            tokens.append({DateField::Text, 0, mask.mid(i + 1, close - i - 1), fillMode});
            i = close + 1;
        } else if (!c.isLetterOrNumber()) {
            if (!tokens.isEmpty() && tokens.last().field == DateField::Punctuation)
                tokens.last().text += c;
            else
                tokens.append({DateField::Punctuation, 0, QString(c), fillMode});
            ++i;
        } else {
            // Takes the longest name that fits, since many elements begin with a shorter one: at
            // "MONTH" both MON and MONTH match, and stopping at MON would leave "TH" to fail as
            // unknown. "HH24" in the same way must win over "HH".
            const DateElement *match = nullptr;
            for (const DateElement &element : dateElements) {
                if ((!match || element.name.size() > match->name.size())
                    && QStringView(mask).mid(i).startsWith(element.name, Qt::CaseInsensitive))
                    match = &element;
            }
            if (!match)
                throw unknown();
            // FM switches padding off for the elements after it; a second FM switches it back.
            if (match->field == DateField::FillMode)
                fillMode = !fillMode;
            else
                tokens.append({match->field, match->digits, mask.mid(i, match->name.size()), fillMode});
            i += match->name.size();
        }
    }
    return tokens;
}

// Words follow the case of their element: "MONTH" → "JANEIRO", "Month" → "Janeiro",
// "month" → "janeiro".
QString inMaskCase(const QString &word, const QString &element)
{
    if (element.at(0).isLower())
        return word.toLower();
    if (element.size() > 1 && element.at(1).isLower())
        return word.left(1) + word.mid(1).toLower();
    return word;
}

// Without FM a name is padded to the longest name of its list.
template<size_t N>
QString nameText(const std::array<QStringView, N> &names, int index, const DateToken &token)
{
    // The case is applied before the padding, and the index must already lie inside the list, as
    // it is not checked here.
    QString word = inMaskCase(names[index].toString(), token.text);
    if (token.fillMode)
        return word;
    const auto longest = std::max_element(names.begin(), names.end(),
                                          [](QStringView a, QStringView b) { return a.size() < b.size(); });
    return word.leftJustified(longest->size());
}

// Value of a numeric element, without padding, which dateToChar adds. Fields that print words or
// literals give 0 and are handled by dateToChar before it calls this.
int numericDateValue(const DateToken &token, const QDate &date, const QTime &time)
{
    switch (token.field) {
    case DateField::Year:
    case DateField::RoundYear:
        // Shorter year elements keep the last digits only: 2005 under YY gives 5, which dateToChar
        // pads to "05".
        return token.digits == 4 ? date.year() : date.year() % powersOfTen[token.digits];
    case DateField::Month: return date.month();
    case DateField::Day: return date.day();
    case DateField::DayOfYear: return date.dayOfYear();
    // Qt counts Monday as 1 to Sunday as 7, while this element starts the week on Sunday: 7 % 7 +
    // 1 = 1 for Sunday and 6 % 7 + 1 = 7 for Saturday.
    case DateField::DayOfWeek: return date.dayOfWeek() % 7 + 1;
    // Midnight and noon both print as 12, and 13 prints as 1.
    case DateField::Hour12: return time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    case DateField::Hour24: return time.hour();
    case DateField::Minute: return time.minute();
    case DateField::Second: return time.second();
    case DateField::SecondOfDay: return time.msecsSinceStartOfDay() / 1000;
    case DateField::Quarter: return (date.month() - 1) / 3 + 1;
    // Weeks are counted in blocks of seven days from 1 January, whatever weekday that is: day 7 is
    // in week 1 and day 8 in week 2. This differs from ISO weeks; the week of the month below
    // counts the same way from day 1.
    case DateField::WeekOfYear: return (date.dayOfYear() - 1) / 7 + 1;
    case DateField::WeekOfMonth: return (date.day() - 1) / 7 + 1;
    default: return 0;
    }
}

// Tells whether toDate may leave an element unread when the input ends early. Literals and
// punctuation count too, so that the ":" between hour and minute does not turn a missing time into
// an error.
bool isTimeField(DateField field)
{
    switch (field) {
    case DateField::Hour12:
    case DateField::Hour24:
    case DateField::Minute:
    case DateField::Second:
    case DateField::SecondOfDay:
    case DateField::Meridian:
    case DateField::Text:
    case DateField::Punctuation:
        return true;
    default:
        return false;
    }
}

// The date part an element sets, so that a mask setting one part twice is refused.
enum DatePart { YearPart = 1, MonthPart = 2, DayPart = 4, HourPart = 8, MinutePart = 16,
                SecondPart = 32, MeridianPart = 64, WeekdayPart = 128 };

// Bits that toDate collects while it reads a mask. An element that fills several parts claims all
// of them, so DDD clashes with MM and with DD, and SSSSS with HH24, MI and SS. Elements that give
// 0 may repeat freely.
int partsOf(DateField field)
{
    switch (field) {
    case DateField::Year:
    case DateField::RoundYear: return YearPart;
    case DateField::Month:
    case DateField::MonthAbbreviation:
    case DateField::MonthName: return MonthPart;
    case DateField::Day: return DayPart;
    case DateField::DayOfYear: return MonthPart | DayPart;
    case DateField::DayOfWeek:
    case DateField::DayAbbreviation:
    case DateField::DayName: return WeekdayPart;
    case DateField::Hour12:
    case DateField::Hour24: return HourPart;
    case DateField::Minute: return MinutePart;
    case DateField::Second: return SecondPart;
    case DateField::SecondOfDay: return HourPart | MinutePart | SecondPart;
    case DateField::Meridian: return MeridianPart;
    default: return 0;
    }
}

// Narrower than QChar::isDigit, which also accepts digits of other scripts that toInt does not
// convert.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

void skipBlanks(const QString &text, qsizetype &pos)
{
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
}

// Up to `digits` digits; a longer run of up to `wideDigits` is taken whole, so a two-digit
// year element also reads a four-digit year. `taken` tells how many digits were read.
int readNumber(const QString &text, qsizetype &pos, int digits, int wideDigits, int &taken)
{
    qsizetype run = 0;
    while (pos + run < text.size() && isAsciiDigit(text.at(pos + run)))
        ++run;
    if (run == 0)
        throw oracleError("01858", "foi encontrado um caractere não numérico onde era esperado um numérico");
    // With digits 2 and wideDigits 4, "24" gives 24 and "2024" gives 2024, but the six digits of
    // "240131" exceed the wide limit, so only "24" is taken and the rest is left for the next
    // elements.
    taken = static_cast<int>(run > digits && run <= wideDigits ? run : qMin<qsizetype>(run, digits));
    const int value = text.mid(pos, taken).toInt();
    pos += taken;
    return value;
}

// Fixed limit without a wide form. It lets elements follow each other without punctuation:
// "31122024" under DDMMYYYY gives 31, then 12, and leaves "2024" for the year.
int readNumber(const QString &text, qsizetype &pos, int digits)
{
    int taken = 0;
    return readNumber(text, pos, digits, digits, taken);
}

// Moves pos only when the text matches, so a caller can try one alternative after another from the
// same place.
bool readLiteral(const QString &text, qsizetype &pos, QStringView expected)
{
    if (!QStringView(text).mid(pos).startsWith(expected, Qt::CaseInsensitive))
        return false;
    pos += expected.size();
    return true;
}

// Index of the name found among the full names, then among the abbreviations; -1 if none.
template<size_t N>
int readName(const QString &text, qsizetype &pos, const std::array<QStringView, N> &names,
             const std::array<QStringView, N> &abbreviations)
{
    // Full names must be tried first. An abbreviation is often the start of its full name, and
    // matching "JAN" in "JANEIRO" would leave "EIRO" behind to fail in the next element. Either
    // form is accepted whichever element the mask uses.
    for (const auto *list : {&names, &abbreviations}) {
        for (size_t i = 0; i < N; ++i) {
            if (readLiteral(text, pos, (*list)[i]))
                return static_cast<int>(i);
        }
    }
    return -1;
}

// Both bounds are allowed values; anything outside throws the given Oracle error.
void requireRange(int value, int low, int high, const char *code, const char *message)
{
    if (value < low || value > high)
        throw oracleError(code, message);
}

// A year written with fewer digits than its element takes the rest from the current year;
// RR (and RRRR given two digits) picks the century nearest to it, as Oracle does.
int completeYear(int year, int digitsRead, const DateToken &token)
{
    const int current = QDate::currentDate().year();
    if (token.field == DateField::RoundYear) {
        // Three or four digits are already a full year for RR and RRRR.
        if (digitsRead > 2)
            return year;
        const int century = current - current % 100;
        // With 2024 as the current year, 49 becomes 2049 and 50 becomes 1950. From the middle of a
        // century on the other branch applies: with 2060 as the current year, 49 becomes 2149 and
        // 50 becomes 2050.
        if (current % 100 < 50)
            return year < 50 ? century + year : century - 100 + year;
        return year < 50 ? century + 100 + year : century + year;
    }
    // YYYY keeps the number as written, so "24" is the year 24. A shorter element that read more
    // digits than its own width, such as YY reading "2024", already has the full year.
    if (token.digits == 4 || digitsRead > token.digits)
        return year;
    // The missing leading digits come from the current year: in 2024, "07" under YY gives 2024 -
    // 24 + 7 = 2007.
    const int scale = powersOfTen[token.digits];
    return current - current % scale + year;
}

} // namespace

QVariant OracleFormat::numberToChar(double value, const QString &mask, QChar decimalSep, QChar groupSep)
{
    if (!std::isfinite(value))
        return QVariant();
    if (mask.isEmpty())
        return plainNumber(value, decimalSep);

    const NumberMask parsed = parseNumberMask(mask);
    // Without a sign element one more column is kept for the minus, so positive and negative
    // numbers line up.
    const int width = parsed.width + (parsed.sign == SignElement::None ? 1 : 0);
    QString integer;
    QString fraction;
    splitDecimal(roundedDecimal(value, static_cast<int>(parsed.fraction.size())), integer, fraction);

    const auto positions = static_cast<int>(parsed.integer.count(QLatin1Char('9'))
                                            + parsed.integer.count(QLatin1Char('0')));
    // A number too large for the mask prints as '#' over the full width instead of losing digits:
    // 1000 under "999" gives "####", and "###" under FM. The test uses the rounded digits, so
    // 999.9 under "999" overflows as well.
    if (integer.size() > positions)
        return QString(parsed.fillMode ? parsed.width : width, QLatin1Char('#'));

    QString body;
    int position = 0;
    bool zeroSeen = false; // from the first 0 position on, digits print where the number has none
    for (const QChar element : parsed.integer) {
        if (element == QLatin1Char('9') || element == QLatin1Char('0')) {
            zeroSeen = zeroSeen || element == QLatin1Char('0');
            // Aligns the number to the right of the mask's positions; a negative index is a
            // position left of its first digit. For 42 under "0999" the indexes run -2, -1, 0, 1,
            // which prints "0042". Under "9999" the first two positions print nothing, and the
            // final justification fills them with blanks.
            const int digitIndex = position - (positions - static_cast<int>(integer.size()));
            if (digitIndex >= 0)
                body += integer.at(digitIndex);
            else if (zeroSeen)
                body += QLatin1Char('0');
            ++position;
        } else if (!body.isEmpty()) {
            // A group separator prints only after a digit.
            body += element == QLatin1Char('G') ? groupSep : QLatin1Char(',');
        }
    }
    if (parsed.fillMode) {
        // FM drops the trailing zeros that 9 positions hold; 0 positions keep theirs.
        const qsizetype keep = parsed.fraction.lastIndexOf(QLatin1Char('0')) + 1;
        while (fraction.size() > keep && fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
    }
    // A zero whose mask has only 9 positions would otherwise print no digit. This must run after
    // FM has shortened the fraction, as that can be what empties it.
    if (body.isEmpty() && fraction.isEmpty())
        body = QStringLiteral("0");
    if (!parsed.decimal.isNull())
        body += (parsed.decimal == QLatin1Char('D') ? decimalSep : QLatin1Char('.')) + fraction;

    const bool negative = value < 0;
    switch (parsed.sign) {
    case SignElement::None:
        if (negative)
            body.prepend(QLatin1Char('-'));
        break;
    case SignElement::LeadingS:
        body.prepend(negative ? QLatin1Char('-') : QLatin1Char('+'));
        break;
    case SignElement::TrailingS:
        body += negative ? QLatin1Char('-') : QLatin1Char('+');
        break;
    case SignElement::TrailingMi:
        // A positive number gets a blank in the place of the minus to keep the width, except under
        // FM.
        if (negative || !parsed.fillMode)
            body += negative ? QLatin1Char('-') : QLatin1Char(' ');
        break;
    }
    return parsed.fillMode ? body : body.rightJustified(width);
}

// Prints the tokens of the mask one after another. An invalid date gives a null string, and an
// empty mask means defaultDateMask.
QString OracleFormat::dateToChar(const QDateTime &value, const QString &mask, const OracleDateLanguage &language)
{
    if (!value.isValid())
        return QString();
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    for (const DateToken &token : parseDateMask(mask.isEmpty() ? defaultDateMask : mask)) {
        switch (token.field) {
        case DateField::Text:
        case DateField::Punctuation:
            out += token.text;
            break;
        case DateField::MonthName:
            out += nameText(language.months, date.month() - 1, token);
            break;
        case DateField::MonthAbbreviation:
            out += nameText(language.monthAbbreviations, date.month() - 1, token);
            break;
        case DateField::DayName:
            // The name lists start on Sunday, so Qt's 7 for Sunday wraps to index 0 and Monday
            // stays at 1.
            out += nameText(language.days, date.dayOfWeek() % 7, token);
            break;
        case DateField::DayAbbreviation:
            out += nameText(language.dayAbbreviations, date.dayOfWeek() % 7, token);
            break;
        case DateField::Meridian: {
            // Only the length of the element matters, four characters meaning the form with dots.
            // The hour decides between A and P, so a mask written with AM still prints PM in the
            // afternoon.
            const bool dots = token.text.size() == 4;
            const QString meridian = (time.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P"))
                                     + (dots ? QStringLiteral(".M.") : QStringLiteral("M"));
            out += inMaskCase(meridian, token.text);
            break;
        }
        default: {
            const QString number = QString::number(numericDateValue(token, date, time));
            out += token.fillMode ? number : number.rightJustified(token.digits, QLatin1Char('0'));
            break;
        }
        }
    }
    return out;
}

// Reads the text token by token into separate parts and builds the date only after the loop,
// because the parts may come in any order and some checks need several of them. Text that does not
// fit the mask raises the matching ORA error.
QDateTime OracleFormat::toDate(const QString &text, const QString &mask, const OracleDateLanguage &language)
{
    const QList<DateToken> tokens = parseDateMask(mask.isEmpty() ? defaultDateMask : mask);
    const QDate today = QDate::currentDate();
    // Parts the mask does not set keep these values: the current year and month, day 1 and
    // midnight. "15:30" under HH24:MI thus gives the first day of the current month at 15:30.
    int year = today.year();
    int month = today.month();
    int day = 1;
    int dayOfYear = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool twelveHour = false;
    bool afternoon = false;
    int partsSet = 0;

    qsizetype pos = 0;
    for (qsizetype t = 0; t < tokens.size(); ++t) {
        const DateToken &token = tokens.at(t);
        if (token.field == DateField::Quarter || token.field == DateField::WeekOfYear
            || token.field == DateField::WeekOfMonth)
            throw oracleError("01820", "código de formato não pode aparecer no formato de entrada de data");
        const int parts = partsOf(token.field);
        if (partsSet & parts)
            throw oracleError("01810", "código de formato aparece duas vezes");
        partsSet |= parts;

        if (token.field == DateField::Punctuation) {
            // Any run of punctuation or blanks stands for the mask's punctuation, which the
            // input may also leave out.
            while (pos < text.size() && !text.at(pos).isLetterOrNumber())
                ++pos;
            continue;
        }
        skipBlanks(text, pos);
        if (pos >= text.size()) {
            // The input may stop before time fields at the end of the mask.
            if (std::all_of(tokens.begin() + t, tokens.end(),
                            [](const DateToken &rest) { return isTimeField(rest.field); }))
                break;
            throw oracleError("01840", "valor de entrada não é longo o suficiente para o formato de data");
        }

        switch (token.field) {
        case DateField::Text:
            if (!readLiteral(text, pos, token.text))
                throw oracleError("01861", "o literal não corresponde à string de formato");
            break;
        case DateField::Year:
        case DateField::RoundYear: {
            int taken = 0;
            const int written = readNumber(text, pos, token.digits, 4, taken);
            year = completeYear(written, taken, token);
            requireRange(year, 1, 9999, "01841", "o ano (completo) deve estar entre -4713 e +9999 e não ser 0");
            break;
        }
        case DateField::Month:
        case DateField::MonthAbbreviation:
        case DateField::MonthName:
            // MM also reads a month name; a name element reads no number.
            if (token.field == DateField::Month && isAsciiDigit(text.at(pos)))
                month = readNumber(text, pos, 2);
            else
                month = readName(text, pos, language.months, language.monthAbbreviations) + 1;
            // readName gives -1 for an unknown name, which the + 1 above turns into month 0, so
            // this one check refuses both a bad number and a bad name.
            requireRange(month, 1, 12, "01843", "mês inválido");
            break;
        case DateField::Day:
            day = readNumber(text, pos, 2);
            // Only a first limit, as the month and year may not have been read yet; the real
            // length of the month is checked after the loop.
            requireRange(day, 1, 31, "01847", "dia do mês deve estar entre 1 e o último dia do mês");
            break;
        case DateField::DayOfYear:
            dayOfYear = readNumber(text, pos, 3);
            requireRange(dayOfYear, 1, 366, "01848", "dia do ano deve estar entre 1 e 365 (366 para ano bissexto)");
            break;
        case DateField::DayOfWeek:
            requireRange(readNumber(text, pos, 1), 1, 7, "01846", "não é um dia da semana válido");
            break;
        case DateField::DayAbbreviation:
        case DateField::DayName:
            if (readName(text, pos, language.days, language.dayAbbreviations) < 0)
                throw oracleError("01846", "não é um dia da semana válido");
            break;
        case DateField::Hour12:
            hour = readNumber(text, pos, 2);
            twelveHour = true;
            requireRange(hour, 1, 12, "01849", "hora deve estar entre 1 e 12");
            break;
        case DateField::Hour24:
            hour = readNumber(text, pos, 2);
            requireRange(hour, 0, 23, "01850", "hora deve estar entre 0 e 23");
            break;
        case DateField::Minute:
            minute = readNumber(text, pos, 2);
            requireRange(minute, 0, 59, "01851", "minutos devem estar entre 0 e 59");
            break;
        case DateField::Second:
            second = readNumber(text, pos, 2);
            requireRange(second, 0, 59, "01852", "segundos devem estar entre 0 e 59");
            break;
        case DateField::SecondOfDay: {
            const int seconds = readNumber(text, pos, 5);
            requireRange(seconds, 0, 86399, "01853", "segundos no dia devem estar entre 0 e 86399");
            // For 86399 this gives 86399 / 3600 = 23 hours, 1439 % 60 = 59 minutes and 59 seconds.
            hour = seconds / 3600;
            minute = seconds / 60 % 60;
            second = seconds % 60;
            break;
        }
        case DateField::Meridian:
            // Either spelling is read, with or without dots, whichever one the mask has.
            if (readLiteral(text, pos, u"P.M.") || readLiteral(text, pos, u"PM"))
                afternoon = true;
            else if (!readLiteral(text, pos, u"A.M.") && !readLiteral(text, pos, u"AM"))
                throw oracleError("01855", "AM/A.M. ou PM/P.M. obrigatório");
            break;
        default:
            break;
        }
    }
    skipBlanks(text, pos);
    if (pos < text.size())
        throw oracleError("01830", "a imagem do formato de data termina antes de converter toda a string de entrada");

    // Needs the final year, which may follow DDD in the mask. Day 60 is 29 February in 2024 but 1
    // March in 2023, and day 366 is refused here when the year has only 365 days.
    if (dayOfYear > 0) {
        const QDate first(year, 1, 1);
        requireRange(dayOfYear, 1, first.daysInYear(), "01848",
                     "dia do ano deve estar entre 1 e 365 (366 para ano bissexto)");
        const QDate date = first.addDays(dayOfYear - 1);
        month = date.month();
        day = date.day();
    }
    // HH without a meridian indicator reads the morning, as in Oracle.
    if (twelveHour)
        hour = hour % 12 + (afternoon ? 12 : 0);
    // The year and month have passed their range checks by now, so the first of the month is a
    // valid date to ask for its length. This refuses 30 February, and 29 February outside leap
    // years.
    requireRange(day, 1, QDate(year, month, 1).daysInMonth(), "01839",
                 "data não válida para o mês especificado");
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// Gives the weekday in Qt's numbering, Monday 1 to Sunday 7. It is enough that the text starts
// with a full or abbreviated name; what follows the name is not looked at. Text that starts with
// no name raises ORA-01846.
int OracleFormat::dayOfWeek(const QString &name, const OracleDateLanguage &language)
{
    const QString upper = name.trimmed().toUpper();
    qsizetype pos = 0;
    const int day = readName(upper, pos, language.days, language.dayAbbreviations);
    if (day < 0)
        throw oracleError("01846", "não é um dia da semana válido");
    return day == 0 ? 7 : day; // the names start on Sunday
}

// Copies the text into C notation while checking its form, then lets Qt convert it. With ',' as
// decimal separator, "-1,5E3" becomes "-1.5e3" and gives -1500. Blanks around the number are
// ignored, but blank text raises ORA-01722.
double OracleFormat::toNumber(const QString &text, QChar decimalSep, QChar groupSep)
{
    const auto invalid = [] { return oracleError("01722", "número inválido"); };
    const QString trimmed = text.trimmed();
    const qsizetype size = trimmed.size();
    qsizetype i = 0;
    QString plain; // the same number in C notation
    const auto takeSign = [&] {
        if (i < size && (trimmed.at(i) == QLatin1Char('+') || trimmed.at(i) == QLatin1Char('-')))
            plain += trimmed.at(i++);
    };
    const auto takeDigits = [&] {
        const qsizetype start = i;
        while (i < size && trimmed.at(i) >= QLatin1Char('0') && trimmed.at(i) <= QLatin1Char('9'))
            plain += trimmed.at(i++);
        return i - start;
    };

    takeSign();
    qsizetype digits = takeDigits();
    if (i < size && trimmed.at(i) == decimalSep) {
        plain += QLatin1Char('.');
        ++i;
        digits += takeDigits();
    }
    // Digits on either side of the separator are enough, so ",5" and "5," are numbers where ',' is
    // the separator, but a lone separator or sign is not.
    if (digits == 0)
        throw invalid();
    if (i < size && (trimmed.at(i) == QLatin1Char('E') || trimmed.at(i) == QLatin1Char('e'))) {
        plain += QLatin1Char('e');
        ++i;
        takeSign();
        if (takeDigits() == 0)
            throw invalid();
    }
    bool ok = false;
    const double value = plain.toDouble(&ok);
    // Characters left over mean the text was more than a number; ok is false when the value is too
    // large for a double.
    if (i != size || !ok)
        throw invalid();
    return value;
}

double OracleFormat::toNumber(const QString &text, const QString &mask)
{
    if (mask.isEmpty())
        return toNumber(text);
    const QString m = mask.toUpper();
    const auto invalid = [] { return oracleError("01722", "número inválido"); };
    QString t = text.trimmed();
    // True only for a mask made of nothing but X. The empty mask has to return before this, since
    // zero X's in zero characters would also pass. "FF" under "XX" gives 255, and text longer than
    // the mask is refused.
    if (m.count(QLatin1Char('X')) == m.size()) {
        bool ok = false;
        const qulonglong v = t.toULongLong(&ok, 16);
        if (!ok || t.size() > m.size())
            throw invalid();
        return double(v);
    }
    // D and G are the session's separators; a mask writing '.' and ',' uses them as written.
    const bool session = m.contains(QLatin1Char('D')) || m.contains(QLatin1Char('G'));
    const QChar decimalSep = session ? QLatin1Char(',') : QLatin1Char('.');
    const QChar groupSep = session ? QLatin1Char('.') : QLatin1Char(',');
    const bool groups = m.contains(session ? QLatin1Char('G') : QLatin1Char(','));
    bool negative = false;
    // Under PR, angle brackets mark a negative number: "<12>" becomes "12" with the sign
    // remembered. The sign is put back only at the end, so the digit count and the conversion see
    // the bare number.
    if (m.contains(QLatin1String("PR")) && t.startsWith(QLatin1Char('<')) && t.endsWith(QLatin1Char('>'))) {
        negative = true;
        t = t.mid(1, t.size() - 2);
    } else if (m.endsWith(QLatin1String("MI")) && (t.endsWith(QLatin1Char('-')) || t.endsWith(QLatin1Char('+')))) {
        negative = t.endsWith(QLatin1Char('-'));
        t.chop(1);
    }
    if (m.contains(QLatin1Char('L')))
        t.remove(QStringLiteral("R$"));
    if (m.contains(QLatin1Char('$')))
        t.remove(QLatin1Char('$'));
    // Group separators must go before the conversion, which stops at any character that does not
    // belong to a plain number.
    if (groups)
        t.remove(groupSep);
    t = t.trimmed();
    // No more digits before and after the decimal separator than the mask has places for.
    const qsizetype point = m.indexOf(session ? QLatin1Char('D') : QLatin1Char('.'));
    const qsizetype tPoint = t.indexOf(decimalSep);
    const auto digitsIn = [](QStringView part, bool mask) {
        qsizetype n = 0;
        for (QChar c : part)
            n += mask ? (c == QLatin1Char('9') || c == QLatin1Char('0')) : c.isDigit();
        return n;
    };
    const QStringView text_(t), mask_(m);
    // "1234,5" under "999D9" is refused for having 4 integer digits in 3 places. A mask without a
    // decimal element has no fraction places, so "12.5" under "99" is refused too. Fewer digits
    // than places are accepted.
    if (digitsIn(tPoint < 0 ? text_ : text_.left(tPoint), false) > digitsIn(point < 0 ? mask_ : mask_.left(point), true)
        || digitsIn(tPoint < 0 ? QStringView() : text_.mid(tPoint + 1), false)
            > digitsIn(point < 0 ? QStringView() : mask_.mid(point + 1), true))
        throw invalid();
    const double v = toNumber(t, decimalSep, groupSep);
    return negative ? -v : v;
}
