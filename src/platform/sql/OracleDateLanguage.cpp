// SPDX-License-Identifier: MIT
#include "OracleDateLanguage.h"
#include "core/KorvaException.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// Oracle's own names: Portuguese "SEGUNDA-FEIRA" and "SÁB", Spanish "SEPTIEMBRE" and "MIÉ".
const OracleDateLanguage portugueseNames = {
    {u"JANEIRO", u"FEVEREIRO", u"MARÇO", u"ABRIL", u"MAIO", u"JUNHO", u"JULHO", u"AGOSTO", u"SETEMBRO", u"OUTUBRO",
     u"NOVEMBRO", u"DEZEMBRO"},
    {u"JAN", u"FEV", u"MAR", u"ABR", u"MAI", u"JUN", u"JUL", u"AGO", u"SET", u"OUT", u"NOV", u"DEZ"},
    {u"DOMINGO", u"SEGUNDA-FEIRA", u"TERÇA-FEIRA", u"QUARTA-FEIRA", u"QUINTA-FEIRA", u"SEXTA-FEIRA", u"SÁBADO"},
    {u"DOM", u"SEG", u"TER", u"QUA", u"QUI", u"SEX", u"SÁB"}};

// The lists follow the member order of the struct: months, their abbreviations, days, their
// abbreviations. Days start on Sunday, so index 1 is MONDAY.
const OracleDateLanguage englishNames = {
    {u"JANUARY", u"FEBRUARY", u"MARCH", u"APRIL", u"MAY", u"JUNE", u"JULY", u"AUGUST", u"SEPTEMBER", u"OCTOBER",
     u"NOVEMBER", u"DECEMBER"},
    {u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN", u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"},
    {u"SUNDAY", u"MONDAY", u"TUESDAY", u"WEDNESDAY", u"THURSDAY", u"FRIDAY", u"SATURDAY"},
    {u"SUN", u"MON", u"TUE", u"WED", u"THU", u"FRI", u"SAT"}};

// MAR stands in two lists here, for March and for Tuesday, so a reader of abbreviations must know
// whether it expects a month or a day.
const OracleDateLanguage spanishNames = {
    {u"ENERO", u"FEBRERO", u"MARZO", u"ABRIL", u"MAYO", u"JUNIO", u"JULIO", u"AGOSTO", u"SEPTIEMBRE", u"OCTUBRE",
     u"NOVIEMBRE", u"DICIEMBRE"},
    {u"ENE", u"FEB", u"MAR", u"ABR", u"MAY", u"JUN", u"JUL", u"AGO", u"SEP", u"OCT", u"NOV", u"DIC"},
    {u"DOMINGO", u"LUNES", u"MARTES", u"MIÉRCOLES", u"JUEVES", u"VIERNES", u"SÁBADO"},
    {u"DOM", u"LUN", u"MAR", u"MIÉ", u"JUE", u"VIE", u"SÁB"}};

} // namespace

const OracleDateLanguage &OracleDateLanguage::portuguese()
{
    return portugueseNames;
}

// Case and surplus blanks do not matter: "latin  american spanish" is looked up as LATIN AMERICAN
// SPANISH. Several names share one table, and the reference returned is to a constant of this
// file, so callers do not own it.
const OracleDateLanguage &OracleDateLanguage::named(const QString &name)
{
    static const QHash<QString, const OracleDateLanguage *> languages = {
        {QStringLiteral("BRAZILIAN PORTUGUESE"), &portugueseNames}, {QStringLiteral("PORTUGUESE"), &portugueseNames},
        {QStringLiteral("AMERICAN"), &englishNames},                {QStringLiteral("ENGLISH"), &englishNames},
        {QStringLiteral("SPANISH"), &spanishNames},                 {QStringLiteral("LATIN AMERICAN SPANISH"), &spanishNames},
        {QStringLiteral("MEXICAN SPANISH"), &spanishNames}};
    // A name that is not in the table gives a null pointer, which is what the error test relies
    // on.
    const OracleDateLanguage *language = languages.value(name.simplified().toUpper());
    if (!language)
        throw KorvaException(QStringLiteral("ORA-12705: não é possível acessar os arquivos de dados NLS ou o ambiente "
                                            "especificado é inválido: %1").arg(name));
    return *language;
}

// The pattern is anchored at both ends and takes a single setting with its value; text left over
// after the value makes the match fail and raises ORA-12702. An unquoted value is matched lazily,
// so trailing blanks stay out of it.
const OracleDateLanguage &OracleDateLanguage::ofParameters(const QString &parameters, const OracleDateLanguage &session)
{
    static const QRegularExpression setting(
        QStringLiteral(R"re(^\s*(NLS_DATE_LANGUAGE|NLS_NUMERIC_CHARACTERS|NLS_CURRENCY|NLS_ISO_CURRENCY|NLS_CALENDAR)\s*=\s*('[^']*'|"[^"]*"|[A-Za-z ]+?)\s*$)re"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = setting.match(parameters);
    if (!m.hasMatch())
        throw KorvaException(QStringLiteral("ORA-12702: parâmetro NLS inválido usado na função SQL: %1").arg(parameters));
    if (m.captured(1).toUpper() != u"NLS_DATE_LANGUAGE")
        return session; // a number's parameters: a date prints the same
    // A quoted value is captured with its quotes, and the pattern guarantees the closing one.
    // 'SPANISH' is cut to SPANISH, and an unknown name then raises ORA-12705 in named() instead of
    // falling back to the session's language.
    QString name = m.captured(2);
    if (name.startsWith(u'\'') || name.startsWith(u'"'))
        name = name.mid(1, name.size() - 2);
    return named(name);
}
