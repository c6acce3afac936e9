// SPDX-License-Identifier: MIT
// korva-save-loop DATABASE: saves, round after round until it is killed, through the screens'
// own save paths: the parameters row of company 1 (with its save rules), a new monthly version
// of tax table 4 (closing the version before it) and an expense account row of the company's
// list, applied at once. Each save n writes n into several columns, so that a reader can tell a
// row wholly written by one save from a mixture. Prints "ready" once the screens are open.
#include "core/KorvaException.h"
#include "parameters/U_ParametroTransportadoraDetalhe.h"
#include "parameters/U_ParametrosTransportadora.h"
#include "parameters/U_TabelaImpostos.h"
#include "parameters/U_TabelaImpostosDetalhe.h"
#include "standin/DemoSession.h"
#include "widgets/MessageService.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <cstdio>

namespace {

// Months from 01/1950 on, kept inside the years whose last day of February the tax table knows.
constexpr int lastVersion = 1500;

void set(Query &q, const char *column, const QVariant &value)
{
    q.fieldByName(QString::fromLatin1(column)).setValue(value);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: korva-save-loop DATABASE\n");
        return 2;
    }
    try {
        StandInRoutines::registerExtension();
        DemoSession session(QString::fromLocal8Bit(argv[1]), QStringLiteral("DEMO"));
        MessageService::setResponder([](MessageService::Kind, const QString &text, MessageService::Buttons) -> int {
            throw KorvaException(QStringLiteral("mensagem inesperada: ") + text);
        });

        TF_ParametrosTransportadora list;
        list.show();
        Query &row = list.MainTable;
        while (row.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger() != 1)
            row.next();
        list.detalhe->MainTable = &row;

        TF_TabelaImpostos tabela;
        tabela.show();
        tabela.detalhe->MainTable = &tabela.MainTable;
        int version = session.scalar(QStringLiteral("select count(*) from korva_fis.tabela_impostos "
                                                    "where codigo_tipo_imposto = 4")).toInt();

        UpdateSql contaUpdate;
        contaUpdate.setSql(UpdateSql::Kind::Modify,
                           {"UPDATE KORVA_VEN.PARAMETRO_CONTA_DESPESA SET CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL,",
                            "       TIPO_DESPESA = :TIPO_DESPESA",
                            "WHERE ID_PARAMETRO_CONTA_DESPESA = :OLD_ID_PARAMETRO_CONTA_DESPESA"});
        Query conta;
        conta.setDatabaseName(QStringLiteral("Data_Base"));
        conta.setSql(QStringLiteral("select * from korva_ven.parametro_conta_despesa where codigo_empresa = 1 "
                                    "order by id_parametro_conta_despesa"));
        conta.setCachedUpdates(true);
        conta.setUpdateObject(&contaUpdate);
        conta.open();
        const QStringList contas = session.rows(QStringLiteral("select codigo_conta_contabil from korva_fis.conta_contabil "
                                                               "order by codigo_conta_contabil"));

        std::printf("ready\n");
        std::fflush(stdout);
        for (int n = 1;; ++n) {
            row.edit();
            set(row, "DIAS_ALERTA_VECTO_SEGURO", n % 1000);
            set(row, "VERSAO_LAYOUT_CTE", QString::number(n));
            set(row, "CTE_OBSERVACAO", QStringLiteral("gravação %1").arg(n));
            list.detalhe->Grava();

            if (version < lastVersion) {
                tabela.detalhe->Novo();
                set(tabela.MainTable, "CODIGO_TIPO_IMPOSTO", 4);
                set(tabela.MainTable, "ALIQUOTA", n);
                set(tabela.MainTable, "TETO", n);
                tabela.detalhe->edtCompetencia->setText(QDate(1950, 1, 1).addMonths(version).toString(QStringLiteral("MM/yyyy")));
                tabela.detalhe->Grava();
                ++version;
            }

            conta.edit();
            set(conta, "TIPO_DESPESA", n % 2);
            set(conta, "CODIGO_CONTA_CONTABIL", contas.at(n % 2));
            conta.applyUpdates();
            conta.commitUpdates();
        }
    } catch (const KorvaException &e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
