// SPDX-License-Identifier: MIT
#include "CompanySettingsComparison.h"
#include "CodeFieldTable.h"
#include "CompanyCodes.h"
#include "DetailQueryTable.h"
#include "ListCopy.h"
#include "ParametrosSql.h"
#include "U_ParametroTransportadoraDetalhe.h"
#include "core/FormatFloat.h"
#include "core/KorvaException.h"
#include "db/Field.h"
#include "db/Query.h"
#include "session/U_KORVA.h"

namespace {

using Kind = DetailPageTable::Kind;
using Control = DetailPageTable::Control;

// Compares the transport parameters of the company on the detail screen with those of a second
// company, and copies chosen values into the screen's rows. The constructor opens the second
// company's two rows, then walks the control table and the list table to fill the settings and
// lists that callers read back. One pair of helpers picks the matching row on each side, so a
// control is compared and later written within the same row set. Copying reuses those open rows
// and takes pointers into the stored settings, so the object must stay alive until the copy is
// done.
QString utf8(const char *text) { return text ? QString::fromUtf8(text) : QString(); }

// The result points into `table`, so the table must outlive it; a temporary passed here would
// leave the pointer dangling. The first entry with the name wins, and null means that no entry has
// it.
template <class T> const T *named(const std::vector<T> &table, const QString &name)
{
    for (const T &item : table) {
        if (name == utf8(item.name))
            return &item;
    }
    return nullptr;
}

const DetailPageTable::Frame *frameNamed(const QString &name) { return named(DetailPageTable::frames(), name); }

// The setting's caption: its frame's, then its own. A control without a caption of its own
// continues the one before it on its line (the end of a band, the code of a component).
QString captionOf(const Control &c)
{
    QString own = utf8(c.caption).trimmed();
    if (own.isEmpty()) {
        // The loop does not stop at a match, so among several captioned controls to the left, the
        // last in table order gives the name. A blank edit after "Peso" becomes "Peso (até)", and
        // a blank code after it "Peso (código)". `*o.caption` reads the first character, so the
        // table must hold an empty string rather than null.
        for (const Control &o : DetailPageTable::controls()) {
            if (qstrcmp(o.frame, c.frame) == 0 && o.row == c.row && o.col < c.col && *o.caption)
                own = utf8(o.caption).trimmed() + (c.kind == Kind::Code ? QStringLiteral(" (código)")
                                                                         : QStringLiteral(" (até)"));
        }
    }
    const DetailPageTable::Frame *frame = frameNamed(utf8(c.frame));
    const QString frameCaption = frame ? utf8(frame->caption).trimmed() : QString();
    if (frameCaption.isEmpty())
        return own;
    if (own.isEmpty())
        return frameCaption;
    return frameCaption + QStringLiteral(" › ") + own;
}

// The switch a code without a caption of its own follows on its line ("Componente GRIS [x] [12]"),
// or null.
const Control *switchOf(const Control &code)
{
    if (code.kind != Kind::Code || *code.caption)
        return nullptr;
    const Control *before = nullptr;
    // Keeps the rightmost control to the left of the code: with controls at columns 10 and 40 and
    // the code at 60, the one at 40 stays.
    for (const Control &o : DetailPageTable::controls()) {
        if (qstrcmp(o.frame, code.frame) == 0 && o.row == code.row && o.col < code.col
            && (!before || o.col > before->col))
            before = &o;
    }
    // Just that nearest neighbour counts. When it is not a switch, the code stands as a setting of
    // its own, even if a switch lies further left.
    return before && before->kind == Kind::Flag ? before : nullptr;
}

// The code a switch turns on, or null.
const Control *codeOf(const Control &flag)
{
    if (flag.kind != Kind::Flag)
        return nullptr;
    // Runs switchOf backwards, so the two functions cannot disagree about a pair. The match is by
    // address: `flag` must be the element of controls() itself, as a copy of it would find
    // nothing.
    for (const Control &o : DetailPageTable::controls()) {
        if (switchOf(o) == &flag)
            return &o;
    }
    return nullptr;
}

bool compared(const Control &c)
{
    // A locked edit shows a column that is never stored; an action has none.
    return c.column && c.kind != Kind::Action && c.kind != Kind::Locked;
}

// The value two companies are compared on: what a check box shows, a number as a number.
QString comparable(const Control &c, const Field &field, const QString &shown)
{
    // Check boxes compare by their shown text, so a null and a 0 in a Flag column are both "Não"
    // and count as equal.
    switch (c.kind) {
    case Kind::Flag:
    case Kind::InvertedFlag:
        return shown;
    case Kind::Number:
    case Kind::Rate:
        // Seventeen significant digits are enough to tell any two different doubles apart, so a
        // difference hidden by the displayed decimals is still found. Null gives an empty text and
        // therefore differs from 0, which gives "0".
        return field.isNull() ? QString() : QString::number(field.asFloat(), 'g', 17);
    default:
        return field.asString();
    }
}

// The columns a setting writes: its own, the id it stands for, and the description and
// attributes the row reads for them.
QStringList writtenColumns(const Control &c)
{
    QStringList stored{utf8(c.column)};
    if (c.stores)
        stored << utf8(c.stores);
    QStringList columns = stored;
    if (c.kind == Kind::Code && c.description)
        columns << utf8(c.description);
    // Looks for the lookup columns that describe something this setting stores. Matching against
    // `stored` rather than the growing `columns` keeps a description just added from pulling in
    // further lookups.
    if (c.set == DetailPageTable::RowSet::Main) {
        for (const QString &lookup : ParametrosSql::lookupColumns()) {
            if (!columns.contains(lookup)
                && stored.contains(ParametrosSql::describedColumn(lookup), Qt::CaseInsensitive))
                columns << lookup;
        }
    }
    return columns;
}

} // namespace

const QStringList &CompanySettingsComparison::forbiddenColumns()
{
    // notCopyable compares these names case-sensitively with both the column a control edits and
    // the column it stores, so an entry must be spelled as in the control table.
    static const QStringList columns = {
        QStringLiteral("CODIGO_EMPRESA"),          QStringLiteral("CODIGO_EMITENTE"),
        QStringLiteral("EMITENTE_ID_ENTIDADE"),    QStringLiteral("USUARIO_FTP_INTEGRACAO"),
        QStringLiteral("SENHA_FTP_INTEGRACAO"),    QStringLiteral("SERIE_CTE"),
    };
    return columns;
}

// The leading `::` picks the file-local function; without it the member would call itself without
// end.
QString CompanySettingsComparison::captionOf(const Control &c) { return ::captionOf(c); }

bool CompanySettingsComparison::isSetting(const Control &c) { return compared(c); }

QStringList CompanySettingsComparison::writtenColumns(const Control &c) { return ::writtenColumns(c); }

std::vector<std::pair<double, QString>> CompanySettingsComparison::companiesBesides(double except)
{
    // As the screen's company list: the companies the database lets the user access; only those
    // with transport parameters have settings.
    Query companies;
    companies.setDatabaseName(QStringLiteral("Data_Base"));
    // Oracle's to_char keeps a place for the sign, so company 7 is listed as "( 07) " followed by
    // its name.
    companies.setSql({QStringLiteral("select e.codigo_empresa, '('||to_char(e.codigo_empresa,'09')||') '||e.razao_social razao_social"),
                      QStringLiteral("  from korva_fis.empresa e, korva_ven.parametros p"),
                      QStringLiteral(" where p.codigo_empresa = e.codigo_empresa"),
                      QStringLiteral("   and KORVA.PERMISSAO_EMPRESA(e.CODIGO_EMPRESA)=1"),
                      QStringLiteral("   and e.codigo_empresa <> :codigo_empresa"),
                      QStringLiteral(" order by e.razao_social")});
    companies.setParam(QStringLiteral("codigo_empresa"), except);
    companies.open();
    std::vector<std::pair<double, QString>> found;
    for (companies.first(); !companies.eof(); companies.next())
        found.emplace_back(companies.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat(),
                           companies.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString());
    return found;
}

QStringList CompanySettingsComparison::pathOf(const QString &frame)
{
    QStringList path;
    const DetailPageTable::Frame *f = frameNamed(frame);
    QString page = f ? utf8(f->page) : QString();
    // Climbs from the innermost page outwards and prepends each caption: a frame on "Geral", whose
    // page control lies on "CTe", gives "CTe", "Geral". The climb ends at a name that is no page,
    // so an unknown frame gives an empty path. The tables must not lead back to a page already
    // passed, or the loop would not end.
    while (const DetailPageTable::Page *p = named(DetailPageTable::pages(), page)) {
        path.prepend(utf8(p->caption));
        const DetailPageTable::PageControl *pc = named(DetailPageTable::pageControls(), utf8(p->pageControl));
        const QString host = pc ? utf8(pc->host) : QString();
        // A page control lies on a page or in a frame of one.
        const DetailPageTable::Frame *hostFrame = frameNamed(host);
        page = hostFrame ? utf8(hostFrame->page) : host;
    }
    return path;
}

CompanySettingsComparison::CompanySettingsComparison(TF_ParametroTransportadoraDetalhe &screen, double source,
                                                     Scope scope)
    : m_screen(screen), m_source(source), m_scope(scope), m_row(std::make_unique<Query>()), m_row2(std::make_unique<Query>())
{
    // The list's own statement, for the one company: only a company the user may see is read.
    m_row->setDatabaseName(QStringLiteral("Data_Base"));
    m_row->setSql(ParametrosSql::mainQuery() << QStringLiteral(" where codigo_empresa = :codigo_empresa"));
    m_row->setParam(QStringLiteral("codigo_empresa"), source);
    m_row->open();
    // An empty result can mean that the company has no parameters or that the user may not see
    // them, and one message covers both. The integration row opened next may be empty without an
    // error; its settings are then left out of the comparison.
    if (m_row->isEmpty())
        throw KorvaException(QStringLiteral("A empresa %1 não tem parâmetros de transporte que você possa consultar.")
                                 .arg(qint64(source)));
    m_row2->setDatabaseName(QStringLiteral("Data_Base"));
    m_row2->setSql(ParametrosSql::mainQuery2());
    m_row2->setParam(QStringLiteral("codigo_empresa"), source);
    m_row2->open();
    // Both rows must be open by now, since the comparison reads their fields directly.
    compareSettings();
    compareLists();
}

// Defined here because the header only forward-declares Query, and unique_ptr needs the complete
// type to delete the rows.
CompanySettingsComparison::~CompanySettingsComparison() = default;

// Returns the screen's live query, not a copy: what apply sets through it changes the screen's
// row, although this method is const.
Query &CompanySettingsComparison::mineOf(const Control &c) const
{
    return c.set == DetailPageTable::RowSet::Main ? *m_screen.MainTable : m_screen.integracao();
}

Query &CompanySettingsComparison::theirsOf(const Control &c) const
{
    return c.set == DetailPageTable::RowSet::Main ? *m_row : *m_row2;
}

// Read from the screen's current row at each call, not remembered. The screen must therefore stay
// on the same company between the comparison and apply, or codes would be checked against a
// different one.
double CompanySettingsComparison::target() const
{
    return m_screen.MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
}

void CompanySettingsComparison::compareSettings()
{
    const Query &integracao = m_screen.integracao();
    // A row without its integration settings yet (a new one) has nothing to copy them into.
    const bool integration = integracao.isActive() && !integracao.isEmpty() && !m_row2->isEmpty();
    for (const Control &c : DetailPageTable::controls()) {
        if (!compared(c) || (c.set == DetailPageTable::RowSet::Integration && !integration))
            continue;
        // The code left out here is found again by codeOf when its switch comes up, so the pair
        // makes one entry.
        if (!switchOf(c)) // a code that follows a switch goes with it
            addSetting(c, codeOf(c));
    }
}

void CompanySettingsComparison::addSetting(const Control &c, const Control *partner)
{
    bool differs = false;
    for (const Control *part : {&c, partner}) {
        if (!part)
            continue;
        const Field *mine = mineOf(*part).findField(utf8(part->column));
        const Field *theirs = theirsOf(*part).findField(utf8(part->column));
        // A column absent from either row drops the whole setting, partner included. Later steps
        // rely on this when they use fieldByName on the same columns.
        if (!mine || !theirs)
            return;
        // One differing part is enough: a switch that is on in both companies but turns on code 12
        // here and 15 there is listed as a difference.
        differs = differs
            || comparable(*part, *mine, shown(*part, mineOf(*part))) != comparable(*part, *theirs, shown(*part, theirsOf(*part)));
    }
    if (!differs && m_scope == Scope::Differences)
        return;
    // Worked out after the check above, because it may have to look a code up in the receiving
    // company, which settings that are not listed don't need.
    const QString reason = notCopyable(c, partner);
    m_settings.push_back({&c, pathOf(utf8(c.frame)).join(QStringLiteral(" › ")), captionOf(c),
                          shownWithPartner(c, partner, mineOf(c)), shownWithPartner(c, partner, theirsOf(c)),
                          !reason.isEmpty(), reason, partner, differs});
}

const QString &CompanySettingsComparison::ownSetting()
{
    // Callers recognise this case by comparing a setting's reason with this text, so any other
    // reason must be worded differently.
    static const QString reason = QStringLiteral("Configuração própria de cada empresa: não pode ser copiada.");
    return reason;
}

QString CompanySettingsComparison::notCopyable(const Control &c, const Control *partner) const
{
    for (const Control *part : {&c, partner}) {
        if (!part)
            continue;
        // Both parts go through this test before any code is looked up, so a forbidden column
        // gives its own reason even when a code is missing as well.
        if (forbiddenColumns().contains(utf8(part->column)) || (part->stores && forbiddenColumns().contains(utf8(part->stores))))
            return ownSetting();
    }
    for (const Control *part : {&c, partner}) {
        if (!part || !CompanyCodes::belongsToCompany(*part))
            continue;
        const Field &code = theirsOf(*part).fieldByName(utf8(part->column));
        // An empty code passes, since there is nothing to look up; copying it just empties the
        // field here.
        if (!code.asString().isEmpty() && !CompanyCodes::lookup(*part, code.value(), target()))
            return CompanyCodes::missing(code.asString(), target());
    }
    return {};
}

QString CompanySettingsComparison::shownWithPartner(const Control &c, const Control *partner, const Query &row) const
{
    const QString own = shown(c, row);
    // A switch and its code lie in one frame, so on one row.
    const QString code = partner ? shown(*partner, row) : QString();
    // A switch that is on with code 12 reads "Sim – 12", followed by the description if one is
    // found; with no code it is just "Sim".
    return code.isEmpty() ? own : own + QStringLiteral(" – ") + code;
}

void CompanySettingsComparison::compareLists()
{
    for (const ListCopy::List &l : ListCopy::lists()) {
        Query *mine = m_screen.query(l.query);
        const DetailQueryTable::List *shownIn = DetailQueryTable::find(l.query);
        // Skips lists the screen has not opened, which have no rows to compare with, and those not
        // tied to a frame, which have no place in the tree.
        if (!mine || !mine->isActive() || !shownIn)
            continue;
        const std::unique_ptr<Query> theirs = ListCopy::sourceRows(*mine, m_source);
        const int added = int(ListCopy::newRows(*mine, *theirs, l).size());
        // If the other company has 5 rows and this one already has them all, `added` is 0: the
        // list is dropped under Differences but kept under Everything. A list that is empty there
        // is dropped under both.
        if (added == 0 && (m_scope == Scope::Differences || theirs->fetchedCount() == 0))
            continue;
        const DetailPageTable::Frame *frame = frameNamed(utf8(shownIn->frame));
        const QString frameCaption = frame ? utf8(frame->caption).trimmed() : QString();
        m_lists.push_back({l.query, pathOf(utf8(shownIn->frame)).join(QStringLiteral(" › ")),
                           frameCaption.isEmpty() ? QStringLiteral("Lista") : QStringLiteral("Lista ") + frameCaption,
                           mine->fetchedCount(), theirs->fetchedCount(), added});
    }
}

QString CompanySettingsComparison::shownValue(const Control &c, const QVariant &value, const QString &description)
{
    const QString text = Field::toText(value);
    switch (c.kind) {
    case Kind::Flag:
        // Exactly 1 counts as on; null, 0 and other numbers show "Não".
        return !value.isNull() && value.toDouble() == 1 ? QStringLiteral("Sim") : QStringLiteral("Não");
    case Kind::InvertedFlag:
        // The null test matters here: a null variant converts to 0, which would otherwise show as
        // "Sim".
        return !value.isNull() && value.toDouble() == 0 ? QStringLiteral("Sim") : QStringLiteral("Não");
    case Kind::Number:
    case Kind::Rate:
        // The format grows with the decimals: 2 gives ",0.00" and 0 gives ",0". Null shows as
        // empty rather than as zero.
        return value.isNull() ? QString()
                              : formatFloat(c.decimals ? QStringLiteral(",0.") + QString(c.decimals, u'0')
                                                       : QStringLiteral(",0"),
                                            value.toDouble());
    case Kind::Password:
        // The mask has a fixed length, so it does not tell how long the password is. The
        // comparison uses the stored text, so two different passwords are listed as a difference
        // although both sides show the same stars.
        return text.isEmpty() ? QString() : QStringLiteral("******");
    case Kind::Memo: {
        // Line breaks and runs of blanks become single spaces so that the text fits one line. Up
        // to 80 characters stay whole; 81 or more are cut to 79 plus the ellipsis, again 80.
        const QString simplified = text.simplified();
        return simplified.size() > 80 ? simplified.left(79) + QStringLiteral("…") : simplified;
    }
    case Kind::Options:
        // The same value may mean different things in different columns, so both must match. A
        // value with no option is shown as stored.
        for (const DetailPageTable::Option &o : DetailPageTable::options()) {
            if (qstrcmp(o.column, c.column) == 0 && text == utf8(o.value))
                return utf8(o.caption);
        }
        return text;
    case Kind::Code:
        return text.isEmpty() || description.isEmpty() ? text : text + QStringLiteral(" - ") + description;
    default:
        return text;
    }
}

QString CompanySettingsComparison::shown(const Control &c, const Query &row) const
{
    const Field *field = row.findField(utf8(c.column));
    if (!field)
        return {};
    if (c.kind == Kind::Choice) {
        // The entry of the drop-down list the screen shows for the value.
        if (Query *list = m_screen.query(utf8(c.listQuery)); list && list->isActive() && !field->isNull()) {
            const int key = list->fieldByName(utf8(c.keyField)).index();
            const int text = list->fieldByName(utf8(c.listField)).index();
            // fetchedCount covers just the rows fetched so far, so without this an entry further
            // down the list would be missed.
            list->fetchAll();
            for (int r = 0; r < list->fetchedCount(); ++r) {
                if (Field::toText(list->value(r, key)) == field->asString())
                    return Field::toText(list->value(r, text));
            }
        }
        // Reached when the list is not open, the value is null or no entry has the key: the stored
        // value stands in for the text.
        return field->asString();
    }
    QString description;
    if (c.kind == Kind::Code && !field->asString().isEmpty()) {
        if (c.description) {
            if (const Field *d = row.findField(utf8(c.description)))
                description = d->asString();
        } else if (const CodeFieldTable::Row *r = CodeFieldTable::find(c.name);
                   r && !r->check.table.isEmpty() && !r->check.column.contains(u',')
                   && !r->check.condition.contains(QStringLiteral("%1"))) {
            // Without a description column, the code field's own check supplies the text, provided
            // it reads a single column and its condition has no %1 left to fill, since only the
            // code is passed here. Otherwise the code is shown alone.
            description = Field::toText(BuscaCampo(r->check.table, r->check.column, r->check.key, r->check.condition,
                                                   field->value()));
        }
    }
    return shownValue(c, field->value(), description);
}

void CompanySettingsComparison::apply(const std::vector<const Setting *> &chosen, const QStringList &lists) const
{
    for (const Setting *s : chosen) {
        // Skipped even when the caller has chosen it, so the rule does not depend on the caller's
        // own filtering.
        if (s->forbidden)
            continue;
        const Control &c = *s->control;
        Query &mine = mineOf(c);
        const Query &theirs = theirsOf(c);
        if (mine.state() != Query::State::Edit && mine.state() != Query::State::Insert) {
            // The integration settings are put into edit as their page does; the row itself is
            // edited only by the screen.
            if (&mine == m_screen.MainTable)
                throw KorvaException(QStringLiteral("Os parâmetros da empresa não estão em edição."));
            mine.edit();
        }
        // The partner is written to the same row as its switch, as both lie in one frame. Columns
        // missing from either row are passed over.
        for (const Control *part : {&c, s->partner}) {
            if (!part)
                continue;
            for (const QString &column : writtenColumns(*part)) {
                Field *to = mine.findField(column);
                const Field *from = theirs.findField(column);
                if (to && from)
                    to->setValue(from->value());
            }
            // A company's code takes this company's description and id, as its check gives them.
            const Field &code = theirs.fieldByName(utf8(part->column));
            // An empty code needs no lookup: the loop above has already copied its columns.
            if (!CompanyCodes::belongsToCompany(*part) || code.asString().isEmpty())
                continue;
            const std::optional<QVariantMap> here = CompanyCodes::lookup(*part, code.value(), target());
            // The code is checked again because it may have gone since the comparison. Values
            // written before this point stay in the row being edited.
            if (!here)
                throw KorvaException(CompanyCodes::missing(code.asString(), target()));
            // Must come after the plain copy, since it replaces the other company's description
            // and id with those the code has here. In the reverse order the row would keep the
            // other company's id.
            for (auto it = here->cbegin(); it != here->cend(); ++it) {
                if (Field *to = mine.findField(it.key()))
                    to->setValue(it.value());
            }
        }
    }
    // Reached once every chosen setting has been written; an exception above leaves the lists
    // unrequested.
    m_screen.copiaListas(m_source, lists);
}
