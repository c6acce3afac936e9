// SPDX-License-Identifier: MIT
// Settings packages through korva-settings, on demo databases: a package of a fresh demo
// database describes another fresh one exactly; a changed company imported elsewhere goes
// through the screen's save rules and history, with a code the target lacks refused; secrets
// never reach the file; each kind of bad package is refused naming its place, writing nothing.
#include "standin/DemoSession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace {

// What one run of the tool left behind. It is filled by position in settings(), so the order of
// the fields matters. The tests expect status 0 for success or no difference, 1 for differences or
// something refused, 2 for a wrong command line and 3 when the run cannot start on its input.
struct Run
{
    int exit;
    QString out;
    QString err;
};

// Runs the tool as a child process and blocks until it ends, for at most 180000 ms (three
// minutes). Databases and packages are handed over as paths in `args`, so whatever a test prepares
// must be on disk before the call.
Run settings(const QStringList &args)
{
    QProcess p;
    // Starting from the system environment keeps what the child needs to load and run. An
    // environment holding only the added variable would replace the inherited one.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KORVA_SETTINGS_PATH), args);
    p.waitForFinished(180000);
    // Both streams are decoded as UTF-8 because the tests compare accented Portuguese text.
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// Failure text for the QVERIFY2 calls. The two streams go in through one arg() call, so a "%1" or
// "%2" inside the tool's own output is not taken for a place marker.
QString shown(const Run &r)
{
    return QStringLiteral("exit %1\n%2\n%3").arg(r.exit).arg(r.out, r.err);
}

} // namespace

// Each test works on two databases that start out alike: the source is changed and exported, the
// target is compared with the package or imports it. All checks go through the tool's exit status,
// its output and what the databases hold afterwards.
class tst_SettingsPackage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void roundTripIntoAFreshDemoDatabaseDiffersInNothing();
    void diffNamesWhatDiffers();
    void secretsAreNeverInThePackage();
    void importSavesThroughTheScreenAndRefusesACodeTheTargetLacks();
    void importBreakingASaveRuleWritesNothing();
    void dryRunWritesNothing();
    void onlyChoosesSettings();
    void badPackageIsRefusedNamingThePlace_data();
    void badPackageIsRefusedNamingThePlace();
    void commandLineIsChecked_data();
    void commandLineIsChecked();

private:
    // The file name is part of what is tested: the tool repeats it in its messages
    // ("pacote.version", "pacote.companies[0].") and in the history text "Importado de
    // pacote.json". Renaming it breaks those expectations.
    QString package() const { return m_dir.filePath(QStringLiteral("pacote.json")); }
    // Company 1 of the source differs from the demo in a known set of settings.
    void changeSource();
    void exportSource(const QStringList &extra = {});
    QString stored(DemoFile &file, const QString &column, int company = 1);
    QJsonObject readPackage();
    void writePackage(const QJsonObject &root);

    // One folder for the whole run, deleted with the test object. The package keeps the same path
    // in every test, which is why init() removes the previous one.
    QTemporaryDir m_dir;
    std::unique_ptr<DemoFile> m_source;
    std::unique_ptr<DemoFile> m_target;
};

// Runs before each test function and before each data row, so a row that imports into the target
// leaves nothing for the next.
void tst_SettingsPackage::init()
{
    m_source = std::make_unique<DemoFile>();
    m_target = std::make_unique<DemoFile>();
    // Without this, a test whose export wrote nothing could go on with the package of the test
    // before.
    QFile::remove(package());
}

void tst_SettingsPackage::cleanup()
{
    m_source.reset();
    m_target.reset();
}

// Changes four columns of company 1, but a diff shows only three of them: the password does not
// travel in a package. The session ends with the function, before the tool opens the same file.
void tst_SettingsPackage::changeSource()
{
    DemoSession s(m_source->path(), QStringLiteral("DEMO"));
    // An instruction only the source has.
    s.exec(QStringLiteral("insert into korva_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, operacao, campo_modificacao, "
                          "atualiza_titulo) values (99, 'ABATIMENTO ESPECIAL', 'D', 'D', 1)"));
    // The flag is flipped rather than set, so it differs from the demo whatever it held: null or 0
    // becomes 1, and 1 becomes 0. The instruction 99 used here is the row inserted just above,
    // which the target does not have.
    s.exec(QStringLiteral("update korva_ven.parametros set cte_aliquota_inss = 11.5, id_ocorrencia_seguro = 99, "
                          "valida_cnd_transportadora = 1 - nvl(valida_cnd_transportadora, 0), "
                          "senha_ftp_integracao = 's3nha-secreta' where codigo_empresa = 1"));
}

// Exports company 1 alone, so companies[0] in the package is the one changeSource() altered.
void tst_SettingsPackage::exportSource(const QStringList &extra)
{
    const Run r = settings(QStringList{QStringLiteral("export"), m_source->path(), QStringLiteral("--company"),
                                       QStringLiteral("1"), QStringLiteral("-o"), package(), QStringLiteral("--user"),
                                       QStringLiteral("DEMO")}
                           + extra);
    QVERIFY2(r.exit == 0, qPrintable(shown(r)));
}

// Opens a session of its own for every read, so it sees what a finished run of the tool left in
// the file. The value comes back as text with a decimal comma: 11.5 reads "11,5". `column` is
// pasted into the SQL, as a column name cannot be a bound value.
QString tst_SettingsPackage::stored(DemoFile &file, const QString &column, int company)
{
    DemoSession s(file.path(), QStringLiteral("DEMO"));
    return s.scalar(QStringLiteral("select %1 from korva_ven.parametros where codigo_empresa = %2").arg(column).arg(company));
}

// A file that cannot be opened and one that is not valid JSON both give an empty object.
QJsonObject tst_SettingsPackage::readPackage()
{
    QFile f(package());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

void tst_SettingsPackage::writePackage(const QJsonObject &root)
{
    // Truncating matters when the new text is shorter than the old, whose tail would otherwise
    // remain. The file is closed on return, so the tool reads it complete.
    QFile f(package());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QJsonDocument(root).toJson());
}

void tst_SettingsPackage::roundTripIntoAFreshDemoDatabaseDiffersInNothing()
{
    // Without --company the export takes more than one company, unlike exportSource().
    const Run exported = settings({QStringLiteral("export"), m_source->path(), QStringLiteral("-o"), package(),
                                   QStringLiteral("--user"), QStringLiteral("DEMO")});
    QVERIFY2(exported.exit == 0, qPrintable(shown(exported)));
    const QJsonObject root = readPackage();
    // Every company DEMO may see, with its settings and lists.
    QVERIFY(root.value(QStringLiteral("companies")).toArray().size() >= 2);
    QCOMPARE(root.value(QStringLiteral("exportedBy")).toString(), QStringLiteral("DEMO"));
    // The database's name, never its folder or server.
    QVERIFY(!root.value(QStringLiteral("database")).toString().contains(u'/'));
    const Run diff = settings({QStringLiteral("diff"), m_target->path(), package(), QStringLiteral("--user"), QStringLiteral("DEMO")});
    QVERIFY2(diff.exit == 0, qPrintable(shown(diff)));
}

void tst_SettingsPackage::diffNamesWhatDiffers()
{
    changeSource();
    exportSource();
    const Run diff = settings({QStringLiteral("diff"), m_target->path(), package(), QStringLiteral("--user"), QStringLiteral("DEMO")});
    QVERIFY2(diff.exit == 1, qPrintable(shown(diff)));
    const QStringList lines = diff.out.split(u'\n', Qt::SkipEmptyParts);
    // INSS rate, insurance instruction and CND flag. The password was changed as well, but a
    // fourth line would mean it had reached the package.
    QCOMPARE(lines.size(), 3);
    QVERIFY2(diff.out.contains(QStringLiteral("Impostos › Empresa › INSS › Alíquota (CTE_ALIQUOTA_INSS)")), qPrintable(diff.out));
    // The package writes numbers with a point, while stored() shows the same rate with a comma.
    QVERIFY2(diff.out.contains(QStringLiteral("pacote 11.5")), qPrintable(diff.out));
    QVERIFY2(diff.out.contains(QStringLiteral("(ID_OCORRENCIA_SEGURO)")), qPrintable(diff.out));
    QVERIFY2(diff.out.contains(QStringLiteral("(VALIDA_CND_TRANSPORTADORA)")), qPrintable(diff.out));
}

void tst_SettingsPackage::secretsAreNeverInThePackage()
{
    changeSource();
    exportSource();
    QFile f(package());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // An empty file would pass the two checks that follow without proving anything.
    QVERIFY(!text.isEmpty());
    // The password is plain ASCII, so JSON would hold it unescaped and a search of the raw bytes
    // finds it.
    QVERIFY(!text.contains("s3nha-secreta"));
    QVERIFY(!text.contains("SENHA_FTP_INTEGRACAO"));
    // The integration settings beside it are there.
    QVERIFY(text.contains("PASTA_RECEBER_FTP_INTEGRACAO"));
}

void tst_SettingsPackage::importSavesThroughTheScreenAndRefusesACodeTheTargetLacks()
{
    changeSource();
    exportSource();
    // Read before the import, to compare with afterwards: the refused setting must keep this value
    // while the others of the same company are saved.
    const QString seguro = stored(*m_target, QStringLiteral("ID_OCORRENCIA_SEGURO"));
    const Run r = settings({QStringLiteral("import"), m_target->path(), package(), QStringLiteral("--user"), QStringLiteral("DEMO")});
    // A setting was not importable: the run says so in its exit status.
    QVERIFY2(r.exit == 1, qPrintable(shown(r)));
    QVERIFY2(r.err.contains(QStringLiteral("(ID_OCORRENCIA_SEGURO): não importada: O código 99 - ABATIMENTO ESPECIAL não existe "
                                           "na empresa 1.")),
             qPrintable(shown(r)));
    QCOMPARE(stored(*m_target, QStringLiteral("CTE_ALIQUOTA_INSS")), QStringLiteral("11,5"));
    QCOMPARE(stored(*m_target, QStringLiteral("ID_OCORRENCIA_SEGURO")), seguro);
    // The flag's value depends on what the demo held, so it is compared with the source instead of
    // a constant.
    QCOMPARE(stored(*m_target, QStringLiteral("VALIDA_CND_TRANSPORTADORA")), stored(*m_source, QStringLiteral("VALIDA_CND_TRANSPORTADORA")));
    // The password stays the target's.
    QVERIFY(stored(*m_target, QStringLiteral("SENHA_FTP_INTEGRACAO")) != QStringLiteral("s3nha-secreta"));
    {
        DemoSession s(m_target->path(), QStringLiteral("DEMO"));
        // One joined row is expected, so the rate must leave exactly one history entry, with the
        // user given by --user and the package's file name.
        QCOMPARE(s.rows(QStringLiteral("select usuario, acao from korva_ven.historico_parametros where codigo_empresa = 1 "
                                       "and campo = 'CTE_ALIQUOTA_INSS'")),
                 QStringList{QStringLiteral("DEMO|Importado de pacote.json")});
    }
    // What is left to differ is what was refused.
    const Run diff = settings({QStringLiteral("diff"), m_target->path(), package(), QStringLiteral("--user"), QStringLiteral("DEMO")});
    QVERIFY2(diff.exit == 1, qPrintable(shown(diff)));
    // Three differences before the import, two settings saved, one left.
    QCOMPARE(diff.out.split(u'\n', Qt::SkipEmptyParts).size(), 1);
    QVERIFY2(diff.out.contains(QStringLiteral("(ID_OCORRENCIA_SEGURO)")), qPrintable(diff.out));
}

void tst_SettingsPackage::importBreakingASaveRuleWritesNothing()
{
    changeSource();
    {
        // Insurance and toll with the same instruction break a save rule.
        DemoSession s(m_source->path(), QStringLiteral("DEMO"));
        // Code 4 replaces the 99 set by changeSource(). With 99 the setting would be refused as a
        // missing code, and the rule about equal instructions would not be what is tested.
        s.exec(QStringLiteral("update korva_ven.parametros set id_ocorrencia_seguro = 4, id_ocorrencia_pedagio = 4 "
                              "where codigo_empresa = 1"));
    }
    exportSource();
    // The INSS rate in the package is acceptable by itself, as the previous import shows. Finding
    // it unchanged proves that a broken rule holds back the whole company, not just the two
    // instructions.
    const QString inss = stored(*m_target, QStringLiteral("CTE_ALIQUOTA_INSS"));
    const Run r = settings({QStringLiteral("import"), m_target->path(), package(), QStringLiteral("--user"), QStringLiteral("DEMO")});
    QVERIFY2(r.exit == 1, qPrintable(shown(r)));
    QVERIFY2(r.err.contains(QStringLiteral("empresa 1: recusada, nada gravado: Existe instrução de abatimento com mesmo código.")),
             qPrintable(shown(r)));
    QCOMPARE(stored(*m_target, QStringLiteral("CTE_ALIQUOTA_INSS")), inss);
}

void tst_SettingsPackage::dryRunWritesNothing()
{
    changeSource();
    exportSource();
    const QString inss = stored(*m_target, QStringLiteral("CTE_ALIQUOTA_INSS"));
    const Run r = settings({QStringLiteral("import"), m_target->path(), package(), QStringLiteral("--dry-run"),
                            QStringLiteral("--user"), QStringLiteral("DEMO")});
    // The simulation must still name the settings it would change, so an import that merely did
    // nothing would fail here.
    QVERIFY2(r.out.contains(QStringLiteral("CTE_ALIQUOTA_INSS")), qPrintable(shown(r)));
    QVERIFY2(r.out.contains(QStringLiteral("simulação, nada gravado")), qPrintable(shown(r)));
    QCOMPARE(stored(*m_target, QStringLiteral("CTE_ALIQUOTA_INSS")), inss);
}

void tst_SettingsPackage::onlyChoosesSettings()
{
    changeSource();
    exportSource();
    const QString cnd = stored(*m_target, QStringLiteral("VALIDA_CND_TRANSPORTADORA"));
    // The path is given in lower case with "/" and matches the settings shown under "Impostos ›
    // Empresa".
    const Run r = settings({QStringLiteral("import"), m_target->path(), package(), QStringLiteral("--only"),
                            QStringLiteral("impostos/empresa"), QStringLiteral("--user"), QStringLiteral("DEMO")});
    // Status 0, where the same package without --only gives 1: the instruction 99 that the target
    // lacks lies outside the chosen path and is not tried.
    QVERIFY2(r.exit == 0, qPrintable(shown(r)));
    QCOMPARE(stored(*m_target, QStringLiteral("CTE_ALIQUOTA_INSS")), QStringLiteral("11,5"));
    QCOMPARE(stored(*m_target, QStringLiteral("VALIDA_CND_TRANSPORTADORA")), cnd);
}

namespace {

// Changes one setting of the first company; `value` undefined removes its value.
void editSetting(QJsonObject &root, const QString &column, const QJsonValue &value)
{
    // Qt's JSON containers are values, so each level taken out here is a copy. The changed setting
    // has to be put back into its array, the array into the company, and so on up to `root`, or
    // the edit is lost.
    QJsonArray companies = root.value(QStringLiteral("companies")).toArray();
    QJsonObject company = companies.at(0).toObject();
    QJsonArray all = company.value(QStringLiteral("settings")).toArray();
    bool found = false;
    for (qsizetype i = 0; i < all.size(); ++i) {
        QJsonObject s = all.at(i).toObject();
        if (s.value(QStringLiteral("column")).toString() != column)
            continue;
        if (value.isUndefined())
            s.remove(QStringLiteral("value"));
        else
            s.insert(QStringLiteral("value"), value);
        all[i] = s;
        found = true;
    }
    // A column the package does not hold is appended as a new entry. This is how
    // COLUNA_INEXISTENTE gets in.
    if (!found)
        all.append(QJsonObject{{QStringLiteral("column"), column}, {QStringLiteral("set"), QStringLiteral("parameters")},
                               {QStringLiteral("value"), value}});
    company.insert(QStringLiteral("settings"), all);
    companies[0] = company;
    root.insert(QStringLiteral("companies"), companies);
}

// Appends a row to the named list of the first company, keeping the rows already there. As in
// editSetting(), every level is written back. A name that matches no list adds nothing.
void addListRow(QJsonObject &root, const QString &list, const QJsonObject &row)
{
    QJsonArray companies = root.value(QStringLiteral("companies")).toArray();
    QJsonObject company = companies.at(0).toObject();
    QJsonArray lists = company.value(QStringLiteral("lists")).toArray();
    for (qsizetype i = 0; i < lists.size(); ++i) {
        QJsonObject l = lists.at(i).toObject();
        if (l.value(QStringLiteral("name")).toString() != list)
            continue;
        QJsonArray rows = l.value(QStringLiteral("rows")).toArray();
        rows.append(row);
        l.insert(QStringLiteral("rows"), rows);
        lists[i] = l;
    }
    company.insert(QStringLiteral("lists"), lists);
    companies[0] = company;
    root.insert(QStringLiteral("companies"), companies);
}

} // namespace

// `bad` is a key that the test turns into one kind of damage. Status 3 is for a package that is
// rejected as a whole, 1 for one that can be read but has an entry the company's import refuses.
void tst_SettingsPackage::badPackageIsRefusedNamingThePlace_data()
{
    QTest::addColumn<QString>("bad");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("message");
    QTest::newRow("newer format") << "version" << 3 << "pacote.version: o pacote é do formato 2, mais novo";
    // The text stops before the position, which depends on the size of the exported file.
    QTest::newRow("truncated") << "truncated" << 3 << "arquivo incompleto ou alterado: JSON inválido na posição";
    QTest::newRow("not a package") << "format" << 3 << "pacote.format: não é um pacote de configurações";
    QTest::newRow("value removed") << "no value" << 3 << "(CTE_OBSERVACAO)";
    QTest::newRow("unknown column") << "column" << 1 << "(COLUNA_INEXISTENTE): coluna desconhecida";
    QTest::newRow("wrong value type") << "type" << 1 << "(CTE_OBSERVACAO): valor de tipo errado, deveria ser um texto";
    QTest::newRow("list row of a user the target lacks") << "user" << 1 << "o usuário NINGUEM não existe neste banco de dados";
}

// Starts from a good export and damages one thing, so the refusal can only come from that. The
// package still carries the changed INSS rate, so a partial import would show in the target.
void tst_SettingsPackage::badPackageIsRefusedNamingThePlace()
{
    QFETCH(QString, bad);
    QFETCH(int, exit);
    QFETCH(QString, message);
    changeSource();
    exportSource();
    QJsonObject root = readPackage();
    if (bad == u"version")
        root.insert(QStringLiteral("version"), 2);
    else if (bad == u"format")
        root.insert(QStringLiteral("format"), QStringLiteral("outra-coisa"));
    else if (bad == u"no value")
        editSetting(root, QStringLiteral("CTE_OBSERVACAO"), QJsonValue::Undefined);
    else if (bad == u"column")
        editSetting(root, QStringLiteral("COLUNA_INEXISTENTE"), 1);
    else if (bad == u"type")
        editSetting(root, QStringLiteral("CTE_OBSERVACAO"), 12);
    else if (bad == u"user")
        addListRow(root, QStringLiteral("qryUsuario"), QJsonObject{{QStringLiteral("USUARIO"), QStringLiteral("NINGUEM")}});
    writePackage(root);
    // Cut after writing, since this damage cannot be expressed as a JSON object. Half the bytes
    // leave the outer braces unclosed.
    if (bad == u"truncated") {
        QFile f(package());
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.resize(f.size() / 2));
    }
    const QString inss = stored(*m_target, QStringLiteral("CTE_ALIQUOTA_INSS"));
    const Run r = settings({QStringLiteral("import"), m_target->path(), package(), QStringLiteral("--user"), QStringLiteral("DEMO")});
    QVERIFY2(r.exit == exit, qPrintable(shown(r)));
    QVERIFY2(r.err.contains(message), qPrintable(shown(r)));
    // The file's name and the place in it.
    if (exit == 1)
        QVERIFY2(r.err.contains(QStringLiteral("pacote.companies[0].")), qPrintable(shown(r)));
    QCOMPARE(stored(*m_target, QStringLiteral("CTE_ALIQUOTA_INSS")), inss);
    DemoSession s(m_target->path(), QStringLiteral("DEMO"));
    QCOMPARE(s.scalar(QStringLiteral("select count(*) from korva_fis.parametros_usuario_2via where usuario = 'NINGUEM'")),
             QStringLiteral("0"));
}

// DB, F and P stand for paths that the test fills in. Qt calls this function before init(), when
// the databases of the row do not exist yet.
void tst_SettingsPackage::commandLineIsChecked_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("message");
    QTest::newRow("no command") << QStringList{} << 2 << "uso:";
    QTest::newRow("unknown command") << QStringList{"apply", "DB", "FILE"} << 2 << "uso:";
    QTest::newRow("export without a file") << QStringList{"export", "DB", "--user", "DEMO"} << 2 << "uso:";
    QTest::newRow("bad company") << QStringList{"export", "DB", "--company", "1,x", "-o", "F", "--user", "DEMO"} << 2 << "uso:";
    // Both paths are given, so the option that belongs to import is what makes this a usage error.
    QTest::newRow("diff with --dry-run") << QStringList{"diff", "DB", "F", "--dry-run"} << 2 << "uso:";
    QTest::newRow("missing package") << QStringList{"diff", "DB", "/nonexistent/p.json", "--user", "DEMO"} << 3
                                     << "não foi possível ler o pacote";
    QTest::newRow("unknown user") << QStringList{"export", "DB", "-o", "F", "--user", "NINGUEM"} << 3
                                  << "o usuário NINGUEM";
    // The package comes from exportSource() and holds company 1 alone, so 42 is missing from it.
    QTest::newRow("company the package lacks") << QStringList{"import", "DB", "P", "--company", "42", "--user", "DEMO"} << 3
                                               << "o pacote não traz a empresa 42";
}

void tst_SettingsPackage::commandLineIsChecked()
{
    QFETCH(QStringList, args);
    QFETCH(int, exit);
    QFETCH(QString, message);
    // Has to come before the loop, which replaces the "P" looked for here. Rows without it skip
    // the cost of an export.
    if (args.contains(QStringLiteral("P")))
        exportSource();
    // Only arguments equal to a placeholder are replaced, so "DEMO" and the options pass
    // unchanged.
    for (QString &arg : args) {
        if (arg == u"DB")
            arg = m_target->path();
        else if (arg == u"F")
            arg = m_dir.filePath(QStringLiteral("saida.json"));
        else if (arg == u"P")
            arg = package();
    }
    const Run r = settings(args);
    QVERIFY2(r.exit == exit, qPrintable(shown(r)));
    QVERIFY2(r.err.contains(message), qPrintable(shown(r)));
}

// No GUI application is needed in this process: the screens run in the child, which settings()
// starts with the offscreen platform.
QTEST_GUILESS_MAIN(tst_SettingsPackage)
#include "tst_SettingsPackage.moc"
