// SPDX-License-Identifier: MIT
// The real korva-host binary as a user starts it: help and wrong options anywhere, refused
// databases named with a failing status, and screenshot runs that end on their own.
#include "DemoDatabase.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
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
    QString m_withoutParameters;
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

} // namespace

void tst_KorvaHost::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QFile empty(m_dir.filePath(QStringLiteral("empty.db")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();

    // A database of the ERP whose parameters table is gone.
    m_withoutParameters = m_dir.filePath(QStringLiteral("sem-parametros.db"));
    DemoDatabase::create(m_withoutParameters);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(m_withoutParameters);
        QVERIFY(db.open());
        QSqlQuery drop(db);
        QVERIFY2(drop.exec(QStringLiteral("DROP TABLE \"KORVA_VEN.PARAMETROS\"")), qPrintable(drop.lastError().text()));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

void tst_KorvaHost::startUp_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QString>("printed"); // part of what the host prints, %1 the test folder

    QTest::newRow("help without a display") << QStringList{"--help"} << int(Screen::None) << true << "--database";
    QTest::newRow("help, short") << QStringList{"-h"} << int(Screen::None) << true << "--screenshots";
    QTest::newRow("unknown option without a display") << QStringList{"--databse", "x.db"} << int(Screen::None) << false
                                                      << "databse";
    QTest::newRow("stray argument") << QStringList{"demo.db"} << int(Screen::None) << false << "demo.db";
    QTest::newRow("empty file") << QStringList{"--database", "%1/empty.db", "--screenshots", "%1/shots"}
                                << int(Screen::Offscreen) << false << "%1/empty.db";
    QTest::newRow("missing explicit path") << QStringList{"--database", "%1/nao-existe/demo.db", "--screenshots", "%1/shots"}
                                           << int(Screen::Offscreen) << false << "%1/nao-existe/demo.db";
    QTest::newRow("no parameters table, screenshots")
        << QStringList{"--database", "%1/sem-parametros.db", "--screenshots", "%1/shots"} << int(Screen::Offscreen) << false
        << "PARAMETROS";
}

void tst_KorvaHost::startUp()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, screen);
    QFETCH(bool, succeeds);
    QFETCH(QString, printed);
    for (QString &a : arguments)
        a = a.arg(m_dir.path());
    printed = printed.arg(m_dir.path());

    QProcess host;
    host.setProcessEnvironment(environment(Screen(screen), m_dir.filePath(QStringLiteral("data"))));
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
    // A refused path never becomes a fresh database, and the default one is never created.
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("nao-existe"))));
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("data"))));
}

QTEST_MAIN(tst_KorvaHost)
#include "tst_KorvaHost.moc"
