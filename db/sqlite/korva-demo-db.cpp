// SPDX-License-Identifier: MIT
// Builds the demo database file of the ERP stand-in:
//   korva-demo-db PATH
// The role password comes from the environment (KORVA_ROLE_PASSWORD), never from the command
// line, where other users of the machine could read it.
#include "DemoDatabase.h"
#include "core/KorvaException.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

namespace {

int usage(QTextStream &err)
{
    err << "uso: korva-demo-db ARQUIVO\n"
           "  A senha da role KORVA_USER vem da variável de ambiente KORVA_ROLE_PASSWORD.\n";
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1 || args.first().startsWith(u'-'))
        return usage(err);
    const QString path = args.first();

    DemoOptions options;
    options.rolePassword = qEnvironmentVariable("KORVA_ROLE_PASSWORD");
    try {
        QElapsedTimer timer;
        timer.start();
        DemoDatabase::create(path, options);
        out << "Banco de demonstração criado em " << path << " em " << timer.elapsed() << " ms: "
            << DemoDatabase::scripts().size() << " scripts\n"
            << (options.rolePassword.isEmpty()
                    ? "  role KORVA_USER sem senha (KORVA_ROLE_PASSWORD vazia): a role não poderá ser habilitada\n"
                    : "  senha da role KORVA_USER registrada (hash SHA-256 com salt)\n");
        out << "Arquivo: " << QString::number(QFileInfo(path).size() / 1048576.0, 'f', 1) << " MiB\n";
    } catch (const KorvaException &e) {
        err << "korva-demo-db: " << e.message() << '\n';
        return 1;
    }
    return 0;
}
