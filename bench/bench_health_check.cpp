// SPDX-License-Identifier: MIT
// "Verificar configurações" over every company of the scale data (about 1,000 at scale 1):
// the whole check as the list screen's command runs it, company by company, on a SQLite file.
//   bench_health_check [scale]
#include "BenchSupport.h"
#include "DemoDatabase.h"
#include "ScaleData.h"
#include "db/Database.h"
#include "parameters/SettingsHealthCheck.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BenchSupport::messagesToStandardError();
    const QStringList args = app.arguments().mid(1);
    const double scale = args.isEmpty() ? 1.0 : args.first().toDouble();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scale.db"));
    DemoDatabase::create(path);
    ScaleData::generate(path, scale);
    Database database;
    BenchSupport::openAsDemo(database, path);

    std::vector<double> runs;
    size_t companies = 0;
    std::map<SettingsHealthCheck::Severity, size_t> found;
    for (int run = 0; run < 3; ++run) {
        found.clear();
        runs.push_back(BenchSupport::elapsedMs([&] {
            SettingsHealthCheck check;
            companies = check.companies().size();
            for (int i = 0; i < int(companies); ++i) {
                for (const SettingsHealthCheck::Problem &p : check.check(i))
                    ++found[p.severity];
            }
        }));
    }
    std::printf("health check of %zu companies (scale %.1f, file in %s): median of 3 %.0f ms (goal < 10,000 ms); "
                "%zu errors, %zu warnings\n",
                companies, scale, qPrintable(dir.path()), BenchSupport::median(runs),
                found[SettingsHealthCheck::Severity::Error], found[SettingsHealthCheck::Severity::Warning]);
    return 0;
}
