// SPDX-License-Identifier: MIT
// What the change history costs: the parameters row saved through the detail screen's Grava,
// ten columns changed each time, with the history recorded and without it; and the history
// view of a company with 100,000 entries opened until its first rows are in the grid, beside
// the engine reading the same first rows of the same statement.
#include "BenchSupport.h"
#include "DemoDatabase.h"
#include "ScaleData.h"
#include "core/KorvaException.h"
#include "db/Connection.h"
#include "db/Database.h"
#include "db/SqliteConnection.h"
#include "parameters/ChangeHistory.h"
#include "parameters/U_HistoricoParametros.h"
#include "parameters/U_ParametroTransportadoraDetalhe.h"
#include "parameters/U_ParametrosTransportadora.h"
#include "sql/SqlTranslator.h"
#include "widgets/DBGrid.h"
#include "widgets/DBGridModel.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

using BenchSupport::elapsedMs;
using BenchSupport::median;

// Ten columns of company 1 that no save rule looks at, each changed at every save: nine numbers
// (save % modulo + offset) and the observation text.
struct Changed
{
    const char *column;
    int modulo, offset;
};
const Changed changedNumbers[] = {{"SERIE_CTE", 900, 1},
                                  {"DIAS_ALERTA_VECTO_SEGURO", 900, 1},
                                  {"PERCENTUAL_TOLERANCIA_CARGA", 90, 1},
                                  {"IMPRIME_DACTE_CONFERENCIA", 2, 0},
                                  {"OBRIGATORIO_MOTORISTA_CTE", 2, 0},
                                  {"OBRIGATORIO_VEICULO_CTE", 2, 0},
                                  {"VALIDA_CND_TRANSPORTADORA", 2, 0},
                                  {"RETIRAR_CABECALHO_CARTA_FRETE", 2, 0},
                                  {"IDENTIFICACAO_AMBIENTE_CTE", 2, 1}};

qint64 entries(Query &count)
{
    count.close();
    count.open();
    return count.field(0).asInteger();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BenchSupport::messagesToStandardError();
    // An optional second argument puts the file elsewhere (a memory file system).
    QTemporaryDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) + QStringLiteral("/bench_history-XXXXXX") : QString());
    const QString path = dir.filePath(QStringLiteral("demo.db"));
    DemoDatabase::create(path);
    const qint64 history = 100000;
    ScaleData::history(path, 2, history);
    Database database;
    SqliteConnection &sqlite = BenchSupport::openAsDemo(database, path);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 41;

    // 1. Saving ten changed columns, with the history and without it.
    TF_ParametrosTransportadora list;
    list.MainTable.open();
    list.abreMainTable2();
    TF_ParametroTransportadoraDetalhe &detail = *list.detalhe;
    detail.MainTable = &list.MainTable;
    Query &row = list.MainTable;
    const std::shared_ptr<ChangeHistory> recorder = ChangeHistory::on(database);
    Query count;
    count.setDatabaseName(QStringLiteral("Data_Base"));
    count.setSql(QStringLiteral("select count(*) from korva_ven.historico_parametros where codigo_empresa = 1"));
    int save = 0;
    auto grava = [&] {
        ++save;
        row.edit();
        for (const Changed &c : changedNumbers)
            row.fieldByName(QString::fromLatin1(c.column)).setValue(save % c.modulo + c.offset);
        row.fieldByName(QStringLiteral("CTE_OBSERVACAO")).setValue(QStringLiteral("Observação %1").arg(save));
        detail.Grava();
    };
    grava(); // the first save prepares the statements
    std::vector<double> with, without;
    for (int i = 0; i < runs; ++i) {
        sqlite.setChangeRecorder(recorder.get());
        const qint64 before = entries(count);
        with.push_back(elapsedMs(grava));
        if (entries(count) - before != 10)
            throw KorvaException(QStringLiteral("a save recorded %1 entries, not 10").arg(entries(count) - before));
        sqlite.setChangeRecorder(nullptr);
        without.push_back(elapsedMs(grava));
    }
    sqlite.setChangeRecorder(recorder.get());
    const double a = median(with), b = median(without);
    std::printf("saving the parameters row with ten columns changed, median of %d interleaved runs\n", runs);
    std::printf("  Grava with the history    : %7.3f ms\n", a);
    std::printf("  Grava without the history : %7.3f ms\n", b);
    std::printf("  the history adds          : %7.3f ms (goal < 1 ms)\n", a - b);

    // 2. The history of company 2 (100,000 entries) opened until its first rows are shown.
    int shown = 0;
    QString sql;
    auto open = [&] {
        TF_HistoricoParametros view(2, QStringLiteral("Empresa 2"));
        view.show();
        QCoreApplication::processEvents();
        shown = view.DBGrid1->gridModel()->rowCount();
        sql = view.Q_Historico.sqlText();
    };
    open();
    const QString translated = sqlite.translator().translate(sql)->parts.front().sql;
    const auto [module, engine] = BenchSupport::interleaved(runs, open, [&] { BenchSupport::engineRead(sqlite.handle(), translated, shown, {1}); });
    std::printf("opening the history of a company with %lld entries (%d rows shown), median of %d interleaved runs\n",
                history, shown, runs);
    std::printf("  history view open, first rows in the grid: %7.2f ms (goal < 100 ms)\n", module);
    std::printf("  engine: the same statement's first %d rows: %7.2f ms\n", shown, engine);
    return 0;
}
