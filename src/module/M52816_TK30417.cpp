// SPDX-License-Identifier: MIT
#include "M52816_TK30417.h"
#include "core/Clock.h"
#include "core/FormatSettings.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "parameters/U_ParametrosTransportadora.h"
#include "parameters/U_ProcessarContabilizacaoInconsistencia.h"
#include "session/DeploymentSettings.h"
#include "session/ModuleObjects.h"
#include "session/U_Datamodule_Library.h"
#include "session/U_Erro.h"
#include "session/U_KORVA.h"
#include "services/ServiceContracts.h"
#include "services/UDeDadosParaJSON.h"
#include "soap/SoapRegistry.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/MessageService.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <cstdio>

namespace {

// Screens opened without waiting stay until the module is unloaded; their code lives here.
QList<QPointer<QDialog>> &modelessScreens()
{
    // Each pointer turns null when its dialog is destroyed, so LibExit can delete through the list
    // without touching a screen already gone.
    static QList<QPointer<QDialog>> screens;
    return screens;
}

// Runs the body of an exported function and turns its exceptions into a return code: 0 when it
// finishes, 1 after a failure is reported.
int guardedExport(const char *name, const std::function<void()> &action)
{
    try {
        action();
        return 0;
    } catch (const std::exception &e) {
        // F_Erro exists only between loadModule and LibExit; outside that span the failure goes to
        // standard error.
        if (F_Erro)
            ExceptionGuard::report(nullptr, e);
        else
            std::fprintf(stderr, "%s: %s\n", name, e.what());
    } catch (...) {
        std::fprintf(stderr, "%s: unknown failure\n", name);
    }
    return 1;
}

template<class T>
void release(T *&global)
{
    // The global is cleared before the delete, so code run by the destructor finds null rather
    // than an object half destroyed. A null global is fine, as deleting null does nothing.
    T *object = global;
    global = nullptr;
    delete object;
}

// More than 3 hours (0.125 day) apart either way; counted in whole milliseconds, so exactly
// 3 hours is still in step.
bool clocksDisagree(const QDateTime &server, const QDateTime &local)
{
    // The limit is 10,800,000 ms. The difference is positive when the server is ahead, so both
    // signs are tested.
    const qint64 limit = 3 * 3600 * 1000;
    const qint64 apart = local.msecsTo(server);
    return apart > limit || apart < -limit;
}

// The one place that knows which list screen the module opens.
QDialog *createParametersList()
{
    return new TF_ParametrosTransportadora;
}

} // namespace

// The load-time steps. The loader may keep the library resident after the host unloads it, so
// a later load that finds the module finalised runs them again from DBSync.
void loadModule()
{
    // When this throws at load, DataModule_Library stays null and DBSync tries the whole load
    // again.
    if (!QApplication::instance())
        throw std::runtime_error("the host must create the QApplication before loading the module");
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2;
    F_PesquisaGlobal = new TF_PesquisaGlobal;
    F_Erro = new TF_Erro;
    TF_ProcessarContabilizacaoInconsistencia::installFactory();
    DataModule_Library = new TDataModule_Library(QApplication::instance());
    FormatSettings::global().shortDateFormat = QStringLiteral("dd/mm/yyyy");
    ServiceContracts::registerAll(SoapRegistry::global(),
                                  ServiceContracts::deploymentNamespaces(DeploymentSettings::load().serviceNamespaces));
    buildJsonTables();
}

// Runs when the dynamic loader brings the library in, before the host can call an export. The
// guard keeps exceptions from reaching the loader.
__attribute__((constructor)) static void moduleLoad()
{
    guardedExport("load", loadModule);
}

int DBSync(void *, quintptr Handle, void *)
{
    return guardedExport("DBSync", [Handle] {
        // Null after LibExit or after a load that stopped early.
        if (!DataModule_Library)
            loadModule();
        // The handler reads F_Erro when it is called, so LibExit removes the handler before it
        // releases the dialog.
        ExceptionGuard::setHandler([](QObject *sender, const std::exception &e) { F_Erro->Translate(sender, e); });
        Database &db = DataModule_Library->Database1;
        db.close();
        db.setHandle(Handle);
        QString text;
        SincronizaParametros(text);
        // The handle is taken off while the parameter list is replaced, and put back afterwards.
        db.setHandle(0);
        // One parameter per line; blank lines, such as the one after a final line break, are
        // dropped.
        db.setParams(text.split(u'\n', Qt::SkipEmptyParts));
        db.setHandle(Handle);
        bool isNumber = false;
        const int language = db.param(QStringLiteral("LANGUAGE")).trimmed().toInt(&isNumber);
        // A LANGUAGE that is absent or not a whole number selects language 1; " 2 " selects 2
        // because it is trimmed first.
        DataModule_Library->siLangDispatcher_Main.setActiveLanguage(isNumber ? language : 1);
        ModuleObjects::checkAtSync(db);
    });
}

// Opens the parameters screen, waiting for it to close when Modal is not zero. The difference
// between the clocks is checked only for a modal opening, where it replaces the screen with a
// warning.
int Ex_F_ParametrosTransportadora(void *, unsigned char Modal)
{
    return guardedExport("Ex_F_ParametrosTransportadora", [Modal] {
        // The pointer owns the screen until it is shown without waiting, so an exception before
        // that, as in reading the server's time, still destroys it.
        std::unique_ptr<QDialog> screen(createParametersList());
        F_ParametrosTransportadora = static_cast<TF_ParametrosTransportadora *>(screen.get());
        const QDateTime server = DataHoraServidor();
        const QDateTime local = Clock::now();
        if (!Modal) {
            // Listed before ownership is given up, so that LibExit can find and delete the screen.
            modelessScreens().append(screen.get());
            screen.release()->show();
            return;
        }
        if (clocksDisagree(server, local))
            MessageService::warning(QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        else
            screen->exec();
        screen.reset(); // the screen's destructor clears F_ParametrosTransportadora
    });
}

int LibExit()
{
    return guardedExport("LibExit", [] {
        // Screens go first, while the search forms, error dialog and data module created by
        // loadModule still exist.
        for (const QPointer<QDialog> &screen : std::as_const(modelessScreens()))
            delete screen.data();
        modelessScreens().clear();
        F_ParametrosTransportadora = nullptr;
        ExceptionGuard::setHandler({});
        release(F_PesquisaGlobal5);
        release(F_PesquisaGlobal2);
        release(F_PesquisaGlobal);
        release(F_Erro);
        AccountingInconsistencyReport::factory() = {};
        // The null left here is what makes a later DBSync load the module again.
        release(DataModule_Library);
        ServiceContracts::unregisterAll(SoapRegistry::global());
        freeJsonTables();
    });
}
