// SPDX-License-Identifier: MIT
#include "ApplyToCompanies.h"
#include "DetailQueryTable.h"
#include "ListCopy.h"
#include "ParametrosSql.h"
#include "U_ParametroTransportadoraDetalhe.h"
#include "U_ParametrosTransportadora.h"
#include "core/Abort.h"
#include "core/KorvaException.h"
#include "db/Field.h"
#include "db/Query.h"
#include "session/U_KORVA.h"
#include "widgets/MessageCapture.h"

namespace {

// Copies chosen settings and list rows from a source company into others by driving hidden detail
// screens. standOn() moves those screens to a company and reads its rows, a comparison with the
// source is built on them, and plan() sorts the differences into what is written and what is held
// back. preview() stops there, while apply() goes on through the screen's own save. All calls
// share the one set of screens, so each call to standOn() ends the use of the previous company's
// rows.
QString where(const QString &path, const QString &caption)
{
    return path.isEmpty() ? caption : path + QStringLiteral(" › ") + caption;
}

QString shownOrEmpty(const QString &value)
{
    return value.isEmpty() ? QStringLiteral("(vazio)") : value;
}

} // namespace

ApplyToCompanies::ApplyToCompanies(double source)
    : m_source(source), m_screens(std::make_unique<TF_ParametrosTransportadora>())
{
    // The working screens hold one company's row at a time, read afresh before it is written.
    m_screens->MainTable.setSql(ParametrosSql::mainQuery() << QStringLiteral(" where codigo_empresa = :codigo_empresa"));
    // Must be set before standOn(), which opens the company's row through MainTable and then works
    // on the detail screen.
    m_screens->detalhe->MainTable = &m_screens->MainTable;
    QStringList lists;
    for (const ListCopy::List &l : ListCopy::lists())
        lists << l.query;
    // The source is compared with itself, with every list open, so the result offers all it has
    // and not just differences.
    m_everything = std::make_unique<CompanySettingsComparison>(*standOn(source, lists), source,
                                                               CompanySettingsComparison::Scope::Everything);
}

ApplyToCompanies::~ApplyToCompanies() = default;

QString ApplyToCompanies::action() const
{
    // The cast prints the code as a whole number, with no decimals or exponent.
    return QStringLiteral("Aplicado a partir da empresa %1").arg(qint64(m_source));
}

std::vector<std::pair<double, QString>> ApplyToCompanies::targets() const
{
    return CompanySettingsComparison::companiesBesides(m_source);
}

// Closes what the previous company left, then opens the row and lists of this one. Throws when the
// company has no row the user can see. The returned screen belongs to m_screens.
TF_ParametroTransportadoraDetalhe *ApplyToCompanies::standOn(double company, const QStringList &lists)
{
    TF_ParametroTransportadoraDetalhe &screen = *m_screens->detalhe;
    Query &row = m_screens->MainTable;
    if (row.isActive()) {
        // Edits left pending by the last company must not follow the screen to the next one.
        screen.discardChanges();
        row.close();
    }
    row.setParam(QStringLiteral("codigo_empresa"), company);
    row.open();
    if (row.isEmpty())
        throw KorvaException(QStringLiteral("A empresa %1 não tem parâmetros de transporte que você possa consultar.")
                                 .arg(qint64(company)));
    m_screens->abreMainTable2();
    // Only the lists chosen are read: the comparison looks at the lists that are open.
    for (const ListCopy::List &l : ListCopy::lists()) {
        Query *list = screen.query(l.query);
        // Closed even when not chosen, or a list opened by an earlier call would still be
        // compared.
        list->close();
        if (!lists.contains(l.query))
            continue;
        list->setParam(QString::fromUtf8(DetailQueryTable::find(l.query)->param), company);
        list->open();
    }
    return &screen;
}

// Fills the report and, in step with it, the settings and lists to hand to comparison.apply(). The
// setting pointers point into the comparison, which must outlive them.
ApplyToCompanies::Result ApplyToCompanies::plan(double company, const CompanySettingsComparison &comparison,
                                                const Choice &choice,
                                                std::vector<const CompanySettingsComparison::Setting *> &settings,
                                                QStringList &lists) const
{
    Result r;
    r.company = company;
    r.name = NomeEmpresa(company);
    for (const CompanySettingsComparison::Setting &s : comparison.settings()) {
        if (!choice.settings.contains(QString::fromUtf8(s.control->column)))
            continue;
        // A forbidden setting is reported with its reason but is not a change and is not passed on
        // for writing.
        if (s.forbidden) {
            r.notCopied << where(s.path, s.caption) + QStringLiteral(": ") + s.reason;
            continue;
        }
        r.changes << where(s.path, s.caption) + QStringLiteral(": ") + shownOrEmpty(s.mine) + QStringLiteral(" → ")
                + shownOrEmpty(s.theirs);
        settings.push_back(&s);
    }
    for (const CompanySettingsComparison::ListRows &l : comparison.lists()) {
        if (!choice.lists.contains(l.query) || l.added == 0)
            continue;
        r.changes << where(l.path, l.caption) + QStringLiteral(": %1 linha(s) a acrescentar").arg(l.added);
        lists << l.query;
    }
    // Held-back settings do not count: one forbidden setting and a list with 0 rows to add give
    // Unchanged, with one notCopied line.
    r.outcome = r.changes.isEmpty() ? Outcome::Unchanged : Outcome::Applied;
    return r;
}

ApplyToCompanies::Result ApplyToCompanies::preview(double company, const Choice &choice)
{
    const CompanySettingsComparison comparison(*standOn(company, choice.lists), m_source);
    std::vector<const CompanySettingsComparison::Setting *> settings;
    QStringList lists;
    return plan(company, comparison, choice, settings, lists);
}

ApplyToCompanies::Result ApplyToCompanies::apply(double company, const Choice &choice)
{
    TF_ParametroTransportadoraDetalhe &screen = *standOn(company, choice.lists);
    // Built again from rows just read, so the plan follows what the company holds now and not what
    // an earlier preview showed.
    const CompanySettingsComparison comparison(screen, m_source);
    std::vector<const CompanySettingsComparison::Setting *> settings;
    QStringList lists;
    Result r = plan(company, comparison, choice, settings, lists);
    // Leaves before Altera(), so a company with nothing to change is not put through a save.
    if (r.outcome == Outcome::Unchanged)
        return r;
    // The save's rules speak to the user in message boxes: here each company's are kept with it.
    MessageCapture messages;
    screen.nomeiaGravacao(action());
    try {
        screen.Altera();
        comparison.apply(settings, lists);
        screen.Grava();
        // Messages from a save that went through are reported along with the changes.
        const QString said = messages.take();
        if (!said.isEmpty())
            r.changes << said;
        return r;
    } catch (const Abort &) {
        // The abort's own text is not used; the reason is whatever the rules said in the captured
        // messages.
        r.refusal = messages.take();
        if (r.refusal.isEmpty())
            r.refusal = QStringLiteral("A gravação foi interrompida.");
    } catch (const std::exception &e) {
        const auto *k = dynamic_cast<const KorvaException *>(&e);
        r.refusal = k ? k->message() : QString::fromUtf8(e.what());
    }
    // Rolled back by the save: the company keeps what it had.
    screen.discardChanges();
    r.outcome = Outcome::Refused;
    return r;
}
