// SPDX-License-Identifier: MIT
// The shared session: its own connection from the deployment settings, the after-connect steps.
#include "core/KorvaException.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "session/DeploymentSettings.h"
#include "session/U_Datamodule_Library.h"
#include "session/U_KORVA.h"
#include "standin/DemoSession.h"

#include <QFile>
#include <QtTest>

// Connects the shared data module in its two ways and checks the resulting session. With its own
// connection, the first query makes the module read the settings file, connect, enable the role
// and set the company; with an adopted handle these steps are skipped. A test therefore writes the
// settings before it calls EmpresaAtual, which triggers the connection. One demo database and one
// settings path serve the whole run.
class tst_U_Datamodule_Library : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void ownConnection_data();
    void ownConnection();
    void wrongRolePasswordIsNotEchoed();
    void settingsReadableByOthersAreRefused();
    void adoptedConnectionSkipsAfterConnect();
    void setEmpresa();
    void sessionValuesOutliveRollback_data();
    void sessionValuesOutliveRollback();
    void translationFileIsOptional();

private:
    void writeSettings(const QString &rolePassword, QFileDevice::Permissions permissions);

    QTemporaryDir m_dir;
    std::unique_ptr<DemoFile> m_file;
    // The demo database is created with this role password, so writing the same one to the
    // settings succeeds and another fails with ORA-01979.
    const QString m_rolePassword = QStringLiteral("R0MVEKAPL4FMWAPR44792217079HC");
};

// The database has to exist before writeSettings takes its connection values from it. The variable
// is set once, and the file it names appears when a test writes it.
void tst_U_Datamodule_Library::initTestCase()
{
    DemoOptions options;
    options.rolePassword = m_rolePassword;
    m_file = std::make_unique<DemoFile>(options);
    qputenv("KORVA_SETTINGS", m_dir.filePath(QStringLiteral("korva.ini")).toUtf8());
}

void tst_U_Datamodule_Library::writeSettings(const QString &rolePassword, QFileDevice::Permissions permissions)
{
    QFile file(DeploymentSettings::path());
    // Earlier tests leave their file at the same path; truncating keeps the end of a longer old
    // text from trailing the new one.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const ConnectionSettings database = ConnectionSettings::parse(m_file->path());
    // This form of arg replaces the markers in one pass, so a percent sign and digit inside a
    // value are not taken for another marker.
    file.write(QStringLiteral("[database]\ndriver=%1\nname=%2\nhost=%3\nport=%4\nuser=%5\n[role]\npassword=%6\n")
                   .arg(database.driver, database.databaseName, database.host, QString::number(database.port),
                        database.userName, rolePassword)
                   .toUtf8());
    file.close();
    QVERIFY(file.setPermissions(permissions));
}

// A null company leaves the parameter out. Both that and a text that is no number fall back to
// company 1.
void tst_U_Datamodule_Library::ownConnection_data()
{
    QTest::addColumn<QString>("defaultCompany");
    QTest::addColumn<int>("current");
    QTest::newRow("absent") << QString() << 1;
    QTest::newRow("not a number") << "abc" << 1;
    QTest::newRow("set") << "3" << 3;
}

void tst_U_Datamodule_Library::ownConnection()
{
    QFETCH(QString, defaultCompany);
    QFETCH(int, current);
    writeSettings(m_rolePassword, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    TDataModule_Library dm;
    // Starts from the stored parameters without their DEFAULT COMPANY line, so the row's value is
    // the one that counts, or none is present.
    QStringList params = TDataModule_Library::storedParams();
    params.removeIf([](const QString &p) { return p.startsWith(u"DEFAULT COMPANY"); });
    if (!defaultCompany.isNull())
        params << QStringLiteral("DEFAULT COMPANY=") + defaultCompany;
    // Set before the connection exists, since the company is chosen from the parameters while
    // connecting.
    dm.Database1.setParams(params);
    QCOMPARE(EmpresaAtual(), QVariant(current)); // the first query connects
    QVERIFY(dm.Database1.connected());
}

void tst_U_Datamodule_Library::wrongRolePasswordIsNotEchoed()
{
    const QString wrong = QStringLiteral("SENHAERRADA123");
    writeSettings(wrong, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    TDataModule_Library dm;
    try {
        EmpresaAtual();
        QFAIL("connected with a wrong role password");
    } catch (const DatabaseError &e) {
        QVERIFY2(e.message().contains(QLatin1String("ORA-01979")), qPrintable(e.message()));
        // The failing step handles the password, so both the message and the statement carried by
        // the exception are searched for it.
        QVERIFY(!e.message().contains(wrong));
        QVERIFY(!e.statement().contains(wrong));
    }
    // A failed after-connect step must not leave a half-prepared session open.
    QVERIFY(!dm.Database1.connected());
}

// The role password is the right one here, so read access for others is what causes the refusal.
void tst_U_Datamodule_Library::settingsReadableByOthersAreRefused()
{
    writeSettings(m_rolePassword, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    TDataModule_Library dm;
    try {
        EmpresaAtual();
        QFAIL("used a settings file others can read");
    } catch (const KorvaException &e) {
        QVERIFY2(e.message().contains(DeploymentSettings::path()), qPrintable(e.message()));
        QVERIFY(!e.message().contains(m_rolePassword));
    }
}

void tst_U_Datamodule_Library::adoptedConnectionSkipsAfterConnect()
{
    writeSettings(QStringLiteral("nao-usada"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The host is declared before the module and so destroyed after it, which keeps the borrowed
    // handle valid for the module's whole life.
    DemoSession host(m_file->path(), QStringLiteral("DEMO"), QStringLiteral("Host"));
    TDataModule_Library dm;
    dm.Database1.setHandle(host.database().handle());
    // A wrong role password would fail the after-connect steps; adopting never runs them.
    QCOMPARE(EmpresaAtual(), QVariant(0));
}

void tst_U_Datamodule_Library::setEmpresa()
{
    DemoSession host(m_file->path(), QStringLiteral("DEMO"), QStringLiteral("Host"));
    TDataModule_Library dm;
    dm.Database1.setHandle(host.database().handle());
    dm.SetEmpresa(4);
    QCOMPARE(EmpresaAtual(), QVariant(4));
    // The database refuses company 987, and the failure must reach the caller.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, dm.SetEmpresa(987));
}

void tst_U_Datamodule_Library::sessionValuesOutliveRollback_data()
{
    QTest::addColumn<QString>("statement"); // run inside the transaction
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("read");      // read inside it and again after the rollback
    QTest::addColumn<QString>("value");     // what it reads; empty: whatever it read inside
    const QString empresa = QStringLiteral("select korva.pkg_korva.get_empresa from dual");
    QTest::newRow("current company") << "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;" << false << empresa << "4";
    // Company 4 is set before 987 makes the block fail, so 4 must be read both inside the
    // transaction and after the rollback.
    QTest::newRow("current company, the block failing after it")
        << "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); KORVA.PKG_KORVA.SET_EMPRESA(987); END;" << true << empresa << "4";
    // There is no block to run. The number cannot be known beforehand, so what is read inside the
    // transaction is compared with what is read after it.
    QTest::newRow("session number drawn in the transaction") << QString() << false << "select userenv('SESSIONID') from dual"
                                                             << QString();
}

// Oracle keeps package variables and the other session values when a transaction rolls back.
void tst_U_Datamodule_Library::sessionValuesOutliveRollback()
{
    QFETCH(QString, statement);
    QFETCH(bool, fails);
    QFETCH(QString, read);
    QFETCH(QString, value);
    writeSettings(m_rolePassword, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    TDataModule_Library dm;
    QCOMPARE(EmpresaAtual(), QVariant(1)); // the own connection, its role enabled, company 1
    const auto run = [](const QString &sql) {
        Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(sql);
        if (sql.contains(u':'))
            q.setParam(QStringLiteral("empresa"), 4);
        // The selects are written in lower case and the blocks start with BEGIN, so the first
        // letter tells whether rows come back.
        if (sql.startsWith(u's'))
            q.open();
        else
            q.execSql();
        // The value is copied out as text before the local query is destroyed; a block yields an
        // empty string.
        return q.isActive() && !q.isEmpty() ? q.field(0).asString() : QString();
    };
    dm.Database1.startTransaction();
    if (fails)
        QVERIFY_THROWS_EXCEPTION(DatabaseError, run(statement));
    else if (!statement.isEmpty())
        run(statement);
    const QString inside = run(read);
    if (!value.isEmpty())
        QCOMPARE(inside, value);
    // Needed for the row without an expected value: two empty strings would compare equal below
    // and prove nothing.
    QVERIFY(!inside.isEmpty());
    dm.Database1.rollback();
    QCOMPARE(run(read), inside);
    QCOMPARE(run(read), inside); // and the session goes on as it was
}

void tst_U_Datamodule_Library::translationFileIsOptional()
{
    TDataModule_Library dm; // no translation file beside the test program
    QVERIFY(!dm.cxLocalizer.isActive());
    // Without the file the localizer stays off, the dispatcher stays at language 1, and the module
    // can still be constructed.
    QCOMPARE(dm.siLangDispatcher_Main.activeLanguage(), 1);
}

QTEST_MAIN(tst_U_Datamodule_Library)
#include "tst_U_Datamodule_Library.moc"
