// SPDX-License-Identifier: MIT
// The module's own time at start and end: load (with its load-time steps), DBSync and LibExit,
// measured from the host on a demo database; beside them, the part of the load that builds the
// service contract registry.
#include "DemoDatabase.h"
#include "HostSession.h"
#include "services/ServiceContracts.h"
#include "soap/SoapRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    HostSession::Options options;
    options.databasePath = dir.filePath(QStringLiteral("demo.db"));
    DemoDatabase::create(options.databasePath);

    constexpr int runs = 10;
    std::vector<double> load, sync, exit, total, contracts;
    for (int i = 0; i < runs; ++i) {
        HostSession host(options);
        host.handOver();
        QElapsedTimer t;
        t.start();
        host.load();
        const double l = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        if (host.dbSync() != 0)
            return 1;
        const double s = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        host.libExit();
        host.unload();
        const double e = double(t.nsecsElapsed()) / 1e6;
        load.push_back(l);
        sync.push_back(s);
        exit.push_back(e);
        total.push_back(l + s + e);
        // Interleaved with the module's runs: the same registrations into a registry of our own.
        SoapRegistry registry;
        t.restart();
        ServiceContracts::registerAll(registry);
        contracts.push_back(double(t.nsecsElapsed()) / 1e6);
        ServiceContracts::unregisterAll(registry);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("module load + DBSync + LibExit on the demo database (median of %d; the first load of the\n"
                "process also maps the library, later ones find it resident)\n", runs);
    std::printf("  first run  : %7.2f ms (load %.2f, DBSync %.2f, LibExit %.2f)\n", total[0], load[0], sync[0], exit[0]);
    std::printf("  load       : %7.2f ms\n", median(load));
    std::printf("  DBSync     : %7.2f ms\n", median(sync));
    std::printf("  LibExit    : %7.2f ms\n", median(exit));
    std::printf("  total      : %7.2f ms (goal < 50)\n", median(total));
    SoapRegistry registry;
    ServiceContracts::registerAll(registry);
    std::printf("  of which the service contract registry (%d interfaces, %d types): %.2f ms (first run %.2f)\n",
                registry.interfaceCount(), registry.typeCount(), median(contracts), contracts[0]);
    return 0;
}
