// SPDX-License-Identifier: MIT
#include "OracleDdl.h"
#include "OracleRewriter.h"
#include "PostgreSqlScript.h"
#include "SqlTokenizer.h"
#include "SqlTranslationError.h"

namespace {

using TokenKind = SqlToken::Kind;
using L1 = QLatin1StringView;

// The statement's tokens without blanks and comments.
SqlTokens significant(const QString &statement)
{
    SqlTokens out;
    for (SqlToken &t : SqlTokenizer::tokenize(statement)) {
        // Semicolons go too, so the exact token counts tested in the constructor hold with or
        // without a closing one.
        if (!t.isTrivia() && !t.isSymbol(L1(";")))
            out.push_back(std::move(t));
    }
    return out;
}

// The three tokens must be adjacent. In the list from significant() blanks are already gone, while
// sqliteNames() passes the full list, where a blank beside the dot prevents a match. Near the end
// of the list the answer is false.
bool isErpName(const SqlTokens &tokens, size_t i)
{
    static const QStringList schemas = OracleRewriter::erpSchemas();
    return i + 2 < tokens.size() && tokens[i].kind == TokenKind::Word && schemas.contains(tokens[i].text.toUpper())
        && tokens[i + 1].isSymbol(L1(".")) && tokens[i + 2].kind == TokenKind::Word;
}

// A character type with a length unit, VARCHAR2(10 CHAR), which SQLite's grammar does not take:
// one quoted type name that keeps it for the catalog, 'VARCHAR2(10 CHAR)'. The count of tokens it
// spans, 0 where there is none at i.
size_t lengthUnitType(const SqlTokens &tokens, size_t i, QString &typeName)
{
    std::vector<size_t> at; // the significant tokens: type ( length unit )
    for (size_t k = i; k < tokens.size() && at.size() < 5; ++k) {
        if (!tokens[k].isTrivia())
            at.push_back(k);
    }
    // If the first significant token is not at i, then i stands on a blank or comment and the type
    // will be found when the loop reaches it.
    if (at.size() < 5 || at.front() != i)
        return 0;
    const SqlToken &type = tokens[at[0]], &length = tokens[at[2]], &unit = tokens[at[3]];
    if (!(type.isWord(L1("VARCHAR2")) || type.isWord(L1("NVARCHAR2"))) || !tokens[at[1]].isSymbol(L1("("))
        || length.kind != TokenKind::Number || !(unit.isWord(L1("CHAR")) || unit.isWord(L1("BYTE")))
        || !tokens[at[4]].isSymbol(L1(")")))
        return 0;
    typeName = QStringLiteral("'%1(%2 %3)'").arg(type.text.toUpper(), length.text, unit.text.toUpper());
    // The span counts blanks as well: VARCHAR2(10 CHAR) with one blank token is six tokens,
    // although five are significant. The caller skips that many.
    return at[4] - i + 1;
}

// Every SCHEMA.NAME of an ERP schema as SQLite names it: one quoted name.
QString sqliteNames(const QString &statement)
{
    SqlTokens tokens = SqlTokenizer::tokenize(statement);
    SqlTokens out;
    for (size_t i = 0; i < tokens.size(); ++i) {
        QString typeName;
        if (const size_t span = lengthUnitType(tokens, i, typeName)) {
            out.push_back({TokenKind::String, typeName});
            i += span - 1;
        } else if (isErpName(tokens, i)) {
            // The whole name becomes one upper-case quoted identifier, dot included: korva_ven.t
            // gives "KORVA_VEN.T".
            const QString name = QString(tokens[i].text + u'.' + tokens[i + 2].text).toUpper();
            out.push_back({TokenKind::QuotedIdent, QStringLiteral("\"%1\"").arg(name)});
            i += 2;
        } else {
            out.push_back(tokens[i]);
        }
    }
    return SqlTokenizer::join(out);
}

QString quotedLiteral(QString text) { return QStringLiteral("'%1'").arg(text.replace(u'\'', QStringLiteral("''"))); }

} // namespace

// The tokens serve to classify the statement; the trimmed text is kept because sqlite() rewrites
// from it. A statement that is refused throws, so no half-filled object exists.
OracleDdl::OracleDdl(const QString &statement) : m_statement(statement.trimmed())
{
    const SqlTokens t = significant(statement);
    auto refuse = [&]() -> void { throw SqlTranslationError(QStringLiteral("comando de definição"), statement); };
    auto nameAt = [&](size_t i) {
        if (!isErpName(t, i))
            refuse();
        return QString(t[i].text + u'.' + t[i + 2].text).toUpper();
    };
    if (t.size() < 3)
        refuse();
    if (t[0].isWord(L1("CREATE"))) {
        size_t i = 1;
        // UNIQUE is skipped when INDEX follows. CREATE UNIQUE TABLE leaves i on UNIQUE and is
        // refused below.
        if (t[i].isWord(L1("UNIQUE")) && i + 1 < t.size() && t[i + 1].isWord(L1("INDEX")))
            ++i;
        if (t[i].isWord(L1("TABLE")))
            m_kind = Kind::Table;
        else if (t[i].isWord(L1("INDEX")))
            m_kind = Kind::Index;
        else if (t[i].isWord(L1("SEQUENCE")))
            m_kind = Kind::Sequence;
        else
            refuse();
        m_object = nameAt(i + 1);
        if (m_kind == Kind::Sequence && t.size() != i + 4)
            refuse(); // options would be lost on SQLite
        return;
    }
    if (!t[0].isWord(L1("GRANT")))
        refuse();
    m_kind = Kind::Grant;
    size_t i = 1;
    // Words up to ON are privileges, separated by commas. A column list such as UPDATE (A) is
    // refused at its parenthesis.
    for (; i < t.size() && !t[i].isWord(L1("ON")); ++i) {
        if (t[i].kind == TokenKind::Word)
            m_privileges << t[i].text.toUpper();
        else if (!t[i].isSymbol(L1(",")))
            refuse();
    }
    // GRANT SELECT ON S.T TO R has ON at 2 and eight tokens, which is i + 6. The exact count
    // refuses trailing clauses and a missing ON, and it is tested first so that the indexes after
    // it are in range.
    if (m_privileges.isEmpty() || i + 6 != t.size() || !t[i + 4].isWord(L1("TO")) || t[i + 5].kind != TokenKind::Word)
        refuse();
    m_object = nameAt(i + 1);
    m_grantee = t[i + 5].text.toUpper();
}

QString OracleDdl::description() const
{
    switch (m_kind) {
    case Kind::Table: return QStringLiteral("tabela ") + m_object;
    case Kind::Index: return QStringLiteral("índice ") + m_object;
    case Kind::Sequence: return QStringLiteral("sequência ") + m_object;
    case Kind::Grant: break;
    }
    return QStringLiteral("permissão %1 em %2 para %3").arg(m_privileges.join(QStringLiteral(", ")), m_object, m_grantee);
}

QStringList OracleDdl::sqlite() const
{
    switch (m_kind) {
    case Kind::Table:
    case Kind::Index: return {sqliteNames(m_statement)};
    case Kind::Sequence:
        return {QStringLiteral("INSERT INTO ORA_SEQUENCE (NAME, LAST_VALUE) VALUES (%1, 0)").arg(quotedLiteral(m_object))};
    case Kind::Grant: break;
    }
    return {};
}

// Tables, indexes and sequences start from the SQLite text, so a change in sqliteNames() or in the
// ORA_SEQUENCE row also changes what PostgreSqlScript receives. `onSequence` matters to grants
// alone.
QStringList OracleDdl::postgreSql(bool onSequence) const
{
    switch (m_kind) {
    case Kind::Table:
    case Kind::Index:
    case Kind::Sequence: return PostgreSqlScript::statements(PostgreSqlScript::fromSqlite(sqlite().join(u';')));
    case Kind::Grant: break;
    }
    // Oracle's SELECT on a sequence is the right to take its values.
    const QString privileges = onSequence ? QStringLiteral("USAGE, SELECT") : m_privileges.join(QStringLiteral(", "));
    // On a sequence the written privileges are replaced by USAGE, SELECT. The names are put in
    // lower case, the form to which PostgreSQL folds unquoted names.
    return {QStringLiteral("GRANT %1 ON %2%3 TO %4")
                .arg(privileges, onSequence ? QStringLiteral("SEQUENCE ") : QString(), m_object.toLower(), m_grantee.toLower())};
}
