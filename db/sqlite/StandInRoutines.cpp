// SPDX-License-Identifier: MIT
#include "StandInRoutines.h"
#include "sql/SqliteUdf.h"
#include "SqliteStatement.h"
#include "core/KorvaException.h"
#include "sql/SqliteFunctions.h"
#include "sql/SqliteSession.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <sqlite3.h>

namespace {

// Package variables kept in the connection's session.
const QString empresaKey = QStringLiteral("KORVA.PKG_KORVA.EMPRESA");
const QString programaKey = QStringLiteral("KORVA.PKG_KORVA.PROGRAMA");
const QString roleKey = QStringLiteral("SYS.DBMS_SESSION.ROLE");
const QString sessionIdKey = QStringLiteral("SYS.USERENV.SESSIONID");
const QString nlsPrefix = QStringLiteral("NLS_SESSION_PARAMETERS.");
// The program whose rights apply when the host named none.
const QString defaultPrograma = QStringLiteral("M52816_TK30417");

SqliteSession &session(sqlite3_context *ctx) { return *static_cast<SqliteSession *>(sqlite3_user_data(ctx)); }
sqlite3 *handle(sqlite3_context *ctx) { return sqlite3_context_db_handle(ctx); }
bool isNull(sqlite3_value *v) { return sqlite3_value_type(v) == SQLITE_NULL; }

QString text(sqlite3_value *v)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

// A code as the user typed it: 12 rather than the 12.0 a floating-point bind carries.
QString codeText(sqlite3_value *v)
{
    const int type = sqlite3_value_type(v);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT ? QString::number(sqlite3_value_double(v), 'g', 15) : text(v);
}

template<SqliteUdf::Body body>
constexpr auto guarded = &SqliteUdf::guarded<body>;
using Body = SqliteUdf::Body;
constexpr auto resultText = &SqliteUdf::resultText;

// ---- KORVA.PKG_KORVA ---------------------------------------------------------------------

void setEmpresa(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        throw KorvaException(QStringLiteral("ORA-20001: Empresa não informada."));
    SqliteStatement find(handle(ctx), "SELECT CODIGO_EMPRESA FROM \"KORVA_FIS.EMPRESA\" WHERE CODIGO_EMPRESA = ?1");
    find.bindValue(1, argv[0]);
    if (!find.step())
        throw KorvaException(QStringLiteral("ORA-20001: Empresa %1 não cadastrada.").arg(codeText(argv[0])));
    session(ctx).variables.insert(empresaKey, find.integer(0));
    sqlite3_result_null(ctx);
}

void getEmpresa(sqlite3_context *ctx, int, sqlite3_value **)
{
    const QVariant empresa = session(ctx).variables.value(empresaKey);
    if (empresa.isValid())
        sqlite3_result_int64(ctx, empresa.toLongLong());
    else
        sqlite3_result_null(ctx);
}

// One of NO_INSERT, NO_UPDATE, NO_DELETE (by column) of the session user on the current program.
template<int column>
void right(sqlite3_context *ctx, int, sqlite3_value **)
{
    const SqliteSession &s = session(ctx);
    SqliteStatement find(handle(ctx), "SELECT NO_INSERT, NO_UPDATE, NO_DELETE FROM \"KORVA.USUARIO_DIREITO\" "
                                      "WHERE USUARIO = ?1 AND PROGRAMA = ?2");
    find.bindText(1, s.user.toUpper()).bindText(2, s.variables.value(programaKey, defaultPrograma).toString());
    if (find.step() && !find.isNull(column))
        sqlite3_result_int64(ctx, find.integer(column));
    else
        sqlite3_result_null(ctx);
}

// Decided by the view of the permitted companies itself, so the two never disagree.
void permissaoEmpresa(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    SqliteStatement find(handle(ctx), "SELECT 1 FROM \"KORVA.EMPRESAS_PERMITIDAS\" WHERE CODIGO_EMPRESA = ?1");
    find.bindValue(1, argv[0]);
    sqlite3_result_int(ctx, find.step() ? 1 : 0);
}

// The settings a Brazilian session runs with; the SQL functions already apply them, so the
// session only records them.
void setNlsParameters(sqlite3_context *ctx, int, sqlite3_value **)
{
    static const std::pair<const char *, const char *> settings[] = {
        {"NLS_LANGUAGE", "BRAZILIAN PORTUGUESE"},
        {"NLS_TERRITORY", "BRAZIL"},
        {"NLS_NUMERIC_CHARACTERS", ",."},
        {"NLS_DATE_FORMAT", "DD/MM/YYYY"},
    };
    for (const auto &[name, value] : settings)
        session(ctx).variables.insert(nlsPrefix + QLatin1String(name), QString::fromUtf8(value));
    sqlite3_result_null(ctx);
}

// ---- DBMS_SESSION.SET_ROLE ---------------------------------------------------------------

QByteArray passwordDigest(const QByteArray &salt, const QString &password)
{
    return QCryptographicHash::hash(QByteArray(salt + password.toUtf8()), QCryptographicHash::Sha256);
}

// Compares in time independent of where the digests differ.
bool sameDigest(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= char(a[i] ^ b[i]);
    return difference == 0;
}

// "ROLE [IDENTIFIED BY "password"]". The password runs to the last double quote, so it may hold
// quotes of both kinds. Messages name the role, never the password.
void setRole(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    static const QRegularExpression syntax(
        QStringLiteral(R"re(^\s*([A-Z][A-Z0-9_$#]{0,29})(?:\s+IDENTIFIED\s+BY\s+(?:"(.*)"|(\S+)))?\s*$)re"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = syntax.match(isNull(argv[0]) ? QString() : text(argv[0]));
    if (!match.hasMatch())
        throw KorvaException(QStringLiteral("ORA-00922: opção ausente ou inválida"));
    const QString role = match.captured(1).toUpper();
    const QString password = match.captured(2) + match.captured(3);

    SqliteStatement find(handle(ctx), "SELECT SALT, SENHA_SHA256 FROM \"KORVA.PAPEL\" WHERE PAPEL = ?1");
    find.bindText(1, role);
    if (!find.step())
        throw KorvaException(QStringLiteral("ORA-01924: a role '%1' não foi concedida ou não existe").arg(role));
    const QByteArray salt = QByteArray::fromHex(find.text(0).toLatin1());
    const QByteArray stored = QByteArray::fromHex(find.text(1).toLatin1());
    if (password.isEmpty() || !sameDigest(passwordDigest(salt, password), stored))
        throw KorvaException(QStringLiteral("ORA-01979: senha ausente ou inválida para a role '%1'").arg(role));
    session(ctx).variables.insert(roleKey, role);
    sqlite3_result_null(ctx);
}

// ---- KORVA.PKG_ERRO.MENSAGEM_ERRO --------------------------------------------------------

// "A", "A e B", "A, B e C".
QString listed(const QStringList &items)
{
    if (items.size() < 2)
        return items.join(QString());
    return QStringList(items.mid(0, items.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" e ") + items.last();
}

// SQLite names a column "TABLE.COLUMN", and our table names carry the schema: "KORVA_FIS.EMPRESA.CNPJ".
struct ColumnList
{
    QString table;
    QStringList columns;
};

ColumnList columnList(const QString &detail)
{
    ColumnList out;
    for (const QString &item : detail.split(QStringLiteral(", "))) {
        const qsizetype dot = item.lastIndexOf(u'.');
        if (out.table.isEmpty() && dot > 0)
            out.table = item.left(dot);
        out.columns << item.mid(dot + 1);
    }
    return out;
}

QString inTable(const QString &table)
{
    return table.isEmpty() ? QString() : QStringLiteral(" (tabela %1)").arg(table);
}

QString duplicate(const QRegularExpressionMatch &m)
{
    const ColumnList c = columnList(m.captured(1));
    return QStringLiteral("Já existe um registro com %1 em %2%3. Verifique os dados informados.")
        .arg(c.columns.size() > 1 ? QStringLiteral("os mesmos valores") : QStringLiteral("o mesmo valor"),
             listed(c.columns), inTable(c.table));
}

// SQLite does not say which reference failed nor in which direction, so the text covers both.
QString reference(const QRegularExpressionMatch &)
{
    return QStringLiteral("Operação não permitida: um código informado não existe no cadastro a que se refere, "
                          "ou o registro que se quer excluir ou alterar ainda é usado por outros cadastros.");
}

QString required(const QRegularExpressionMatch &m)
{
    const ColumnList c = columnList(m.captured(1));
    return QStringLiteral("O campo %1%2 é de preenchimento obrigatório.").arg(listed(c.columns), inTable(c.table));
}

QString rule(const QRegularExpressionMatch &m)
{
    return QStringLiteral("Valor não permitido: a regra de validação \"%1\" não foi atendida.").arg(m.captured(1).trimmed());
}

// Our own errors are already Portuguese sentences; the user does not need the code, which
// stays in the technical information.
QString ownError(const QRegularExpressionMatch &m)
{
    QString sentence = m.captured(1);
    if (sentence.isEmpty())
        return m.captured(0);
    sentence[0] = sentence.at(0).toUpper();
    return sentence;
}

struct Wording
{
    QRegularExpression pattern;
    QString (*word)(const QRegularExpressionMatch &);
};

void mensagemErro(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    static const Wording wordings[] = {
        {QRegularExpression(QStringLiteral("(?:UNIQUE|PRIMARY KEY) constraint failed: ([^\\n]+)")), duplicate},
        {QRegularExpression(QStringLiteral("FOREIGN KEY constraint failed")), reference},
        {QRegularExpression(QStringLiteral("NOT NULL constraint failed: ([^\\n]+)")), required},
        {QRegularExpression(QStringLiteral("CHECK constraint failed: ([^\\n]+)")), rule},
        {QRegularExpression(QStringLiteral("^ORA-\\d{5}: ?(.*)$"), QRegularExpression::DotMatchesEverythingOption),
         ownError},
    };
    const QString message = isNull(argv[0]) ? QString() : text(argv[0]);
    if (message.trimmed().isEmpty()) {
        resultText(ctx, QStringLiteral("Ocorreu um erro sem descrição."));
        return;
    }
    for (const Wording &w : wordings) {
        const QRegularExpressionMatch m = w.pattern.match(message);
        if (m.hasMatch()) {
            resultText(ctx, w.word(m));
            return;
        }
    }
    resultText(ctx, message);
}

// ---- USERENV -----------------------------------------------------------------------------

// The session's audit number, drawn once per connection at random below 10^15 (exact, and
// written as a whole number, in a NUMBER read as a double), so connections of other processes
// on the same file do not repeat it, nor does a later session meet the rows a crashed one left.
qint64 sessionId(sqlite3_context *ctx)
{
    QVariantHash &variables = session(ctx).variables;
    QVariant id = variables.value(sessionIdKey);
    if (!id.isValid()) {
        id = qint64(QRandomGenerator::system()->bounded(quint64(1), quint64(1000000000000000)));
        variables.insert(sessionIdKey, id);
    }
    return id.toLongLong();
}

void userenv(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (!isNull(argv[0]) && text(argv[0]).trimmed().compare(QLatin1String("SESSIONID"), Qt::CaseInsensitive) == 0)
        sqlite3_result_int64(ctx, sessionId(ctx));
    else
        throw KorvaException(QStringLiteral("ORA-02003: parâmetro USERENV inválido"));
}

// ---- KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL -----------------------------------------------

// Runs work inside a savepoint: all of it happens or none, inside a transaction or outside one.
template<class Work>
void atomically(sqlite3 *db, Work work)
{
    SqliteStatement(db, "SAVEPOINT STANDIN_ROUTINE").run();
    try {
        work();
    } catch (...) {
        SqliteStatement(db, "ROLLBACK TO STANDIN_ROUTINE").run();
        SqliteStatement(db, "RELEASE STANDIN_ROUTINE").run();
        throw;
    }
    SqliteStatement(db, "RELEASE STANDIN_ROUTINE").run();
}

// Moves the pending inconsistencies of the failed accounting run into the reported table, with
// keys after the rows already there, marked with this session.
void gravaInconsistencia(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3 *db = handle(ctx);
    const qint64 sessao = sessionId(ctx);
    atomically(db, [&] {
        SqliteStatement last(db, "SELECT COALESCE(MAX(ID_INCONSISTENCIA), 0) FROM \"KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO\"");
        last.step();
        const qint64 first = last.integer(0) + 1;
        SqliteStatement move(db, "INSERT INTO \"KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO\" "
                                 "(ID_INCONSISTENCIA, CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, SESSAO) "
                                 "SELECT ?1 + ROW_NUMBER() OVER (ORDER BY ID_INCONSISTENCIA), CODIGO_EMPRESA, DATA, "
                                 "CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, ?2 "
                                 "FROM \"KORVA_FIS.INCONSISTENCIA_CONTABIL_PENDENTE\" ORDER BY ID_INCONSISTENCIA");
        move.bindInteger(1, first - 1).bindInteger(2, sessao).run();
        SqliteStatement(db, "DELETE FROM \"KORVA_FIS.INCONSISTENCIA_CONTABIL_PENDENTE\"").run();
    });
    sqlite3_result_null(ctx);
}

// Removes the inconsistencies this session recorded; rows of other sessions stay.
void zeraInconsistencia(sqlite3_context *ctx, int, sqlite3_value **)
{
    SqliteStatement remove(handle(ctx), "DELETE FROM \"KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO\" WHERE SESSAO = ?1");
    remove.bindInteger(1, sessionId(ctx)).run();
    sqlite3_result_null(ctx);
}

// ---- KORVA_FIS.PKG_CONTA_CONTABIL --------------------------------------------------------

// 1 when some account names this one as its parent (a summary account), 0 for a leaf.
void possuiFilhos(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    SqliteStatement find(handle(ctx), "SELECT 1 FROM \"KORVA_FIS.CONTA_CONTABIL\" WHERE CODIGO_CONTA_CONTABIL_PAI = ?1");
    find.bindValue(1, argv[0]);
    sqlite3_result_int(ctx, find.step() ? 1 : 0);
}

struct Routine
{
    const char *name;
    int args;
    Body body;
    int flags;
};

constexpr int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
constexpr int volatileFn = SQLITE_UTF8;

const Routine routines[] = {
    {"KORVA.PKG_KORVA.SET_EMPRESA", 1, guarded<setEmpresa>, volatileFn},
    {"KORVA.PKG_KORVA.GET_EMPRESA", 0, guarded<getEmpresa>, volatileFn},
    {"KORVA.PKG_KORVA.GET_NO_INSERT", 0, guarded<right<0>>, volatileFn},
    {"KORVA.PKG_KORVA.GET_NO_UPDATE", 0, guarded<right<1>>, volatileFn},
    {"KORVA.PKG_KORVA.GET_NO_DELETE", 0, guarded<right<2>>, volatileFn},
    {"KORVA.PERMISSAO_EMPRESA", 1, guarded<permissaoEmpresa>, volatileFn},
    {"KORVA.SET_NLS_PARAMETERS", 0, guarded<setNlsParameters>, volatileFn},
    {"DBMS_SESSION.SET_ROLE", 1, guarded<setRole>, volatileFn},
    {"KORVA.PKG_ERRO.MENSAGEM_ERRO", 1, guarded<mensagemErro>, pure},
    {"USERENV", 1, guarded<userenv>, volatileFn},
    {"KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", 0, guarded<gravaInconsistencia>, volatileFn},
    {"KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", 0, guarded<zeraInconsistencia>, volatileFn},
    {"KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", 1, guarded<possuiFilhos>, volatileFn},
};

} // namespace

void StandInRoutines::install(sqlite3 *handle)
{
    SqliteSession *state = &SqliteSession::of(handle);
    for (const Routine &r : routines) {
        if (sqlite3_create_function_v2(handle, r.name, r.args, r.flags, state, r.body, nullptr, nullptr, nullptr)
            != SQLITE_OK)
            throw KorvaException(QString::fromUtf8(sqlite3_errmsg(handle)));
    }
    // The host writes its connection parameters here and the module reads them on the same
    // connection, so each connection has a table of its own.
    SqliteStatement(handle, "CREATE TEMP TABLE IF NOT EXISTS \"KORVA.KORVA_SESSION\" "
                            "(NAME VARCHAR2(100), C_VALUE VARCHAR2(4000), N_VALUE NUMBER)")
        .run();
}

void StandInRoutines::registerExtension()
{
    SqliteFunctions::addExtension(QStringLiteral("korva-standin"), &StandInRoutines::install);
}

void StandInRoutines::storeRolePassword(sqlite3 *handle, const QString &role, const QString &password)
{
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    SqliteStatement store(handle, "INSERT OR REPLACE INTO \"KORVA.PAPEL\" (PAPEL, SALT, SENHA_SHA256) VALUES (?1, ?2, ?3)");
    store.bindText(1, role.toUpper())
        .bindText(2, QString::fromLatin1(salt.toHex()))
        .bindText(3, QString::fromLatin1(passwordDigest(salt, password).toHex()))
        .run();
}
