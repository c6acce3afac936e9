// SPDX-License-Identifier: MIT
#include "SettingsCommand.h"
#include "core/Abort.h"
#include "core/KorvaException.h"
#include "db/Database.h"
#include "db/Field.h"
#include "db/Query.h"
#include "db/TransactionGuard.h"
#include "parameters/SettingsDiff.h"
#include "parameters/SettingsImport.h"
#include "parameters/SettingsReader.h"
#include "parameters/U_ParametroTransportadoraDetalhe.h"
#include "parameters/U_ParametrosTransportadora.h"
#include "widgets/MessageService.h"

#include <QTimer>
#include <QToolButton>

namespace {

// Joins page and caption both in the printed places and in the path that chosen() splits again, so
// the two stay in step.
const QString separator = QStringLiteral(" › ");

// The cast matters: arg() with a double would print 1234567 as 1.23457e+06.
QString companyName(double code) { return QStringLiteral("empresa %1").arg(qint64(code)); }

QString textOf(const std::exception &e)
{
    const auto *k = dynamic_cast<const KorvaException *>(&e);
    return k ? k->message() : QString::fromUtf8(e.what());
}

// The words of a path ("CTe › Geral", "CTe/Geral"), for comparing without regard to capitals.
QStringList words(const QString &path, const QString &by)
{
    // Empty parts are dropped, so "/CTe//Geral" gives the same two words as "CTe/Geral": "cte" and
    // "geral".
    QStringList parts = path.split(by, Qt::SkipEmptyParts);
    for (QString &part : parts)
        part = part.trimmed().toCaseFolded();
    return parts;
}

// While it lives, the screens' messages are kept rather than shown, and answered with their
// default button: a refused save is reported with its rule's own words.
class KeptMessages
{
public:
    KeptMessages()
    {
        // The responder holds a pointer to this object, so the object must not be copied or moved,
        // and the destructor must remove the responder before the pointer goes stale. It removes
        // it outright instead of restoring an earlier one, so two of these must not overlap.
        MessageService::setResponder([this](MessageService::Kind, const QString &text, MessageService::Buttons buttons) {
            texts << text;
            return MessageService::defaultAnswer(buttons);
        });
    }
    ~KeptMessages() { MessageService::setResponder({}); }
    QStringList texts;
};

// Changes the company for the whole database session, not just for this query. EmpresaAtual and
// LogotipoEmpresa read the same package state.
void setCurrentCompany(double code)
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"));
    q.setParam(QStringLiteral("empresa"), code);
    q.execSql();
}

} // namespace

bool SettingsCommand::chosen(const QStringList &only, const QString &page, const QString &caption, const QString &column)
{
    if (only.isEmpty())
        return true;
    // Page "Impostos › Empresa" with caption "INSS" gives the words impostos, empresa, inss. A
    // list passes an empty caption, which adds no word.
    const QStringList path = words(page + separator + caption, separator);
    for (const QString &entry : only) {
        // A column or list name must match in full, apart from capitals.
        if (entry.compare(column, Qt::CaseInsensitive) == 0)
            return true;
        const QStringList wanted = words(entry, QStringLiteral("/"));
        // The entry must match the start of the path word by word: "Impostos/Empresa" chooses
        // everything below it, but "Imp" or "INSS" alone does not match by path. An entry such as
        // "/" has no words and would match every path without the first test.
        if (!wanted.isEmpty() && wanted.size() <= path.size() && path.mid(0, wanted.size()) == wanted)
            return true;
    }
    return false;
}

int SettingsCommand::exportTo(const QList<double> &companies, const QString &file, const QString &database,
                              const QString &user)
{
    // The counts are printed only after the file is written, so an exception from reading or
    // writing leaves no success lines behind.
    const SettingsPackage package = SettingsReader::read(companies, database, user);
    package.write(file);
    for (const SettingsPackage::Company &c : package.companies) {
        int rows = 0;
        for (const SettingsPackage::List &l : c.lists)
            rows += int(l.rows.size());
        m_out << companyName(c.code) << ": " << c.settings.size() << " configurações, " << rows << " linhas de listas\n";
    }
    m_out << "pacote gravado em " << file << '\n';
    return 0;
}

int SettingsCommand::diff(const SettingsPackage &package)
{
    const std::vector<SettingsDiff::Difference> differences = SettingsDiff::compare(package);
    // An empty side is printed as "(nada)", so that a value present on one side only still gives a
    // readable line.
    for (const SettingsDiff::Difference &d : differences)
        m_out << companyName(d.company) << ": " << d.place << ": banco " << (d.here.isEmpty() ? QStringLiteral("(nada)") : d.here)
              << " | pacote " << (d.package.isEmpty() ? QStringLiteral("(nada)") : d.package) << '\n';
    if (differences.empty())
        m_out << "nenhuma diferença\n";
    return differences.empty() ? 0 : 1;
}

int SettingsCommand::import(const SettingsPackage &package, const QString &file, const QStringList &only, bool dryRun)
{
    bool allImported = true;
    // The call stands left of && on purpose: the other way round, the first refusal would skip the
    // remaining companies. Each company is saved on its own, so a later refusal does not undo an
    // earlier import.
    for (const SettingsPackage::Company &c : package.companies)
        allImported = importCompany(c, file, only, dryRun) && allImported;
    return allImported ? 0 : 1;
}

bool SettingsCommand::importCompany(const SettingsPackage::Company &company, const QString &file,
                                    const QStringList &only, bool dryRun)
{
    const QString name = companyName(company.code);
    // Declared before the list screen, so it is destroyed after it and also catches what the
    // screen says while opening and closing.
    KeptMessages messages;
    setCurrentCompany(company.code);
    // The user's own screens: their rights, save rules and history apply as to a save by hand.
    TF_ParametrosTransportadora list;
    list.show();
    Query &rows = list.MainTable;
    // Leaves the table on the company's row, which is the row the click on B_Altera further down
    // is meant to open. Running off the end means the company is not in this user's list.
    for (rows.first(); !rows.eof(); rows.next()) {
        if (rows.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat() == company.code)
            break;
    }
    if (rows.isEmpty() || rows.eof()) {
        m_err << name << ": recusada: a empresa não tem parâmetros de transporte que este usuário possa alterar\n";
        return false;
    }
    messages.texts.clear(); // what opening the list said is no refusal
    // imported says that the save went through, complete that no chosen setting had to be left
    // out. The company counts as a success only with both.
    bool imported = false;
    bool complete = true;
    QString refusal;
    // Queued before the click below, because the click does not come back until the detail dialog
    // closes. The zero timer fires from the event loop running while the dialog is open, and the
    // captured locals are still alive then. If the dialog never opens, imported stays false and
    // the company is reported as refused.
    QTimer::singleShot(0, list.detalhe, [&] {
        TF_ParametroTransportadoraDetalhe &screen = *list.detalhe;
        // Exceptions are stopped inside the lambda, since Qt does not support throwing them
        // through its event loop.
        try {
            if (screen.NO_Update)
                throw KorvaException(QStringLiteral("o usuário não tem o direito de alterar os parâmetros de transporte"));
            const SettingsImport import(screen, company, file);
            // These hold pointers to the elements of import, so import must outlive them and its
            // lists must not change before apply().
            std::vector<const SettingsImport::Setting *> settings;
            for (const SettingsImport::Setting &s : import.settings()) {
                const SettingsPackage::Setting &p = *s.setting;
                if (!chosen(only, p.page, p.caption, p.column))
                    continue;
                const QString place = p.page + separator + p.caption + QStringLiteral(" (") + p.column + u')';
                // A setting that cannot be imported is reported and left out while the others go
                // on, but it makes the company's result false.
                if (!s.refusal.isEmpty()) {
                    m_err << name << ": " << place << ": não importada: " << s.refusal << '\n';
                    complete = false;
                    continue;
                }
                m_out << name << ": " << place << ": " << s.here << " -> " << s.theirs << '\n';
                settings.push_back(&s);
            }
            std::vector<const SettingsImport::List *> lists;
            for (const SettingsImport::List &l : import.lists()) {
                if (!chosen(only, l.list->caption, QString(), l.list->name))
                    continue;
                m_out << name << ": " << l.list->caption << " (" << l.list->name << "): " << l.added.size()
                      << " linhas a adicionar\n";
                lists.push_back(&l);
            }
            // Having nothing to do is a success. No save is run, and the dialog is closed further
            // down.
            if (settings.empty() && lists.empty()) {
                m_out << name << ": nada a importar\n";
                imported = true;
            } else {
                import.apply(settings, lists);
                // One transaction for the company: the row, its integration settings and its lists.
                TransactionGuard transaction(screen.MainTable->database());
                screen.B_GravaClick();
                // A successful save closes the dialog, so one still visible means that the save
                // was stopped. A dry run goes through the same save and its rules, then leaves
                // without the commit, and the guard undoes the work.
                imported = !screen.isVisible();
                if (imported && !dryRun)
                    transaction.commit();
            }
        } catch (const Abort &) {
            // The rule that stopped the save told why in a message.
        } catch (const std::exception &e) {
            refusal = textOf(e);
        }
        // A dialog left open would keep the click below from returning.
        if (screen.isVisible())
            screen.done(QDialog::Rejected);
    });
    list.B_Altera->click();
    if (!imported) {
        // The rules' messages come first, then the text of an exception. The fixed sentence is for
        // a save that stopped without giving a reason.
        QStringList why = messages.texts;
        if (!refusal.isEmpty())
            why << refusal;
        if (why.isEmpty())
            why << QStringLiteral("a gravação não foi concluída");
        m_err << name << ": recusada, nada gravado: " << why.join(QStringLiteral("; ")) << '\n';
        return false;
    }
    if (dryRun)
        m_out << name << ": simulação, nada gravado\n";
    return complete;
}
