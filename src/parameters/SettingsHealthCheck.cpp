// SPDX-License-Identifier: MIT
#include "SettingsHealthCheck.h"
#include "CodeFieldTable.h"
#include "CompanySettingsComparison.h"
#include "DetailQueryTable.h"
#include "SettingIndex.h"
#include "U_ParametroTransportadoraDetalhe.h"
#include "U_ParametrosTransportadora.h"
#include "UserListTable.h"
#include "core/Abort.h"
#include "core/KorvaException.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/Query.h"
#include "session/U_KORVA.h"
#include "widgets/MessageCapture.h"

#include <QSet>

namespace {

// Runs the detail screen's checks on a set of screens of its own, one company at a time. The
// constructor notes the row of each accessible company and reads the inactive list users once.
// check() then moves the shared main table to a company's row, opens the second table and collects
// code problems, save refusals and inactive users, in that order. The checks read whatever row is
// current, so the positioning has to come first.
QString utf8(const char *text) { return QString::fromUtf8(text); }

// The setting of a control, as the setting search shows and reaches it.
void place(SettingsHealthCheck::Problem &problem, const QString &control)
{
    // A control the index does not know keeps index -1, and its object name stands in for the
    // setting's caption.
    problem.index = SettingIndex::indexOf(control);
    problem.setting = problem.index < 0 ? control : SettingIndex::settings()[size_t(problem.index)].shown();
}

// The user-list rule's own words.
const QString inactiveUser = QStringLiteral("Atenção! Esse Usuário encontra-se inativado no Sistema. Verificar o "
                                            "Cadastro de Entidades!");

} // namespace

SettingsHealthCheck::SettingsHealthCheck() : m_screens(std::make_unique<TF_ParametrosTransportadora>())
{
    // The list's own rows, as the user would open them, for the companies he may access.
    QSet<double> accessible;
    for (const auto &[code, name] : CompanySettingsComparison::companiesBesides(-1))
        accessible.insert(code);
    Query &rows = m_screens->MainTable;
    rows.open();
    rows.fetchAll();
    for (rows.first(); !rows.eof(); rows.next()) {
        const double company = rows.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
        if (accessible.contains(company)) {
            m_companies.push_back(company);
            // Pushed together with the company code, so one index serves both vectors, and check()
            // can return to the row by its number.
            m_rows.push_back(rows.recNo());
        }
    }
    // The detail screen works through a pointer to the main table; it is given the list's query so
    // that both follow the same current row.
    m_screens->detalhe->MainTable = &rows;
    readListUsers();
}

SettingsHealthCheck::~SettingsHealthCheck() = default;

std::vector<SettingsHealthCheck::Problem> SettingsHealthCheck::check(int i)
{
    Query &row = m_screens->MainTable;
    // The row must be current before abreMainTable2() and before the company name is read. at()
    // throws for an index outside the companies.
    row.setRecNo(m_rows.at(size_t(i)));
    m_screens->abreMainTable2();
    Problem base;
    base.company = m_companies.at(size_t(i));
    base.companyName = row.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString();
    std::vector<Problem> found;
    codeChecks(base, found);
    saveRules(base, found);
    // value() gives an empty list for a company without inactive users and adds nothing to the
    // hash.
    for (const QString &entry : m_inactiveUsers.value(base.company)) {
        Problem p = base;
        // Splits the entry at the separator: the part before it is the list's control or query
        // name, the rest is the user shown in brackets.
        place(p, entry.section(QChar(0x1f), 0, 0));
        p.problem = inactiveUser + QStringLiteral(" (") + entry.section(QChar(0x1f), 1) + u')';
        p.severity = Severity::Warning;
        found.push_back(p);
    }
    return found;
}

bool SettingsHealthCheck::exists(const QString &table, const QString &column, const QString &key,
                                 const QString &condition, const QVariant &code)
{
    // The separator keeps the parts apart in the key: without it "AB" with "C" and "A" with "BC"
    // would share one answer.
    const QString asked = QStringList{table, column, key, condition, code.toString()}.join(QChar(0x1f));
    const auto known = m_found.constFind(asked);
    // A lookup that found nothing is remembered as well, so a missing code shared by many
    // companies costs one query.
    if (known != m_found.cend())
        return *known;
    const bool there = BuscaRegistro(table, column, key, condition, code) != nullptr;
    m_found.insert(asked, there);
    return there;
}

// Each code field's check, as leaving the field makes it: the code must be in its table, under
// the check's condition for this company.
void SettingsHealthCheck::codeChecks(Problem &base, std::vector<Problem> &found)
{
    for (const CodeFieldTable::Row &r : CodeFieldTable::rows()) {
        const CodeField::Check &check = r.check;
        if (check.table.isEmpty()) // the checks beyond one lookup are the save rules'
            continue;
        const Query &dataSet = r.set == DetailPageTable::RowSet::Main ? m_screens->MainTable : m_screens->MainTable2;
        // A closed or empty table has no current code, so its fields are skipped.
        const Field *code = dataSet.isActive() && !dataSet.isEmpty() ? dataSet.findField(utf8(r.column)) : nullptr;
        // An empty code is not looked up. Zero counts as no code only for checks that run OnField;
        // for the others it is looked up like any code.
        if (!code || code->asString().isEmpty() || (check.runs == CodeField::Runs::OnField && code->asFloat() == 0))
            continue;
        // The cast keeps the company a whole number in the SQL text: as a double, 1234567 would be
        // written 1.23457e+06.
        const QString condition = check.condition.contains(QLatin1String("%1"))
            ? check.condition.arg(qint64(base.company))
            : check.condition;
        // The check may name several columns separated by commas; the first is enough to test
        // existence, so "A,B" asks for "A".
        if (exists(check.table, check.column.section(u',', 0, 0), check.key, condition, code->value()))
            continue;
        Problem p = base;
        place(p, utf8(r.edit));
        p.problem = check.message.isEmpty()
            ? QStringLiteral("O código %1 não foi localizado.").arg(code->asString())
            : check.message + QStringLiteral(" (") + code->asString() + u')';
        p.severity = Severity::Warning;
        found.push_back(p);
    }
}

// The rules every save runs, on the row put into edit and then dropped: the first one that
// refuses is what a save of this company would say.
void SettingsHealthCheck::saveRules(Problem &base, std::vector<Problem> &found)
{
    Query &row = m_screens->MainTable;
    // Collects the messages the rules raise, because an Abort is reported below through them and
    // not through a text of its own.
    MessageCapture messages;
    row.edit();
    try {
        m_screens->MainTableBeforePost(row);
    } catch (const Abort &) {
        Problem p = base;
        // Puts the message on one line: carriage returns become spaces, and simplified() turns
        // each run of white space, line feeds included, into a single space.
        p.problem = messages.take().replace(u'\r', u' ').simplified();
        p.severity = Severity::Error;
        found.push_back(p);
    } catch (const std::exception &e) {
        // A KorvaException gives its message as a QString; for other exceptions what() is read as
        // UTF-8.
        const auto *k = dynamic_cast<const KorvaException *>(&e);
        Problem p = base;
        p.problem = k ? k->message() : QString::fromUtf8(e.what());
        p.severity = Severity::Error;
        found.push_back(p);
    }
    // Reached after a refusal too, since the handlers above do not rethrow. It takes the main
    // table out of edit before check() moves to another row.
    row.cancel();
    // The second table is not put into edit here, so it is cancelled only if the rules left it in
    // that state.
    if (m_screens->MainTable2.state() == Query::State::Edit)
        m_screens->MainTable2.cancel();
}

// The users of every authorisation list that refuses an inactive one, read once for all
// companies; each user's entity is asked about once.
void SettingsHealthCheck::readListUsers()
{
    // Kept across the lists, so a user who appears in several is resolved once.
    QHash<QString, bool> active;
    for (const UserListTable::List &l : UserListTable::lists()) {
        if (!l.checksInactive)
            continue;
        const DetailQueryTable::List *shown = DetailQueryTable::find(utf8(l.query));
        Query users;
        users.setDatabaseName(QStringLiteral("Data_Base"));
        users.setSql(QStringLiteral("select codigo_empresa, usuario from %1 order by usuario").arg(utf8(l.table)));
        users.open();
        for (users.first(); !users.eof(); users.next()) {
            const QString user = users.fieldByName(QStringLiteral("USUARIO")).asString();
            if (!active.contains(user)) {
                const QVariant entity = BuscaCampo(QStringLiteral("KORVA_rh.V_FUNCIONARIO_ATIVO"), QStringLiteral("ID_ENTIDADE"),
                                                   QStringLiteral("USERNAME"), QString(), user);
                active.insert(user, EntidadeAtiva(entity.toDouble()) != 0);
            }
            // Filed under the list's grid when it has one, because place() looks the setting up by
            // control name; otherwise the query's name is used.
            if (!active.value(user))
                m_inactiveUsers[users.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat()]
                    << utf8(shown && shown->grid ? shown->grid : l.query) + QChar(0x1f) + user;
        }
    }
}
