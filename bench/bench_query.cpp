// SPDX-License-Identifier: MIT
// Reading 100,000 rows of 10 columns through Query against the raw sqlite3 API (interleaved rounds,
// medians), and the cost of
// translating a statement the size of the parameters list query, first time and cached.
#include "BenchSupport.h"
#include "db/Connection.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/SqliteConnection.h"
#include "sql/SqliteTranslator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Used only in the printed report. The script in main spells its own limit of 100000, so change
// both together.
constexpr int rows = 100000;
constexpr int rounds = 9;

using BenchSupport::median;
const auto timed = BenchSupport::elapsedMs;

// The quoted name is one identifier with a dot in it, not a schema and a table. Columns stand in
// the same order as in readQuery, which the checksum comparison relies on.
const char *select = "SELECT ID, CODIGO, NOME, CIDADE, UF, VALOR, PESO, QTDE, ATIVO, OBS FROM \"KORVA_MAT.ITEM\"";

// Every value is read as the screens read it: numbers as doubles, texts as strings.
double readQuery()
{
    // The name must match the alias main gives the database before the first round.
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select id, codigo, nome, cidade, uf, valor, peso, qtde, ativo, obs from korva_mat.item"));
    q.open();
    double checksum = 0;
    for (; !q.eof(); q.next()) {
        for (int c = 0; c < q.fieldCount(); ++c) {
            const QVariant v = q.field(c).value();
            // A double adds its value, anything else the length of its text in UTF-16 units:
            // 'Chapecó' adds 7, though it takes 8 bytes in UTF-8. A null adds 0. A number
            // delivered as another type would add its count of digits and make the checksums
            // differ.
            checksum += v.typeId() == QMetaType::Double ? v.toDouble() : double(v.toString().size());
        }
    }
    return checksum;
}

// Reads every value with the sqlite3 API alone. With `toQString` each text becomes a QString,
// as any Qt program must do to show it; without, values are looked at but not copied.
double readRaw(sqlite3 *db, bool toQString)
{
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, select, -1, &s, nullptr);
    double checksum = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        // The 10 must follow the column list of the select constant.
        for (int c = 0; c < 10; ++c) {
            // Nulls take this branch too and add 0, since SQLite converts NULL to 0.0. In the last
            // branch each non-empty text adds just 1, so a checksum taken without `toQString`
            // can't be compared with the others.
            if (sqlite3_column_type(s, c) != SQLITE_TEXT)
                checksum += sqlite3_column_double(s, c);
            else if (toQString)
                checksum += double(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, c)),
                                                     sqlite3_column_bytes(s, c))
                                       .size());
            else
                checksum += double(sqlite3_column_bytes(s, c) > 0);
        }
    }
    sqlite3_finalize(s);
    return checksum;
}

// Builds 1 + 400 + 60 + 9 = 470 columns, the count main prints as fixed text. The statement is
// only translated, never run, so its tables need not exist.
QString parametersSizedStatement()
{
    QStringList columns{QStringLiteral("p.codigo_empresa")}, from{QStringLiteral("korva_ven.parametros P"),
                                                                  QStringLiteral("korva_fis.empresa e")};
    QStringList where{QStringLiteral("p.codigo_empresa = e.codigo_empresa")};
    for (int i = 1; i <= 400; ++i)
        columns << QStringLiteral("p.coluna_%1").arg(i);
    // Each pass adds a column, a table and an Oracle outer join. For j = 7 these are t7.descricao
    // desc_7, korva_fin.tabela_7 t7 and p.coluna_7 = t7.codigo(+).
    for (int j = 1; j <= 60; ++j) {
        columns << QStringLiteral("t%1.descricao desc_%1").arg(j);
        from << QStringLiteral("korva_fin.tabela_%1 t%1").arg(j);
        where << QStringLiteral("p.coluna_%1 = t%1.codigo(+)").arg(j);
    }
    for (int k = 0; k < 9; ++k)
        columns << QStringLiteral("nvl(p.flag_%1,0) flag_%1").arg(k);
    where << QStringLiteral("p.codigo_empresa in (select x.codigo_empresa from korva.empresas_permitidas x)");
    return QStringLiteral("select * from(\nSELECT /*PRG#4511*/ ") + columns.join(QStringLiteral(",\n       "))
        + QStringLiteral("\nFROM ") + from.join(QStringLiteral(",\n     ")) + QStringLiteral("\nWHERE ")
        + where.join(QStringLiteral("\n  AND ")) + QStringLiteral("\norder by p.codigo_empresa)");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Declared before the database, so the directory is deleted only after the database object is
    // destroyed.
    QTemporaryDir dir;
    Database database;
    database.setAliasName(QStringLiteral("Data_Base"));
    database.openSqlite(dir.filePath(QStringLiteral("bench.db")));
    // The cast holds because openSqlite was just called. It gives the raw reads the handle of this
    // same connection.
    auto &sqlite = static_cast<SqliteConnection &>(database.connection());
    // Row 6, for example, gets CODIGO '00000006', VALOR 7.5, PESO 2, QTDE 6, ATIVO 0 and a null
    // OBS, as every third row does.
    sqlite.executeScript(QStringLiteral(
        "CREATE TABLE \"KORVA_MAT.ITEM\" (ID NUMBER PRIMARY KEY, CODIGO VARCHAR2(20), NOME VARCHAR2(60), "
        "CIDADE VARCHAR2(40), UF VARCHAR2(2), VALOR NUMBER(15,2), PESO NUMBER(15,3), QTDE NUMBER, ATIVO NUMBER(1), "
        "OBS VARCHAR2(100));"
        "WITH RECURSIVE S(N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM S WHERE N < 100000) "
        "INSERT INTO \"KORVA_MAT.ITEM\" SELECT N, printf('%08d', N), 'Material de transporte ' || N, 'Chapecó', 'SC', "
        "N * 1.25, N / 3.0, N % 97, N % 2, CASE WHEN N % 3 = 0 THEN NULL ELSE 'Observação ' || N END FROM S;"));

    // The three sides run interleaved, round after round, so load on the machine hits them alike.
    double rawSum = 0, querySum = 0;
    std::vector<double> bare, raw, query;
    for (int i = 0; i < rounds; ++i) {
        // The sum is dropped here because it counts texts differently.
        bare.push_back(timed([&] { readRaw(sqlite.handle(), false); }));
        raw.push_back(timed([&] { rawSum = readRaw(sqlite.handle(), true); }));
        query.push_back(timed([&] { querySum = readQuery(); }));
    }
    // Pairs each Query time with the raw time of its own round, for the printed spread. The
    // headline ratio divides the two medians instead, so it need not equal any of these.
    std::vector<double> ratios;
    for (int i = 0; i < rounds; ++i)
        ratios.push_back(query[size_t(i)] / raw[size_t(i)]);
    std::printf("read %d rows x 10 columns (median of %d interleaved rounds)\n", rows, rounds);
    std::printf("  sqlite3 API, values not copied    : %8.1f ms\n", median(bare));
    std::printf("  sqlite3 API, texts as QString (raw): %8.1f ms\n", median(raw));
    std::printf("  Query                             : %8.1f ms\n", median(query));
    std::printf("  ratio Query / raw                 : %8.2f (goal <= 1.5; rounds %.2f - %.2f)%s\n",
                median(query) / median(raw), *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), rawSum == querySum ? "" : "  CHECKSUMS DIFFER");
    std::printf("  ratio Query / values not copied   : %8.2f\n", median(query) / median(bare));
    const QString big = parametersSizedStatement();
    // A new translator, so no earlier translation can serve the first call.
    SqliteTranslator translator;
    QElapsedTimer t;
    t.start();
    const auto first = translator.translate(big);
    // Nanoseconds, because whole milliseconds would be too coarse for the cached call.
    const double firstMs = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    const auto cached = translator.translate(big);
    const double cachedMs = double(t.nsecsElapsed()) / 1e6;
    std::printf("translate a statement of %lld characters (470 columns, 61 tables, 60 outer joins)\n",
                static_cast<long long>(big.size()));
    std::printf("  first           : %8.3f ms\n", firstMs);
    std::printf("  cached          : %8.4f ms%s\n", cachedMs, first == cached ? "" : "  NOT CACHED");
    // The sums can be compared exactly because both sides add the same doubles in the same order,
    // row by row. Missing the 1.5 goal does not change the exit code.
    return rawSum == querySum && first == cached ? 0 : 1;
}
