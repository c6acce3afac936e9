// SPDX-License-Identifier: MIT
// What reading the row back before the modify statement adds to a save: the parameters row
// saved through the detail screen's Grava with the check and without it, beside the engine
// committing the same changed row, with and without the check's read; then the process's memory
// over a few thousand saves of the row.
#include "BenchSupport.h"
#include "DemoDatabase.h"
#include "StandInRoutines.h"
#include "core/KorvaException.h"
#include "db/Connection.h"
#include "db/Database.h"
#include "db/ModifyStatement.h"
#include "db/SqliteConnection.h"
#include "parameters/U_ParametroTransportadoraDetalhe.h"
#include "parameters/U_ParametrosTransportadora.h"
#include "sql/SqlTranslator.h"

#include <QApplication>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace {

using BenchSupport::elapsedMs;
using BenchSupport::median;
using BenchSupport::statusKb;

// The row's values for a translated statement's parameters, as the update object binds them.
QVector<QVariant> bound(const TranslatedPart &part, const Query &row)
{
    QVector<QVariant> values;
    for (const QString &name : part.params) {
        const bool old = name.startsWith(u"OLD_");
        Field *f = row.findField(old ? name.mid(4) : name);
        values << (f ? (old ? f->oldValue() : f->value()) : QVariant());
    }
    return values;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BenchSupport::messagesToStandardError();
    // An optional second argument puts the file elsewhere (a memory file system shows the
    // check's own time without the disk's flushes around it).
    QTemporaryDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) + QStringLiteral("/bench_save_check-XXXXXX")
                               : QString());
    const QString path = dir.filePath(QStringLiteral("demo.db"));
    StandInRoutines::registerExtension(); // the server routines the save calls (the user's rights)
    DemoDatabase::create(path);
    Database database;
    SqliteConnection &sqlite = BenchSupport::openAsDemo(database, path);

    TF_ParametrosTransportadora list;
    list.MainTable.open();
    list.abreMainTable2();
    TF_ParametroTransportadoraDetalhe &detail = *list.detalhe;
    detail.MainTable = &list.MainTable;
    Query &row = list.MainTable;

    // Without the check: the same statement as an anonymous block, which the update object runs
    // as it always did (no row read first; the block adds a savepoint).
    const QStringList modify = list.UPD_MainTable.sql(UpdateSql::Kind::Modify);
    QStringList asBlock = modify;
    asBlock.prepend(QStringLiteral("BEGIN"));
    asBlock.append(QStringLiteral("; END;"));

    // The engine alone: the translated modify statement, and the check's read before it.
    const QString modifySql = modify.join(u'\n');
    const TranslatedPart update = sqlite.translator().translate(modifySql)->parts.front();
    const TranslatedPart read = sqlite.translator()
                                    .translate(ModifyStatement::of(modifySql)->currentValuesSql(false))
                                    ->parts.front();
    const QString changed = QStringLiteral("DIAS_ALERTA_VECTO_SEGURO");
    const qsizetype changedAt = update.params.indexOf(changed);
    // The engine writes another company's row: a change to the screen's row would be another
    // user's change to it.
    QVector<QVariant> updateValues = bound(update, row);
    QVector<QVariant> readValues = bound(read, row);
    const QString key = QStringLiteral("OLD_CODIGO_EMPRESA");
    const QVariant otherCompany = 2.0;
    updateValues[update.params.indexOf(key)] = otherCompany;
    readValues[read.params.indexOf(key)] = otherCompany;

    // Every side changes the row (SQLite commits an unchanged row without writing it).
    // Within the column's three digits, and never the value just saved.
    int days = 30;
    const auto nextDays = [&days] { return days = days % 900 + 1; };
    auto grava = [&] {
        row.edit();
        row.fieldByName(changed).setValue(nextDays());
        detail.Grava();
    };
    auto engineSave = [&](bool check) {
        database.startTransaction();
        if (check) {
            auto cursor = sqlite.execute(read, readValues);
            RowStore current;
            current.reset(QVector<FieldType>(cursor->columnCount(), FieldType::Unknown));
            while (cursor->fetch(current)) {
            }
        }
        updateValues[changedAt] = nextDays();
        if (sqlite.execute(update, updateValues)->rowsAffected() != 1)
            throw KorvaException(QStringLiteral("the engine's save changed no row"));
        database.commit();
    };

    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 41;
    std::vector<double> withCheck, without, engine, engineCheck;
    grava(); // the first save prepares the statements
    for (int i = 0; i < runs; ++i) {
        withCheck.push_back(elapsedMs(grava));
        list.UPD_MainTable.setSql(UpdateSql::Kind::Modify, asBlock);
        without.push_back(elapsedMs(grava));
        list.UPD_MainTable.setSql(UpdateSql::Kind::Modify, modify);
        engine.push_back(elapsedMs([&] { engineSave(false); }));
        engineCheck.push_back(elapsedMs([&] { engineSave(true); }));
    }
    const double a = median(withCheck), b = median(without), c = median(engine), d = median(engineCheck);
    std::printf("saving the parameters row (300 columns), median of %d interleaved runs; file in %s\n", runs,
                qPrintable(dir.path()));
    std::printf("  Grava with the check      : %7.2f ms\n", a);
    std::printf("  Grava without the check   : %7.2f ms\n", b);
    std::printf("  engine: update, commit    : %7.2f ms\n", c);
    std::printf("  engine: read, update, commit: %5.2f ms\n", d);
    std::printf("  the check adds            : %7.2f ms in Grava, %.2f ms on the engine (goal < 1 ms)\n", a - b, d - c);
    std::printf("  Grava with the check / engine update: %.2f\n", a / c);

    // A long session saves the row again and again: its memory stays where the first saves left it.
    const int saves = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 3000;
    const qint64 start = statusKb("VmRSS:");
    std::printf("memory over %d more saves through Grava (VmRSS): %lld KB at the start", saves, start);
    for (int i = 1; i <= saves; ++i) {
        grava();
        if (i % 1000 == 0 || i == saves)
            std::printf(", %lld KB after %d", statusKb("VmRSS:"), i);
    }
    std::printf(" (%+lld KB)\n", statusKb("VmRSS:") - start);
    return 0;
}
