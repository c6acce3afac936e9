// SPDX-License-Identifier: MIT
#include "HostSession.h"
#include "DemoDatabase.h"
#include "ModuleMigrations.h"
#include "StandInRoutines.h"
#include "db/Connection.h"
#include "db/ConnectionRegistry.h"
#include "session/DeploymentSettings.h"
#include "db/Query.h"
#include "db/RowStore.h"
#include "db/Cursor.h"
#include "core/KorvaException.h"
#include "core/QuotedText.h"
#include "db/DatabaseError.h"
#include "sql/TranslatedStatement.h"
#include "sql/SqlTranslator.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <dlfcn.h>

namespace {

void run(Connection &c, const QString &sql, const QVector<QVariant> &values = {})
{
    const auto translated = c.translator().translate(sql);
    for (const TranslatedPart &part : translated->parts)
        c.execute(part, values.mid(0, part.params.size()));
}

// The first column of the first row of a query; nothing when it finds no row.
std::optional<QVariant> single(Connection &c, const QString &sql, const QVector<QVariant> &values = {})
{
    const auto translated = c.translator().translate(sql);
    const TranslatedPart &part = translated->parts.front();
    const std::unique_ptr<Cursor> cursor = c.execute(part, values.mid(0, part.params.size()));
    QVector<FieldType> types;
    for (int column = 0; column < cursor->columnCount(); ++column)
        types << cursor->columnType(column);
    RowStore rows;
    rows.reset(types);
    if (!cursor->fetch(rows))
        return std::nullopt;
    return rows.value(0, 0);
}

// The user the server answers for the session: its login.
QString loginOf(Connection &c)
{
    return single(c, QStringLiteral("SELECT USER FROM DUAL")).value_or(QVariant()).toString();
}

template<class F>
F symbol(void *library, const char *name)
{
    void *s = dlsym(library, name);
    if (!s)
        throw KorvaException(QStringLiteral("O módulo não exporta %1").arg(QString::fromLatin1(name)));
    return reinterpret_cast<F>(s);
}

// A name beside `path` that no file has: dated, and numbered when a copy of the same second exists.
QString keptName(const QString &path)
{
    const QString dated = path + QStringLiteral(".anterior-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? dated : dated + u'-' + QString::number(n);
        if (std::ranges::none_of(DemoDatabase::fileSuffixes(),
                                 [&](const QString &suffix) { return QFileInfo::exists(name + suffix); }))
            return name;
    }
}

// A demo database built by an earlier version lacks what this one's screens use, and its
// schema changes cannot be told apart to bring it up to date in place. It may hold what the
// user typed: it is kept whole under a name of its own that no later start reuses (the host
// never deletes it), and a new demo database takes its place.
void keepOutdatedDemo(const QString &path)
{
    const QString kept = keptName(path);
    QStringList moved;
    for (const QString &suffix : DemoDatabase::fileSuffixes()) {
        if (!QFileInfo::exists(path + suffix))
            continue;
        if (!QFile::rename(path + suffix, kept + suffix)) {
            for (const QString &back : std::as_const(moved))
                QFile::rename(kept + back, path + back);
            throw KorvaException(QStringLiteral("%1: banco de demonstração de uma versão anterior, que não pôde ser guardado "
                                                "em %2")
                                     .arg(path, kept));
        }
        moved << suffix;
    }
    DemoDatabase::create(path);
    std::fprintf(stderr, "%s\n",
                 qPrintable(QStringLiteral("Banco de demonstração de uma versão anterior guardado em %1; criado um novo.").arg(kept)));
}

// The module's own objects change by steps that bring a database up to date in place: the
// default database gets them as an administrator's "korva-db migrate" would add them.
void migrateDefaultDatabase(const QString &path)
{
    const auto connection = Connection::open(ConnectionSettings::sqliteFile(path));
    for (const QString &line : ModuleMigrations::migrate(*connection))
        std::fprintf(stderr, "%s\n", qPrintable(QStringLiteral("%1: %2").arg(path, line)));
}

} // namespace

HostSession::HostSession(Options options) : m_options(std::move(options))
{
    StandInRoutines::registerExtension();
    // Only the default location gets a fresh demo database: a path the user named must exist,
    // or a typo would quietly open an empty demo. A server database is the server's business.
    const bool server = ConnectionSettings::isPostgreSqlUrl(m_options.databasePath);
    if (m_options.databasePath.isEmpty()) {
        m_options.databasePath = defaultDatabasePath();
        if (!QFileInfo::exists(m_options.databasePath)) {
            QDir().mkpath(QFileInfo(m_options.databasePath).absolutePath());
            DemoDatabase::create(m_options.databasePath);
        } else if (!DemoDatabase::isCurrent(m_options.databasePath)) {
            keepOutdatedDemo(m_options.databasePath);
        }
        migrateDefaultDatabase(m_options.databasePath);
    } else if (!server && !QFileInfo::exists(m_options.databasePath)) {
        throw KorvaException(QStringLiteral("%1: o banco de dados não existe").arg(ConnectionSettings::shown(m_options.databasePath)));
    } else if (!server && !QFileInfo(m_options.databasePath).isFile()) {
        // A folder, a FIFO or a device: the engine would refuse it with its own words, or wait.
        throw KorvaException(QStringLiteral("%1: não é um arquivo de banco de dados").arg(ConnectionSettings::shown(m_options.databasePath)));
    } else if (!server && !QFileInfo(m_options.databasePath).isReadable()) {
        throw KorvaException(QStringLiteral("%1: o arquivo não pode ser lido por este usuário").arg(ConnectionSettings::shown(m_options.databasePath)));
    }
    const QString shown = ConnectionSettings::shown(m_options.databasePath);
    try {
        ConnectionSettings settings = ConnectionSettings::parse(m_options.databasePath);
        const DeploymentSettings deployment = server ? DeploymentSettings::load() : DeploymentSettings();
        if (server)
            settings.takePasswordFrom(deployment.connection);
        try {
            m_connection = Connection::open(settings);
        } catch (const std::exception &) {
            // The driver's text is the engine's; the user is told what the host knows.
            throw KorvaException(server ? QStringLiteral("não foi possível conectar: confira o servidor, a porta, o banco, "
                                                         "o usuário e a senha")
                                        : QStringLiteral("não é um banco de dados"));
        }
        m_registration = ConnectionRegistry::Registration(m_connection);
        if (m_options.user.isEmpty())
            m_options.user = loginOf(*m_connection);
        // The host prepares its session: who is logged in (on a server, the login itself, which
        // the server checks) and which company is current. A server shows the module's rows only
        // to a session that enabled the module's role with its password.
        m_connection->setSessionUser(m_options.user.toUpper());
        if (server && !deployment.rolePassword.isEmpty())
            run(*m_connection, QStringLiteral("BEGIN DBMS_SESSION.SET_ROLE('KORVA_USER IDENTIFIED BY \"' || :senha || '\"'); END;"),
                {deployment.rolePassword});
        // A server checks its login and rights itself, and shows a login only what it may read.
        if (server)
            run(*m_connection, QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"), {m_options.company});
        else
            checkSession();
    } catch (const std::exception &e) {
        throw KorvaException(QStringLiteral("%1: %2").arg(shown, ConnectionSettings::shown(userText(QString::fromUtf8(e.what())))));
    }
}

QString HostSession::userText(const QString &serverText)
{
    // The numbers the server's own messages carry mean nothing to a user.
    static const QRegularExpression number(QStringLiteral("^ORA-\\d{5}: ?"), QRegularExpression::MultilineOption);
    return QString(serverText).remove(number);
}

void HostSession::checkSession()
{
    // One read of the ERP's tables tells a database of the ERP from any other file or server.
    std::optional<QVariant> active;
    bool companyExists = false;
    try {
        active = single(*m_connection, QStringLiteral("SELECT ATIVO FROM KORVA.USUARIO WHERE USUARIO = :1"),
                        {m_options.user.toUpper()});
        companyExists = single(*m_connection, QStringLiteral("SELECT 1 FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1"),
                               {m_options.company})
                            .has_value();
    } catch (const DatabaseError &) {
        throw KorvaException(QStringLiteral("não é um banco de dados do ERP"));
    }
    const QString user = QuotedText::prefix(m_options.user.toUpper());
    if (!active)
        throw KorvaException(QStringLiteral("o usuário %1 não está cadastrado").arg(user));
    if (active->toDouble() != 1)
        throw KorvaException(QStringLiteral("o usuário %1 está inativo").arg(user));
    if (!companyExists)
        throw KorvaException(QStringLiteral("a empresa %1 não está cadastrada").arg(QString::number(m_options.company, 'f', 0)));
    run(*m_connection, QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"), {m_options.company});
}

HostSession::~HostSession()
{
    unload();
}

QString HostSession::defaultDatabasePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("demo.db"));
}

QString HostSession::defaultModulePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("M52816_TK30417.so"));
}

void HostSession::handOver()
{
    const QList<QPair<QString, QString>> params{{QStringLiteral("SERVER NAME"), m_options.databasePath},
                                                {QStringLiteral("USER NAME"), m_options.user.toUpper()},
                                                {QStringLiteral("DEFAULT COMPANY"), QString::number(m_options.company)},
                                                {QStringLiteral("LANGUAGE"), m_options.language}};
    // A server session may find rows an earlier session of its server process left behind.
    run(*m_connection, QStringLiteral("delete korva.korva_session where name like '*BDE*%'"));
    int order = 0;
    for (const auto &[name, value] : params)
        run(*m_connection, QStringLiteral("insert into korva.korva_session (name, c_value, n_value) values (:1, :2, :3)"),
            {QVariant(QStringLiteral("*BDE*") + name), QVariant(value), QVariant(++order)});
}

void HostSession::load()
{
    const QString path = m_options.modulePath.isEmpty() ? defaultModulePath() : m_options.modulePath;
    m_library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_library)
        throw KorvaException(QStringLiteral("Não foi possível carregar o módulo %1: %2").arg(path, QString::fromUtf8(dlerror())));
    m_dbSync = symbol<decltype(m_dbSync)>(m_library, "DBSync");
    m_open = symbol<decltype(m_open)>(m_library, "Ex_F_ParametrosTransportadora");
    m_libExit = symbol<decltype(m_libExit)>(m_library, "LibExit");
}

int HostSession::dbSync()
{
    return m_dbSync(QCoreApplication::instance(), handle(), nullptr);
}

int HostSession::open(bool modal)
{
    return m_open(QCoreApplication::instance(), modal ? 1 : 0);
}

int HostSession::libExit()
{
    return m_libExit();
}

void HostSession::unload()
{
    if (m_library)
        dlclose(m_library);
    m_library = nullptr;
    m_dbSync = nullptr;
    m_open = nullptr;
    m_libExit = nullptr;
}
