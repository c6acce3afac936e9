// SPDX-License-Identifier: MIT
#include "HistoryFields.h"
#include "DetailPageTable.h"
#include "DetailQueryTable.h"
#include "ParametrosSql.h"
#include "SettingIndex.h"
#include "SubRecordTable.h"
#include "UserListTable.h"
#include "core/FormatFloat.h"
#include "db/ChangeRecorder.h"
#include "db/Field.h"
#include "db/Query.h"

#include <QHash>
#include <QSet>
#include <cmath>

namespace {

const QString parametros = QStringLiteral("KORVA_VEN.PARAMETROS");
const QString tabelaImpostos = QStringLiteral("KORVA_FIS.TABELA_IMPOSTOS");

QString utf8(const char *text) { return QString::fromUtf8(text); }

using Kind = DetailPageTable::Kind;

struct Column
{
    QString name;
    QString group;
    Kind kind = Kind::Text;
    int decimals = -1;   // Number, Rate: the places the screen shows
    QString description; // Code: the column holding the code's description
    QString shown;       // Code standing for another column (an id): the code the screen shows
    QHash<QString, QString> options;
};

// A list's written table: the columns that name one of its rows.
struct ListRows
{
    QStringList columns;
};

// A written column of a list that the list shows through other columns (an id through its
// code and description), or that its grid does not show at all.
struct ListColumn
{
    const char *table;
    const char *column;
    const char *title;
    const char *shown;       // the column the list shows for it; null: itself
    const char *description; // null: none
};

const ListColumn listColumns[] = {
    {"KORVA_VEN.PARAMETROS_PEDIDO_FROTAS", "CODIGO_EMPRESA", "Empresa", nullptr, "RAZAO_SOCIAL_EMPRESA"},
    {"KORVA_VEN.PARAMETROS_PEDIDO_FROTAS", "ID_CATEGORIA_CTE", "Categoria CTe", nullptr, "DESCRICAO_CATEGORIA"},
    {"KORVA_VEN.DOCUMENTOS_TRANSPORTADORA", "ID_ENTIDADE", "Cliente", "CODIGO_ENTIDADE", "NOME"},
    {"KORVA_VEN.DOCUMENTOS_TRANSPORTADORA", "ID_MODELO_DOCUMENTO", "Modelo Declaração", "DESCRICAO", nullptr},
    {"KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA", "CODIGO_BANCO", "Banco", nullptr, "NOME"},
    {"KORVA_VEN.PARAMETRO_CONTA_DESPESA", "CODIGO_CONTA_CONTABIL", "Conta", "CONTA", "DESCRICAO"},
    {"KORVA_VEN.CONTAS_DEDUCAO_AUTOMATICA_COM", "CODIGO_CONTA_CONTABIL", "Conta", "CONTA", "DESCRICAO"},
    // The tax table bands, edited on their own screen.
    {"KORVA_FIS.TABELA_IMPOSTOS", "CODIGO_TIPO_IMPOSTO", "Tipo de Imposto", nullptr, nullptr},
    {"KORVA_FIS.TABELA_IMPOSTOS", "COMPETENCIA_INICIAL", "Competência Inicial", nullptr, nullptr},
    {"KORVA_FIS.TABELA_IMPOSTOS", "COMPETENCIA_FINAL", "Competência Final", nullptr, nullptr},
    {"KORVA_FIS.TABELA_IMPOSTOS", "ALIQUOTA", "Alíquota", nullptr, nullptr},
    {"KORVA_FIS.TABELA_IMPOSTOS", "PERCENTUAL_BASE", "% Base Cálculo", nullptr, nullptr},
    {"KORVA_FIS.TABELA_IMPOSTOS", "BASE_PJ_DE", "Base Pessoa Jurídica › De", nullptr, nullptr},
    {"KORVA_FIS.TABELA_IMPOSTOS", "BASE_PJ_ATE", "Base Pessoa Jurídica › Até", nullptr, nullptr},
    {"KORVA_FIS.TABELA_IMPOSTOS", "BASE_PF_DE", "Base Pessoa Física › De", nullptr, nullptr},
    {"KORVA_FIS.TABELA_IMPOSTOS", "BASE_PF_ATE", "Base Pessoa Física › Até", nullptr, nullptr},
    {"KORVA_FIS.TABELA_IMPOSTOS", "PARCELA_DEDUZIR", "Parcela Deduzir", nullptr, nullptr},
    {"KORVA_FIS.TABELA_IMPOSTOS", "TETO", "Teto", nullptr, nullptr},
    {"KORVA_FIS.TABELA_IMPOSTOS", "VALOR_MINIMO", "Valor Mínimo", nullptr, nullptr},
};

// The row's own columns no grid shows: its key and the company it belongs to.
const QString keyTitle = QStringLiteral("Código interno");
const QString companyTitle = QStringLiteral("Empresa");
const QString ownerTitle = QStringLiteral("Empresa dos parâmetros");
// The settings of the row that other modules edit: the detail screen writes them back as read.
const QString otherModules = QStringLiteral("Outros módulos");
const QString taxTables = QStringLiteral("Tabela de Impostos");

struct Tables
{
    QHash<QString, Column> columns; // by "TABLE.COLUMN"
    QHash<QString, HistoryFields::Table> keys;
    QHash<QString, ListRows> rows; // by table
    std::vector<HistoryFields::Setting> settings;
};

QString keyOf(const QString &table, const QString &column) { return table + u'.' + column.toUpper(); }

// The table a list of the detail screen shows, upper case; empty for a list of no written table.
QString listTable(const DetailQueryTable::List &list)
{
    if (const auto *users = UserListTable::find(utf8(list.query)))
        return utf8(users->table).toUpper();
    if (const auto *rows = SubRecordTable::find(utf8(list.query)))
        return utf8(rows->table).toUpper();
    return list.sql.join(u' ').contains(tabelaImpostos, Qt::CaseInsensitive) ? tabelaImpostos : QString();
}

// The page a setting is on: the first of its path, or the setting itself when it is a page.
QString groupOf(const SettingIndex::Setting &s)
{
    return s.path.isEmpty() ? s.caption : s.path.first();
}

// "IMPRIME_IPI_NOTA" -> "Imprime Ipi Nota": a setting of another module has no caption here.
QString readable(const QString &column)
{
    QStringList words = column.toLower().split(u'_', Qt::SkipEmptyParts);
    for (QString &w : words)
        w[0] = w[0].toUpper();
    return words.join(u' ');
}

class Builder
{
public:
    Tables t;

    // `offered`: the history view's field filter lists it.
    void add(const QString &table, const QString &column, const QString &group, const QString &name, Column c = {},
             bool offered = true)
    {
        const QString key = keyOf(table, column);
        if (t.columns.contains(key))
            return; // the first control or list that shows a column names it
        c.name = name;
        c.group = group;
        t.columns.insert(key, c);
        m_names.insert(name);
        if (offered)
            t.settings.push_back({table, column.toUpper(), group, name});
    }

    void parameters()
    {
        for (const DetailPageTable::Control &c : DetailPageTable::controls()) {
            if (!c.column || c.kind == Kind::Action || c.kind == Kind::Locked)
                continue;
            const SettingIndex::Setting &s = SettingIndex::settings().at(size_t(SettingIndex::indexOf(utf8(c.name))));
            Column column;
            column.kind = c.kind;
            column.decimals = c.kind == Kind::Number || c.kind == Kind::Rate ? c.decimals : -1;
            if (c.kind == Kind::Code && c.description)
                column.description = utf8(c.description).toUpper();
            if (c.stores)
                column.shown = utf8(c.column).toUpper();
            for (const DetailPageTable::Option &o : DetailPageTable::options()) {
                if (qstrcmp(o.column, c.column) == 0)
                    column.options.insert(utf8(o.value), utf8(o.caption));
            }
            // A control without a caption of its own is named by the one before it on its line: the
            // end of a range, or a code beside its switch.
            QString name = s.shown();
            if (m_names.contains(name))
                name += HistoryFields::separator() + (c.kind == Kind::Code ? QStringLiteral("Código") : QStringLiteral("Até"));
            add(parametros, utf8(c.stores ? c.stores : c.column), groupOf(s), name, column);
        }
        add(parametros, QStringLiteral("CODIGO_EMPRESA"), companyTitle, companyTitle);
    }

    // Written back as read: an entry of theirs only comes from a save rule or another module,
    // so the filter leaves them out.
    void otherModulesSettings()
    {
        for (const QString &column : ParametrosSql::keptColumns())
            add(parametros, column, otherModules, otherModules + HistoryFields::separator() + readable(column), {}, false);
    }

    void lists()
    {
        for (const DetailQueryTable::List &list : DetailQueryTable::lists()) {
            const QString table = listTable(list);
            if (table.isEmpty() || !list.grid)
                continue;
            // The tax table bands are shared by every company: one list name for the three grids.
            const bool taxes = table == tabelaImpostos;
            const SettingIndex::Setting &s = SettingIndex::settings().at(size_t(SettingIndex::indexOf(utf8(list.grid))));
            const QString listName = taxes ? taxTables : s.shown();
            const QString group = taxes ? taxTables : groupOf(s);
            for (const ListColumn &lc : listColumns) {
                if (utf8(lc.table) == table)
                    addListColumn(table, utf8(lc.column), group, listName, utf8(lc.title), lc.shown, lc.description);
            }
            for (const DetailQueryTable::Column &c : list.columns) {
                QString title = utf8(c.title);
                // Only what a write stores: the descriptions beside a code are read from elsewhere.
                if (title.isEmpty() || !c.visible || !m_written.value(table).contains(utf8(c.field).toUpper()))
                    continue;
                const QString band = c.band >= 0 ? utf8(list.bands.at(size_t(c.band))) : QString();
                if (!band.isEmpty())
                    title = band + HistoryFields::separator() + title;
                Column &column = addListColumn(table, utf8(c.field), group, listName, title, nullptr, nullptr);
                if (c.check)
                    column.kind = Kind::Flag;
            }
            const HistoryFields::Table keys = t.keys.value(table);
            addListColumn(table, keys.key, group, listName, keyTitle, nullptr, nullptr);
            // The company whose list it is; "Empresa" may already be a column of the row's own.
            if (!keys.company.isEmpty()) {
                const bool taken = m_names.contains(listName + HistoryFields::separator() + companyTitle);
                addListColumn(table, keys.company, group, listName, taken ? ownerTitle : companyTitle, nullptr, nullptr);
            }
        }
    }

    void keys()
    {
        t.keys.insert(parametros, {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("CODIGO_EMPRESA")});
        t.keys.insert(tabelaImpostos, {QStringLiteral("ID_TABELA_IMPOSTOS"), {}});
        t.rows.insert(tabelaImpostos, {{QStringLiteral("CODIGO_TIPO_IMPOSTO"), QStringLiteral("COMPETENCIA_INICIAL")}});
        for (const UserListTable::List &l : UserListTable::lists()) {
            const QString table = utf8(l.table).toUpper();
            t.keys.insert(table, {utf8(l.key).toUpper(), QStringLiteral("CODIGO_EMPRESA")});
            t.rows.insert(table, {{QStringLiteral("USUARIO")}});
            m_written[table] = QSet<QString>{QStringLiteral("USUARIO")};
            for (const QString &flag : UserListTable::flags(l))
                m_written[table].insert(flag.toUpper());
        }
        for (const SubRecordTable::List &l : SubRecordTable::lists()) {
            const QString table = utf8(l.table).toUpper();
            t.keys.insert(table, {utf8(l.key).toUpper(), utf8(l.companyColumn).toUpper()});
            for (const char *column : l.columns)
                m_written[table].insert(utf8(column).toUpper());
            ListRows rows;
            for (const char *column : l.sameEntry)
                rows.columns << utf8(column);
            t.rows.insert(table, rows);
        }
    }

private:
    QSet<QString> m_names;
    QHash<QString, QSet<QString>> m_written; // the columns a list's writes store, by table

    Column &addListColumn(const QString &table, const QString &column, const QString &group, const QString &listName,
                          const QString &title, const char *shown, const char *description)
    {
        Column c;
        if (shown)
            c.shown = utf8(shown);
        if (description)
            c.description = utf8(description);
        c.kind = description ? Kind::Code : Kind::Text;
        add(table, column, group, listName + HistoryFields::separator() + title, c);
        return t.columns[keyOf(table, column)];
    }
};

const Tables &tables()
{
    static const Tables t = [] {
        Builder b;
        b.keys();
        b.parameters();
        b.lists();
        b.otherModulesSettings();
        return b.t;
    }();
    return t;
}

QString flagText(const QVariant &value, bool inverted)
{
    const bool on = HistoryFields::stored(value) == (inverted ? u"0" : u"1");
    return on ? QStringLiteral("Sim") : QStringLiteral("Não");
}

// The side of the row that names it: as written when it was added, as read otherwise.
HistoryFields::Side rowSide(const RowWrite &write)
{
    return write.kind == UpdateSql::Kind::Insert ? HistoryFields::Side::After : HistoryFields::Side::Before;
}

} // namespace

HistoryFields::Table HistoryFields::table(const QString &table)
{
    return tables().keys.value(table.toUpper());
}

const std::vector<HistoryFields::Setting> &HistoryFields::settings()
{
    static const std::vector<Setting> grouped = [] {
        std::vector<Setting> all = tables().settings;
        QStringList groups;
        for (const Setting &s : all) {
            if (!groups.contains(s.group))
                groups << s.group;
        }
        std::stable_sort(all.begin(), all.end(),
                         [&](const Setting &a, const Setting &b) { return groups.indexOf(a.group) < groups.indexOf(b.group); });
        return all;
    }();
    return grouped;
}

QString HistoryFields::caption(const QString &table, const QString &column)
{
    const auto it = tables().columns.constFind(keyOf(table.toUpper(), column));
    return it == tables().columns.cend() ? readable(column) : it->name;
}

QString HistoryFields::name(const RowWrite &write, const QString &column)
{
    const QString full = caption(write.table, column);
    const auto rows = tables().rows.constFind(write.table.toUpper());
    if (rows == tables().rows.cend())
        return full;
    QStringList row;
    for (const QString &c : rows->columns) {
        const QString shown = text(write, c, write.value(c), rowSide(write));
        if (!shown.isEmpty())
            row << shown;
    }
    // The row goes between the list's name and the column's title.
    const qsizetype at = full.lastIndexOf(separator());
    if (row.isEmpty() || at < 0)
        return full;
    return full.left(at) + separator() + row.join(QStringLiteral(", ")) + full.mid(at);
}

QString HistoryFields::text(const RowWrite &write, const QString &column, const QVariant &value, Side side)
{
    if (value.isNull())
        return {};
    const Query &query = write.query;
    const auto it = tables().columns.constFind(keyOf(write.table, column));
    const auto sideValue = [&](const Field &f) {
        return side == Side::Before ? query.oldValue(write.row, f.index(), write.deletedRow) : query.value(write.row, f.index());
    };
    const Field *field = query.findField(column);
    QString shown = field ? field->displayText(value) : Field::toText(value);
    if (it == tables().columns.cend())
        return shown;
    if (const Field *code = it->shown.isEmpty() ? nullptr : query.findField(it->shown))
        shown = code->displayText(sideValue(*code));
    if (it->kind == Kind::Flag || it->kind == Kind::InvertedFlag)
        return flagText(value, it->kind == Kind::InvertedFlag);
    if (const auto option = it->options.constFind(stored(value)); option != it->options.cend())
        return *option;
    // A number the row's query shows without a format of its own: with the control's places.
    bool number = false;
    const double amount = value.toDouble(&number);
    if (it->decimals >= 0 && (!field || field->displayFormat().isEmpty()) && number)
        return formatFloat(QStringLiteral(",0") + (it->decimals ? u'.' + QString(it->decimals, u'0') : QString()), amount);
    // The description the row holds beside its code, as read or as the exit handler set it.
    if (const Field *description = it->description.isEmpty() ? nullptr : query.findField(it->description)) {
        const QVariant text = sideValue(*description);
        if (!text.toString().trimmed().isEmpty())
            shown += QStringLiteral(" - ") + text.toString().trimmed();
    }
    return shown;
}

QString HistoryFields::stored(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        return std::trunc(d) == d && std::abs(d) < 1e15 ? QString::number(qint64(d)) : QString::number(d, 'g', 15);
    }
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    default:
        return value.toString();
    }
}
