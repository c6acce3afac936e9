// SPDX-License-Identifier: MIT
// The grid listing to PDF over many rows: time to the first page, time to the whole file and
// peak memory, beside a hand-written QPainter loop over a forward-only QSqlQuery writing the
// same texts to the same pages (the engine alone).
#include "db/Database.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/SqliteConnection.h"
#include "framework/U_Listagem5.h"
#include "widgets/DBGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

// Names the grid columns by index; `widths` and the SELECT lists in both functions follow the same
// order, so a column added or moved has to change in all of them.
const QStringList fields{"CODIGO", "NOME", "CIDADE", "VALOR", "QUANTIDADE"};
const QList<int> widths{60, 250, 150, 100, 80};

// Takes its own copy, so the caller's list keeps its run order. Five values give the third
// smallest and a single one gives itself; the list must not be empty.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The peak is a high-water mark of the whole process, in kilobytes on Linux. It never falls, so
// each printed row also covers the smaller row counts before it and both sides of the comparison.
long peakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Milliseconds. The engine counts both from one start, while the listing restarts its clock
// between them.
struct Times
{
    double firstPage;
    double whole;
};

// The engine alone: each row's five texts drawn where the listing draws them, 17 units a row,
// 58 rows a page, through the same PDF writer.
Times engineAlone(const QString &database, const QString &pdf)
{
    QElapsedTimer clock;
    clock.start();
    Times t{0, 0};
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("engine"));
        db.setDatabaseName(database);
        db.open();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT CODIGO, NOME, CIDADE, VALOR, QUANTIDADE FROM LISTA ORDER BY CODIGO"));
        QPdfWriter writer(pdf);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                         QPageLayout::Millimeter));
        QPainter painter(&writer);
        // Maps units of 1/96 inch to the writer's resolution: at 1200 dpi the scale is 12.5. The
        // font is shrunk by the same ratio, to 0.8 points, so that scaling brings it back to 10.
        const double scale = writer.logicalDpiX() / 96.0;
        painter.scale(scale, scale);
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(10 * 96.0 / writer.logicalDpiY());
        painter.setFont(font);
        int row = 0;
        bool first = true;
        while (q.next()) {
            // Tested before drawing, so a new page starts only when a 59th row exists: 116 rows
            // fill two pages with no empty third. With 58 rows or fewer `firstPage` stays 0.
            if (row == 58) {
                if (first)
                    t.firstPage = clock.nsecsElapsed() / 1e6;
                first = false;
                writer.newPage();
                row = 0;
            }
            qreal left = 1;
            for (int c = 0; c < 5; ++c) {
                painter.drawText(QRectF(left, 86 + row * 17, widths[c], 16), Qt::AlignLeft | Qt::AlignTop,
                                 q.value(c).toString());
                left += widths[c] + 10;
            }
            ++row;
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("engine"));
    t.whole = clock.nsecsElapsed() / 1e6;
    return t;
}

Times listing(const QString &pdf)
{
    Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql(QStringLiteral("select codigo, nome, cidade, valor, quantidade from lista order by codigo"));
    DataSource source;
    source.setDataSet(&query);
    query.open();
    DBGrid grid;
    grid.setDataSource(&source);
    QVector<DBGridColumn> columns;
    for (int c = 0; c < 5; ++c)
        columns.append({fields[c], fields[c], widths[c]});
    grid.setColumns(columns);
    QElapsedTimer clock;
    // Declared after the query, source and grid, so it is destroyed before them.
    TF_Listagem5 report;
    report.CriaRelatorio(&grid, GridListing::Source::Grid);
    report.setTitle(QStringLiteral("Listagem Lista"));
    Times t{0, 0};
    clock.start();
    report.QuickRep.renderPage(1);
    t.firstPage = clock.nsecsElapsed() / 1e6;
    // The export is timed by itself, without the first page rendered above.
    clock.restart();
    report.QuickRep.exportPdf(pdf);
    t.whole = clock.nsecsElapsed() / 1e6;
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lista.db"));
    Database database;
    database.setAliasName(QStringLiteral("Data_Base"));
    database.openSqlite(file);
    auto &sqlite = static_cast<SqliteConnection &>(database.connection());
    sqlite.executeScript(QStringLiteral("CREATE TABLE LISTA (CODIGO NUMBER, NOME VARCHAR2(60), CIDADE VARCHAR2(40), "
                                        "VALOR NUMBER, QUANTIDADE NUMBER)"));
    std::printf("rows     | listing first page | listing whole PDF | engine first page | engine whole PDF | peak RSS\n");
    int have = 0;
    for (int rows : {1000, 10000, 100000}) {
        // Adds only the rows still lacking, both ends included: the second pass inserts 1001 to
        // 10000.
        sqlite.executeScript(QStringLiteral(
            "WITH RECURSIVE S(N) AS (SELECT %1 UNION ALL SELECT N + 1 FROM S WHERE N < %2) "
            "INSERT INTO LISTA SELECT N, 'EMPRESA DE TRANSPORTES NUMERO ' || N, 'CHAPECÓ', N * 1.25, N % 97 FROM S")
                                 .arg(have + 1)
                                 .arg(rows));
        have = rows;
        QList<double> lf, lw, ef, ew;
        // The largest size runs once, so its medians are single readings.
        const int runs = rows >= 100000 ? 1 : 5;
        for (int r = 0; r < runs; ++r) {
            const Times a = listing(dir.filePath(QStringLiteral("listing.pdf")));
            const Times b = engineAlone(file, dir.filePath(QStringLiteral("engine.pdf")));
            lf << a.firstPage;
            lw << a.whole;
            ef << b.firstPage;
            ew << b.whole;
        }
        std::printf("%8d | %15.1f ms | %14.0f ms | %14.1f ms | %13.0f ms | %ld MB\n", rows, median(lf), median(lw), median(ef),
                    median(ew), peakKb() / 1024);
    }
    return 0;
}
