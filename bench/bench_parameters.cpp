// SPDX-License-Identifier: MIT
// The parameters list with about 1,000 companies, and saving one row, each beside the engine's
// own time for the same statements.
#include "BenchSupport.h"
#include "DemoDatabase.h"
#include "core/KorvaException.h"
#include "ScaleData.h"
#include "db/Connection.h"
#include "db/Database.h"
#include "db/SqliteConnection.h"
#include "framework/C_DetailGrid5.h"
#include "parameters/U_ParametroTransportadoraDetalhe.h"
#include "parameters/U_ParametrosTransportadora.h"
#include "sql/SqliteSession.h"
#include "sql/SqlTranslator.h"
#include "widgets/MessageService.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <tuple>
#include <cstdio>
#include <vector>

namespace {

using BenchSupport::engineRead;
using BenchSupport::interleaved;

struct Measure
{
    double list = 0, engineList = 0, save = 0, engineSave = 0;
    int rows = 0;
};

Measure measure(const QString &path)
{
    Database database;
    SqliteConnection &sqlite = BenchSupport::openAsDemo(database, path);

    Measure m;
    TF_ParametrosTransportadora list;
    const QString mainSql = sqlite.translator().translate(list.MainTable.sqlText())->parts.front().sql;
    std::tie(m.list, m.engineList) = interleaved(
        5,
        [&] {
            list.MainTable.close();
            list.MainTable.open();
            list.MainTable.fetchAll();
        },
        [&] { m.rows = engineRead(sqlite.handle(), mainSql); });

    // One save: the framework posts (save rules), applies the modify statement and commits.
    list.MainTable.first();
    list.abreMainTable2();
    TF_ParametroTransportadoraDetalhe &detail = *list.detalhe;
    detail.MainTable = &list.MainTable;
    // The engine alone: the same translated modify statement, bound and run in a transaction.
    // Both sides change the row each time (SQLite commits an unchanged row without writing).
    const QString changed = QStringLiteral("DIAS_ALERTA_VECTO_SEGURO");
    const auto modify = sqlite.translator().translate(list.UPD_MainTable.sql(UpdateSql::Kind::Modify).join(u'\n'));
    const TranslatedPart &part = modify->parts.front();
    QVector<QVariant> values;
    for (const QString &name : part.params) {
        const bool old = name.startsWith(u"OLD_");
        Field *f = list.MainTable.findField(old ? name.mid(4) : name);
        values << (f ? (old ? f->oldValue() : f->value()) : QVariant());
    }
    const qsizetype changedAt = part.params.indexOf(changed);
    int days = 30;
    std::tie(m.save, m.engineSave) = interleaved(
        9,
        [&] {
            list.MainTable.edit();
            list.MainTable.fieldByName(changed).setValue(++days);
            detail.Grava();
        },
        [&] {
            values[changedAt] = ++days;
            database.startTransaction();
            if (sqlite.execute(part, values)->rowsAffected() != 1)
                throw KorvaException(QStringLiteral("the engine's save changed no row"));
            database.commit();
        });
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BenchSupport::messagesToStandardError();
    QTemporaryDir dir;
    const QString demo = dir.filePath(QStringLiteral("demo.db"));
    DemoDatabase::create(demo);
    const Measure small = measure(demo);
    const QString scaled = dir.filePath(QStringLiteral("scale.db"));
    DemoDatabase::create(scaled);
    ScaleData::generate(scaled, argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 1.0);
    const Measure large = measure(scaled);

    std::printf("parameters list (median of 5) and one save (median of 9), interleaved with the engine; files in %s\n",
                qPrintable(dir.path()));
    for (const auto &[name, m] : {std::pair{"demo", small}, {"scale", large}}) {
        std::printf("  %-5s list of %4d rows: %8.1f ms, engine %8.1f ms, ratio %.2f (goal <= 1.5)\n", name, m.rows, m.list,
                    m.engineList, m.list / m.engineList);
        std::printf("  %-5s save one row     : %8.2f ms, engine %8.2f ms, ratio %.2f (goal < 100 ms on the demo)\n", name,
                    m.save, m.engineSave, m.save / m.engineSave);
    }
    return 0;
}
