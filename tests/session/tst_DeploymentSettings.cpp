// SPDX-License-Identifier: MIT
// The deployment settings file as an administrator may get it wrong: something other than a
// regular file, a file that does not parse, values of the wrong kind.
#include "core/KorvaException.h"
#include "session/DeploymentSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

// Loads the deployment settings from files, and from things that are not regular files, and checks
// what is refused and what is read. The place helper sets up the object and points KORVA_SETTINGS
// at it, and DeploymentSettings::load finds it through that variable, so place has to come first.
// The variable belongs to the process, so cleanup removes it after each test or data row.
class tst_DeploymentSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void refused_data();
    void refused();
    void read_data();
    void read();

private:
    // Puts the settings at `kind` ("file" with `contents`, "fifo", "folder", "device").
    void place(const QString &kind, const QByteArray &contents);

    QTemporaryDir m_dir;
};

void tst_DeploymentSettings::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void tst_DeploymentSettings::cleanup()
{
    qunsetenv("KORVA_SETTINGS");
}

void tst_DeploymentSettings::place(const QString &kind, const QByteArray &contents)
{
    // Numbers the paths across calls, so a FIFO or folder left by an earlier row does not stand
    // where the next file is written.
    static int count = 0;
    const QString path = m_dir.filePath(QStringLiteral("korva-%1.ini").arg(++count));
    if (kind == u"fifo") {
        // Opening a FIFO for reading normally waits for a writer, and none comes here. A load that
        // did so before looking at the type would hang.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == u"folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == u"device") {
        // The device exists already, so nothing is created; the variable is set here because the
        // return skips the setting below.
        qputenv("KORVA_SETTINGS", "/dev/null");
        return;
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        // Owner-only access keeps the permission bits out of the matter, so the outcome depends on
        // the contents.
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    qputenv("KORVA_SETTINGS", path.toUtf8());
}

void tst_DeploymentSettings::refused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QStringList>("said"); // all in the message

    QTest::newRow("FIFO") << "fifo" << QByteArray() << QStringList{"FIFO", "não um arquivo comum"};
    QTest::newRow("folder") << "folder" << QByteArray() << QStringList{"pasta", "não um arquivo comum"};
    QTest::newRow("device") << "device" << QByteArray() << QStringList{"/dev/null", "dispositivo"};
    QTest::newRow("section not closed") << "file" << QByteArray("[database\nport=5432\n") << QStringList{"linha 1"};
    QTest::newRow("line without a key") << "file" << QByteArray("[database]\nport 5432\n") << QStringList{"linha 2"};
    // The bytes 0xFF and 0xFE cannot occur in UTF-8 text.
    QTest::newRow("not UTF-8") << "file" << QByteArray("[database]\nuser=\xff\xfe\n") << QStringList{"UTF-8"};
    QTest::newRow("port not a number") << "file" << QByteArray("[database]\nport=abc\n") << QStringList{"port", "'abc'", "[database]"};
    // Above 65535, the highest TCP port.
    QTest::newRow("port out of range") << "file" << QByteArray("[database]\nport=70000\n") << QStringList{"port", "70000"};
    QTest::newRow("port with a sign") << "file" << QByteArray("[database]\nport=-1\n") << QStringList{"port"};
    QTest::newRow("unknown driver") << "file" << QByteArray("[database]\ndriver=QMYSQL\n") << QStringList{"driver", "QMYSQL"};
    // Driver names are matched with their case: read_data has QPSQL accepted.
    QTest::newRow("driver in lower case") << "file" << QByteArray("[database]\ndriver=qpsql\n") << QStringList{"driver"};
    // Some 50 KB get past the limit on the file, so it is the value's length that is refused, with
    // key and section named. The 1000-character bound in refused means the value cannot be quoted
    // in full.
    QTest::newRow("overlong ca_file") << "file" << "[ftp]\nca_file=" + QByteArray(50000, 'a') + "\n"
                                      << QStringList{"ca_file", "[ftp]"};
    QTest::newRow("larger than a settings file") << "file" << "[services]\ntns=" + QByteArray(2 * 1024 * 1024, 'a') + "\n"
                                                 << QStringList{"KiB"};
}

void tst_DeploymentSettings::refused()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, contents);
    QFETCH(QStringList, said);
    place(kind, contents);
    // Every reading refuses it, not only the first one of the process.
    for (int reading = 0; reading < 2; ++reading) {
        try {
            DeploymentSettings::load();
            QFAIL("the settings were taken");
        } catch (const KorvaException &e) {
            for (const QString &part : said)
                QVERIFY2(e.message().contains(part), qPrintable(e.message()));
            // The message quotes what it refuses, never the whole of it.
            QVERIFY2(e.message().size() < 1000, qPrintable(e.message().left(1000)));
        }
    }
}

void tst_DeploymentSettings::read_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("driver");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("password");

    // An empty file is valid and shows the defaults: QSQLITE, port 0 and no password.
    QTest::newRow("empty") << QByteArray() << "QSQLITE" << 0 << "";
    // Blanks around the equals sign are dropped and the line is split at the first one, so a;b,c=d
    // stays whole. A semicolon opens a comment at the start of a line, not inside this value.
    QTest::newRow("server") << QByteArray("; the ERP's server\n[database]\ndriver = QPSQL\nport=5433\npassword=a;b,c=d\n")
                            << "QPSQL" << 5433 << "a;b,c=d";
    // Quotes keep the blanks at both ends, and the carriage return of a CRLF line end does not
    // become part of the value.
    QTest::newRow("quoted blanks") << QByteArray("[database]\r\npassword=\" x \"\r\n") << "QSQLITE" << 0 << " x ";
    QTest::newRow("port 0, the default") << QByteArray("[database]\nport=0\n") << "QSQLITE" << 0 << "";
    QTest::newRow("quote and backslash escaped in quotes")
        << QByteArray("[database]\npassword=\"a'b\\\"c\\\\d\"\n") << "QSQLITE" << 0 << "a'b\"c\\d";
    // Escapes work in a bare value too: \x41 in the file is the letter A.
    QTest::newRow("escapes without quotes") << QByteArray("[role]\n[database]\npassword=R0LE'PASSW0RD\\\"DEMO\\x41\n")
                                           << "QSQLITE" << 0 << "R0LE'PASSW0RD\"DEMOA";
    // Nothing after the equals sign counts as port 0 instead of failing like abc, and the unknown
    // section that follows is tolerated.
    QTest::newRow("empty port") << QByteArray("[database]\nport=\n# a comment\n[other]\nx=1\n") << "QSQLITE" << 0 << "";
}

void tst_DeploymentSettings::read()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, driver);
    QFETCH(int, port);
    QFETCH(QString, password);
    place(QStringLiteral("file"), contents);
    const DeploymentSettings settings = DeploymentSettings::load();
    QCOMPARE(settings.connection.driver, driver);
    QCOMPARE(settings.connection.port, port);
    QCOMPARE(settings.connection.password, password);
}

QTEST_MAIN(tst_DeploymentSettings)
#include "tst_DeploymentSettings.moc"
