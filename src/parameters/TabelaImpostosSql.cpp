// SPDX-License-Identifier: MIT
#include "TabelaImpostosSql.h"

namespace TabelaImpostosSql {

namespace {

// Written by both write statements; the insert adds the key and COMPETENCIA_FINAL.
const QStringList writtenColumns = {"CODIGO_TIPO_IMPOSTO", "ALIQUOTA",        "BASE_PJ_DE",          "BASE_PJ_ATE",
                                    "BASE_PF_DE",          "BASE_PF_ATE",     "PARCELA_DEDUZIR",     "TETO",
                                    "COMPETENCIA_INICIAL", "PERCENTUAL_BASE", "VALOR_MINIMO"};

} // namespace

// DECODE switches the type filter off: with 0 the column is compared with itself and each type
// passes, with 3 only type 3 does. A band without an end counts as ending now (SYSDATE), so it is
// listed only if the period includes the present moment.
QStringList mainQuery()
{
    // COMPETENCIA is the start as month and year for display: a band starting on 01/03/2024 reads
    // "03/2024". The date itself is selected beside it and does the sorting, since the text would
    // put 01/2025 before 03/2024.
    return {"SELECT *",
            "  FROM (SELECT TA.ID_TABELA_IMPOSTOS,",
            "               TA.CODIGO_TIPO_IMPOSTO,",
            "               TA.ALIQUOTA,",
            "               TA.BASE_PJ_DE,",
            "               TA.BASE_PJ_ATE,",
            "               TA.BASE_PF_DE,",
            "               TA.BASE_PF_ATE,",
            "               TA.PARCELA_DEDUZIR,",
            "               TA.TETO,",
            "               to_char(extract( month from TA.COMPETENCIA_INICIAL), 'FM00') || '/' || "
            "extract(year from TA.COMPETENCIA_INICIAL) COMPETENCIA,",
            "               TA.COMPETENCIA_INICIAL,",
            "               TA.COMPETENCIA_FINAL,",
            "               TA.PERCENTUAL_BASE,",
            "               TA.VALOR_MINIMO,",
            "               TI.DESCRICAO",
            "          FROM KORVA_FIS.TABELA_IMPOSTOS TA, KORVA_FIS.TIPO_IMPOSTO TI",
            "         WHERE TA.CODIGO_TIPO_IMPOSTO = TI.CODIGO_TIPO_IMPOSTO",
            "           AND DECODE(:CODIGO_TIPO_IMPOSTO, 0, TA.CODIGO_TIPO_IMPOSTO, :CODIGO_TIPO_IMPOSTO) = TA.CODIGO_TIPO_IMPOSTO",
            "           AND TA.COMPETENCIA_INICIAL BETWEEN :DATA_INICIAL AND :DATA_FINAL",
            "           AND NVL(TA.COMPETENCIA_FINAL, SYSDATE) BETWEEN :DATA_INICIAL AND :DATA_FINAL",
            "         ORDER BY TA.COMPETENCIA_INICIAL, TA.CODIGO_TIPO_IMPOSTO, TA.BASE_PF_DE)"};
}

// COMPETENCIA_FINAL is not among the assignments, so changing a band leaves its end alone;
// closingSql is the statement that sets it.
QStringList modifySql()
{
    QStringList sql{QStringLiteral("UPDATE korva_fis.tabela_impostos SET")};
    // Both %1 take the same name, so TETO gives "TETO = :TETO". The last assignment gets no comma,
    // as WHERE follows it.
    for (qsizetype i = 0; i < writtenColumns.size(); ++i)
        sql << QStringLiteral("       %1 = :%1").arg(writtenColumns.at(i)) + (i + 1 < writtenColumns.size() ? QStringLiteral(",") : QString());
    sql << QStringLiteral("WHERE ID_TABELA_IMPOSTOS = :OLD_ID_TABELA_IMPOSTOS");
    return sql;
}

QStringList insertSql()
{
    // Thirteen names, used for the columns and again for the values, so a column added to
    // writtenColumns reaches both places.
    const QStringList columns = QStringList{"ID_TABELA_IMPOSTOS"} + writtenColumns + QStringList{"COMPETENCIA_FINAL"};
    return {QStringLiteral("INSERT INTO korva_fis.tabela_impostos"), QStringLiteral("  (") + columns.join(QStringLiteral(", ")) + u')',
            QStringLiteral("VALUES"), QStringLiteral("  (:") + columns.join(QStringLiteral(", :")) + u')'};
}

// Oracle accepts DELETE without FROM.
QStringList deleteSql()
{
    return {QStringLiteral("DELETE korva_fis.tabela_impostos"), QStringLiteral(" WHERE id_tabela_impostos = :old_id_tabela_impostos")};
}

// The strict comparison spares bands that begin in the new month itself: for a start of
// 01/03/2024, one from 01/01/2024 is closed and one from 01/03/2024 is not. The parameter
// COMPETENCIA_FINAL exists in the text only when movedVersion is true, so the caller binds it only
// then.
QStringList closingSql(bool movedVersion)
{
    return {QStringLiteral("UPDATE KORVA_FIS.TABELA_IMPOSTOS"), QStringLiteral("SET COMPETENCIA_FINAL = :DATA"),
            QStringLiteral("WHERE CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO"),
            QStringLiteral("AND COMPETENCIA_INICIAL < :COMPETENCIA_INICIAL"),
            movedVersion ? QStringLiteral("AND COMPETENCIA_FINAL = :COMPETENCIA_FINAL") : QStringLiteral("AND COMPETENCIA_FINAL IS NULL")};
}

QString tipoImpostoSearch()
{
    return QStringLiteral("SELECT descricao \"Descrição\" , codigo_tipo_imposto \"Código\"   FROM korva_fis.tipo_imposto");
}

} // namespace TabelaImpostosSql
