// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// The statements of the tax tables (KORVA_FIS.TABELA_IMPOSTOS): the list with its period and
// tax type, the three write statements, the closing of the previous version and the search of
// the tax types.
namespace TabelaImpostosSql {

// Parameters CODIGO_TIPO_IMPOSTO (0: every type), DATA_INICIAL and DATA_FINAL.
QStringList mainQuery();
QStringList modifySql();
QStringList insertSql();
QStringList deleteSql();
// Closes the open bands of a type that began before a new month (DATA, CODIGO_TIPO_IMPOSTO,
// COMPETENCIA_INICIAL); for a moved version, the bands that ended the day before the old start
// (COMPETENCIA_FINAL).
QStringList closingSql(bool movedVersion);
// The tax types for the search dialog: description first, code second.
QString tipoImpostoSearch();

} // namespace TabelaImpostosSql
