// SPDX-License-Identifier: MIT
// A "Contendo" search of the lookup search dialog over the scale data's materials: time to the
// first rows on screen and to the complete count, beside the engine running the same translated
// statement, and the growth of the process's peak memory.
//   bench_search [DATABASE] [--scale N] [--word WORD]
// Without DATABASE (or when the file does not exist) a demo database with scale data is built,
// in a temporary directory when no path is given. DATABASE may be a postgresql:// URL of a
// database built by korva-demo-db URL --scale N.
#include "BenchSupport.h"
#include "DemoDatabase.h"
#include "ScaleData.h"
#include "StandInRoutines.h"
#include "db/Connection.h"
#include "db/Database.h"
#include "db/SqliteConnection.h"
#include "framework/C_PesquisaGlobal5.h"
#include "sql/SqlTranslator.h"
#include "widgets/DBGrid.h"
#include "widgets/ExceptionGuard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace {

using BenchSupport::statusKb;

// The module's material list, searched on its description with "Contendo".
const QString materials = QStringLiteral(
    "SELECT M.CODIGO_MATERIAL \"Código\", M.NOME \"Descrição\" FROM KORVA_MAT.MATERIAL M ORDER BY M.NOME ");
// What the list fetches when it opens: the rows the grid shows first.
constexpr int firstBatch = 64;
constexpr int runs = 5;
// Keeps the engine's column reads from being optimised away.
volatile qint64 bytesRead = 0;

struct Timing
{
    double firstRows = 0;
    double complete = 0;
    qint64 rows = 0;
};

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Starts the peak (VmHWM) again from the current size.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

QByteArray translated(const QString &oracleSql)
{
    return Database::byAlias(QStringLiteral("Data_Base")).connection().translator().translate(oracleSql)->parts.front().sql.toUtf8();
}

void pgRun(PGconn *connection, const QByteArray &sql)
{
    PQclear(PQexec(connection, sql.constData()));
}

// The engine alone on PostgreSQL, as a libpq program reads a large result: a cursor in a
// transaction, its first rows, then the rest in large batches; every value read.
Timing pgEngine(PGconn *connection, const QString &oracleSql)
{
    Timing out;
    QElapsedTimer t;
    t.start();
    pgRun(connection, "BEGIN");
    pgRun(connection, QByteArray("DECLARE raw NO SCROLL CURSOR FOR " + translated(oracleSql)));
    for (int batch = firstBatch;; batch = 8192) {
        PGresult *rows = PQexec(connection, QByteArray("FETCH FORWARD " + QByteArray::number(batch) + " FROM raw").constData());
        const int n = BenchSupport::pgReadRows(rows);
        PQclear(rows);
        out.rows += n;
        if (out.firstRows == 0)
            out.firstRows = ms(t);
        if (n < batch)
            break;
    }
    pgRun(connection, "COMMIT");
    out.complete = ms(t);
    return out;
}

// The engine alone: the translated statement stepped to its first rows and to the end, every
// column read.
Timing engine(Connection &connection, const QString &oracleSql)
{
    if (auto *pg = dynamic_cast<PostgreSqlConnection *>(&connection))
        return pgEngine(pg->handle(), oracleSql);
    sqlite3 *db = static_cast<SqliteConnection &>(connection).handle();
    const QByteArray sql = translated(oracleSql);
    Timing out;
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            bytesRead = bytesRead + sqlite3_column_bytes(statement, c);
        if (++out.rows == firstBatch)
            out.firstRows = ms(t);
    }
    sqlite3_finalize(statement);
    out.complete = ms(t);
    if (out.rows < firstBatch)
        out.firstRows = out.complete;
    return out;
}

// Runs `steps` once the dialog is the modal window on screen.
void whileShown(QDialog &dialog, const std::function<void()> &steps)
{
    auto *poll = new QTimer(&dialog);
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, &dialog, [&dialog, poll, steps] {
        if (QApplication::activeModalWidget() != &dialog)
            return;
        poll->deleteLater();
        poll->stop();
        steps();
        dialog.reject();
    });
    poll->start();
}

struct DialogTiming
{
    Timing opened; // the unfiltered list, from the call of Open
    Timing search; // the search, from the key press
    qint64 peakAtFirstRowsKb = 0;
    qint64 peakAtCompleteKb = 0;
};

// The user opens the list, types the word and presses Enter, then scrolls to the last match.
DialogTiming dialogRun(TF_PesquisaGlobal5 &dialog, const QString &word)
{
    DialogTiming out;
    QElapsedTimer t;
    const qint64 base = statusKb("VmRSS:");
    resetPeak();
    whileShown(dialog, [&] {
        dialog.DBGrid1->viewport()->repaint();
        out.opened.firstRows = ms(t);
        out.opened.rows = dialog.Query.fetchedCount();
        dialog.Word_Search->setText(word);
        t.restart();
        ExceptionGuard::run(&dialog, [&] { dialog.search(); }); // two or more rows end in a silent stop
        dialog.DBGrid1->viewport()->repaint();
        out.search.firstRows = ms(t);
        out.peakAtFirstRowsKb = statusKb("VmHWM:") - base;
        dialog.Query.last();
        dialog.DBGrid1->viewport()->repaint();
        out.search.complete = ms(t);
        out.search.rows = dialog.DBGrid1->model()->rowCount();
        out.peakAtCompleteKb = statusKb("VmHWM:") - base;
    });
    t.start();
    dialog.Open(materials, 1, 2, 3, pgWordSearch, {});
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    double scale = 1;
    QString word = QStringLiteral("BOSCH");
    for (const char *option : {"--scale", "--word"}) {
        const qsizetype at = args.indexOf(QString::fromLatin1(option));
        if (at < 0 || at + 1 >= args.size())
            continue;
        if (qstrcmp(option, "--scale") == 0)
            scale = args.at(at + 1).toDouble();
        else
            word = args.at(at + 1);
        args.remove(at, 2);
    }
    QTemporaryDir dir;
    const QString path = args.isEmpty() ? dir.filePath(QStringLiteral("search.db")) : args.first();

    StandInRoutines::registerExtension();
    if (!ConnectionSettings::isPostgreSqlUrl(path) && !QFile::exists(path)) {
        QElapsedTimer build;
        build.start();
        DemoDatabase::create(path);
        ScaleData::generate(path, scale);
        std::printf("built %s (scale %g) in %.1f s\n", qPrintable(path), scale, double(build.elapsed()) / 1000);
    }

    Database database;
    database.setAliasName(QStringLiteral("Data_Base"));
    database.setConnectionSettings(ConnectionSettings::parse(path));
    database.open();
    Connection &connection = database.connection();
    ExceptionGuard::setHandler([](QObject *, const std::exception &e) { std::fprintf(stderr, "error: %s\n", e.what()); });

    TF_PesquisaGlobal5 dialog;
    const QString unfiltered = QStringList{"SELECT * FROM (", materials, ")", "/* Clausula WHERE */", "/* Clausula ORDER BY */"}
                                   .join(u'\n');
    const QString searched = QStringList{"SELECT * FROM (", materials, ")", "/* Clausula WHERE */",
                                         "WHERE Upper(\"Descrição\") " + TF_PesquisaGlobal5::Predicado("Contendo", word.toUpper()),
                                         "/* Clausula ORDER BY */"}
                                 .join(u'\n');

    std::vector<Timing> rawOpen, rawSearch;
    std::vector<DialogTiming> shown;
    for (int i = 0; i < runs; ++i) {
        rawOpen.push_back(engine(connection, unfiltered));
        rawSearch.push_back(engine(connection, searched));
        shown.push_back(dialogRun(dialog, word));
        if (dialog.Query.sqlText() != searched) {
            std::fprintf(stderr, "the dialog ran another statement:\n%s\n", qPrintable(dialog.Query.sqlText()));
            return 1;
        }
    }
    const auto best = [](auto list, auto value) { // the median of the interleaved runs
        std::vector<double> v;
        for (const auto &item : list)
            v.push_back(value(item));
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double rawOpenFirst = best(rawOpen, [](const Timing &t) { return t.firstRows; });
    const double rawFirst = best(rawSearch, [](const Timing &t) { return t.firstRows; });
    const double rawAll = best(rawSearch, [](const Timing &t) { return t.complete; });
    const double openFirst = best(shown, [](const DialogTiming &t) { return t.opened.firstRows; });
    const double first = best(shown, [](const DialogTiming &t) { return t.search.firstRows; });
    const double all = best(shown, [](const DialogTiming &t) { return t.search.complete; });
    qint64 peakFirst = 0, peakAll = 0;
    for (const DialogTiming &t : shown) {
        peakFirst = std::max(peakFirst, t.peakAtFirstRowsKb);
        peakAll = std::max(peakAll, t.peakAtCompleteKb);
    }
    const qint64 total = rawOpen.front().rows;

    std::printf("%s\n", translated(searched).constData());
    std::printf("lookup search over %lld materials, \"Contendo\" %s: %lld matches (median of %d interleaved runs; first rows = %d)\n",
                total, qPrintable(word), rawSearch.front().rows, runs, firstBatch);
    std::printf("  list opened, first rows on screen : %8.1f ms   engine %8.1f ms   ratio %.2f\n", openFirst, rawOpenFirst,
                openFirst / rawOpenFirst);
    std::printf("  search, first rows on screen      : %8.1f ms   engine %8.1f ms   ratio %.2f (goal <= 1.2)\n", first,
                rawFirst, first / rawFirst);
    std::printf("  search, complete count            : %8.1f ms   engine %8.1f ms   ratio %.2f (%lld rows in the grid)\n",
                all, rawAll, all / rawAll, shown.front().search.rows);
    std::printf("  peak memory growth, first rows    : %8.1f MiB (largest of the runs)\n", double(peakFirst) / 1024);
    std::printf("  peak memory growth, complete count: %8.1f MiB\n", double(peakAll) / 1024);
    return shown.front().search.rows == rawSearch.front().rows ? 0 : 1;
}
