// SPDX-License-Identifier: MIT
#include "PostgreSqlScript.h"
#include "OracleRewriter.h"
#include "SqlTokenizer.h"

#include <QHash>

namespace {

using Kind = SqlToken::Kind;

const QHash<QString, QString> &types()
{
    static const QHash<QString, QString> map = {
        {QStringLiteral("NUMBER"), QStringLiteral("NUMERIC")},  {QStringLiteral("VARCHAR2"), QStringLiteral("VARCHAR")},
        {QStringLiteral("DATE"), QStringLiteral("TIMESTAMP(0)")}, {QStringLiteral("CLOB"), QStringLiteral("TEXT")},
        {QStringLiteral("BLOB"), QStringLiteral("BYTEA")},      {QStringLiteral("BRAZILIAN"), QStringLiteral("\"default\"")}};
    return map;
}

const SqlToken *previousSignificant(const SqlTokens &tokens, size_t i)
{
    while (i-- > 0) {
        if (!tokens[i].isTrivia())
            return &tokens[i];
    }
    return nullptr;
}

} // namespace

QString PostgreSqlScript::fromSqlite(const QString &script)
{
    static const QStringList schemas = OracleRewriter::erpSchemas();
    SqlTokens tokens = SqlTokenizer::tokenize(script);
    for (size_t i = 0; i < tokens.size(); ++i) {
        SqlToken &t = tokens[i];
        if (t.kind == Kind::QuotedIdent) {
            const QString name = t.text.mid(1, t.text.size() - 2);
            const QString schema = name.section(u'.', 0, 0);
            if (!name.contains(u'.') || !schemas.contains(schema))
                continue;
            // An index lives in its table's schema and is named without it.
            const SqlToken *before = previousSignificant(tokens, i);
            const bool index = before && before->isWord(QLatin1StringView("INDEX"));
            t = {Kind::Word, (index ? name.section(u'.', 1) : name).toLower()};
        } else if (t.kind == Kind::Word) {
            if ((t.text == u"X" || t.text == u"x") && i + 1 < tokens.size() && tokens[i + 1].kind == Kind::String) {
                tokens[i + 1].text = QStringLiteral("'\\x") + tokens[i + 1].text.mid(1);
                t.text.clear();
            } else if (auto it = types().constFind(t.text.toUpper()); it != types().cend()) {
                t.text = it.value();
            }
        }
    }
    return SqlTokenizer::join(tokens);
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
        significant = significant || !t.isTrivia();
    }
    if (significant)
        out << current.trimmed();
    return out;
}
