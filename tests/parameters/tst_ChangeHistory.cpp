// SPDX-License-Identifier: MIT
// The change history on the demo database: a save records one entry per column it changed, with
// the value stored before and the value written, the session user and the screen action, in the
// save's transaction; an unchanged or failed save records nothing; a list row added and removed
// records both.
#include "HistoryFixture.h"
#include "parameters/ChangeHistory.h"
#include "parameters/DetailPageTable.h"
#include "SecretColumns.h"
#include "widgets/DBGrid.h"

// Each test edits parameters through the detail screen or its queries and then reads
// korva_ven.historico_parametros back as text, one string per entry with fields joined by "|".
// HistoryFixture `m` is the shared state: it performs the saves, gathers messages and errors, and
// reads entries. Most tests are data driven, so a _data() method supplies the values to write
// together with the exact entry text expected. Checks run after the save has ended, first on
// collected errors and then on the history rows. A test that expects nothing to be recorded also
// compares the stored row.
class tst_ChangeHistory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the first test, while init() and cleanup() run around every
    // data row, so start() and stop() are paired even for rows of the same test.
    void initTestCase() { m.installResponders(); }
    void init() { m.start(); }
    void cleanup() { m.stop(); }
    void savedColumnsAreRecorded_data();
    void savedColumnsAreRecorded();
    void failedSaveRecordsNothing_data();
    void failedSaveRecordsNothing();
    void listRowAddedAndRemovedRecordsBoth();
    void secretChangeRecordsNoValue_data();
    void secretChangeRecordsNoValue();
    void passwordControlsAreSecretColumns();
    void actionGoesWithItsQueriesWritesOnly_data();
    void actionGoesWithItsQueriesWritesOnly();
    void entriesNameAndShowAsTheScreen_data();
    void entriesNameAndShowAsTheScreen();
    void actionsSayWhatTheUserDid_data();
    void actionsSayWhatTheUserDid();

private:
    HistoryFixture m;
};

// Company 1 of the demo data: DACTE of conference printed (1), series 1, production (1).
void tst_ChangeHistory::savedColumnsAreRecorded_data()
{
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<QStringList>("recorded");
    // An entry reads column|before|after|action|user|table|key, and this tail supplies the last
    // four fields. SERIE_CTE going from 1 to 7 is therefore expected as
    // "SERIE_CTE|1|7|Gravar|DEMO|KORVA_VEN.PARAMETROS|1".
    const QString tail = QStringLiteral("|Gravar|DEMO|KORVA_VEN.PARAMETROS|1");
    QTest::newRow("three columns")
        << QVariantMap{{"IMPRIME_DACTE_CONFERENCIA", 0}, {"SERIE_CTE", 7}, {"IDENTIFICACAO_AMBIENTE_CTE", 2}}
        << QStringList{"IDENTIFICACAO_AMBIENTE_CTE|1|2" + tail, "SERIE_CTE|1|7" + tail, "IMPRIME_DACTE_CONFERENCIA|1|0" + tail};
    // The column already holds 1, so writing 1 again must leave no entry: what counts is a
    // difference from the stored value, not the assignment.
    QTest::newRow("a value set to what it was") << QVariantMap{{"SERIE_CTE", 1}} << QStringList();
    QTest::newRow("nothing changed") << QVariantMap() << QStringList();
    // "%stored" stands for the text the row holds before the save. The test fills it in from the
    // database, which keeps the demo text out of the expectation. An emptied column is shown as
    // <null>.
    QTest::newRow("a text emptied")
        << QVariantMap{{"CTE_OBSERVACAO", QString()}}
        << QStringList{"CTE_OBSERVACAO|%stored|<null>" + tail};
}

void tst_ChangeHistory::savedColumnsAreRecorded()
{
    QFETCH(QVariantMap, changes);
    QFETCH(QStringList, recorded);
    // This must run before saveCompany1(), because afterwards the column is already empty and the
    // old text can no longer be read. Rows without the marker are left as they are.
    recorded.replaceInStrings(QStringLiteral("%stored"), m.session->scalar(QStringLiteral(
        "select cte_observacao from korva_ven.parametros where codigo_empresa = 1")));
    m.saveCompany1(changes);
    QVERIFY2(m.errors.isEmpty() && m.messages.isEmpty(), qPrintable((m.errors + m.messages).join(u'\n')));
    // Entries follow the modify statement's column order.
    QStringList entries = m.entries(1);
    QStringList expected = recorded;
    // Sorting both sides makes the order of columns irrelevant while still comparing whole lists,
    // so an entry recorded twice or one too many fails the test.
    std::sort(entries.begin(), entries.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(entries, expected);
}

void tst_ChangeHistory::failedSaveRecordsNothing_data()
{
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<QVariantMap>("integration");
    QTest::addColumn<QString>("told");
    // Both occurrence columns get code 1, which is the clash the message reports. SERIE_CTE is
    // changed as well, in this and the other rows, so that there is a valid change which would be
    // recorded if the save were not refused as a whole.
    QTest::newRow("refused by a rule")
        << QVariantMap{{"SERIE_CTE", 7}, {"ID_OCORRENCIA_SEGURO", 1}, {"ID_OCORRENCIA_PEDAGIO", 1}} << QVariantMap()
        << "Existe instrução de abatimento com mesmo código.";
    // A refusal of the database as the user reads it (each engine words its own text).
    const QString rule = QStringLiteral("Valor não permitido: a regra de validação");
    QTest::newRow("refused by the database") << QVariantMap{{"SERIE_CTE", 7}, {"IDENTIFICACAO_AMBIENTE_CTE", 3}}
                                             << QVariantMap() << rule;
    // The row is written and recorded before the integration settings fail in the same transaction.
    QTest::newRow("failing after the row was written") << QVariantMap{{"SERIE_CTE", 7}} << QVariantMap{{"GERA_COMPONENTE_GRIS", 5}} << rule;
}

void tst_ChangeHistory::failedSaveRecordsNothing()
{
    QFETCH(QVariantMap, changes);
    QFETCH(QVariantMap, integration);
    QFETCH(QString, told);
    // A QVERIFY inside this lambda returns from the lambda only. The checks after whileShown() run
    // even when one in here has failed.
    m.whileShown(1, [&] {
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            m.main().fieldByName(it.key()).setValue(it.value());
        // The integration dataset is put into edit only for the row that needs it; the other rows
        // fail on the parameters row alone.
        if (!integration.isEmpty()) {
            Query &q = m.list->MainTable2;
            q.edit();
            for (auto it = integration.cbegin(); it != integration.cend(); ++it)
                q.fieldByName(it.key()).setValue(it.value());
        }
        m.detail()->B_Grava->click();
        // The screen stays open when a save is refused, so its visibility tells that the click did
        // not go through.
        QVERIFY(m.detail()->isVisible());
    });
    // Refusals by a rule arrive in `messages` as shown, whereas database errors arrive raw in
    // `errors`. The raw ones are passed through pkg_erro.mensagem_erro to get the user's wording,
    // so both kinds can be searched for `told`.
    QStringList shown = m.messages;
    for (const QString &error : std::as_const(m.errors))
        shown << m.session->scalar(QStringLiteral("select korva.pkg_erro.mensagem_erro(:m) from dual"), {{QStringLiteral("m"), error}});
    QVERIFY2(shown.join(u'\n').contains(told), qPrintable((m.errors + shown).join(u'\n')));
    QCOMPARE(m.entries(1), QStringList());
    // For the row that fails late, SERIE_CTE had already been written as 7; reading 1 here shows
    // that this write was undone along with its history entry.
    QCOMPARE(m.session->scalar("select serie_cte from korva_ven.parametros where codigo_empresa = 1"), QStringLiteral("1"));
}

// FERNANDO OLIVEIRA (FOLIVEIRA) is in no list of company 1: added to the 2nd copy list, then removed.
void tst_ChangeHistory::listRowAddedAndRemovedRecordsBoth()
{
    // The lists below are not sorted, unlike in savedColumnsAreRecorded(), so the order is checked
    // too: the entries of the added row come before those of the removed row.
    m.addAndRemoveUser();
    QVERIFY2(m.errors.isEmpty(), qPrintable(m.errors.join(u'\n')));
    // The key of the new list row is not known in advance, so it is taken from the history itself.
    // All four expected entries end in it, which ties the addition and the removal to the same
    // row.
    const QString key = m.session->scalar("select max(chave) from korva_ven.historico_parametros");
    const QString tail = QStringLiteral("|DEMO|KORVA_FIS.PARAMETROS_USUARIO_2VIA|") + key;
    // Only two columns of the list row are compared. An added row has <null> as its value before,
    // a removed row has <null> as its value after.
    QCOMPARE(m.entries(1, QStringLiteral("and campo in ('USUARIO', 'CODIGO_EMPRESA')")),
             (QStringList{"CODIGO_EMPRESA|<null>|1|Incluir na lista 2ª Via Documentos" + tail,
                          "USUARIO|<null>|FOLIVEIRA|Incluir na lista 2ª Via Documentos" + tail,
                          "CODIGO_EMPRESA|1|<null>|Excluir da lista 2ª Via Documentos" + tail,
                          "USUARIO|FOLIVEIRA|<null>|Excluir da lista 2ª Via Documentos" + tail}));
    // Each entry names the list, the row and the column, and its values as the list shows them.
    QCOMPARE(m.session->rows(QStringLiteral("select descricao_campo, texto_anterior, texto_novo from korva_ven.historico_parametros "
                                            "where codigo_empresa = 1 and campo = 'USUARIO' order by id_historico_parametros")),
             (QStringList{"Permissões › 2ª Via Documentos › FOLIVEIRA › Usuário|<null>|FOLIVEIRA",
                          "Permissões › 2ª Via Documentos › FOLIVEIRA › Usuário|FOLIVEIRA|<null>"}));
}

// The demo's FTP password of company 1 is "senha-ficticia".
void tst_ChangeHistory::secretChangeRecordsNoValue_data()
{
    QTest::addColumn<QVariant>("password");
    QTest::addColumn<QString>("recorded");
    const QString tail = QStringLiteral("|Gravar|DEMO|KORVA_VEN.PARAMETROS|1");
    // The fields are column, both raw values, both display texts, action, user, table and key. The
    // raw values stay <null> and the texts are masked, so the entry shows a change without its
    // content.
    QTest::newRow("changed") << QVariant(QStringLiteral("Nova-S3nha")) << "SENHA_FTP_INTEGRACAO|<null>|<null>|******|******" + tail;
    // A null password gives <null> rather than the mask as the new text, so emptying a password
    // can be told from replacing it.
    QTest::newRow("emptied") << QVariant() << "SENHA_FTP_INTEGRACAO|<null>|<null>|******|<null>" + tail;
}

// A password's entry says who changed it and when, never what it was or became.
void tst_ChangeHistory::secretChangeRecordsNoValue()
{
    QFETCH(QVariant, password);
    QFETCH(QString, recorded);
    // SERIE_CTE is saved along with the password so that the history surely holds an ordinary
    // entry, which the check on the full dump relies on.
    m.saveCompany1({{QStringLiteral("SERIE_CTE"), 7}}, {{QStringLiteral("SENHA_FTP_INTEGRACAO"), password}});
    QVERIFY2(m.errors.isEmpty() && m.messages.isEmpty(), qPrintable((m.errors + m.messages).join(u'\n')));
    QCOMPARE(m.session->rows(QStringLiteral("select campo, valor_anterior, valor_novo, texto_anterior, texto_novo, acao, "
                                            "usuario, tabela, chave from korva_ven.historico_parametros "
                                            "where codigo_empresa = 1 and campo like 'SENHA%'")),
             QStringList{recorded});
    // Selecting every column catches a password that ends up in any field, not just in the value
    // and text columns. The SERIE_CTE check comes first because the two negative checks would also
    // pass on an empty history.
    const QString everything = m.session->rows(QStringLiteral("select * from korva_ven.historico_parametros")).join(u'\n');
    QVERIFY(everything.contains(QLatin1String("SERIE_CTE")));
    QVERIFY(!everything.contains(QLatin1String("senha-ficticia")));
    QVERIFY(!everything.contains(QLatin1String("Nova-S3nha")));
}

// The masked controls of the detail screen hold the secrets the history knows.
void tst_ChangeHistory::passwordControlsAreSecretColumns()
{
    int passwords = 0;
    for (const DetailPageTable::Control &c : DetailPageTable::controls()) {
        if (c.kind != DetailPageTable::Kind::Password)
            continue;
        ++passwords;
        // The column name doubles as the failure message, so a password control missing from the
        // secret columns is named directly.
        QVERIFY2(SecretColumns::contains(QStringLiteral("KORVA_VEN.PARAMETROS"), QString::fromUtf8(c.column)), c.column);
    }
    // Without this count the test would pass with nothing checked if no control had the Password
    // kind.
    QVERIFY(passwords > 0);
}

// An action is recorded for the writes of the queries it names only: the integration settings
// written while an action of the parameters row runs say what their statement did.
void tst_ChangeHistory::actionGoesWithItsQueriesWritesOnly_data()
{
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("recorded");
    QTest::newRow("the writing query named") << true << "Ação do teste";
    QTest::newRow("another query named") << false << "Alterar";
}

void tst_ChangeHistory::actionGoesWithItsQueriesWritesOnly()
{
    QFETCH(bool, named);
    QFETCH(QString, recorded);
    m.whileShown(1, [&] {
        Query &integracao = m.list->MainTable2;
        // The action is a local that lives until the lambda ends, so posting, applying and
        // committing all happen while it is in force. With `named` false it names the parameters
        // query, and the write of `integracao` must then fall back to "Alterar".
        const ChangeHistory::Action action({named ? &integracao : &m.main()}, QStringLiteral("Ação do teste"));
        // The dataset may already be in edit when the screen is shown, so edit() is called only if
        // it is not.
        if (integracao.state() != Query::State::Edit)
            integracao.edit();
        integracao.fieldByName(QStringLiteral("PASTA_ENVIAR_FTP_INTEGRACAO")).setValue(QStringLiteral("/saida-teste"));
        integracao.post();
        integracao.applyUpdates();
        integracao.commitUpdates();
    });
    QVERIFY2(m.errors.isEmpty(), qPrintable(m.errors.join(u'\n')));
    const QStringList entries = m.entries(1, QStringLiteral("and campo = 'PASTA_ENVIAR_FTP_INTEGRACAO'"));
    // The size is checked before first(), which must not be called on an empty list; QCOMPARE
    // leaves the test when it fails.
    QCOMPARE(entries.size(), 1);
    // Fields 2 and 3, counted from 0, are the new value and the action, giving for example
    // "/saida-teste|Alterar". The old value is skipped, so the test does not depend on the folder
    // in the demo data.
    QCOMPARE(entries.first().section(u'|', 2, 3), QStringLiteral("/saida-teste|") + recorded);
}

// A field by page › frame › caption and its values as its control shows them.
void tst_ChangeHistory::entriesNameAndShowAsTheScreen_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("recorded"); // DESCRICAO_CAMPO|TEXTO_ANTERIOR|TEXTO_NOVO
    QTest::newRow("digits") << "SERIE_CTE" << QVariant(7) << "CTe › Geral › Série Frete CT-e › Série|1|7";
    // The stored 1 and 0 appear as Sim and Não, as a check box has no number to show.
    QTest::newRow("check box") << "IMPRIME_DACTE_CONFERENCIA" << QVariant(0)
                               << "CTe › Geral › Validações › Imprime DACTE de Conferência|Sim|Não";
    QTest::newRow("choice") << "IDENTIFICACAO_AMBIENTE_CTE" << QVariant(2)
                            << "CTe › Geral › Identificação Ambiente|1 - Produção|2 - Homologação";
    // The value is written with a decimal comma and two places, so 3.5 becomes "3,50"; a column
    // that was empty shows <null>.
    QTest::newRow("number with decimals") << "TEMPERATURA_RESFRIADO_INI" << QVariant(3.5)
                                          << "CTe › Controle de Frio › Temperatura resfriado|<null>|3,50";
    // Both ends of the range share one caption, so the second adds its own "Até" to the path and
    // the two entries stay distinguishable.
    QTest::newRow("end of a range") << "TEMPERATURA_RESFRIADO_FIM" << QVariant(-2.25)
                                    << "CTe › Controle de Frio › Temperatura resfriado › Até|<null>|-2,25";
    QTest::newRow("rate") << "CTE_ALIQUOTA_INSS" << QVariant(3.5) << "Impostos › Empresa › INSS › Alíquota|20,00|3,50";
}

void tst_ChangeHistory::entriesNameAndShowAsTheScreen()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QString, recorded);
    m.saveCompany1({{column, value}});
    QVERIFY2(m.errors.isEmpty() && m.messages.isEmpty(), qPrintable((m.errors + m.messages).join(u'\n')));
    // Comparing with a one-element list also requires that the column has exactly one entry.
    QCOMPARE(m.session->rows(QStringLiteral("select descricao_campo, texto_anterior, texto_novo from korva_ven.historico_parametros "
                                            "where codigo_empresa = 1 and campo = :c"),
                             {{QStringLiteral("c"), column}}),
             QStringList{recorded});
}

void tst_ChangeHistory::actionsSayWhatTheUserDid_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("text");
    using Kind = ChangeHistory::Kind;
    // Kind::Written has no text of its own; the empty result leaves the wording to what the
    // statement did.
    QTest::newRow("statement's own") << int(Kind::Written) << "" << "";
    QTest::newRow("save") << int(Kind::Save) << "" << "Gravar";
    QTest::newRow("copy") << int(Kind::CopyFrom) << "03 – TRANSPORTES" << "Copiar da empresa 03 – TRANSPORTES";
    QTest::newRow("remove") << int(Kind::Remove) << "" << "Excluir";
    QTest::newRow("add to a list") << int(Kind::AddToList) << "2ª Via Documentos" << "Incluir na lista 2ª Via Documentos";
    QTest::newRow("change in a list") << int(Kind::ChangeList) << "Tarifas" << "Alterar na lista Tarifas";
    QTest::newRow("remove from a list") << int(Kind::RemoveFromList) << "Tarifas" << "Excluir da lista Tarifas";
    QTest::newRow("merged") << int(Kind::Merged) << "" << "Alterar por outro usuário (mesclado)";
    // "Copiar da empresa " has 18 characters, so of the 120 typed only 82 remain and the text ends
    // at 100.
    QTest::newRow("cut to the column") << int(Kind::CopyFrom) << QString(120, u'x') << "Copiar da empresa " + QString(82, u'x');
}

void tst_ChangeHistory::actionsSayWhatTheUserDid()
{
    QFETCH(int, kind);
    QFETCH(QString, detail);
    QFETCH(QString, text);
    QCOMPARE(ChangeHistory::actionText(ChangeHistory::Kind(kind), detail), text);
}

// The Q_OBJECT class is declared in this .cpp, so its generated moc code is included below, after
// the class it refers to.
QTEST_MAIN(tst_ChangeHistory)
#include "tst_ChangeHistory.moc"
