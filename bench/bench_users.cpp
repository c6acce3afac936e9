// SPDX-License-Identifier: MIT
// bench_users N SECONDS --database URL|FILE: N users at once, each a process of its own that
// opens the parameters list and then, without pause, opens a company (its row of the list and
// its integration settings, not the painted screen), changes one or two fields and saves
// through the detail screen's Grava (save rules, merge of another user's
// changes, the conflict dialog, which these users always cancel). Prints saves per second,
// save latency, merges, refusals, deadlocks and other errors, and the lost updates found by
// reading every company back.
//
// Lost updates are counted without knowing the order of the commits: every save writes values
// no other save writes, and notes each field's value before and after it. A field's saves then
// form one chain from the value read at the start to the value read at the end when no save
// overwrote another's work unseen; each save off that chain is a lost update.
#include "BenchSupport.h"
#include "StandInRoutines.h"
#include "core/Abort.h"
#include "core/KorvaException.h"
#include "db/Field.h"
#include "db/Query.h"
#include "db/RowChangedError.h"
#include "framework/QuietNotice.h"
#include "framework/RowConflictDialog.h"
#include "parameters/U_ParametroTransportadoraDetalhe.h"
#include "parameters/U_ParametrosTransportadora.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Text settings no save rule looks at, so every save the users make is one the module accepts.
const QStringList fields = {QStringLiteral("CTE_OBSERVACAO"), QStringLiteral("OBSERVACAO_NOTA_FRETE"),
                            QStringLiteral("OBSERVACAO_NOTA_PAUTA"), QStringLiteral("OBSERVACAO_CORPO_NOTA")};

// A value as one word of the users' report.
QString textOf(const QVariant &value)
{
    return value.isNull() || value.toString().isEmpty() ? QStringLiteral("<null>")
                                                         : QString::fromLatin1(QUrl::toPercentEncoding(value.toString()));
}

// Cancels each conflict dialog as it shows (the designed refusal), and counts the merges by
// the quiet line that tells of each.
class ConflictWatch : public QObject
{
public:
    int refused = 0;
    int merged = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *dialog = qobject_cast<RowConflictDialog *>(watched)) {
                ++refused;
                QTimer::singleShot(0, dialog, &QDialog::reject);
            } else if (qobject_cast<QuietNotice *>(watched)) {
                ++merged;
            }
        }
        return false;
    }
};

int user(int index, const QString &database, int seconds, const QString &run)
{
    StandInRoutines::registerExtension();
    Database db;
    BenchSupport::openDemo(db, database);
    QStringList messages;
    MessageService::setResponder([&messages](MessageService::Kind, const QString &text, MessageService::Buttons) {
        messages << text;
        return int(MessageService::Ok);
    });
    ConflictWatch conflicts;
    qApp->installEventFilter(&conflicts);

    TF_ParametrosTransportadora list;
    list.show();
    Query &row = list.MainTable;
    QList<int> companies;
    for (row.first(); !row.eof(); row.next())
        companies << row.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger();
    std::printf("ready\n");
    std::fflush(stdout);
    char go[8];
    if (!std::fgets(go, sizeof go, stdin))
        return 1;

    QRandomGenerator random(quint32(index) * 7919U + 1U);
    QMap<QString, int> errors;
    QStringList report; // written at the end: a full pipe must not hold the user up
    int refusedRows = 0, attempts = 0;
    QElapsedTimer clock;
    clock.start();
    for (int n = 1; clock.elapsed() < seconds * 1000LL; ++n) {
        const int company = companies.at(int(random.bounded(companies.size())));
        for (row.first(); row.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger() != company; row.next()) {
        }
        // Opening a company reads its integration settings, which the save rules check.
        list.abreMainTable2();
        list.detalhe->MainTable = &row;
        QStringList changed = {fields.at(int(random.bounded(fields.size())))};
        if (random.bounded(2) == 1 && !changed.contains(fields.at(n % fields.size())))
            changed << fields.at(n % fields.size());
        row.edit();
        QStringList writes;
        for (const QString &f : std::as_const(changed)) {
            const QString value = QStringLiteral("%1-u%2-%3").arg(run).arg(index).arg(n);
            writes << QStringLiteral("%1 %2 %3 %4").arg(company).arg(f, textOf(row.fieldByName(f).oldValue()), value);
            row.fieldByName(f).setValue(value);
        }
        const int refusedBefore = conflicts.refused;
        ++attempts;
        QElapsedTimer save;
        save.start();
        bool reread = false;
        try {
            list.detalhe->Grava();
            report << QStringLiteral("latency %1").arg(double(save.nsecsElapsed()) / 1e6, 0, 'f', 3);
            for (const QString &w : std::as_const(writes))
                report << QStringLiteral("write ") + w;
        } catch (const Abort &) {
            reread = true; // the conflict dialog was cancelled: the user reads the row again
        } catch (const RowChangedError &) {
            ++refusedRows; // kept changing under the user: reported after the last attempt
            reread = true;
        } catch (const KorvaException &e) {
            const auto *failed = dynamic_cast<const DatabaseError *>(&e);
            ++errors[e.message().section(u'\n', 0, 0).left(160)
                     + (failed && !failed->statement().isEmpty() ? QStringLiteral(" [") + failed->statement().simplified().left(80) + u']' : QString())];
            reread = true;
        }
        if (conflicts.refused != refusedBefore && !reread)
            ++errors[QStringLiteral("conflict dialog cancelled but the save went on")];
        if (reread) {
            row.cancelUpdates();
            row.close();
            row.open();
        }
    }
    for (const QString &m : std::as_const(messages))
        ++errors[QStringLiteral("message: ") + m.left(160)];
    for (const QString &line : std::as_const(report))
        std::printf("%s\n", qPrintable(line));
    std::printf("attempts %d\nmerged %d\nrefused %d\nrefused_rows %d\n", attempts, conflicts.merged, conflicts.refused,
                refusedRows);
    for (auto e = errors.cbegin(); e != errors.cend(); ++e)
        std::printf("error %d %s\n", e.value(), qPrintable(e.key()));
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}

// Every counted field of every company, as "company field" -> value.
QHash<QString, QString> readBack(const QString &database)
{
    Database db;
    db.setAliasName(QStringLiteral("Leitura"));
    db.setConnectionSettings(ConnectionSettings::parse(database));
    db.open();
    Query q;
    q.setDatabaseName(QStringLiteral("Leitura"));
    q.setSql(QStringLiteral("select codigo_empresa, %1 from korva_ven.parametros").arg(fields.join(QStringLiteral(", "))));
    q.open();
    QHash<QString, QString> values;
    for (; !q.eof(); q.next())
        for (const QString &f : fields)
            values.insert(QStringLiteral("%1 %2").arg(q.field(0).asInteger()).arg(f), textOf(q.fieldByName(f).value()));
    return values;
}

double percentile(std::vector<double> ms, double p)
{
    if (ms.empty())
        return 0;
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, size_t(p * double(ms.size())))];
}

int bench(int users, int seconds, const QString &database, const QString &self)
{
    StandInRoutines::registerExtension();
    // Marks this run's values apart from those an earlier run left.
    const QString run = QStringLiteral("r%1").arg(QCoreApplication::applicationPid());
    const QHash<QString, QString> before = readBack(database);

    std::vector<std::unique_ptr<QProcess>> processes;
    QElapsedTimer startup;
    startup.start();
    for (int i = 0; i < users; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(self, {QStringLiteral("--user"), QString::number(i), QString::number(seconds), QStringLiteral("--database"),
                        database, QStringLiteral("--run"), run});
        processes.push_back(std::move(p));
    }
    for (auto &p : processes) {
        if (!p->waitForReadyRead(600000) || !p->readLine().startsWith("ready")) {
            std::fprintf(stderr, "a user did not start\n");
            return 1;
        }
    }
    std::printf("%d users ready in %.1f s\n", users, double(startup.elapsed()) / 1000);
    for (auto &p : processes) {
        p->write("go\n");
        p->waitForBytesWritten(1000); // else it goes only when this process waits on that user
    }

    std::vector<double> latencies;
    QMap<QString, int> errors;
    QHash<QString, QHash<QString, QString>> chains; // "company field" -> old value -> new value
    QHash<QString, int> writes;
    int attempts = 0, merged = 0, refused = 0, refusedRows = 0, deadlocks = 0;
    // Every user's report is read as it comes, so none waits on a full pipe for the others.
    std::vector<QByteArray> outputs(processes.size());
    for (bool running = true; running;) {
        running = false;
        for (size_t i = 0; i < processes.size(); ++i) {
            QProcess &p = *processes[i];
            if (p.state() != QProcess::NotRunning) {
                running = true;
                p.waitForReadyRead(20);
            }
            outputs[i] += p.readAllStandardOutput();
        }
    }
    for (size_t i = 0; i < processes.size(); ++i) {
        QProcess *p = processes[i].get();
        const QList<QByteArray> lines = outputs[i].split('\n');
        for (const QByteArray &l : lines) {
            const QString line = QString::fromUtf8(l);
            const QString word = line.section(u' ', 0, 0);
            if (word == u"latency") {
                latencies.push_back(line.section(u' ', 1).toDouble());
            } else if (word == u"write") {
                const QString key = line.section(u' ', 1, 2);
                chains[key].insert(line.section(u' ', 3, 3), line.section(u' ', 4, 4));
                ++writes[key];
            } else if (word == u"attempts") {
                attempts += line.section(u' ', 1).toInt();
            } else if (word == u"merged") {
                merged += line.section(u' ', 1).toInt();
            } else if (word == u"refused") {
                refused += line.section(u' ', 1).toInt();
            } else if (word == u"refused_rows") {
                refusedRows += line.section(u' ', 1).toInt();
            } else if (word == u"error") {
                const int count = line.section(u' ', 1, 1).toInt();
                const QString text = line.section(u' ', 2);
                errors[text] += count;
                if (text.contains(QStringLiteral("deadlock"), Qt::CaseInsensitive))
                    deadlocks += count;
            }
        }
        if (p->exitCode() != 0)
            ++errors[QStringLiteral("user process failed")];
    }

    std::printf("users finished %.1f s after the start\n", double(startup.elapsed()) / 1000);
    // Each field's saves must chain from the value before the run to the value after it.
    const QHash<QString, QString> after = readBack(database);
    int lost = 0;
    for (auto c = chains.cbegin(); c != chains.cend(); ++c) {
        QString value = before.value(c.key());
        int onChain = 0;
        while (c.value().contains(value) && onChain <= writes.value(c.key())) {
            value = c.value().value(value);
            ++onChain;
        }
        lost += writes.value(c.key()) - onChain + (value == after.value(c.key()) ? 0 : 1);
    }

    int saves = int(latencies.size());
    QFile load(QStringLiteral("/proc/loadavg"));
    load.open(QIODevice::ReadOnly);
    std::printf("users %d, %d s, %s\n", users, seconds, qPrintable(database.section(u'?', 0, 0)));
    std::printf("saves %d of %d attempts: %.1f saves/s\n", saves, attempts, double(saves) / seconds);
    std::printf("save latency p50 %.1f ms, p95 %.1f ms\n", percentile(latencies, 0.5), percentile(latencies, 0.95));
    std::printf("conflicts merged %d, conflicts refused %d (dialog cancelled %d, row kept changing %d)\n", merged,
                refused + refusedRows, refused, refusedRows);
    std::printf("lost updates %d, deadlocks %d\n", lost, deadlocks);
    for (auto e = errors.cbegin(); e != errors.cend(); ++e)
        std::printf("error x%d: %s\n", e.value(), qPrintable(e.key()));
    std::printf("load average %s", load.readAll().constData());
    return lost == 0 && errors.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int at = int(args.indexOf(QStringLiteral("--database")));
    if (at < 0 || at + 1 >= args.size() || at < 3) {
        std::fprintf(stderr, "usage: bench_users N SECONDS --database URL|FILE\n");
        return 2;
    }
    try {
        if (args.at(1) == u"--user")
            return user(args.at(2).toInt(), args.at(at + 1), args.at(3).toInt(), args.value(args.indexOf(QStringLiteral("--run")) + 1));
        return bench(args.at(1).toInt(), args.at(2).toInt(), args.at(at + 1), QCoreApplication::applicationFilePath());
    } catch (const KorvaException &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    }
    return 1;
}
