// SPDX-License-Identifier: MIT
#include "PostgreSqlScript.h"
#include "OracleRewriter.h"
#include "SqlTokenizer.h"

#include <QHash>
#include <QRegularExpression>

namespace {

using Kind = SqlToken::Kind;

// Keys are in upper case because fromSqlite() looks a word up by its upper-case form, so number
// and NUMBER both match. Just the one word is replaced and a size after it stays, so NUMBER(10,2)
// becomes NUMERIC(10,2). The value for BRAZILIAN carries its own double quotes because DEFAULT is
// a reserved word in PostgreSQL.
const QHash<QString, QString> &types()
{
    static const QHash<QString, QString> map = {
        {QStringLiteral("NUMBER"), QStringLiteral("NUMERIC")},  {QStringLiteral("VARCHAR2"), QStringLiteral("VARCHAR")},
        {QStringLiteral("NVARCHAR2"), QStringLiteral("VARCHAR")},
        {QStringLiteral("DATE"), QStringLiteral("TIMESTAMP(0)")}, {QStringLiteral("CLOB"), QStringLiteral("TEXT")},
        {QStringLiteral("BLOB"), QStringLiteral("BYTEA")},      {QStringLiteral("BRAZILIAN"), QStringLiteral("\"default\"")}};
    return map;
}

// Returns null when only blanks and comments come before i. The pointer goes into the vector
// itself, so it holds only while no token is added or erased; fromSqlite() therefore edits tokens
// in place.
const SqlToken *previousSignificant(const SqlTokens &tokens, size_t i)
{
    while (i-- > 0) {
        if (!tokens[i].isTrivia())
            return &tokens[i];
    }
    return nullptr;
}

// Returns an index at or past the end when nothing significant follows. Starting from such an
// index is harmless too, which lets takeLengthUnit() chain three calls and check afterwards.
size_t nextSignificant(const SqlTokens &tokens, size_t i)
{
    while (++i < tokens.size() && tokens[i].isTrivia()) {
    }
    return i;
}

// The length unit of a character type, "(10 CHAR)" or "(10 BYTE)", which PostgreSQL does not
// take: removed, and whether it counts characters (NVARCHAR2 always does).
bool takeLengthUnit(SqlTokens &tokens, size_t type)
{
    const size_t open = nextSignificant(tokens, type);
    const size_t length = nextSignificant(tokens, open);
    const size_t unit = nextSignificant(tokens, length);
    const bool national = tokens[type].text.startsWith(u'N', Qt::CaseInsensitive);
    // The three indexes grow strictly, so unit lying inside the vector proves that open and length
    // do too; this test has to come before any of them is used.
    if (unit >= tokens.size() || !tokens[open].isSymbol(QLatin1StringView("(")) || tokens[length].kind != Kind::Number
        || !(tokens[unit].isWord(QLatin1StringView("CHAR")) || tokens[unit].isWord(QLatin1StringView("BYTE"))))
        return national;
    const bool characters = tokens[unit].isWord(QLatin1StringView("CHAR"));
    // The text is emptied rather than the token erased, which keeps the caller's indexes and
    // pointers valid. VARCHAR2(10 CHAR) ends up as VARCHAR(10 ), with the blank left in place.
    tokens[unit].text.clear();
    return national || characters;
}

} // namespace

QString PostgreSqlScript::fromSqlite(const QString &script)
{
    static const QStringList schemas = OracleRewriter::erpSchemas();
    SqlTokens tokens = SqlTokenizer::tokenize(script);
    QString table; // of the CREATE or ALTER TABLE being read
    QStringList characterColumns;
    for (size_t i = 0; i < tokens.size(); ++i) {
        SqlToken &t = tokens[i];
        // Tokens before i have already been rewritten, so before->text is the spelling the output
        // will have.
        const SqlToken *before = previousSignificant(tokens, i);
        const bool afterName = before && (before->kind == Kind::Word || before->kind == Kind::QuotedIdent);
        // takeLengthUnit() stands before afterName in the condition because it also removes the
        // unit, which must happen even where the type follows no name.
        if (t.kind == Kind::Word && (t.text.compare(u"VARCHAR2", Qt::CaseInsensitive) == 0 || t.text.compare(u"NVARCHAR2", Qt::CaseInsensitive) == 0)
            && takeLengthUnit(tokens, i) && afterName)
            characterColumns << table + u'.' + before->text;
        // SQLite's form of a type with a length unit: one quoted name, 'VARCHAR2(10 CHAR)'.
        static const QRegularExpression quotedType(QStringLiteral("^'(N?)VARCHAR2\\s*\\(\\s*(\\d+)\\s*(CHAR|BYTE)?\\s*\\)'$"),
                                                   QRegularExpression::CaseInsensitiveOption);
        // 'VARCHAR2(10 CHAR)' becomes VARCHAR(10) and its column is noted as counting characters;
        // 'VARCHAR2(10)' gives the same type without the note. The pattern includes the quotes,
        // since a String token's text holds them.
        if (const QRegularExpressionMatch m = quotedType.match(t.text); t.kind == Kind::String && afterName && m.hasMatch()) {
            t = {Kind::Word, QStringLiteral("VARCHAR(%1)").arg(m.captured(2))};
            if (!m.captured(1).isEmpty() || m.captured(3).compare(u"CHAR", Qt::CaseInsensitive) == 0)
                characterColumns << table + u'.' + before->text;
        }
        if (t.kind == Kind::QuotedIdent) {
            const QString name = t.text.mid(1, t.text.size() - 2);
            const QString schema = name.section(u'.', 0, 0);
            if (name.contains(u'.') && schemas.contains(schema)) {
                // An index lives in its table's schema and is named without it.
                const bool index = before && before->isWord(QLatin1StringView("INDEX"));
                // The name loses its quotes and is put in lower case, as PostgreSQL folds unquoted
                // names. The schema was compared with its case, so a quoted name that doesn't
                // start with a listed schema and a dot stays quoted as written.
                t = {Kind::Word, (index ? name.section(u'.', 1) : name).toLower()};
            }
        } else if (t.kind == Kind::Word) {
            // The tokenizer splits X'0AFF' into a word and a string. The word is emptied and the
            // string becomes '\x0AFF', the hex form of bytea.
            if ((t.text == u"X" || t.text == u"x") && i + 1 < tokens.size() && tokens[i + 1].kind == Kind::String) {
                tokens[i + 1].text = QStringLiteral("'\\x") + tokens[i + 1].text.mid(1);
                t.text.clear();
            } else if (auto it = types().constFind(t.text.toUpper()); it != types().cend()) {
                t.text = it.value();
            }
        }
        // Comes after the rewriting above so that table holds the final name, which the COMMENT ON
        // COLUMN statements at the end are built from.
        if (before && before->isWord(QLatin1StringView("TABLE")) && (t.kind == Kind::Word || t.kind == Kind::QuotedIdent))
            table = t.text;
    }
    // The data layer checks a VARCHAR2's length in bytes, as Oracle does by default, unless the
    // column's comment says it counts characters (PostgreSqlCatalog).
    QString out = SqlTokenizer::join(tokens);
    // Each statement brings its own leading semicolon, since the script may end without one. Where
    // it does end with one, the empty statement in between is dropped by statements().
    for (const QString &column : characterColumns)
        out += QStringLiteral(";\nCOMMENT ON COLUMN %1 IS '%2'").arg(column, characterSemantics());
    return out;
}

// PostgreSqlCatalog compares a column's comment with this text for equality. If it changes,
// columns already marked in existing databases are read as counting bytes. It goes into a quoted
// literal unescaped, so it must not contain a single quote.
QString PostgreSqlScript::characterSemantics()
{
    return QStringLiteral("VARCHAR2 em caracteres");
}

QStringList PostgreSqlScript::statements(const QString &script)
{
    QStringList out;
    QString current;
    bool significant = false;
    for (const SqlToken &t : SqlTokenizer::tokenize(script)) {
        if (t.isSymbol(QLatin1StringView(";"))) {
            if (significant)
                out << current.trimmed();
            current.clear();
            significant = false;
            continue;
        }
        current += t.text;
        // Blanks and comments alone don't make a statement, so "a; -- x" yields only a. A comment
        // in front of a statement stays part of it.
        significant = significant || !t.isTrivia();
    }
    // The last statement needs no closing semicolon.
    if (significant)
        out << current.trimmed();
    return out;
}
