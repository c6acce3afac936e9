// SPDX-License-Identifier: MIT
#include "core/KorvaException.h"
#include "sql/OracleFormat.h"

#include <QTest>

#include <limits>

namespace {

// The message of the KorvaException `call` raises, or a null string when it raises none.
template<typename Call>
QString errorOf(Call call)
{
    // Only KorvaException is turned into text; another exception type passes through and fails the
    // test by itself.
    try {
        call();
    } catch (const KorvaException &error) {
        return error.message();
    }
    // Compared with an expected message, the null string fails, so a call that wrongly succeeds is
    // noticed.
    return QString();
}

// Chosen for its single-digit day, month, minute and second, which show the leading zeros, and for
// the accents in its Portuguese day and month names.
const QDateTime saturdayAfternoon(QDate(2026, 3, 7), QTime(14, 5, 9));
// A Friday, at the hour where the twelve-hour clock shows 12 and not 0.
const QDateTime newYearMidnight(QDate(2027, 1, 1), QTime(0, 0));

} // namespace

// Each conversion has a table of accepted input and a table of refused input. The refusals are
// pinned to their ORA codes, so a change of an error code or its order of precedence shows up
// here.
class tst_OracleFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numberToChar_data();
    void numberToChar();
    void numberToCharUsesGivenNumericCharacters();
    void numberToCharOfNonFiniteIsNull();
    void invalidNumberMask_data();
    void invalidNumberMask();

    void dateToChar_data();
    void dateToChar();
    void invalidDateMask_data();
    void invalidDateMask();

    void toDate_data();
    void toDate();
    void toDateRejects_data();
    void toDateRejects();

    void toNumber_data();
    void toNumber();
    void toNumberRejects_data();
    void toNumberRejects();
    void toNumberUsesGivenDecimalSeparator();
};

void tst_OracleFormat::numberToChar_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    // Fill mode: no padding; 9 positions drop trailing fraction zeros, 0 positions keep them.
    QTest::newRow("FM money") << "FM999G999G990D90" << 1234567.891 << "1.234.567,89";
    // The last 0 lies in the second decimal place, so both decimals stay, even the one under a 9.
    QTest::newRow("FM money zero") << "FM999G999G990D90" << 0.0 << "0,00";
    // The group separator is printed only where digits stand on its left; -1234.5 uses one.
    QTest::newRow("FM money negative") << "FM999G990D00" << -1234.5 << "-1.234,50";
    QTest::newRow("FM two digits") << "FM00" << 5.0 << "05";
    QTest::newRow("FM two digits full") << "FM00" << 12.0 << "12";
    QTest::newRow("FM drops 9 zeros") << "FM999D99" << 1.5 << "1,5";
    // The fraction digits go but the separator stays, unlike in formatFloat, which drops it.
    QTest::newRow("FM keeps the point") << "FM999D99" << 1.0 << "1,";
    QTest::newRow("FM zero") << "FM999D99" << 0.0 << "0,";
    // With no 0 position before the D, an integer part of zero is left out.
    QTest::newRow("FM below one") << "FM999D99" << 0.5 << ",5";
    // Three places give 100; the 0 in the second place protects the first two digits and the third
    // is dropped.
    QTest::newRow("FM zeros up to the last 0") << "FM9D909" << 1.1 << "1,10";
    QTest::newRow("lower case mask") << "fm999g990d00" << 1234.5 << "1.234,50";

    // Without FM: padded on the left to the mask's width plus the sign position.
    QTest::newRow("company code") << "09" << 5.0 << " 05";
    // The sign has a position of its own beside the two digits, so positive and negative results
    // are both three characters wide.
    QTest::newRow("company code negative") << "09" << -5.0 << "-05";
    // Twelve integer positions, the separator, two decimals and the sign make 16 characters: nine
    // blanks and seven printed.
    QTest::newRow("rate") << "999999999990D99" << 1234.5 << "         1234,50";
    QTest::newRow("below one without 0") << "999D99" << 0.5 << "    ,50";
    QTest::newRow("below one with 0") << "990D99" << 0.5 << "   0,50";
    // With no fraction to show, a zero still prints one digit; the mask with decimals in the next
    // row leaves the integer part out.
    QTest::newRow("zero integer mask") << "999" << 0.0 << "   0";
    QTest::newRow("zero fraction mask") << "999D99" << 0.0 << "    ,00";
    // A separator with no digit before it turns into a blank, so the width stays at six.
    QTest::newRow("leading group blank") << "9G999" << 5.0 << "     5";
    QTest::newRow("group") << "9G999" << 1234.0 << " 1.234";
    // Comma and point are taken literally, whereas G and D follow the numeric characters in force.
    QTest::newRow("literal comma and point") << "9,999.99" << 1234.5 << " 1,234.50";
    // The padding goes in front of the sign, not between the sign and the digits.
    QTest::newRow("sign beside the digits") << "9999" << -12.0 << "  -12";

    // Rounding half away from zero; too many digits fill the width with '#'.
    QTest::newRow("rounds typed half") << "999D99" << 1.005 << "   1,01";
    QTest::newRow("rounds half up") << "999" << 2.5 << "   3";
    QTest::newRow("rounds half down") << "999" << -2.5 << "  -3";
    // The width is checked after rounding: 9.999 becomes 10.00, which needs two integer digits
    // where the mask has one. Four mask positions and the sign give five marks.
    QTest::newRow("rounding carries") << "9D99" << 9.999 << "#####";
    QTest::newRow("overflow") << "99" << 123.0 << "###";
    QTest::newRow("overflow of zeros") << "09" << 100.0 << "###";
    // Fill mode has no sign position, hence two marks and not three.
    QTest::newRow("FM overflow") << "FM99" << 123.0 << "##";

    // Explicit signs.
    QTest::newRow("leading S positive") << "S999" << 5.0 << "  +5";
    // S takes the place of the implied sign position, so the result is four characters wide, not
    // five.
    QTest::newRow("leading S negative") << "S999" << -5.0 << "  -5";
    QTest::newRow("trailing S") << "999S" << 5.0 << "  5+";
    QTest::newRow("MI negative") << "999MI" << -5.0 << "  5-";
    // A positive number leaves a blank where the minus would stand, so that columns line up; fill
    // mode in the next row removes it.
    QTest::newRow("MI positive") << "999MI" << 5.0 << "  5 ";
    QTest::newRow("FM MI positive") << "FM999MI" << 5.0 << "5";
    QTest::newRow("FM S") << "FMS999" << 5.0 << "+5";

    // No mask: the number as Oracle prints it.
    QTest::newRow("plain integer") << "" << 1234.0 << "1234";
    QTest::newRow("plain fraction") << "" << 1.5 << "1,5";
    // Without a mask the zero before the separator is left out, also behind a minus sign.
    QTest::newRow("plain below one") << "" << 0.25 << ",25";
    QTest::newRow("plain negative below one") << "" << -0.25 << "-,25";
    QTest::newRow("plain zero") << "" << 0.0 << "0";
    QTest::newRow("plain negative") << "" << -7.0 << "-7";
}

void tst_OracleFormat::numberToChar()
{
    QFETCH(QString, mask);
    QFETCH(double, value);
    QFETCH(QString, expected);
    const QVariant text = OracleFormat::numberToChar(value, mask);
    // The result is a QVariant, and toString would also turn a number into text, so the type is
    // checked by itself.
    QCOMPARE(text.typeId(), QMetaType::QString);
    QCOMPARE(text.toString(), expected);
}

void tst_OracleFormat::numberToCharUsesGivenNumericCharacters()
{
    const QChar point = QLatin1Char('.');
    const QChar comma = QLatin1Char(',');
    // The decimal separator is passed first, the group separator second; swapping them would give
    // 1.234,5.
    QCOMPARE(OracleFormat::numberToChar(1234.5, QStringLiteral("FM9G999D99"), point, comma).toString(),
             QStringLiteral("1,234.5"));
    QCOMPARE(OracleFormat::numberToChar(1.5, QString(), point, comma).toString(), QStringLiteral("1.5"));
}

void tst_OracleFormat::numberToCharOfNonFiniteIsNull()
{
    // There is no text for such a value, so the result is null, with a mask or without one, and no
    // error is raised.
    QVERIFY(OracleFormat::numberToChar(std::numeric_limits<double>::quiet_NaN(), QStringLiteral("999")).isNull());
    QVERIFY(OracleFormat::numberToChar(std::numeric_limits<double>::infinity(), QString()).isNull());
}

void tst_OracleFormat::invalidNumberMask_data()
{
    QTest::addColumn<QString>("mask");

    QTest::newRow("unknown element") << "99X";
    // D is a valid element, but a mask needs at least one digit position.
    QTest::newRow("no digit") << "FMD";
    QTest::newRow("two decimals") << "9D9D9";
    QTest::newRow("two decimal points") << "9.9.9";
    QTest::newRow("leading group") << "G999";
    QTest::newRow("leading comma") << ",999";
    // Groups belong to the integer part only.
    QTest::newRow("group in the fraction") << "999D9G9";
    // S may stand at either end of the mask, but not between digits.
    QTest::newRow("S inside") << "9S9";
    // MI is allowed at the end only, unlike S.
    QTest::newRow("MI in front") << "MI99";
    QTest::newRow("two signs") << "S999MI";
}

void tst_OracleFormat::invalidNumberMask()
{
    QFETCH(QString, mask);
    // 1.0 would fit a valid mask, so the error can only come from the mask itself.
    const QString message = errorOf([&] { OracleFormat::numberToChar(1.0, mask); });
    QVERIFY2(message.startsWith(QStringLiteral("ORA-01481: ")), qPrintable(message));
    // The message quotes the mask, which lets a user find the faulty one.
    QVERIFY2(message.contains(mask), qPrintable(message));
}

void tst_OracleFormat::dateToChar_data()
{
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("expected");

    const QDateTime &saturday = saturdayAfternoon;
    QTest::newRow("date") << saturday << "DD/MM/YYYY" << "07/03/2026";
    // An empty mask stands for DD/MM/YYYY, here and in toDate.
    QTest::newRow("default mask") << saturday << "" << "07/03/2026";
    QTest::newRow("date and time") << saturday << "DD/MM/YYYY HH24:MI:SS" << "07/03/2026 14:05:09";
    // HH counts to twelve. AM in the mask only asks for the marker; the value decides that PM is
    // printed.
    QTest::newRow("twelve hours") << saturday << "HH:MI AM" << "02:05 PM";
    // The spelling of the marker, its case and its points, follows the mask.
    QTest::newRow("meridian in mask case") << saturday << "hh12:mi a.m." << "02:05 p.m.";
    // Hour 0 shows as 12, and the value turns the mask's PM into AM.
    QTest::newRow("midnight") << newYearMidnight << "HH12 PM" << "12 AM";
    QTest::newRow("month abbreviation") << saturday << "DD-MON-YY" << "07-MAR-26";
    QTest::newRow("month abbreviation capitalised") << saturday << "Mon" << "Mar";
    QTest::newRow("month abbreviation lower") << newYearMidnight << "mon" << "jan";
    // Names are padded to the longest one: nine characters for a month, as in fevereiro.
    QTest::newRow("month name padded") << saturday << "MONTH" << "MARÇO    ";
    QTest::newRow("month name FM") << saturday << "FMMonth" << "Março";
    // The longest day name, segunda-feira, has 13 characters, so sábado gets seven blanks.
    QTest::newRow("day name padded") << saturday << "DAY" << "SÁBADO       ";
    QTest::newRow("day name FM") << saturday << "FMDay" << "Sábado";
    QTest::newRow("day abbreviation") << newYearMidnight << "Dy" << "Sex";
    // Saturday is 7 in a week that starts on Sunday. March 7 is day 31 + 28 + 7 = 66. Weeks are
    // counted in sevens from January 1 and from the first of the month: day 66 falls in the tenth,
    // day 7 still in the first.
    QTest::newRow("numbers of the year") << saturday << "D DDD Q WW W" << "7 066 1 10 1";
    // 14 * 3600 + 5 * 60 + 9 = 50709.
    QTest::newRow("seconds of the day") << saturday << "SSSSS" << "50709";
    QTest::newRow("years") << saturday << "Y YY YYY RR RRRR" << "6 26 026 26 2026";
    QTest::newRow("FM numbers") << saturday << "FMDD/MM/YYYY" << "7/3/2026";
    // The second FM switches fill mode off again, so the day loses its zero and the month keeps
    // it.
    QTest::newRow("FM toggles") << saturday << "FMDD/FMMM/YYYY" << "7/03/2026";
    // FM works from where it stands: DD comes earlier and keeps its zero, while the month name is
    // not padded.
    QTest::newRow("quoted text") << saturday << "\"Dia\" DD \"de\" FMMonth" << "Dia 07 de Março";
    // Unquoted, the T would be an unknown element and raise an error.
    QTest::newRow("quoted letter") << saturday << "YYYY-MM-DD\"T\"HH24:MI:SS" << "2026-03-07T14:05:09";
}

void tst_OracleFormat::dateToChar()
{
    QFETCH(QDateTime, value);
    QFETCH(QString, mask);
    QFETCH(QString, expected);
    QCOMPARE(OracleFormat::dateToChar(value, mask), expected);
}

void tst_OracleFormat::invalidDateMask_data()
{
    QTest::addColumn<QString>("mask");

    QTest::newRow("unknown element") << "DD/XX/YYYY";
    // Letters that form no element must be quoted; only punctuation and blanks may stand bare.
    QTest::newRow("unquoted word") << "DD de MM";
    QTest::newRow("open quote") << "DD \"de MM";
}

void tst_OracleFormat::invalidDateMask()
{
    QFETCH(QString, mask);
    const QString toChar = errorOf([&] { OracleFormat::dateToChar(saturdayAfternoon, mask); });
    QVERIFY2(toChar.startsWith(QStringLiteral("ORA-01821: ")), qPrintable(toChar));
    QVERIFY2(toChar.contains(mask), qPrintable(toChar));
    const QString toDate = errorOf([&] { OracleFormat::toDate(QStringLiteral("07/03/2026"), mask); });
    // Both directions have to refuse a mask in the same words. The text passed to toDate is a good
    // date, so only the mask can be at fault.
    QCOMPARE(toDate, toChar);
}

void tst_OracleFormat::toDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QDateTime>("expected");

    // Midnight is the expected time wherever the text or the mask gives none.
    const QDateTime dec15(QDate(2026, 12, 15), QTime(0, 0));
    QTest::newRow("date") << "15/12/2026" << "DD/MM/YYYY" << dec15;
    QTest::newRow("default mask") << "15/12/2026" << "" << dec15;
    // Punctuation in the text need not be the same as in the mask.
    QTest::newRow("any punctuation") << "15/12/2026" << "dd-mm-yyyy" << dec15;
    QTest::newRow("points") << "15.12.2026" << "DD/MM/YYYY" << dec15;
    QTest::newRow("blanks") << " 15 12 2026 " << "DD/MM/YYYY" << dec15;
    QTest::newRow("no punctuation") << "15122026" << "DDMMYYYY" << dec15;
    // Without separators the digits are shared out by the width of the elements: two, two and
    // four.
    QTest::newRow("punctuation left out") << "15122026" << "DD/MM/YYYY" << dec15;
    // Punctuation ends a number early, so one digit will do. The unequal values also show that the
    // day is read first.
    QTest::newRow("single digits") << "1/2/2026" << "DD/MM/YYYY" << QDateTime(QDate(2026, 2, 1), QTime(0, 0));
    QTest::newRow("leap day") << "29/02/2024" << "DD/MM/YYYY" << QDateTime(QDate(2024, 2, 29), QTime(0, 0));
    QTest::newRow("time") << "15/12/2026 14:30:15" << "DD/MM/YYYY HH24:MI:SS"
                          << QDateTime(QDate(2026, 12, 15), QTime(14, 30, 15));
    // Time elements at the end of the mask may go unanswered and count as zero; a missing part of
    // the date is an error, as toDateRejects shows.
    QTest::newRow("time left out") << "15/12/2026" << "DD/MM/YYYY HH24:MI:SS" << dec15;
    QTest::newRow("seconds left out") << "15/12/2026 14:30" << "DD/MM/YYYY HH24:MI:SS"
                                      << QDateTime(QDate(2026, 12, 15), QTime(14, 30));
    QTest::newRow("afternoon") << "15/12/2026 02:30 PM" << "DD/MM/YYYY HH:MI AM"
                               << QDateTime(QDate(2026, 12, 15), QTime(14, 30));
    // Twelve in the morning is hour 0. The marker is accepted in lower case.
    QTest::newRow("midnight") << "15/12/2026 12:00 a.m." << "DD/MM/YYYY HH12:MI A.M." << dec15;
    QTest::newRow("noon") << "15/12/2026 12:00 PM" << "DD/MM/YYYY HH:MI PM"
                          << QDateTime(QDate(2026, 12, 15), QTime(12, 0));
    // Without a marker the hour is taken as morning, so 12:00 means midnight, not noon.
    QTest::newRow("twelve hours without meridian") << "15/12/2026 12:00" << "DD/MM/YYYY HH:MI" << dec15;
    QTest::newRow("month abbreviation") << "15-DEZ-2026" << "DD-MON-YYYY" << dec15;
    QTest::newRow("month name") << "15 de dezembro de 2026" << "DD \"de\" MONTH \"de\" YYYY" << dec15;
    // MM accepts a month name, but MON does not accept a number, as toDateRejects shows.
    QTest::newRow("month name for MM") << "15/Dez/2026" << "DD/MM/YYYY" << dec15;
    QTest::newRow("day name") << "terça-feira, 15/12/2026" << "DAY, DD/MM/YYYY" << dec15;
    QTest::newRow("RR this century") << "15/12/26" << "DD/MM/RR" << dec15;
    // RR picks the century from the two digits: 26 stays in this one, 98 goes to the last.
    QTest::newRow("RR last century") << "15/12/98" << "DD/MM/RR" << QDateTime(QDate(1998, 12, 15), QTime(0, 0));
    QTest::newRow("RRRR with two digits") << "15/12/98" << "DD/MM/RRRR" << QDateTime(QDate(1998, 12, 15), QTime(0, 0));
    QTest::newRow("YY reads a full year") << "15/12/2026" << "DD/MM/YY" << dec15;
    // YYYY adds no century, so 0026 is the year 26; the century is filled in for RR and RRRR.
    QTest::newRow("YYYY as written") << "15/12/0026" << "DD/MM/YYYY" << QDateTime(QDate(26, 12, 15), QTime(0, 0));
    // A mask without a day gives the first of the month.
    QTest::newRow("month of validity") << "12/2026" << "MM/YYYY" << QDateTime(QDate(2026, 12, 1), QTime(0, 0));
    // November ends on day 334 of 2026, so day 349 is December 15.
    QTest::newRow("day of year") << "2026 349" << "YYYY DDD" << dec15;
    // 52215 = 14 * 3600 + 30 * 60 + 15.
    QTest::newRow("seconds of the day") << "15/12/2026 52215" << "DD/MM/YYYY SSSSS"
                                        << QDateTime(QDate(2026, 12, 15), QTime(14, 30, 15));
}

void tst_OracleFormat::toDate()
{
    QFETCH(QString, text);
    QFETCH(QString, mask);
    QFETCH(QDateTime, expected);
    QCOMPARE(OracleFormat::toDate(text, mask), expected);
}

void tst_OracleFormat::toDateRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("expected");

    const QString date = QStringLiteral("DD/MM/YYYY");
    // Two different errors for the day: 31 is possible in some month but not in February, while 32
    // and 0 below are possible in none.
    QTest::newRow("day past the month")
        << "31/02/2026" << date << "ORA-01839: data não válida para o mês especificado";
    QTest::newRow("not a leap year") << "29/02/2025" << date << "ORA-01839: data não válida para o mês especificado";
    QTest::newRow("day 32") << "32/01/2026" << date
                            << "ORA-01847: dia do mês deve estar entre 1 e o último dia do mês";
    QTest::newRow("day 0") << "00/01/2026" << date
                           << "ORA-01847: dia do mês deve estar entre 1 e o último dia do mês";
    QTest::newRow("month 13") << "15/13/2026" << date << "ORA-01843: mês inválido";
    QTest::newRow("unknown month name") << "15/XYZ/2026" << date << "ORA-01843: mês inválido";
    // The name is required here, although MM would take either form.
    QTest::newRow("month number for MON") << "15/12/2026" << "DD/MON/YYYY" << "ORA-01843: mês inválido";
    QTest::newRow("letters for the day") << "AB/12/2026" << date
        << "ORA-01858: foi encontrado um caractere não numérico onde era esperado um numérico";
    QTest::newRow("year 0") << "15/12/0000" << date
                            << "ORA-01841: o ano (completo) deve estar entre -4713 e +9999 e não ser 0";
    QTest::newRow("too short") << "15/12" << date
                               << "ORA-01840: valor de entrada não é longo o suficiente para o formato de data";
    // Empty text is an error and does not give a null date.
    QTest::newRow("empty") << "" << date
                           << "ORA-01840: valor de entrada não é longo o suficiente para o formato de data";
    QTest::newRow("text left over") << "15/12/2026 10" << date
        << "ORA-01830: a imagem do formato de data termina antes de converter toda a string de entrada";
    // The two clocks have their own ranges and codes: 0 to 23 for HH24, and 1 to 12 for HH in the
    // next row.
    QTest::newRow("hour 24") << "15/12/2026 24:00" << "DD/MM/YYYY HH24:MI" << "ORA-01850: hora deve estar entre 0 e 23";
    QTest::newRow("hour 13 of 12") << "15/12/2026 13:00" << "DD/MM/YYYY HH:MI" << "ORA-01849: hora deve estar entre 1 e 12";
    QTest::newRow("minute 60") << "15/12/2026 10:60" << "DD/MM/YYYY HH24:MI" << "ORA-01851: minutos devem estar entre 0 e 59";
    QTest::newRow("second 60") << "15/12/2026 10:00:60" << "DD/MM/YYYY HH24:MI:SS"
                               << "ORA-01852: segundos devem estar entre 0 e 59";
    QTest::newRow("no meridian") << "15/12/2026 10:00 XX" << "DD/MM/YYYY HH:MI AM"
                                 << "ORA-01855: AM/A.M. ou PM/P.M. obrigatório";
    QTest::newRow("literal differs") << "15 x 12" << "DD \"de\" MM" << "ORA-01861: o literal não corresponde à string de formato";
    // 2026 has 365 days, so the limit depends on the year that was read.
    QTest::newRow("day 366 of 2026") << "2026 366" << "YYYY DDD"
                                     << "ORA-01848: dia do ano deve estar entre 1 e 365 (366 para ano bissexto)";
    QTest::newRow("unknown day name") << "xyz 15/12/2026" << "DY DD/MM/YYYY" << "ORA-01846: não é um dia da semana válido";
    // Q is fine for output, but a quarter does not determine a date, so it is refused for input.
    QTest::newRow("quarter") << "15/12/2026 4" << "DD/MM/YYYY Q"
                             << "ORA-01820: código de formato não pode aparecer no formato de entrada de data";
    // Both month fields hold 12 and would agree; the repeated element alone is refused.
    QTest::newRow("month twice") << "15/12/12" << "DD/MM/MM" << "ORA-01810: código de formato aparece duas vezes";
}

void tst_OracleFormat::toDateRejects()
{
    QFETCH(QString, text);
    QFETCH(QString, mask);
    QFETCH(QString, expected);
    // The whole message is compared, as the user sees the Portuguese text and not just the code.
    QCOMPARE(errorOf([&] { OracleFormat::toDate(text, mask); }), expected);
}

void tst_OracleFormat::toNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("decimal comma") << "1234,5" << 1234.5;
    QTest::newRow("blanks and sign") << "  -12 " << -12.0;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("no integer digits") << ",5" << 0.5;
    QTest::newRow("no fraction digits") << "5," << 5.0;
    QTest::newRow("exponent") << "1,5E2" << 150.0;
    // The exponent mark may be in lower case, and both parts may carry a sign.
    QTest::newRow("negative exponent") << "-1e-2" << -0.01;
    QTest::newRow("zero") << "0" << 0.0;
}

void tst_OracleFormat::toNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    // QCOMPARE allows doubles a tiny relative difference, so the last binary digit of a fraction
    // does not matter.
    QCOMPARE(OracleFormat::toNumber(text), expected);
}

void tst_OracleFormat::toNumberRejects_data()
{
    QTest::addColumn<QString>("text");

    // Without a mask no grouping is understood, although the decimal comma is; NumberText::plain
    // would accept this text.
    QTest::newRow("group separator") << "1.234,5";
    QTest::newRow("point as decimal") << "1.5";
    QTest::newRow("letters") << "abc";
    QTest::newRow("empty") << "";
    // Blanks around a number are skipped, but blanks alone are no number and do not count as zero.
    QTest::newRow("blank") << "   ";
    QTest::newRow("sign only") << "-";
    QTest::newRow("separator only") << ",";
    QTest::newRow("two separators") << "1,2,3";
    QTest::newRow("exponent without digits") << "1E";
    QTest::newRow("inner blank") << "12 3";
    // A sign is read only in front, although numberToChar can write one behind the digits.
    QTest::newRow("trailing sign") << "1,5-";
    // Well formed, but beyond the range of a double; the result is an error, not infinity.
    QTest::newRow("out of range") << "1E999";
}

void tst_OracleFormat::toNumberRejects()
{
    QFETCH(QString, text);
    // One message covers all the reasons, so the table needs no column for it.
    QCOMPARE(errorOf([&] { OracleFormat::toNumber(text); }), QStringLiteral("ORA-01722: número inválido"));
}

void tst_OracleFormat::toNumberUsesGivenDecimalSeparator()
{
    const QChar point = QLatin1Char('.');
    const QChar comma = QLatin1Char(',');
    QCOMPARE(OracleFormat::toNumber(QStringLiteral("1.5"), point, comma), 1.5);
    // The comma is now the group separator, and it is refused just as the point is with the
    // default characters.
    QCOMPARE(errorOf([&] { OracleFormat::toNumber(QStringLiteral("1,5"), point, comma); }),
             QStringLiteral("ORA-01722: número inválido"));
}

QTEST_GUILESS_MAIN(tst_OracleFormat)
#include "tst_OracleFormat.moc"
