// SPDX-License-Identifier: MIT
#include "SettingsImport.h"
#include "CodeFieldTable.h"
#include "CompanyCodes.h"
#include "CompanySettingsComparison.h"
#include "ListCopy.h"
#include "SecretColumns.h"
#include "SettingsDiff.h"
#include "U_ParametroTransportadoraDetalhe.h"
#include "core/KorvaException.h"
#include "db/Field.h"
#include "db/Query.h"
#include "session/U_KORVA.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSet>

namespace {

using Control = DetailPageTable::Control;

QString utf8(const char *text) { return text ? QString::fromUtf8(text) : QString(); }

// The history's action column holds 100 characters.
constexpr int actionLength = 100;

const Control *controlFor(const QString &column)
{
    for (const Control &c : DetailPageTable::controls()) {
        if (CompanySettingsComparison::isSetting(c) && column.compare(utf8(c.column), Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

// The package's value as the field takes it; throws naming the place when its type is wrong.
QVariant typed(const Field &field, const QVariant &value, const QString &place)
{
    if (value.isNull())
        return value;
    const bool number = value.typeId() == QMetaType::Double;
    switch (field.dataType()) {
    case FieldType::Float:
        if (!number)
            throw KorvaException(QStringLiteral("%1: valor de tipo errado, deveria ser um número").arg(place));
        return value;
    case FieldType::DateTime: {
        const QDateTime at = number ? QDateTime() : QDateTime::fromString(value.toString(), Qt::ISODate);
        if (!at.isValid())
            throw KorvaException(QStringLiteral("%1: valor de tipo errado, deveria ser uma data (AAAA-MM-DDThh:mm:ss)").arg(place));
        return at;
    }
    case FieldType::String:
    case FieldType::Memo:
        if (number)
            throw KorvaException(QStringLiteral("%1: valor de tipo errado, deveria ser um texto").arg(place));
        return value;
    default:
        throw KorvaException(QStringLiteral("%1: a coluna %2 não é importada").arg(place, field.fieldName()));
    }
}

// The entries a list holds now, by the columns that name one.
QSet<QString> entriesOf(Query &list, const QStringList &key)
{
    list.fetchAll();
    QSet<QString> held;
    for (int row = 0; row < list.fetchedCount(); ++row) {
        QVariantMap values;
        for (const QString &column : key)
            values.insert(column, list.value(row, list.fieldByName(column).index()));
        held.insert(SettingsDiff::entryOf(values, key));
    }
    return held;
}

// Rows of a package's list to add at the save; copies, since the save may come after the
// package is gone.
struct PendingRows
{
    QString list;
    QStringList key;
    QString place;
    std::vector<QVariantMap> rows;
};

void addRows(TF_ParametroTransportadoraDetalhe &screen, const std::vector<PendingRows> &pending)
{
    for (const PendingRows &p : pending) {
        Query &target = *screen.query(p.list);
        const ListCopy::List &list = *ListCopy::find(p.list);
        // Read again, so that a save that is retried adds every entry once.
        target.close();
        target.open();
        QSet<QString> held = entriesOf(target, p.key);
        for (size_t i = 0; i < p.rows.size(); ++i) {
            const QVariantMap &row = p.rows[i];
            const QString entry = SettingsDiff::entryOf(row, p.key);
            if (held.contains(entry))
                continue;
            held.insert(entry);
            const QString place = QStringLiteral("%1.rows[%2] (%3)").arg(p.place).arg(i).arg(entry);
            target.insert();
            try {
                // The key and the company are the list's own, given by its events.
                for (auto it = row.begin(); it != row.end(); ++it) {
                    Field *field = target.findField(it.key());
                    if (field && !field->readOnly() && !field->computed()
                        && it.key().compare(list.key, Qt::CaseInsensitive) != 0
                        && it.key().compare(list.companyColumn, Qt::CaseInsensitive) != 0)
                        field->setValue(typed(*field, it.value(), place));
                }
                target.post();
                if (target.updatesPending()) {
                    target.applyUpdates();
                    target.commitUpdates();
                }
            } catch (const std::exception &e) {
                if (target.state() == Query::State::Insert)
                    target.cancel();
                const auto *k = dynamic_cast<const KorvaException *>(&e);
                throw KorvaException(QStringLiteral("%1: %2").arg(place, k ? k->message() : QString::fromUtf8(e.what())));
            }
        }
    }
}

// A user list's entry names a login; the lists keep no reference to the users, so a login this
// database lacks is looked for among the employees the screen's own search offers.
void requireUser(const QVariantMap &row, const QString &place)
{
    const auto login = row.find(QStringLiteral("USUARIO"));
    if (login == row.end())
        return;
    if (BuscaCampo(QStringLiteral("KORVA_RH.V_FUNCIONARIO_ATIVO"), QStringLiteral("USERNAME"), QStringLiteral("USERNAME"),
                   QString(), login.value())
            .isNull())
        throw KorvaException(QStringLiteral("%1: o usuário %2 não existe neste banco de dados (ou não está ativo)")
                                 .arg(place, Field::toText(login.value())));
}

} // namespace

SettingsImport::SettingsImport(TF_ParametroTransportadoraDetalhe &screen, const SettingsPackage::Company &company,
                               const QString &fileName)
    : m_screen(screen), m_company(company), m_fileName(fileName)
{
    compareSettings();
    compareLists();
}

QString SettingsImport::action() const
{
    const QString prefix = QStringLiteral("Importado de ");
    return prefix + QFileInfo(m_fileName).fileName().left(actionLength - prefix.size());
}

void SettingsImport::compareSettings()
{
    const double code = m_screen.MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
    const Query &integracao = m_screen.integracao();
    const bool integration = integracao.isActive() && !integracao.isEmpty();
    for (const SettingsPackage::Setting &s : m_company.settings) {
        const Control *c = controlFor(s.column);
        if (!c)
            throw KorvaException(QStringLiteral("%1: coluna desconhecida").arg(s.place));
        if (SecretColumns::contains(QStringLiteral("KORVA_VEN.PARAMETROS"), s.column))
            throw KorvaException(QStringLiteral("%1: a coluna guarda uma senha, que nunca é importada").arg(s.place));
        if (s.integration != (c->set == DetailPageTable::RowSet::Integration))
            throw KorvaException(QStringLiteral("%1: \"set\" não corresponde à coluna").arg(s.place));
        if (s.integration && !integration)
            continue; // a row without its integration settings yet has nothing to import them into
        const Query &row = s.integration ? integracao : *m_screen.MainTable;
        const Field *field = row.findField(s.column);
        if (!field)
            throw KorvaException(QStringLiteral("%1: coluna desconhecida").arg(s.place));
        const QVariant value = typed(*field, s.value, s.place);
        if (SettingsDiff::canonical(field->value()) == SettingsDiff::canonical(value))
            continue;
        const Field *described = c->description ? row.findField(utf8(c->description)) : nullptr;
        Setting setting{&s, c, CompanySettingsComparison::shownValue(*c, field->value(), described ? described->asString() : QString()),
                        CompanySettingsComparison::shownValue(*c, value, s.description), QString(), {}};
        const QStringList &forbidden = CompanySettingsComparison::forbiddenColumns();
        if (forbidden.contains(s.column) || (c->stores && forbidden.contains(utf8(c->stores)))) {
            setting.refusal = CompanySettingsComparison::ownSetting();
        } else if (const CodeFieldTable::Row *check = c->kind == DetailPageTable::Kind::Code ? CodeFieldTable::find(c->name) : nullptr;
                   check && !check->check.table.isEmpty() && !Field::toText(value).isEmpty()) {
            // A code is looked for in this database as its field's check looks for it.
            if (const std::optional<QVariantMap> filled = CompanyCodes::lookup(*c, value, code))
                setting.filled = *filled;
            else
                setting.refusal = CompanyCodes::missing(setting.theirs, code);
        }
        m_settings.push_back(setting);
    }
}

void SettingsImport::compareLists()
{
    for (const SettingsPackage::List &l : m_company.lists) {
        const ListCopy::List *known = ListCopy::find(l.name);
        Query *target = m_screen.query(l.name);
        if (!known || !target)
            throw KorvaException(QStringLiteral("%1: lista desconhecida").arg(l.place));
        if (!target->isActive())
            continue;
        for (const QString &column : l.key) {
            if (!target->findField(column))
                throw KorvaException(QStringLiteral("%1.key: coluna desconhecida %2").arg(l.place, column));
        }
        const QSet<QString> held = entriesOf(*target, l.key);
        List list{&l, {}};
        QSet<QString> added;
        for (size_t i = 0; i < l.rows.size(); ++i) {
            const QVariantMap &row = l.rows[i];
            const QString place = QStringLiteral("%1.rows[%2]").arg(l.place).arg(i);
            for (auto it = row.begin(); it != row.end(); ++it) {
                const Field *field = target->findField(it.key());
                if (!field)
                    throw KorvaException(QStringLiteral("%1.%2: coluna desconhecida").arg(place, it.key()));
                typed(*field, it.value(), place + u'.' + it.key());
            }
            const QString entry = SettingsDiff::entryOf(row, l.key);
            if (!held.contains(entry) && !added.contains(entry)) {
                if (l.key == QStringList{QStringLiteral("USUARIO")})
                    requireUser(row, place);
                added.insert(entry);
                list.added.push_back(&row);
            }
        }
        if (!list.added.empty())
            m_lists.push_back(list);
    }
}

void SettingsImport::apply(const std::vector<const Setting *> &chosen, const std::vector<const List *> &lists) const
{
    for (const Setting *s : chosen) {
        if (!s->refusal.isEmpty())
            continue;
        const Control &c = *s->control;
        Query &mine = s->setting->integration ? m_screen.integracao() : *m_screen.MainTable;
        if (mine.state() != Query::State::Edit && mine.state() != Query::State::Insert) {
            // The integration settings are put into edit as their page does; the row itself is
            // edited only by the screen.
            if (&mine == m_screen.MainTable)
                throw KorvaException(QStringLiteral("Os parâmetros da empresa não estão em edição."));
            mine.edit();
        }
        Field &field = mine.fieldByName(s->setting->column);
        field.setValue(typed(field, s->setting->value, s->setting->place));
        // What the code fills in this database wins over what the package carried from its own.
        QVariantMap carried;
        if (c.stores)
            carried.insert(utf8(c.stores), s->setting->stored);
        if (c.description)
            carried.insert(utf8(c.description), s->setting->description);
        for (auto it = carried.cbegin(); it != carried.cend(); ++it) {
            Field *other = mine.findField(it.key());
            if (other && !other->readOnly() && !s->filled.contains(it.key()))
                other->setValue(typed(*other, it.value(), s->setting->place));
        }
        for (auto it = s->filled.cbegin(); it != s->filled.cend(); ++it) {
            if (Field *other = mine.findField(it.key()); other && !other->readOnly())
                other->setValue(it.value());
        }
    }
    std::vector<PendingRows> pending;
    QStringList names;
    for (const List *l : lists) {
        PendingRows p{l->list->name, l->list->key, l->list->place, {}};
        for (const QVariantMap *row : l->added)
            p.rows.push_back(*row);
        pending.push_back(std::move(p));
        names << l->list->name;
    }
    TF_ParametroTransportadoraDetalhe &screen = m_screen;
    m_screen.importaNaGravacao(action(), names, [&screen, pending] { addRows(screen, pending); });
}
