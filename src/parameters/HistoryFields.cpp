// SPDX-License-Identifier: MIT
#include "HistoryFields.h"
#include "DetailPageTable.h"
#include "DetailQueryTable.h"
#include "SubRecordTable.h"
#include "UserListTable.h"
#include "db/ChangeRecorder.h"
#include "db/Field.h"
#include "db/Query.h"

#include <QHash>
#include <cmath>

namespace {

const QString parametros = QStringLiteral("KORVA_VEN.PARAMETROS");
const QString tabelaImpostos = QStringLiteral("KORVA_FIS.TABELA_IMPOSTOS");

QString utf8(const char *text) { return QString::fromUtf8(text); }

struct Column
{
    QString caption;
    DetailPageTable::Kind kind = DetailPageTable::Kind::Text;
    QString description; // Code: the column holding the code's description
    QString shown;       // Code standing for another column (an id): the code the screen shows
    QHash<QString, QString> options;
};

struct Tables
{
    QHash<QString, Column> columns; // by "TABLE.COLUMN"
    QHash<QString, HistoryFields::Table> keys;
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

Tables build()
{
    Tables t;
    using Kind = DetailPageTable::Kind;
    for (const DetailPageTable::Control &c : DetailPageTable::controls()) {
        if (!c.column || c.kind == Kind::Action || c.kind == Kind::Locked)
            continue;
        Column column;
        column.caption = utf8(*c.caption ? c.caption : c.column).remove(u'&').remove(u':').trimmed();
        column.kind = c.kind;
        if (c.kind == Kind::Code && c.description)
            column.description = utf8(c.description).toUpper();
        if (c.stores)
            column.shown = utf8(c.column).toUpper();
        t.columns.insert(keyOf(parametros, utf8(c.stores ? c.stores : c.column)), column);
    }
    for (const DetailPageTable::Option &o : DetailPageTable::options())
        t.columns[keyOf(parametros, utf8(o.column))].options.insert(utf8(o.value), utf8(o.caption));
    for (const DetailQueryTable::List &list : DetailQueryTable::lists()) {
        const QString table = listTable(list);
        if (table.isEmpty())
            continue;
        for (const DetailQueryTable::Column &c : list.columns) {
            Column &column = t.columns[keyOf(table, utf8(c.field))];
            if (column.caption.isEmpty())
                column.caption = utf8(c.title);
            if (c.check)
                column.kind = Kind::Flag;
        }
    }
    t.keys.insert(parametros, {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("CODIGO_EMPRESA")});
    t.keys.insert(tabelaImpostos, {QStringLiteral("ID_TABELA_IMPOSTOS"), {}});
    for (const UserListTable::List &l : UserListTable::lists())
        t.keys.insert(utf8(l.table).toUpper(), {utf8(l.key).toUpper(), QStringLiteral("CODIGO_EMPRESA")});
    for (const SubRecordTable::List &l : SubRecordTable::lists())
        t.keys.insert(utf8(l.table).toUpper(), {utf8(l.key).toUpper(), utf8(l.companyColumn).toUpper()});
    return t;
}

const Tables &tables()
{
    static const Tables t = build();
    return t;
}

QString flagText(const QVariant &value, bool inverted)
{
    const bool on = HistoryFields::stored(value) == (inverted ? u"0" : u"1");
    return on ? QStringLiteral("Sim") : QStringLiteral("Não");
}

} // namespace

HistoryFields::Table HistoryFields::table(const QString &table)
{
    return tables().keys.value(table.toUpper());
}

QString HistoryFields::caption(const QString &table, const QString &column)
{
    const auto it = tables().columns.constFind(keyOf(table.toUpper(), column));
    return it == tables().columns.cend() || it->caption.isEmpty() ? column.toUpper() : it->caption;
}

QStringList HistoryFields::captions()
{
    QStringList out;
    for (const Column &c : tables().columns) {
        if (!c.caption.isEmpty())
            out << c.caption;
    }
    out.sort(Qt::CaseInsensitive);
    out.removeDuplicates();
    return out;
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
    using Kind = DetailPageTable::Kind;
    if (it->kind == Kind::Flag || it->kind == Kind::InvertedFlag)
        return flagText(value, it->kind == Kind::InvertedFlag);
    if (const auto option = it->options.constFind(stored(value)); option != it->options.cend())
        return *option;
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
