// SPDX-License-Identifier: MIT
// Opening the parameters detail screen for a demo company and for a company of the scale data,
// beside the engine alone running the very statements the opening ran: the opening sequence
// (every query of the opening, the bound controls following them) and the whole showing (the
// same, plus laying out and painting the first page).
#include "BenchSupport.h"
#include "DemoDatabase.h"
#include "ScaleData.h"
#include "StandInRoutines.h"
#include "db/Database.h"
#include "db/Field.h"
#include "db/SqliteConnection.h"
#include "parameters/U_ParametroTransportadoraDetalhe.h"
#include "parameters/U_ParametrosTransportadora.h"
#include "sql/SqliteSession.h"

#include <QApplication>
#include <QSet>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace {

using BenchSupport::median;

// A statement the connection ran: its text, and the same with its bound values written in.
struct Ran
{
    QString text, expanded;
};

int record(unsigned, void *context, void *statement, void *)
{
    auto *s = static_cast<sqlite3_stmt *>(statement);
    char *expanded = sqlite3_expanded_sql(s);
    if (expanded)
        static_cast<std::vector<Ran> *>(context)->push_back({QString::fromUtf8(sqlite3_sql(s)), QString::fromUtf8(expanded)});
    sqlite3_free(expanded);
    return 0;
}

// The statements the module itself ran. The stand-in server routines run statements of their
// own inside the module's (the company permission of every company listed): the engine side
// runs those through the outer statement, as the module does, not a second time. The module's
// statements are the ones its connection keeps prepared for reuse.
QStringList modulesOwn(sqlite3 *db, const std::vector<Ran> &ran)
{
    QSet<QString> kept;
    for (sqlite3_stmt *s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
        kept.insert(QString::fromUtf8(sqlite3_sql(s)));
    QStringList out;
    for (const Ran &r : ran) {
        if (kept.contains(r.text))
            out << r.expanded;
    }
    return out;
}

// The engine alone, running the module's statements one after the other.
void engineRun(sqlite3 *db, const QStringList &statements)
{
    for (const QString &sql : statements)
        BenchSupport::engineRead(db, sql);
}

struct Measure
{
    double sequence = 0, open = 0, engine = 0;
    int statements = 0;
    qint64 company = 0;
};

// Opens the screen on the list's first or last company, as "&Altera" does, and closes it.
Measure measure(const QString &path, bool lastCompany, int runs)
{
    Database database;
    SqliteConnection &sqlite = BenchSupport::openAsDemo(database, path);

    TF_ParametrosTransportadora list;
    list.show();
    QApplication::processEvents();
    lastCompany ? list.MainTable.last() : list.MainTable.first();
    TF_ParametroTransportadoraDetalhe &detail = *list.detalhe;
    detail.MainTable = &list.MainTable;
    const auto open = [&] {
        list.MainTable.edit();
        detail.show(); // runs the opening sequence
        QApplication::processEvents(); // lays out and paints the first page
    };
    // Every opening measured is a first one: the company list is read again too.
    const auto close = [&] {
        detail.hide();
        list.MainTable.cancel();
        detail.Q_Empresa.close();
    };

    Measure m;
    m.company = list.MainTable.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger();
    std::vector<Ran> ran;
    sqlite3_trace_v2(sqlite.handle(), SQLITE_TRACE_STMT, record, &ran);
    open();
    sqlite3_trace_v2(sqlite.handle(), 0, nullptr, nullptr);
    close();
    const QStringList statements = modulesOwn(sqlite.handle(), ran);
    m.statements = int(statements.size());

    std::vector<double> sequence, shown, engine;
    for (int i = 0; i < runs; ++i) {
        list.MainTable.edit();
        sequence.push_back(BenchSupport::elapsedMs([&] { detail.FormShow(); }));
        close();
        engine.push_back(BenchSupport::elapsedMs([&] { engineRun(sqlite.handle(), statements); }));
        shown.push_back(BenchSupport::elapsedMs(open));
        close();
    }
    m.sequence = median(sequence);
    m.open = median(shown);
    m.engine = median(engine);
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BenchSupport::messagesToStandardError();
    StandInRoutines::registerExtension(); // the server routines the screens call
    const int runs = 11;
    QTemporaryDir dir;
    const QString demo = dir.filePath(QStringLiteral("demo.db"));
    DemoDatabase::create(demo);
    const Measure small = measure(demo, false, runs);
    const QString scaled = dir.filePath(QStringLiteral("scale.db"));
    DemoDatabase::create(scaled);
    ScaleData::generate(scaled, argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 1.0);
    const Measure large = measure(scaled, true, runs);

    std::printf("opening the detail screen (median of %d, interleaved with the engine; goal <= 1.5 x engine, < 300 ms)\n",
                runs);
    for (const auto &[name, m] : {std::pair{"demo", small}, {"scale", large}}) {
        std::printf("  %-5s company %4lld, %d statements: engine %6.1f ms; opening sequence %6.1f ms (ratio %.2f); "
                    "shown and painted %6.1f ms (ratio %.2f)\n",
                    name, static_cast<long long>(m.company), m.statements, m.engine, m.sequence, m.sequence / m.engine,
                    m.open, m.open / m.engine);
    }
    return 0;
}
