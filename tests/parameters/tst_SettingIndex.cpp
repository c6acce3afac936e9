// SPDX-License-Identifier: MIT
// The index of the detail screen's settings: how a setting is named and placed, how words are
// folded, which settings rank first, and that code descriptions are searched as they stand.
#include "parameters/SettingIndex.h"

#include <QtTest>

// Checks the static functions of SettingIndex directly, with no screen or demo database. Each slot
// ending in _data fills rows that the slot of the same name without the suffix fetches by column
// title, so titles and types must agree in both. Controls are given by object name and turned into
// positions by indexOf; settings() is read at these positions and find returns them. The rows
// therefore survive a reordering of the settings, but not a renamed control.
class tst_SettingIndex : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fold_data();
    void fold();
    void settingsAreNamedAndPlaced_data();
    void settingsAreNamedAndPlaced();
    void captionsRankBeforeColumns_data();
    void captionsRankBeforeColumns();
    void liveDescriptionsAreSearched();
};

void tst_SettingIndex::fold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    // A plain literal streamed into a row is decoded as UTF-8 into a QString, so this source has
    // to stay UTF-8 for the accented rows to mean what they show.
    QTest::newRow("acute") << "Alíquota" << "aliquota";
    QTest::newRow("cedilla and tilde") << "AÇÃO" << "acao";
    QTest::newRow("spanish tilde") << "Contraseña" << "contrasena";
    QTest::newRow("ordinal") << "2ª Via" << "2a via";
    // Folding is not a removal of everything outside ASCII: the degree sign stays, while the ª of
    // the row above becomes a plain "a".
    QTest::newRow("circumflex and degree") << "Câmara °C" << "camara °c";
}

void tst_SettingIndex::fold()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(SettingIndex::fold(text), folded);
}

void tst_SettingIndex::settingsAreNamedAndPlaced_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("column");

    QTest::newRow("caption in a frame") << "dbEdtAliqInss" << "Impostos › Empresa › INSS › Alíquota"
                                        << "CTE_ALIQUOTA_INSS";
    // The start lends its caption to the end of the range, but the column stays the end's own
    // (..._FIM), so the column is what identifies this field.
    QTest::newRow("end of a range, named by its start") << "edtTempResfFim"
                                                        << "CTe › Controle de Frio › Temperatura resfriado"
                                                        << "TEMPERATURA_RESFRIADO_FIM";
    QTest::newRow("code beside its switch") << "edtComponenteGRIS"
                                            << "CTe › Geral › Componentes de Frete › Componente GRIS"
                                            << "ID_CTE_COMPONENTE_GRIS";
    QTest::newRow("named by its frame, not twice") << "edtCategoriaEntradaDespesaSeguro"
                                                   << "Despesa Seguro (Fatura) › Categoria Entrada"
                                                   << "CTE_SEQ_CATEGORIA_ENTRADA_DS";
    QTest::newRow("memo in a frame") << "mmObservacaoCTe" << "CTe › Observações Gerais › Observação" << "CTE_OBSERVACAO";
    QTest::newRow("integration row") << "DBE_Senha" << "Integração › Aliança › Senha" << "SENHA_FTP_INTEGRACAO";
    // A list holds many rows rather than one field, so it is expected with an empty column.
    QTest::newRow("list named by its inner page") << "cxGridPermissaoUsuarioDBTableView"
                                                  << "Fechamento Viagem › Usuários Permitidos" << "";
    QTest::newRow("list named by its frame") << "cxGridContasDespesaDBTableView"
                                             << "Fechamento Viagem › Contas de Despesa que Deduzem o Resultado da Viagem"
                                             << "";
}

void tst_SettingIndex::settingsAreNamedAndPlaced()
{
    QFETCH(QString, control);
    QFETCH(QString, shown);
    QFETCH(QString, column);
    const int i = SettingIndex::indexOf(control);
    // Must come before the lookup: a negative position cast to size_t would become a huge number
    // and at() would throw instead of giving a plain failure.
    QVERIFY(i >= 0);
    const SettingIndex::Setting &s = SettingIndex::settings().at(size_t(i));
    QCOMPARE(s.shown(), shown);
    QCOMPARE(s.column, column);
}

// Each row names two controls that the typed word must both find, the first one ranked higher.
// Other settings may stand before or between them.
void tst_SettingIndex::captionsRankBeforeColumns_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    // A caption before the frame around another setting, before a column name.
    QTest::newRow("caption before frame") << "inss" << "edtOcorrencia_Inss" << "dbEdtAliqInss";
    QTest::newRow("page before column") << "seguro" << "edtAlmoxarifadorDespesaSeguro" << "edtDiasAlertaVectoSeguro";
    QTest::newRow("list title before column") << "cobranca" << "cxGridPermissaoAbaPedidoDBBandedTableView"
                                              << "edtInstCobranca";
    QTest::newRow("whole word before beginning") << "viagem" << "chkUtilizaPlanejamentoViagem"
                                                 << "chkPermiteViagemPedidoAberto";
}

void tst_SettingIndex::captionsRankBeforeColumns()
{
    QFETCH(QString, typed);
    QFETCH(QString, first);
    QFETCH(QString, second);
    const QVector<int> found = SettingIndex::find(typed);
    const qsizetype a = found.indexOf(SettingIndex::indexOf(first));
    const qsizetype b = found.indexOf(SettingIndex::indexOf(second));
    // Checked on its own because a missing first control would pass the comparison below: with a =
    // -1 and b = 4, a < b holds although nothing was ranked.
    QVERIFY2(a >= 0 && b >= 0, qPrintable(QStringLiteral("%1 %2").arg(a).arg(b)));
    QVERIFY2(a < b, qPrintable(QStringLiteral("%1 at %2, %3 at %4").arg(first).arg(a).arg(second).arg(b)));
}

void tst_SettingIndex::liveDescriptionsAreSearched()
{
    // The description of the code a field holds now, not a fixed text: a code field whose
    // description names the word is found, and only while it does.
    const int almoxarifado = SettingIndex::indexOf(QStringLiteral("edtAlmoxarifadorDespesaSeguro"));
    QString current = QStringLiteral("ALMOXARIFADO CENTRAL - CURITIBA");
    // Captures `current` by reference, so a later assignment changes what the next find sees.
    // Every other control gets an empty description, leaving one setting that can match by
    // description.
    const SettingIndex::Descriptions descriptions = [&](const SettingIndex::Setting &s) {
        return s.control == u"edtAlmoxarifadorDespesaSeguro" ? current : QString();
    };
    QCOMPARE(SettingIndex::find(QStringLiteral("curitiba"), 1, descriptions), QVector<int>{almoxarifado});
    current = QStringLiteral("DEPÓSITO LONDRINA");
    // The same word, now gone from the description, must find nothing; a description remembered
    // from the first call would still return the field here.
    QCOMPARE(SettingIndex::find(QStringLiteral("curitiba"), 1, descriptions), QVector<int>{});
    // The description is folded like a caption: "deposito" reaches "DEPÓSITO LONDRINA".
    QCOMPARE(SettingIndex::find(QStringLiteral("deposito"), 1, descriptions), QVector<int>{almoxarifado});
}

QTEST_MAIN(tst_SettingIndex)
#include "tst_SettingIndex.moc"
