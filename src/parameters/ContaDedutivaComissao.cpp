// SPDX-License-Identifier: MIT
#include "ContaDedutivaComissao.h"
#include "core/KorvaException.h"
#include "db/Params.h"
#include "db/Query.h"
#include "framework/C_PesquisaGlobal5.h"
#include "session/U_KORVA.h"

// Builds the search for accounts a company can still add, and turns the user's pick into a new row
// of its list. The search carries each account's ROWID, by which the account is read back, so
// number, description and id come from one and the same record.
QString ContaDedutivaComissao::pesquisa(qint64 empresa)
{
    const QString e = QString::number(empresa);
    return QStringLiteral("select conta \"Conta\" , c.classificacao \"Classificação\" , c.descricao \"Descrição\" , c.rowid "
                          "from korva_fis.conta_contabil c where not exists(select 1 from "
                          "korva_ven.contas_deducao_automatica_com d where d.codigo_conta_contabil = c.codigo_conta_contabil "
                          "and d.codigo_empresa = ")
        + e + QStringLiteral(" ) and ((codigo_empresa = ") + e
        + QStringLiteral(") or (codigo_empresa in (select e.codigo_empresa from korva_fis.filial e where "
                         "e.codigo_empresa_filial = ")
        + e
        + QStringLiteral(" ) ) ) and korva_fis.pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0 and ativa = 1 "
                         "order by classificacao");
}

void ContaDedutivaComissao::adiciona(Query &rows, qint64 empresa)
{
    if (!F_PesquisaGlobal5)
        throw KorvaException(QStringLiteral("A pesquisa não está disponível."));
    // The number, description and id all come from the row chosen.
    const QVariant chosen = F_PesquisaGlobal5->Open(pesquisa(empresa), 4, 2, 1, pgWordSearch, QString());
    // Nothing was chosen. Returning before the insert keeps the list from being left with an empty
    // new row.
    if (chosen.isNull())
        return;
    const std::unique_ptr<Params> conta =
        BuscaRegistro(QStringLiteral("KORVA_FIS.CONTA_CONTABIL C"),
                      QStringLiteral("C.CONTA, C.DESCRICAO, C.CODIGO_CONTA_CONTABIL"), QStringLiteral("C.ROWID"), QString(), chosen);
    // The account may have been deleted between the search and this read. The test precedes the
    // insert, so the exception leaves the list as it was.
    if (!conta)
        throw KorvaException(QStringLiteral("A conta contábil escolhida não existe mais."));
    rows.insert();
    // The list's query must have these three columns under the same names as the account table.
    for (const char *column : {"CONTA", "DESCRICAO", "CODIGO_CONTA_CONTABIL"})
        rows.fieldByName(QString::fromLatin1(column)).setValue(conta->value(QString::fromLatin1(column)));
    rows.post(); // the key and the company before, the row written after
}
