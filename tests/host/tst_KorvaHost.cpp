// SPDX-License-Identifier: MIT
// The real korva-host binary as a user starts it: help and wrong options anywhere, refused
// databases named with a failing status (and never a password), and screenshot runs that end on
// their own, on a database file or on the test's PostgreSQL server.
#include "standin/DemoSession.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

class tst_KorvaHost : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void startUp_data();
    void startUp();
    void defaultDatabaseIsMigratedInPlace();
    void lockedDefaultDatabaseKeepsEveryRow_data();
    void lockedDefaultDatabaseKeepsEveryRow();
    void outdatedDefaultDatabaseIsKeptAtEveryStart();
    void readOnlyDatabaseEndsScreenshotsAsFailure();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<DemoFile> m_demo;
    std::unique_ptr<DemoFile> m_withoutParameters;
};

namespace {

// Environments the host is started in.
enum class Screen { None, Offscreen };

QProcessEnvironment environment(Screen screen, const QString &dataHome)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    if (screen == Screen::Offscreen)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The default demo database would go here: a run must never reach it by mistake.
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    return env;
}

// What a user may have typed into an address, which no output may show.
const QString secret = QStringLiteral("S3gr3d0");
// The role's password, from the deployment settings the host reads; no output may show it either.
const QString rolePassword = QStringLiteral("R0LE'PASSW0RD\"DEMO");

struct HostRun
{
    bool ended = false;
    int exitCode = -1;
    QString printed;
};

// korva-host started offscreen with `arguments`, its default database under `dataHome`; a run
// that waits for an answer nobody can give is killed and reported as not ended.
HostRun runHost(const QStringList &arguments, const QString &dataHome)
{
    QProcess host;
    host.setProcessEnvironment(environment(Screen::Offscreen, dataHome));
    host.start(QStringLiteral(KORVA_HOST_PATH), arguments);
    HostRun run;
    if (!host.waitForStarted())
        return run;
    run.ended = host.waitForFinished(90000);
    if (!run.ended) {
        host.kill();
        host.waitForFinished();
    }
    run.exitCode = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
    run.printed = QString::fromUtf8(host.readAllStandardOutput() + host.readAllStandardError());
    return run;
}

// The default database the host finds under the data folder `dataHome`.
QString defaultDatabase(const QString &dataHome)
{
    return QDir(dataHome).filePath(QStringLiteral("korva/demo.db"));
}

// One statement on the file through SQLite itself; the first column of its first row.
QString sqliteValue(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    QString value;
    if (sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

// A demo database as an earlier version's scripts left it, with a row of the user's own.
void makeOutdated(const QString &path, const QString &mark)
{
    const QString sql = QStringLiteral("PRAGMA user_version = 7; CREATE TABLE IF NOT EXISTS digitado (texto TEXT); "
                                       "DELETE FROM digitado; INSERT INTO digitado VALUES ('%1')")
                            .arg(mark);
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// The copies the host kept beside the default database.
QStringList keptCopies(const QString &dataHome)
{
    return QDir(QFileInfo(defaultDatabase(dataHome)).path())
        .entryList({QStringLiteral("demo.db.anterior*")}, QDir::Files, QDir::Name)
        .filter(QRegularExpression(QStringLiteral("anterior-[0-9-]+$")));
}

} // namespace

void tst_KorvaHost::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QFile empty(m_dir.filePath(QStringLiteral("empty.db")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QFile text(m_dir.filePath(QStringLiteral("texto.db")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write(QByteArray("Não sou um banco de dados, só um texto qualquer.\n").repeated(200));
    text.close();

    m_demo = std::make_unique<DemoFile>(DemoOptions{rolePassword});
    const QString settings = m_dir.filePath(QStringLiteral("korva.ini"));
    {
        QSettings ini(settings, QSettings::IniFormat);
        ini.setValue(QStringLiteral("role/password"), rolePassword);
    }
    QVERIFY(QFile::setPermissions(settings, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // A database of the ERP whose parameters table is gone.
    m_withoutParameters = std::make_unique<DemoFile>(DemoOptions{rolePassword});
    auto connection = Connection::open(ConnectionSettings::parse(m_withoutParameters->path()));
    if (auto *pg = dynamic_cast<PostgreSqlConnection *>(connection.get()))
        pg->executeScript(QStringLiteral("DROP TABLE korva_ven.parametros CASCADE"));
    else
        static_cast<SqliteConnection &>(*connection)
            .executeScript(QStringLiteral("PRAGMA foreign_keys = OFF; DROP TABLE \"KORVA_VEN.PARAMETROS\""));
}

void tst_KorvaHost::startUp_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("succeeds");
    // Part of what the host prints; in both, %1 is the test folder, %2 the database without a
    // parameters table and %3 the demo database (files, or the test server's URLs; %4 the
    // latter's as another login).
    QTest::addColumn<QString>("printed");

    QTest::newRow("help without a display") << QStringList{"--help"} << int(Screen::None) << true << "--database";
    QTest::newRow("help, short") << QStringList{"-h"} << int(Screen::None) << true << "--screenshots";
    QTest::newRow("unknown option without a display") << QStringList{"--databse", "x.db"} << int(Screen::None) << false
                                                      << "databse";
    QTest::newRow("stray argument") << QStringList{"demo.db"} << int(Screen::None) << false << "demo.db";
    QTest::newRow("empty file") << QStringList{"--database", "%1/empty.db", "--screenshots", "%1/shots"}
                                << int(Screen::Offscreen) << false << "%1/empty.db: não é um banco de dados do ERP";
    QTest::newRow("file of another kind") << QStringList{"--database", "%1/texto.db", "--screenshots", "%1/shots"}
                                          << int(Screen::Offscreen) << false << "%1/texto.db: não é um banco de dados";
    QTest::newRow("folder for a database") << QStringList{"--database", "%1", "--screenshots", "%1/shots"}
                                           << int(Screen::Offscreen) << false << "%1: não é um arquivo de banco de dados";
    // Options are checked before anything is opened.
    QTest::newRow("company not a number") << QStringList{"--company", "abc"} << int(Screen::None) << false
                                          << "--company must be a company's code, a whole number: 'abc'";
    QTest::newRow("company with a fraction") << QStringList{"--company", "1.5"} << int(Screen::None) << false << "--company";
    QTest::newRow("negative company") << QStringList{"--company", "-1"} << int(Screen::None) << false << "--company";
    QTest::newRow("long company quoted short")
        << QStringList{"--company", QString(10000, u'x')} << int(Screen::None) << false << "'" + QString(60, u'x') + "…'";
    QTest::newRow("language 0") << QStringList{"--language", "0"} << int(Screen::None) << false << "--language must be 1";
    QTest::newRow("language 4") << QStringList{"--language", "4"} << int(Screen::None) << false << "--language must be 1";
    QTest::newRow("language not a number") << QStringList{"--language", "en"} << int(Screen::None) << false << "'en'";
    QTest::newRow("empty database") << QStringList{"--database", ""} << int(Screen::None) << false
                                    << "--database must not be empty";
    QTest::newRow("empty screenshots") << QStringList{"--screenshots", ""} << int(Screen::None) << false
                                       << "--screenshots must not be empty";
    QTest::newRow("repeated option") << QStringList{"--company", "1", "--company", "2"} << int(Screen::None) << false
                                     << "--company given more than once";
    QTest::newRow("repeated flag") << QStringList{"--modeless", "--modeless"} << int(Screen::None) << false
                                   << "--modeless given more than once";
    QTest::newRow("screenshots folder that cannot be written")
        << QStringList{"--database", "%3", "--screenshots", "%1/empty.db/shots"} << int(Screen::None) << false
        << "the screenshots folder %1/empty.db/shots cannot be written: Not a directory";
    // A file is checked by the host; a server checks its login itself, and says so in its words.
    if (!TestServer::postgreSql()) {
        QTest::newRow("company that does not exist")
            << QStringList{"--database", "%3", "--company", "999", "--screenshots", "%1/shots"} << int(Screen::Offscreen)
            << false << ": a empresa 999 não está cadastrada";
        QTest::newRow("unknown user") << QStringList{"--database", "%3", "--user", "ninguem", "--screenshots", "%1/shots"}
                                      << int(Screen::Offscreen) << false << ": o usuário NINGUEM não está cadastrado";
        QTest::newRow("inactive user") << QStringList{"--database", "%3", "--user", "jpereira", "--screenshots", "%1/shots"}
                                       << int(Screen::Offscreen) << false << ": o usuário JPEREIRA está inativo";
    } else {
        QTest::newRow("company that does not exist")
            << QStringList{"--database", "%3", "--user", "demo", "--company", "999", "--screenshots", "%1/shots"}
            << int(Screen::Offscreen) << false << ": Empresa 999 não cadastrada.";
    }
    QTest::newRow("missing explicit path") << QStringList{"--database", "%1/nao-existe/demo.db", "--screenshots", "%1/shots"}
                                           << int(Screen::Offscreen) << false << "%1/nao-existe/demo.db";
    QTest::newRow("no parameters table, screenshots")
        << QStringList{"--database", "%2", "--screenshots", "%1/shots"} << int(Screen::Offscreen) << false << "PARAMETROS";
    // On the test server the login is the superuser postgres, who stands in for DEMO.
    QTest::newRow("demo database, screenshots") << QStringList{"--database", "%3", "--user", "DEMO", "--screenshots", "%1/shots"}
                                                << int(Screen::Offscreen) << true << "Listagem";
    QTest::newRow("password in a server address")
        << QStringList{"--database", "postgresql://demo:" + secret + "@localhost/korva", "--screenshots", "%1/shots"}
        << int(Screen::Offscreen) << false << "A senha não vai no endereço";
    QTest::newRow("password in an unreadable server address")
        << QStringList{"--database", "postgresql://demo:" + secret + "@localhost:porta/korva", "--screenshots", "%1/shots"}
        << int(Screen::Offscreen) << false << "postgresql://…@localhost:porta/korva";
    if (TestServer::postgreSql()) {
        QTest::newRow("server database that does not exist")
            << QStringList{"--database", TestServer::url(QStringLiteral("nao_existe")), "--screenshots", "%1/shots"}
            << int(Screen::Offscreen) << false << TestServer::url(QStringLiteral("nao_existe")) + ": não foi possível conectar";
        // On a server the user is the login (%4: the demo database as the login filial).
        QTest::newRow("another user than the login")
            << QStringList{"--database", "%4", "--user", "demo", "--screenshots", "%1/shots"} << int(Screen::Offscreen)
            << false << "o usuário DEMO não é o login desta conexão (FILIAL)";
        QTest::newRow("demo database as a login, screenshots")
            << QStringList{"--database", "%4", "--screenshots", "%1/shots"} << int(Screen::Offscreen) << true << "Listagem";
    }
}

void tst_KorvaHost::startUp()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, screen);
    QFETCH(bool, succeeds);
    QFETCH(QString, printed);
    QUrl asFilial(m_demo->path());
    asFilial.setUserName(QStringLiteral("filial"));
    const auto placed = [&](const QString &text) {
        return QString(text).replace(QLatin1String("%1"), m_dir.path())
            .replace(QLatin1String("%2"), m_withoutParameters->path())
            .replace(QLatin1String("%3"), m_demo->path())
            .replace(QLatin1String("%4"), asFilial.toString());
    };
    for (QString &a : arguments)
        a = placed(a);
    printed = placed(printed);

    QProcess host;
    QProcessEnvironment env = environment(Screen(screen), m_dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("KORVA_SETTINGS"), m_dir.filePath(QStringLiteral("korva.ini")));
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(KORVA_HOST_PATH), arguments);
    QVERIFY(host.waitForStarted());
    // A run that waits for an answer nobody can give fails here instead of hanging.
    if (!host.waitForFinished(60000)) {
        host.kill();
        host.waitForFinished();
        QFAIL("korva-host did not end");
    }
    const QString out = QString::fromUtf8(host.readAllStandardOutput());
    const QString err = QString::fromUtf8(host.readAllStandardError());
    QCOMPARE(host.exitStatus(), QProcess::NormalExit); // no crash, on the way out either
    const QString all = out + err;
    QVERIFY2((host.exitCode() == 0) == succeeds, qPrintable(all));
    QVERIFY2(all.contains(printed, Qt::CaseInsensitive), qPrintable(all));
    QVERIFY2(!err.contains(QLatin1String("could not connect to display")), qPrintable(err));
    QVERIFY2(!all.contains(secret), qPrintable(all));
    QVERIFY2(!all.contains(rolePassword), qPrintable(all));
    // The host's own messages carry neither the engine's words nor the server's message numbers,
    // and each refusal is said once.
    const QStringList hostSays = all.split(u'\n').filter(QRegularExpression(QStringLiteral("^korva-host:")));
    QVERIFY2(hostSays.size() <= 1, qPrintable(all));
    for (const char *raw : {"ORA-", "no such table", "file is not a database", "does not exist", "FATAL"})
        QVERIFY2(!hostSays.join(u'\n').contains(QLatin1String(raw)), qPrintable(all));
    // A refused path never becomes a fresh database, and the default one is never created.
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("nao-existe"))));
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("data"))));
}

// A default database that lacks the module's own objects is brought up to date where it is, as
// "korva-db migrate" would, not moved aside.
void tst_KorvaHost::defaultDatabaseIsMigratedInPlace()
{
    if (TestServer::postgreSql())
        QSKIP("the default database is a file");
    const QString dataHome = m_dir.filePath(QStringLiteral("migrated"));
    const QString path = dataHome + QStringLiteral("/korva/demo.db");
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    DemoOptions contract;
    contract.moduleObjects = false;
    DemoDatabase::create(path, contract);

    QProcess host;
    host.setProcessEnvironment(environment(Screen::Offscreen, dataHome));
    host.start(QStringLiteral(KORVA_HOST_PATH), {QStringLiteral("--screenshots"), m_dir.filePath(QStringLiteral("migrated-shots"))});
    QVERIFY(host.waitForFinished(60000));
    const QString err = QString::fromUtf8(host.readAllStandardError());
    QCOMPARE(host.exitCode(), 0);
    QVERIFY2(err.contains(path + QStringLiteral(": versão 1 (Histórico de alterações dos parâmetros de transportes): criado(a) "
                                                "tabela KORVA_VEN.HISTORICO_PARAMETROS")),
             qPrintable(err));
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".anterior")));
    DemoSession session(path, QStringLiteral("DEMO"));
    QCOMPARE(session.scalar(QStringLiteral("select count(*) from korva_ven.versao_modulo_transportes where versao = 1")),
             QStringLiteral("1"));
}

void tst_KorvaHost::lockedDefaultDatabaseKeepsEveryRow_data()
{
    QTest::addColumn<bool>("outdated");
    QTest::newRow("current") << false;
    QTest::newRow("outdated") << true;
}

// Another program holding the default database is no reason to put it aside: the host waits,
// then refuses, and the file stays as it was.
void tst_KorvaHost::lockedDefaultDatabaseKeepsEveryRow()
{
    if (TestServer::postgreSql())
        QSKIP("the default database is a file");
    QFETCH(bool, outdated);
    QTemporaryDir home;
    const QString path = defaultDatabase(home.path());
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    StandInRoutines::registerExtension();
    DemoDatabase::create(path);
    if (outdated)
        makeOutdated(path, QStringLiteral("meu"));
    const QString rows = sqliteValue(path, "SELECT count(*) FROM \"KORVA_VEN.PARAMETROS\"");
    QVERIFY(rows.toInt() > 0);

    sqlite3 *holder = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &holder), SQLITE_OK);
    QCOMPARE(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const HostRun run = runHost({QStringLiteral("--screenshots"), home.filePath(QStringLiteral("shots"))}, home.path());
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    QVERIFY2(run.ended, qPrintable(run.printed));
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.printed.contains(QLatin1String("em uso por outro programa")), qPrintable(run.printed));
    QVERIFY2(run.printed.contains(path), qPrintable(run.printed));
    QCOMPARE(sqliteValue(path, "SELECT count(*) FROM \"KORVA_VEN.PARAMETROS\""), rows);
    QCOMPARE(sqliteValue(path, "PRAGMA user_version") == QLatin1String("7"), outdated);
    QVERIFY(keptCopies(home.path()).isEmpty());
}

// Each start that finds an outdated default database keeps it under a name of its own: a later
// start never overwrites or deletes an earlier copy.
void tst_KorvaHost::outdatedDefaultDatabaseIsKeptAtEveryStart()
{
    if (TestServer::postgreSql())
        QSKIP("the default database is a file");
    QTemporaryDir home;
    const QString path = defaultDatabase(home.path());
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    StandInRoutines::registerExtension();
    DemoDatabase::create(path);
    QStringList marks;
    for (const QString &mark : {QStringLiteral("primeiro"), QStringLiteral("segundo")}) {
        makeOutdated(path, mark);
        marks << mark;
        const HostRun run = runHost({QStringLiteral("--screenshots"), home.filePath(QStringLiteral("shots"))}, home.path());
        QVERIFY2(run.ended && run.exitCode == 0, qPrintable(run.printed));
        QVERIFY2(run.printed.contains(QLatin1String("guardado em")), qPrintable(run.printed));
        QVERIFY(DemoDatabase::isCurrent(path));
        const QStringList kept = keptCopies(home.path());
        QCOMPARE(kept.size(), marks.size());
        QStringList found;
        for (const QString &copy : kept)
            found << sqliteValue(QFileInfo(path).dir().filePath(copy), "SELECT texto FROM digitado");
        found.sort();
        QStringList expected = marks;
        expected.sort();
        QCOMPARE(found, expected);
    }
}

// A database the host cannot write: the screens' saves fail, and the screenshot run ends on its
// own with a failing status instead of waiting inside the detail screen's closing question.
void tst_KorvaHost::readOnlyDatabaseEndsScreenshotsAsFailure()
{
    if (TestServer::postgreSql())
        QSKIP("a server database is made read-only by its grants, which the rights tests cover");
    QTemporaryDir home;
    const QString path = home.filePath(QStringLiteral("somente-leitura.db"));
    StandInRoutines::registerExtension();
    DemoDatabase::create(path);
    // A write version above 2 in the file's header: SQLite opens the file read-only, even for
    // a process that may write every file (the tests may run as root).
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(18));
    QCOMPARE(file.write(QByteArray(1, char(3))), qint64(1));
    file.close();

    const HostRun run = runHost({QStringLiteral("--database"), path, QStringLiteral("--screenshots"),
                                 home.filePath(QStringLiteral("shots"))},
                                home.filePath(QStringLiteral("data")));
    QVERIFY2(run.ended, qPrintable(run.printed));
    QVERIFY2(run.exitCode != 0, qPrintable(run.printed));
}

QTEST_MAIN(tst_KorvaHost)
#include "tst_KorvaHost.moc"
