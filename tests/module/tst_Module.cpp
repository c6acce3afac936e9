// SPDX-License-Identifier: MIT
// The real module loaded with dlopen by a test host, through its three exports.
#include "HostSession.h"
#include "core/Clock.h"
#include "core/KorvaException.h"
#include "db/Connection.h"
#include "session/U_Datamodule_Library.h"
#include "services/UDeDadosParaJSON.h"
#include "session/U_Erro.h"
#include "soap/SoapRegistry.h"
#include "sql/SqlTranslator.h"
#include "sql/TranslatedStatement.h"
#include "standin/DemoSession.h"
#include "support/LibrarySymbols.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/MessageService.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <dlfcn.h>

class tst_Module : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void handOverReadOnceByTheAdoptedConnection();
    void language_data();
    void language();
    void badHandleLeavesModuleUsable();
    void clockSkew_data();
    void clockSkew();
    void modelessIgnoresSkew();
    void screenSetBeforeTheClocksAreRead();
    void libExitClearsEveryGlobal();
    void modelessThenModalThenChangeOnTheFirst();
    void serviceContractsLiveFromLoadToLibExit();
    void accountingFailureOpensTheInconsistencyReport();
    void dbSyncSaysOnceWhatTheDatabaseLacks();

private:
    template<class T>
    T *&global(const char *name)
    {
        void *address = LibrarySymbols::address(m_host->library(), name);
        Q_ASSERT(address);
        return *static_cast<T **>(address);
    }
    int rows(const QString &sql);
    void start(const QString &language = QStringLiteral("1"), const QString &database = {});

    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<HostSession> m_host;
    QStringList m_messages;
};

void tst_Module::initTestCase()
{
    m_file = std::make_unique<DemoFile>();
    MessageService::setResponder([this](MessageService::Kind, const QString &text, MessageService::Buttons) {
        m_messages << text;
        return int(MessageService::Ok);
    });
}

void tst_Module::init()
{
    m_messages.clear();
}

void tst_Module::cleanup()
{
    Clock::setSource({});
    if (m_host) {
        m_host->libExit();
        m_host.reset();
    }
}

void tst_Module::start(const QString &language, const QString &database)
{
    HostSession::Options options;
    options.databasePath = database.isEmpty() ? m_file->path() : database;
    options.language = language;
    options.modulePath = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("M52816_TK30417.so"));
    m_host = std::make_unique<HostSession>(options);
    m_host->handOver();
    m_host->load();
}

int tst_Module::rows(const QString &sql)
{
    Connection &c = m_host->connection();
    auto cursor = c.execute(c.translator().translate(sql)->parts.front(), {});
    RowStore store;
    store.reset(QVector<FieldType>(cursor->columnCount(), FieldType::Unknown));
    cursor->fetch(store);
    return store.value(0, 0).toInt();
}

void tst_Module::handOverReadOnceByTheAdoptedConnection()
{
    start(QStringLiteral("3"));
    // The hand-over rows live in a TEMP table of the host's connection: only that connection sees them.
    QCOMPARE(rows(QStringLiteral("select count(*) from korva.korva_session")), 4);
    QCOMPARE(m_host->dbSync(), 0);
    QCOMPARE(rows(QStringLiteral("select count(*) from korva.korva_session")), 0);
    TDataModule_Library *dm = global<TDataModule_Library>("DataModule_Library");
    QCOMPARE(dm->Database1.handle(), m_host->handle());
    QCOMPARE(dm->Database1.param(QStringLiteral("USER NAME")), QStringLiteral("DEMO"));
    QCOMPARE(dm->Database1.param(QStringLiteral("LANGUAGE")), QStringLiteral("3"));

    // A second DBSync without new rows leaves an empty parameter list and Portuguese.
    QCOMPARE(m_host->dbSync(), 0);
    QVERIFY(dm->Database1.params().isEmpty());
    QCOMPARE(dm->siLangDispatcher_Main.activeLanguage(), 1);
}

void tst_Module::language_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<int>("active");
    QTest::newRow("english") << "3" << 3;
    QTest::newRow("spanish") << "2" << 2;
    QTest::newRow("not a number") << "EN" << 1;
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("outside the list") << "9" << 1;
}

void tst_Module::language()
{
    QFETCH(QString, given);
    QFETCH(int, active);
    start(given);
    QCOMPARE(m_host->dbSync(), 0);
    QCOMPARE(global<TDataModule_Library>("DataModule_Library")->siLangDispatcher_Main.activeLanguage(), active);
    // The message boxes follow the session's language too.
    const QStringList confirmation{"Confirmação", "Confirmación", "Confirmation"};
    QCOMPARE(MessageService::title(MessageService::Kind::Confirmation), confirmation.at(active - 1));
}

void tst_Module::badHandleLeavesModuleUsable()
{
    start();
    // A wrong handle: DBSync reports and fails; a later correct call works.
    QTimer::singleShot(0, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    auto dbSync = reinterpret_cast<decltype(&DBSync)>(dlsym(m_host->library(), "DBSync"));
    QCOMPARE(dbSync(nullptr, quintptr(0xBAD), nullptr), 1);
    QVERIFY(global<TF_Erro>("F_Erro")->sMensagemTecnica.contains(QLatin1String("handle")));
    QCOMPARE(m_host->dbSync(), 0);
    QCOMPARE(global<TDataModule_Library>("DataModule_Library")->Database1.handle(), m_host->handle());
}

void tst_Module::clockSkew_data()
{
    QTest::addColumn<int>("offsetSeconds");
    QTest::addColumn<bool>("shown");
    QTest::newRow("in step") << 0 << true;
    QTest::newRow("exactly three hours ahead") << 3 * 3600 << true;
    QTest::newRow("exactly three hours behind") << -3 * 3600 << true;
    QTest::newRow("a second past three hours ahead") << 3 * 3600 + 1 << false;
    QTest::newRow("a second past three hours behind") << -3 * 3600 - 1 << false;
    QTest::newRow("five hours behind") << -5 * 3600 << false;
}

void tst_Module::clockSkew()
{
    QFETCH(int, offsetSeconds);
    QFETCH(bool, shown);
    start();
    QCOMPARE(m_host->dbSync(), 0);
    // One pinned instant for both sides: the server's clock differs by the offset alone.
    const QDateTime now(QDate(2026, 3, 2), QTime(10, 0));
    Clock::setSource([now] { return now; });
    // A server's clock is its own: it moves by the pin as well.
    const double pin = TestServer::postgreSql() ? QDateTime::currentDateTime().msecsTo(now) / 1000.0 : 0;
    TestServer::moveClock(m_host->connection(), pin + offsetSeconds);
    bool screenShown = false;
    // Showing the screen processes pending events, so wait until it runs its own loop.
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        poll.stop();
        screenShown = w->windowTitle() == u"Parâmetros de Transportes";
        QTimer::singleShot(0, w, &QWidget::close);
    });
    poll.start();
    QCOMPARE(m_host->open(true), 0);
    QCoreApplication::processEvents();
    QCOMPARE(screenShown, shown);
    QCOMPARE(m_messages.contains(QStringLiteral("Data/hora do servidor é muito diferente do computador local.")), !shown);
    QVERIFY(!global<QDialog>("F_ParametrosTransportadora"));
}

void tst_Module::modelessIgnoresSkew()
{
    start();
    QCOMPARE(m_host->dbSync(), 0);
    TestServer::moveClock(m_host->connection(), 5 * 3600);
    QCOMPARE(m_host->open(false), 0);
    QDialog *screen = global<QDialog>("F_ParametrosTransportadora");
    QVERIFY(screen && screen->isVisible());
    QVERIFY(m_messages.isEmpty());
}

void tst_Module::screenSetBeforeTheClocksAreRead()
{
    start();
    QCOMPARE(m_host->dbSync(), 0);
    // Every reading of a clock while the screen opens (the embedded engine's server clock among
    // them) already finds the new screen in the global.
    QList<QDialog *> seen;
    Clock::setSource([&] {
        seen << global<QDialog>("F_ParametrosTransportadora");
        return QDateTime::currentDateTime();
    });
    QCOMPARE(m_host->open(false), 0);
    Clock::setSource({});
    QDialog *screen = global<QDialog>("F_ParametrosTransportadora");
    QVERIFY(screen);
    QVERIFY(!seen.isEmpty());
    for (QDialog *atReading : std::as_const(seen))
        QCOMPARE(atReading, screen);
}

void tst_Module::libExitClearsEveryGlobal()
{
    start();
    QCOMPARE(m_host->dbSync(), 0);
    QCOMPARE(m_host->open(false), 0);
    QVERIFY(global<TF_Erro>("F_Erro"));
    for (const char *dialog : {"F_PesquisaGlobal5", "F_PesquisaGlobal2", "F_PesquisaGlobal"})
        QVERIFY2(global<QDialog>(dialog), dialog);
    // The field-to-JSON mapping tables live from load to LibExit too.
    const char *tables[] = {"CamposTitulo", "CamposImpressao", "CamposCedente", "CamposConta", "CamposConvenio"};
    const size_t sizes[] = {58, 1, 11, 10, 15};
    for (size_t i = 0; i < std::size(tables); ++i) {
        QVERIFY2(global<TabelaCamposJSON>(tables[i]), tables[i]);
        QCOMPARE(global<TabelaCamposJSON>(tables[i])->size(), sizes[i]);
    }
    QCOMPARE(m_host->libExit(), 0);
    for (const char *table : tables)
        QVERIFY2(!global<TabelaCamposJSON>(table), table);
    for (const char *dialog : {"F_PesquisaGlobal5", "F_PesquisaGlobal2", "F_PesquisaGlobal"})
        QVERIFY2(!global<QDialog>(dialog), dialog);
    QVERIFY(!global<TF_Erro>("F_Erro"));
    QVERIFY(!global<TDataModule_Library>("DataModule_Library"));
    QVERIFY(!global<QDialog>("F_ParametrosTransportadora"));
    m_host.reset();
}

void tst_Module::modelessThenModalThenChangeOnTheFirst()
{
    start();
    QCOMPARE(m_host->dbSync(), 0);
    QCOMPARE(m_host->open(false), 0);
    QPointer<QDialog> first = global<QDialog>("F_ParametrosTransportadora");
    QVERIFY(first);
    // Each modal window that shows is closed from its own loop; the titles say which ones came.
    QStringList shown;
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || (!shown.isEmpty() && shown.last() == w->windowTitle()))
            return;
        shown << w->windowTitle();
        QTimer::singleShot(0, w, &QWidget::close);
    });
    poll.start();
    QCOMPARE(m_host->open(true), 0);
    QVERIFY(!global<QDialog>("F_ParametrosTransportadora"));
    // The first list's detail screen still edits the first list's row.
    first->findChild<QToolButton *>(QStringLiteral("B_Altera"))->click();
    poll.stop();
    QCOMPARE(shown, (QStringList{QStringLiteral("Parâmetros de Transportes"), QStringLiteral("Detalhes de Transportes")}));
    QVERIFY(first);
    QVERIFY(m_messages.isEmpty());
}

void tst_Module::serviceContractsLiveFromLoadToLibExit()
{
    // The loader keeps the library resident after its first unload; a later load registers
    // them again from DBSync.
    // The namespaces left to the deployment come from its settings file.
    QTemporaryDir dir;
    QFile settings(dir.filePath(QStringLiteral("korva.ini")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[services]\nrouteTracking=http://rastreio.example.test/ws\n");
    settings.close();
    settings.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    qputenv("KORVA_SETTINGS", settings.fileName().toUtf8());
    const SoapRegistry &registry = SoapRegistry::global();
    start();
    const int synced = m_host->dbSync();
    qunsetenv("KORVA_SETTINGS");
    QCOMPARE(synced, 0);
    QCOMPARE(registry.interfaceCount(), 14);
    QCOMPARE(int(registry.findInterface(QStringLiteral("ICargas"))->operations.size()), 101);
    QCOMPARE(registry.findInterface(QStringLiteral("SiviraFullWebServiceSoap"))->ns, QStringLiteral("http://rastreio.example.test/ws"));
    QCOMPARE(registry.typeCount(), 561);
    QCOMPARE(m_host->libExit(), 0);
    QCOMPARE(registry.interfaceCount(), 0);
    QCOMPARE(registry.typeCount(), 0);
    m_host.reset();
    start();
    QCOMPARE(m_host->dbSync(), 0);
    QCOMPARE(registry.interfaceCount(), 14);
}

void tst_Module::accountingFailureOpensTheInconsistencyReport()
{
    start();
    QCOMPARE(m_host->dbSync(), 0);
    QStringList shown;
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || (!shown.isEmpty() && shown.last() == w->windowTitle()))
            return;
        shown << w->windowTitle();
        QTimer::singleShot(0, w, &QWidget::close);
    });
    poll.start();
    // What a failed save in any of the module's screens hands to the application-wide handler.
    ExceptionGuard::report(nullptr, KorvaException(QStringLiteral("ORA-20000: CTB_ONLINE: lote 12 inconsistente")));
    poll.stop();
    QCOMPARE(shown, QStringList{QStringLiteral("Inconsistências Contábeis")});
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(rows(QStringLiteral("select count(*) from korva_fis.inconsistencia_contabilizacao")), 0);
}

// An ERP database without the module's own objects: DBSync says so once, naming the command.
void tst_Module::dbSyncSaysOnceWhatTheDatabaseLacks()
{
    DemoOptions contract;
    contract.moduleObjects = false;
    const DemoFile file(contract);
    start(QStringLiteral("1"), file.path());
    QCOMPARE(m_host->dbSync(), 0); // the module goes on, without its change history
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().contains(QLatin1String("KORVA_VEN.HISTORICO_PARAMETROS")), qPrintable(m_messages.first()));
    QVERIFY2(m_messages.first().endsWith(QStringLiteral("korva-db migrate ") + ConnectionSettings::shown(file.path())),
             qPrintable(m_messages.first()));
    m_host->libExit();
    m_host.reset();
}

QTEST_MAIN(tst_Module)
#include "tst_Module.moc"
