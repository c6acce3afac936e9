// SPDX-License-Identifier: MIT
#include "SubRecordTable.h"

namespace {

QString utf8(const char *text) { return QString::fromUtf8(text); }

QStringList names(const std::vector<const char *> &columns)
{
    QStringList list;
    for (const char *column : columns)
        list << utf8(column);
    return list;
}

} // namespace

const std::vector<SubRecordTable::List> &SubRecordTable::lists()
{
    static const std::vector<List> list = {
        {"Q_ParametrosPedidoFrota", "korva_ven.parametros_pedido_frotas", "ID_PARAMETROS_PEDIDO_FROTAS",
         "KORVA_VEN.SQ_PARAMETROS_PEDIDO_FROTAS", "CODIGO_EMPRESA_PARAMETROS",
         {"CODIGO_EMPRESA", "ID_CATEGORIA_CTE", "CODIGO_EMPRESA_PARAMETROS"}, Company::Row, KeyGiven::OnInsert, true,
         false, true},
        {"Q_Documentos", "korva_ven.documentos_transportadora", "ID_DOCUMENTOS_TRANSPORTADORA",
         "KORVA_VEN.SQ_DOCUMENTOS_TRANSPORTADORA", "CODIGO_EMPRESA",
         {"CODIGO_EMPRESA", "ID_ENTIDADE", "ID_MODELO_DOCUMENTO"}, Company::Row, KeyGiven::OnInsert, true, true},
    };
    return list;
}

const SubRecordTable::List *SubRecordTable::find(const QString &query)
{
    for (const List &l : lists()) {
        if (query == utf8(l.query))
            return &l;
    }
    return nullptr;
}

QStringList SubRecordTable::modifySql(const List &list)
{
    QStringList assignments;
    QStringList columns = names(list.columns);
    if (list.modifyWritesKey)
        columns.prepend(utf8(list.key));
    for (const QString &column : std::as_const(columns))
        assignments << column + QStringLiteral(" = :") + column;
    return {QStringLiteral("UPDATE ") + utf8(list.table), QStringLiteral("   SET ") + assignments.join(QStringLiteral(", ")),
            QStringLiteral(" WHERE ") + utf8(list.key) + QStringLiteral(" = :OLD_") + utf8(list.key)};
}

QStringList SubRecordTable::insertSql(const List &list)
{
    const QStringList columns = QStringList{utf8(list.key)} + names(list.columns);
    return {QStringLiteral("INSERT INTO ") + utf8(list.table) + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
                + u')',
            QStringLiteral("VALUES (:") + columns.join(QStringLiteral(", :")) + u')'};
}

QStringList SubRecordTable::deleteSql(const List &list)
{
    return {QStringLiteral("DELETE FROM ") + utf8(list.table),
            QStringLiteral(" WHERE ") + utf8(list.key) + QStringLiteral(" = :OLD_") + utf8(list.key)};
}
