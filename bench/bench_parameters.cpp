// SPDX-License-Identifier: MIT
// The parameters list with about 1,000 companies, and saving one row, each beside the engine's
// own time for the same statements.
//   bench_parameters [scale] [--database postgresql://user@host:port/database]
// On PostgreSQL the demo database replaces the named one and the scale data goes into a second
// database of the same name with "_scale" added.
#include "BenchSupport.h"
#include "DemoDatabase.h"
#include "core/KorvaException.h"
#include "PostgreSqlDemoDatabase.h"
#include "ScaleData.h"
#include "StandInRoutines.h"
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
#include <QUrl>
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

// The engine alone saving: the translated modify statement bound and run in a transaction.
qint64 engineSave(Connection &connection, const TranslatedPart &part, const QVector<QVariant> &values)
{
    auto *pg = dynamic_cast<PostgreSqlConnection *>(&connection);
    if (!pg) {
        connection.startTransaction();
        const qint64 changed = connection.execute(part, values)->rowsAffected();
        connection.commit();
        return changed;
    }
    const QList<QByteArray> texts = PostgreSqlConnection::bindTexts(values);
    std::vector<const char *> params;
    for (const QByteArray &text : texts)
        params.push_back(text.isEmpty() ? nullptr : text.constData());
    PQclear(PQexec(pg->handle(), "BEGIN"));
    PGresult *result = PQexecParams(pg->handle(), part.sql.toUtf8().constData(), int(params.size()), nullptr,
                                    params.data(), nullptr, nullptr, 0);
    const qint64 changed = QByteArray(PQcmdTuples(result)).toLongLong();
    PQclear(result);
    PQclear(PQexec(pg->handle(), "COMMIT"));
    return changed;
}

Measure measure(const QString &path)
{
    Database database;
    Connection &connection = BenchSupport::openDemo(database, path);

    Measure m;
    TF_ParametrosTransportadora list;
    const QString mainSql = connection.translator().translate(list.MainTable.sqlText())->parts.front().sql;
    std::tie(m.list, m.engineList) = interleaved(
        5,
        [&] {
            list.MainTable.close();
            list.MainTable.open();
            list.MainTable.fetchAll();
        },
        [&] { m.rows = engineRead(connection, mainSql); });

    // The engine alone: the same translated modify statement, bound and run in a transaction, on
    // the second company's row (a change to the screen's row would be another user's change,
    // which the screen's save then stops at). Both sides change their row each time (SQLite
    // commits an unchanged row without writing).
    const QString changed = QStringLiteral("DIAS_ALERTA_VECTO_SEGURO");
    const auto modify = connection.translator().translate(list.UPD_MainTable.sql(UpdateSql::Kind::Modify).join(u'\n'));
    const TranslatedPart &part = modify->parts.front();
    QVector<QVariant> values;
    list.MainTable.first();
    list.MainTable.next();
    for (const QString &name : part.params) {
        const bool old = name.startsWith(u"OLD_");
        Field *f = list.MainTable.findField(old ? name.mid(4) : name);
        values << (f ? (old ? f->oldValue() : f->value()) : QVariant());
    }

    // One save: the framework posts (save rules), applies the modify statement and commits.
    list.MainTable.first();
    list.abreMainTable2();
    TF_ParametroTransportadoraDetalhe &detail = *list.detalhe;
    detail.MainTable = &list.MainTable;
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
            if (engineSave(connection, part, values) != 1)
                throw KorvaException(QStringLiteral("the engine's save changed no row"));
        });
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BenchSupport::messagesToStandardError();
    // The module's screens call the ERP's server routines, which SQLite files get from the stand-in.
    StandInRoutines::registerExtension();
    QStringList args = app.arguments().mid(1);
    QString server;
    if (const qsizetype at = args.indexOf(QStringLiteral("--database")); at >= 0 && at + 1 < args.size()) {
        server = args.at(at + 1);
        args.remove(at, 2);
    }
    const double scale = args.isEmpty() ? 1.0 : args.first().toDouble();
    QTemporaryDir dir;
    // A demo database, a file or the server's database of the URL with a suffix.
    const auto create = [&](const QString &name) {
        if (server.isEmpty()) {
            const QString path = dir.filePath(name + QStringLiteral(".db"));
            DemoDatabase::create(path);
            return path;
        }
        ConnectionSettings settings = ConnectionSettings::postgreSqlUrl(server);
        settings.databaseName += name == u"demo" ? QString() : u'_' + name;
        PostgreSqlDemoDatabase::create(settings);
        QUrl url(server);
        url.setPath(u'/' + settings.databaseName);
        return url.toString();
    };
    const QString demo = create(QStringLiteral("demo"));
    const Measure small = measure(demo);
    const QString scaled = create(QStringLiteral("scale"));
    ScaleData::generate(scaled, scale);
    const Measure large = measure(scaled);

    std::printf("parameters list (median of 5) and one save (median of 9), interleaved with the engine; %s\n",
                qPrintable(server.isEmpty() ? QString(u"files in " + dir.path()) : QString(u"on " + server)));
    for (const auto &[name, m] : {std::pair{"demo", small}, {"scale", large}}) {
        std::printf("  %-5s list of %4d rows: %8.1f ms, engine %8.1f ms, ratio %.2f (goal <= 1.5)\n", name, m.rows, m.list,
                    m.engineList, m.list / m.engineList);
        std::printf("  %-5s save one row     : %8.2f ms, engine %8.2f ms, ratio %.2f (goal < 100 ms on the demo)\n", name,
                    m.save, m.engineSave, m.save / m.engineSave);
    }
    return 0;
}
