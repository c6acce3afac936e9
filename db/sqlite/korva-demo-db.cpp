// SPDX-License-Identifier: MIT
// Builds the demo database of the ERP stand-in, optionally with benchmark data:
//   korva-demo-db PATH [--scale N]
//   korva-demo-db postgresql://user@host:port/database [--scale N]
// The role password comes from the environment (KORVA_ROLE_PASSWORD), never from the command
// line, where other users of the machine could read it; so does the server's password (libpq
// reads PGPASSWORD or the password file ~/.pgpass).
#include "DemoDatabase.h"
#include "PostgreSqlDemoDatabase.h"
#include "ScaleData.h"
#include "core/KorvaException.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

namespace {

// Returns 2 so that main can end with `return usage(err)`; a wrong command line is thus told apart
// from a failure while building, which ends with 1.
int usage(QTextStream &err)
{
    err << "uso: korva-demo-db ARQUIVO [--scale N]\n"
           "     korva-demo-db postgresql://usuario@servidor:porta/banco [--scale N]\n"
           "  N: fator dos dados de escala (1 = 1.000 empresas, 200.000 entidades, 1.000.000 materiais,\n"
           "     100.000 contas contábeis; aceita frações, por exemplo 0.1)\n"
           "  A senha da role KORVA_USER vem da variável de ambiente KORVA_ROLE_PASSWORD.\n";
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    // Zero stands for "no scale data": the generating step below runs only when the option was
    // given with a positive factor.
    double scale = 0;
    if (const qsizetype at = args.indexOf(QStringLiteral("--scale")); at >= 0) {
        bool ok = false;
        // When "--scale" is the last argument there is no value to convert, so `ok` stays false
        // and the usage text is shown. A value that is not a number, zero or a negative one ends
        // the same way.
        scale = at + 1 < args.size() ? args.at(at + 1).toDouble(&ok) : 0;
        if (!ok || scale <= 0)
            return usage(err);
        // Takes out the option and its value, so it may stand before or after the path: "--scale
        // 0.1 demo.db" and "demo.db --scale 0.1" both leave just "demo.db". A second "--scale"
        // would stay in the list and fail the count check that follows.
        args.remove(at, 2);
    }
    // The dash test keeps a mistyped option such as "--help" from being taken for a file name.
    if (args.size() != 1 || args.first().startsWith(u'-'))
        return usage(err);
    const QString path = args.first();

    DemoOptions options;
    // An unset variable gives an empty string, which does not stop the build; the report then says
    // that the role cannot be enabled.
    options.rolePassword = qEnvironmentVariable("KORVA_ROLE_PASSWORD");
    try {
        QElapsedTimer timer;
        timer.start();
        const bool server = ConnectionSettings::isPostgreSqlUrl(path);
        if (server)
            PostgreSqlDemoDatabase::create(ConnectionSettings::postgreSqlUrl(path), options);
        else
            DemoDatabase::create(path, options);
        out << "Banco de demonstração criado em " << path << " em " << timer.elapsed() << " ms: "
            << DemoDatabase::scripts().size() << " scripts\n"
            << (options.rolePassword.isEmpty()
                    ? "  role KORVA_USER sem senha (KORVA_ROLE_PASSWORD vazia): a role não poderá ser habilitada\n"
                    : server ? "  senha da role KORVA_USER registrada (hash bcrypt)\n"
                             : "  senha da role KORVA_USER registrada (hash SHA-256 com salt)\n");
        // Puts the first report out before the scale data is generated, which may take long; if
        // that step throws, the user has already read that the demo database was created.
        out.flush();
        if (scale > 0) {
            timer.restart();
            const ScaleData::Counts c = ScaleData::generate(path, scale);
            out << "Dados de escala " << scale << " em " << timer.elapsed() << " ms: " << c.companies
                << " empresas com parâmetros, " << c.entities << " entidades, " << c.materials << " materiais, "
                << c.accounts << " contas contábeis\n";
        }
        // Measured after the scale step, so the size includes its rows; 5242880 bytes print as
        // "5.0 MiB". A server database has no local file to measure.
        if (!server)
            out << "Arquivo: " << QString::number(QFileInfo(path).size() / 1048576.0, 'f', 1) << " MiB\n";
    } catch (const KorvaException &e) {
        err << "korva-demo-db: " << e.message() << '\n';
        return 1;
    }
    return 0;
}
