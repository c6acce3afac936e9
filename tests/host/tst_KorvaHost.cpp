// SPDX-License-Identifier: MIT
// The real korva-host binary as a user starts it: help and wrong options anywhere, refused
// databases named with a failing status (and never a password), and screenshot runs that end on
// their own, on a database file or on the test's PostgreSQL server.
#include "standin/DemoSession.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class tst_KorvaHost : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void startUp_data();
    void startUp();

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
    QCOMPARE(host.exitCode() == 0, succeeds);
    const QString all = out + err;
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

QTEST_MAIN(tst_KorvaHost)
#include "tst_KorvaHost.moc"
