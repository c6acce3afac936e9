// SPDX-License-Identifier: MIT
// The parameters list screen on the demo database: the list, the defaults of a new row, the
// rules checked before every save and the tax-code checks.
#include "core/Abort.h"
#include "core/KorvaException.h"
#include "db/DatabaseError.h"
#include "widgets/DBGrid.h"
#include "parameters/U_ParametroTransportadoraDetalhe.h"
#include "parameters/U_ParametrosTransportadora.h"
#include "report/Report.h"
#include "report/ReportPreview.h"
#include "standin/DemoSession.h"
#include "support/PdfText.h"
#include "widgets/DBEdit.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/MessageService.h"

#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using Values = QVariantMap;

// Drives the transport-parameters list form on a demo database and compares what it shows, refuses
// and stores with fixed expectations. The demo file, the message responder and the exception
// handler are set up once, while a new session and form are built for every test function and data
// row. The responder and handler write into two shared string lists instead of opening dialogs, so
// a refusal can be read as text. Save rules run through one helper that edits company 1, posts and
// returns the messages, ending in "posted" when the row went through. Tests show the form before
// they move through or append to its dataset.
class tst_ParametrosTransportadora : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void listsTheCompaniesTheUserMaySee_data();
    void listsTheCompaniesTheUserMaySee();
    void newRowDefaults();
    void displayFormats();
    void saveRules_data();
    void saveRules();
    void tripCategoryFollowsItsCode();
    void portIsClearedWithTheDefaultPort();
    void rateEditsFollowTheTaxSituation_data();
    void rateEditsFollowTheTaxSituation();
    void databaseErrorOnSaveKeepsTheRow();
    void savesAChangedRow();
    void printsTheList();

private:
    // The reference belongs to the form of the running test, so it must not be kept past
    // cleanup().
    Query &main() { return m_list->MainTable; }
    void gotoCompany(int code);
    // Edits company 1's row with the values given and posts; returns the messages shown.
    QStringList post(const Values &values);

    // Declared in order of dependence: members are destroyed in reverse, so the form goes before
    // the session and the session before the file.
    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<DemoSession> m_session;
    std::unique_ptr<TF_ParametrosTransportadora> m_list;
    // Texts carry a "W:" or "E:" prefix for their kind. post() clears the list before saving and
    // adds its own markers to it.
    QStringList m_messages;
    // Filled only by the exception handler; a test that expects no exception checks that it is
    // empty.
    QStringList m_errors;
};

void tst_ParametrosTransportadora::initTestCase()
{
    // One file serves the whole run; init() opens a new session on its path for every test.
    m_file = std::make_unique<DemoFile>();
    // Answers messages in place of a user, so no dialog waits for a click. Any kind other than
    // Warning gets the "E:" prefix, and the answer is Ok whatever buttons were offered.
    MessageService::setResponder([this](MessageService::Kind kind, const QString &text, MessageService::Buttons) {
        m_messages << (kind == MessageService::Kind::Warning ? QStringLiteral("W:") : QStringLiteral("E:")) + text;
        return int(MessageService::Ok);
    });
    ExceptionGuard::setHandler([this](QObject *, const std::exception &e) {
        // A KorvaException hands over its own QString message; other exceptions offer only what(),
        // which is read here as UTF-8.
        const auto *k = dynamic_cast<const KorvaException *>(&e);
        m_errors << (k ? k->message() : QString::fromUtf8(e.what()));
    });
}

void tst_ParametrosTransportadora::init()
{
    // The session is opened before the form is built and closed after it, so the form never exists
    // without one. Tests start as user DEMO unless they call setUser().
    m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
    m_list = std::make_unique<TF_ParametrosTransportadora>();
    // Cleared after the form is built, so neither an earlier data row nor the constructor leaves
    // text behind.
    m_messages.clear();
    m_errors.clear();
}

void tst_ParametrosTransportadora::cleanup()
{
    // The reverse of init(): the form must be gone before its session closes.
    m_list.reset();
    m_session.reset();
}

void tst_ParametrosTransportadora::gotoCompany(int code)
{
    // A linear walk that leaves the cursor on the matching row, which is what callers rely on for
    // edit() and fieldByName().
    for (main().first(); !main().eof(); main().next()) {
        if (main().fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger() == code)
            return;
    }
    // QFAIL records the failure and returns from this helper only; the calling function carries on
    // with the cursor past the last row.
    QFAIL("company not listed");
}

// Results to expect: {"posted"} for a clean save, the message alone for a refusal, an empty list
// for an abort without a message, and "left edit" added if an aborted save took the row out of
// edit. Exceptions other than Abort pass through to the caller.
QStringList tst_ParametrosTransportadora::post(const Values &values)
{
    m_list->show();
    gotoCompany(1);
    // The integration dataset was opened for the company current at show(), so it is opened again
    // once the cursor stands on company 1.
    m_list->abreMainTable2();
    main().edit();
    // A QVariantMap iterates in key order, not in the order a case lists its values:
    // "MT2:PORTA_PADRAO_FTP_INTEGRACAO" is set before "UTILIZA_PORTA_PADRAO_FTP" although the case
    // writes it second. A case must not depend on its written order.
    for (auto it = values.begin(); it != values.end(); ++it) {
        // "MT2:" names a column of the integration dataset.
        if (it.key().startsWith(u"MT2:")) {
            m_list->MainTable2.edit();
            // mid(4) drops the four characters of "MT2:", leaving the plain column name.
            m_list->MainTable2.fieldByName(it.key().mid(4)).setValue(it.value());
        } else {
            main().fieldByName(it.key()).setValue(it.value());
        }
    }
    // Messages raised while the fields were being set are dropped here; only those of the save
    // itself are returned.
    m_messages.clear();
    try {
        main().post();
        // Reached only if post() did not throw. A warning that still let the row through would
        // give two entries, the text and then "posted".
        m_messages << QStringLiteral("posted");
    } catch (const Abort &) {
        // A refused save must leave the row open for correction. No case expects this marker, so
        // its presence fails the comparison.
        if (main().state() != Query::State::Edit)
            m_messages << QStringLiteral("left edit");
    }
    return m_messages;
}

void tst_ParametrosTransportadora::listsTheCompaniesTheUserMaySee_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow("every company") << "DEMO" << QStringList{"1", "2", "3", "4"};
    QTest::newRow("two companies") << "FILIAL" << QStringList{"1", "2"};
}

void tst_ParametrosTransportadora::listsTheCompaniesTheUserMaySee()
{
    QFETCH(QString, user);
    QFETCH(QStringList, companies);
    // The user changes after the form was built but before it is shown, so the companies must be
    // chosen at show() for the FILIAL case to get 1 and 2 only.
    m_session->setUser(user);
    m_list->show();
    QCOMPARE(m_list->windowTitle(), QStringLiteral("Parâmetros de Transportes"));
    QStringList listed;
    for (main().first(); !main().eof(); main().next())
        listed << main().fieldByName(QStringLiteral("CODIGO_EMPRESA")).asString();
    // Compares order as well as content: the companies must come in ascending code.
    QCOMPARE(listed, companies);
    // Section 1 is the second grid column. The trailing space belongs to the expected title.
    QCOMPARE(m_list->DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Razão Social "));
    // MainTable2 holds the integration row of the company current when the list was shown.
    QVERIFY(m_list->MainTable2.isActive());
}

void tst_ParametrosTransportadora::newRowDefaults()
{
    m_list->show();
    main().append();
    // The test sets nothing after append(), so these values must come from the append itself. The
    // row is never posted.
    const Values expected{{"CODIGO_EMPRESA", 0.0},          {"UTILIZA_CTE", 0.0},
                          {"UTILIZA_PORTA_PADRAO_FTP", 0.0}, {"VALIDA_SEGURO_MOTORISTA", 1.0},
                          {"UTILIZA_FECHAMENTO_AUT_PEDIDO", 1.0}, {"VALIDAR_GRUPO_ICMS_PEDIDO", 1.0},
                          {"IDENTIFICACAO_AMBIENTE_CTE", 2.0}, {"CASA_DECIMAL_PESO_NFE", 2.0},
                          {"PESO_MINIMO_EXPEDICAO", 60.0},   {"PESO_MAXIMO_EXPEDICAO", 40.0},
                          {"DIAS_ALERTA_VECTO_SEGURO", 30.0}, {"ESPECIE_NOTA_FRETE", "CTRC"},
                          {"SERIE_NOTA_FRETE", "U"},         {"BASE_CALCULO_COMISSAO", "FA"},
                          {"EXIBIR_PEDIDO_NOTA_AVULSA", "0"}, {"FRETE_PADRAO", "C"}};
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(main().fieldByName(it.key()).value(), it.value());
    // These must stay null, not become 0 or an empty text. A new row therefore has automatic order
    // closing on but no number of days, which is why databaseErrorOnSaveKeepsTheRow() fills the
    // days before saving.
    for (const char *empty : {"VERSAO_LAYOUT_CTE", "DIAS_FECHAMENTO_AUT_PEDIDO", "EMITENTE_ID_ENTIDADE", "CTE_OBSERVACAO"})
        QVERIFY2(main().fieldByName(QString::fromLatin1(empty)).isNull(), empty);
}

// Checks the format strings held by the fields, not rendered numbers. One column stands for each
// number of decimals: two, three, four and none.
void tst_ParametrosTransportadora::displayFormats()
{
    m_list->show();
    QCOMPARE(main().fieldByName(QStringLiteral("CTE_ALIQUOTA_ICMS_CF")).displayFormat(), QStringLiteral(",0.00"));
    QCOMPARE(main().fieldByName(QStringLiteral("PESO_MEDIO_GANCHO")).displayFormat(), QStringLiteral("###,###,##0.000"));
    QCOMPARE(main().fieldByName(QStringLiteral("CTE_ALIQUOTA_CREDITO_PIS_PJ")).displayFormat(), QStringLiteral(",0.0000"));
    QCOMPARE(main().fieldByName(QStringLiteral("DIAS_FECHAMENTO_AUT_PEDIDO")).displayFormat(), QStringLiteral(",0"));
}

// A case gives the columns to change on company 1 and the exact list post() must return. Texts are
// compared character for character, including "\r" and trailing spaces, so a wording change in the
// form must be repeated here.
void tst_ParametrosTransportadora::saveRules_data()
{
    QTest::addColumn<Values>("values");
    QTest::addColumn<QStringList>("shown");
    const QString sameInstruction = QStringLiteral("W:Existe instrução de abatimento com mesmo código.\rImforme códigos diferentes");
    const QString sameTax = QStringLiteral("W:Existe retenção de imposto com mesmo código.\rImforme códigos diferentes");
    const QString frioOverlap = QStringLiteral("E:Atenção! A temperatura resfriado não pode estar nas faixas do congelado. "
                                               "Por favor verifique na Aba Controle Frio ");
    const QString frioOrder = QStringLiteral("E:Atenção! Tmperaturas informadas inválidas, a temperatura inicial precisa ser "
                                             "menor que a temperatura final. Por favor verifique na Aba Controle Frio ");
    // A valid set of bands that cases vary: chilled 0 to 5, frozen M.I. -18 to -12, frozen M.E.
    // -25 to -19. None touches another.
    const Values frio{{"UTILIZA_CONTROLE_TEMPERATURA", 1.0}, {"TEMPERATURA_RESFRIADO_INI", 0.0},
                      {"TEMPERATURA_RESFRIADO_FIM", 5.0}, {"TEMPERATURA_CONGELADO_MI_INI", -18.0},
                      {"TEMPERATURA_CONGELADO_MI_FIM", -12.0}, {"TEMPERATURA_CONGELADO_ME_INI", -25.0},
                      {"TEMPERATURA_CONGELADO_ME_FIM", -19.0}};
    // Takes the base by value, so frio itself is not changed; insert() replaces a key already
    // there, so a case names only the limits it alters.
    auto with = [](Values base, const Values &more) {
        for (auto it = more.begin(); it != more.end(); ++it)
            base.insert(it.key(), it.value());
        return base;
    };
    // The baseline: with nothing changed, company 1 must save without a message.
    QTest::newRow("the demo row passes") << Values{} << QStringList{"posted"};
    QTest::newRow("insurance and toll alike") << Values{{"ID_OCORRENCIA_SEGURO", 5.0}, {"ID_OCORRENCIA_PEDAGIO", 5.0}}
                                              << QStringList{sameInstruction};
    // 0 counts as no code, so two zeros are not duplicates, whereas 5 and 5 above are.
    QTest::newRow("insurance and toll both 0") << Values{{"ID_OCORRENCIA_SEGURO", 0.0}, {"ID_OCORRENCIA_PEDAGIO", 0.0}}
                                               << QStringList{"posted"};
    // One equal pair is enough to refuse; the third code is emptied so that it cannot take part.
    QTest::newRow("INSS and IRRF alike") << Values{{"ID_OCORRENCIA_INSS", 7.0}, {"ID_OCORRENCIA_IRRF", 7.0}, {"ID_OCORRENCIA_SEST_SENAT", QVariant()}}
                                         << QStringList{sameTax};
    QTest::newRow("three withholdings differ") << Values{{"ID_OCORRENCIA_INSS", 7.0}, {"ID_OCORRENCIA_IRRF", 8.0}, {"ID_OCORRENCIA_SEST_SENAT", 9.0}}
                                               << QStringList{"posted"};
    // With the zero-rate flag at 1 a rate of 0 is accepted. The next case empties the flag and
    // keeps the same rate, and is refused.
    QTest::newRow("taxed IPI at zero rate allowed")
        << Values{{"CODIGO_TIPO_TRIBUTACAO_IPI", 1.0}, {"TRIBUTADO_ALIQUOTA_ZERO_IPI", 1.0}, {"CTE_ALIQUOTA_IPI_CF", 0.0}}
        << QStringList{"posted"};
    QTest::newRow("taxed IPI needs a rate")
        << Values{{"CODIGO_TIPO_TRIBUTACAO_IPI", 1.0}, {"TRIBUTADO_ALIQUOTA_ZERO_IPI", QVariant()}, {"CTE_ALIQUOTA_IPI_CF", 0.0}}
        << QStringList{"W:Atenção! A Situação Tribuária IPI informada é tributada, a alíquota informada deverá ser maior que 0 "
                       "(Zero). Por favor verifique."};
    // Rate and reduction are both 0 but only the rate message is expected: the rate is checked
    // first and the save stops at the first refusal. With the rate at 12 in the next case, the
    // reduction message appears.
    QTest::newRow("taxed ICMS: rate first")
        << Values{{"CODIGO_TIPO_TRIBUTACAO_ICMS", 1.0}, {"CODIGO_TIPO_REDUCAO_ICMS", 1.0}, {"CTE_ALIQUOTA_ICMS_CF", 0.0}, {"CTE_REDUCAO_ICMS_CF", 0.0}}
        << QStringList{"W:Atenção! A Situação Tribuária ICMS informada é tributada, a alíquota informada deverá ser maior que "
                       "0 (Zero). Por favor verifique."};
    QTest::newRow("taxed ICMS with reduction")
        << Values{{"CODIGO_TIPO_TRIBUTACAO_ICMS", 1.0}, {"CODIGO_TIPO_REDUCAO_ICMS", 1.0}, {"CTE_ALIQUOTA_ICMS_CF", 12.0}, {"CTE_REDUCAO_ICMS_CF", 0.0}}
        << QStringList{"W:Atenção! A Situação Tribuária ICMS informada é tributada com Redução, a redução informada deverá ser "
                       "maior que 0 (Zero). Por favor verifique."};
    QTest::newRow("taxed ICMS complete")
        << Values{{"CODIGO_TIPO_TRIBUTACAO_ICMS", 1.0}, {"CODIGO_TIPO_REDUCAO_ICMS", 1.0}, {"CTE_ALIQUOTA_ICMS_CF", 12.0}, {"CTE_REDUCAO_ICMS_CF", 33.33}}
        << QStringList{"posted"};
    QTest::newRow("settlement type that moves money") << Values{{"CTE_COD_TIPO_BAIXA_CANC_PAGAR", 987654.0}}
                                                      << QStringList{"E:Atenção! Tipo de Baixa não cadastrado. Por favor verifique."};
    // CFOP codes starting with 5 are exits, so this one is refused for its direction. The next
    // case starts with 2, an entry from another state, and is refused because the code is not
    // found.
    QTest::newRow("exit CFOP") << Values{{"CTE_CFOP_DENTRO_ESTADO_DS", 5352.0}}
                               << QStringList{"E:O CFOP (Dentro do Estado) informado não é de Entrada! Por favor, verifique! "};
    QTest::newRow("unknown CFOP") << Values{{"CTE_CFOP_FORA_ESTADO_DS", 2999.0}}
                                  << QStringList{"E:É necessário informar um CFOP (Fora do Estado) válido! Por favor verifique!"};
    QTest::newRow("unknown ICMS situation") << Values{{"CTE_CST_ICMS_DS", "77"}}
                                            << QStringList{"E:Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!"};
    QTest::newRow("taxed ICMS situation without its rate")
        << Values{{"CTE_CST_ICMS_DS", "00"}, {"CTE_ALIQUOTA_ICMS_DS", 0.0}}
        << QStringList{"E:A alíquota de ICMS deve ser maior que zero. Por favor verifique!"};
    QTest::newRow("taxed IPI situation without its rate")
        << Values{{"CTE_CST_IPI_DS", "00"}, {"CTE_ALIQUOTA_IPI_DS", 0.0}}
        << QStringList{"E:A alíquota de IPI deve ser maior que zero. Por favor verifique!"};
    // The rate of 10 satisfies the rate rule, so the refusal can only come from the situation
    // being one for exits.
    QTest::newRow("IPI situation of an exit")
        << Values{{"CTE_CST_IPI_DS", "50"}, {"CTE_ALIQUOTA_IPI_DS", 10.0}}
        << QStringList{"E:Código Situação Tributária de IPI informado não é de operações de entrada. Por Favor verifique!"};
    // PIS has a rate and COFINS has none: one zero of the two is enough to refuse.
    QTest::newRow("taxed PIS/COFINS situation without its rates")
        << Values{{"CTE_CST_PIS_COFINS_DS", "50"}, {"CTE_ALIQUOTA_PIS_DS", 1.65}, {"CTE_ALIQUOTA_COFINS_DS", 0.0}}
        << QStringList{"E:A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!"};
    QTest::newRow("PIS/COFINS situation of an exit")
        << Values{{"CTE_CST_PIS_COFINS_DS", "01"}}
        << QStringList{"E:Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por Favor "
                       "verifique!"};
    QTest::newRow("entry category without its EFD model") << Values{{"CTE_SEQ_CATEGORIA_ENTRADA_DS", 8.0}}
        << QStringList{"E:É necessário cadastrar o Modelo Documento no Cadastro de Categoria Nota Entrada na aba EFD. "
                       "Categoria Nota Entrada Despesas Seguro (Fatura)! Por favor, verifique!"};
    QTest::newRow("inactive issuer") << Values{{"CODIGO_EMITENTE", 2002.0}}
        << QStringList{"E:Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "};
    // The expected list is empty: the save is aborted, so there is no "posted", and no message
    // explains it.
    QTest::newRow("PIS/COFINS of an unknown tax type stops silently")
        << Values{{"CTE_CST_PIS_COFINS_DS", "99"}} << QStringList{};
    QTest::newRow("missing entry category") << Values{{"CTE_SEQ_CATEGORIA_ENTRADA_DS", 987654.0}}
                                            << QStringList{"E:ATENÇÃO! A Categoria Nota Entrada Despesas Seguro (Fatura) não foi "
                                                           "localizado. Por favor verique."};
    // The days are required only while automatic closing is on; the same 0 days pass in the next
    // case, where the flag is 0.
    QTest::newRow("order closing without days")
        << Values{{"UTILIZA_FECHAMENTO_AUT_PEDIDO", 1.0}, {"DIAS_FECHAMENTO_AUT_PEDIDO", 0.0}}
        << QStringList{"E:ATENÇÃO! O parâmetro \"Utiliza fechamento automático de pedidos\" está marcado, é obrigatório "
                       "informar a quantidade de dias que irá fechar o pedido após a data de emissão.Por favor verifique."};
    QTest::newRow("no order closing, no days") << Values{{"UTILIZA_FECHAMENTO_AUT_PEDIDO", 0.0}, {"DIAS_FECHAMENTO_AUT_PEDIDO", 0.0}}
                                               << QStringList{"posted"};
    // An unknown issuer gives a warning and an inactive one an error, yet both stop the save.
    QTest::newRow("unknown issuer") << Values{{"CODIGO_EMITENTE", 987654.0}}
                                    << QStringList{"W:ATENÇÃO! Emitente não localizado, por favor verifique!"};
    // A flag of 1 means the company does not use the default port, so its own port must be filled
    // in the integration dataset.
    QTest::newRow("own port without a port") << Values{{"UTILIZA_PORTA_PADRAO_FTP", 1.0}, {"MT2:PORTA_PADRAO_FTP_INTEGRACAO", QVariant()}}
                                             << QStringList{"E:Atenção! Foi Marcado que Não Utiliza a Porta Padrão, mas não foi "
                                                            "informado a Porta de Comunicação. Por favor verifique "};
    QTest::newRow("own port with its port") << Values{{"UTILIZA_PORTA_PADRAO_FTP", 1.0}, {"MT2:PORTA_PADRAO_FTP_INTEGRACAO", 2121.0}}
                                            << QStringList{"posted"};
    QTest::newRow("cold chain bands apart") << frio << QStringList{"posted"};
    // M.E. becomes -2 to 1, which contains the chilled start of 0.
    QTest::newRow("chilled start inside M.E.")
        << with(frio, {{"TEMPERATURA_CONGELADO_ME_INI", -2.0}, {"TEMPERATURA_CONGELADO_ME_FIM", 1.0}}) << QStringList{frioOverlap};
    QTest::newRow("chilled band inverted")
        << with(frio, {{"TEMPERATURA_RESFRIADO_INI", 5.0}, {"TEMPERATURA_RESFRIADO_FIM", 0.0}}) << QStringList{frioOrder};
    // Start and end may be equal; only a start above the end, as in the case before, is refused as
    // inverted.
    QTest::newRow("chilled band of one degree")
        << with(frio, {{"TEMPERATURA_RESFRIADO_INI", 0.0}, {"TEMPERATURA_RESFRIADO_FIM", 0.0}}) << QStringList{"posted"};
    // Empty limits are not skipped while the control is on, and the refusal is the overlap
    // message, not the order one.
    QTest::newRow("cold chain on, every limit empty")
        << Values{{"UTILIZA_CONTROLE_TEMPERATURA", 1.0}, {"TEMPERATURA_RESFRIADO_INI", QVariant()},
                  {"TEMPERATURA_RESFRIADO_FIM", QVariant()}, {"TEMPERATURA_CONGELADO_MI_INI", QVariant()},
                  {"TEMPERATURA_CONGELADO_MI_FIM", QVariant()}, {"TEMPERATURA_CONGELADO_ME_INI", QVariant()},
                  {"TEMPERATURA_CONGELADO_ME_FIM", QVariant()}}
        << QStringList{frioOverlap};
    // The inverted band 5 to 0 is refused above; with the control at 0 it is stored.
    QTest::newRow("cold chain off ignores the limits")
        << with(frio, {{"UTILIZA_CONTROLE_TEMPERATURA", 0.0}, {"TEMPERATURA_RESFRIADO_INI", 5.0}, {"TEMPERATURA_RESFRIADO_FIM", 0.0}})
        << QStringList{"posted"};
}

void tst_ParametrosTransportadora::saveRules()
{
    QFETCH(Values, values);
    QFETCH(QStringList, shown);
    QCOMPARE(post(values), shown);
    // A refused row stays in edit with the values typed.
    if (!shown.contains(QStringLiteral("posted"))) {
        for (auto it = values.begin(); it != values.end(); ++it) {
            // "MT2:" keys name columns of the other dataset, so main() has no field under them.
            if (!it.key().startsWith(u"MT2:"))
                QCOMPARE(main().fieldByName(it.key()).value(), it.value());
        }
    }
}

void tst_ParametrosTransportadora::tripCategoryFollowsItsCode()
{
    // Rows come back as text with columns joined by "|": section 0 is the id and section 1 the
    // code.
    const QStringList category = m_session->rows(QStringLiteral("select id_categoria_viagem, codigo from korva_fro.categoria_viagem order by codigo"));
    QVERIFY(!category.isEmpty());
    // Only the code is set; the id must be filled in by the save.
    QCOMPARE(post({{"CODIGO_CATEGORIA_VIAGEM", category.first().section(u'|', 1, 1)}}), QStringList{"posted"});
    QCOMPARE(main().fieldByName(QStringLiteral("ID_CATEGORIA_VIAGEM")).asString(), category.first().section(u'|', 0, 0));
    QCOMPARE(post({{"CODIGO_CATEGORIA_VIAGEM", "ZZ"}}), QStringList{"posted"});
    // An unknown code is saved without a message but must clear the id, which the first post had
    // filled. Without that, the row would keep the id of the former category.
    QVERIFY(main().fieldByName(QStringLiteral("ID_CATEGORIA_VIAGEM")).isNull());
}

void tst_ParametrosTransportadora::portIsClearedWithTheDefaultPort()
{
    // Company 1 of the demo data has its own FTP port.
    m_list->show();
    gotoCompany(1);
    m_list->abreMainTable2();
    // Proves there is a port to lose; otherwise the null check after the save would pass without
    // showing anything.
    QVERIFY(!m_list->MainTable2.fieldByName(QStringLiteral("PORTA_PADRAO_FTP_INTEGRACAO")).isNull());
    QCOMPARE(post({{"UTILIZA_PORTA_PADRAO_FTP", 0.0}}), QStringList{"posted"});
    QVERIFY(m_list->MainTable2.fieldByName(QStringLiteral("PORTA_PADRAO_FTP_INTEGRACAO")).isNull());
    // No "MT2:" value was given, so post() did not open this dataset for editing: the save did, to
    // clear the port, and it leaves that change unposted.
    QCOMPARE(m_list->MainTable2.state(), Query::State::Edit);
}

// The same exempt situation behaves differently by caller: without exibiMsg the rate is zeroed and
// its edit disabled, with it the edit stays enabled. An unknown situation returns false and leaves
// the edit enabled.
void tst_ParametrosTransportadora::rateEditsFollowTheTaxSituation_data()
{
    QTest::addColumn<QString>("cst");
    QTest::addColumn<bool>("exibiMsg");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("taxed, from the field") << "00" << false << true << true;
    QTest::newRow("exempt, from the field: locked at 0") << "40" << false << true << false;
    QTest::newRow("exempt, on save: free") << "40" << true << true << true;
    QTest::newRow("unknown") << "77" << false << false << true;
}

void tst_ParametrosTransportadora::rateEditsFollowTheTaxSituation()
{
    QFETCH(QString, cst);
    QFETCH(bool, exibiMsg);
    QFETCH(bool, result);
    QFETCH(bool, enabled);
    m_list->show();
    gotoCompany(1);
    main().edit();
    DBEdit *rate = m_list->detalhe->editFor(QStringLiteral("CTE_ALIQUOTA_ICMS_DS"));
    QVERIFY(rate);
    // A rate other than 0 is put in first, so the 0 checked at the end must come from
    // validaDadosICMS().
    main().fieldByName(QStringLiteral("CTE_ALIQUOTA_ICMS_DS")).setValue(12.0);
    QCOMPARE(m_list->validaDadosICMS(cst, exibiMsg, rate), result);
    QCOMPARE(rate->isEnabled(), enabled);
    if (!enabled)
        QCOMPARE(main().fieldByName(QStringLiteral("CTE_ALIQUOTA_ICMS_DS")).asFloat(), 0.0);
}

void tst_ParametrosTransportadora::databaseErrorOnSaveKeepsTheRow()
{
    m_list->show();
    TF_ParametroTransportadoraDetalhe *d = m_list->detalhe;
    // The detail form is given the list's own dataset before Grava(), so both work on the same
    // row.
    d->MainTable = &main();
    main().append();
    main().fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(1); // already has a row
    main().fieldByName(QStringLiteral("DIAS_FECHAMENTO_AUT_PEDIDO")).setValue(30); // closing orders is on by default
    // The failed save must reach the caller as DatabaseError, end its transaction and keep the row
    // open with the values typed.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, d->Grava());
    QVERIFY(!m_session->database().inTransaction());
    QVERIFY(main().state() == Query::State::Edit || main().state() == Query::State::Insert);
    QCOMPARE(main().fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 1);
    // Corrected, the same row is stored.
    main().fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(5);
    // Saved again without a second append(): the row that failed is the one stored. Company 5 is
    // free, and the "U" read back is a default of a new row, so the defaults survived the failure.
    d->Grava();
    QCOMPARE(m_session->scalar(QStringLiteral("select serie_nota_frete from korva_ven.parametros where codigo_empresa = 5")),
             QStringLiteral("U"));
    // Removes the added row so that it does not stay in the demo data.
    m_session->exec(QStringLiteral("delete korva_ven.parametros where codigo_empresa = 5"));
}

void tst_ParametrosTransportadora::savesAChangedRow()
{
    m_list->show();
    gotoCompany(2);
    TF_ParametroTransportadoraDetalhe *d = m_list->detalhe;
    d->MainTable = &main();
    main().edit();
    main().fieldByName(QStringLiteral("DIAS_ALERTA_VECTO_SEGURO")).setValue(45);
    d->Grava();
    // Read back with a separate query, so the value must have reached the table and not just the
    // form's dataset.
    QCOMPARE(m_session->scalar(QStringLiteral("select dias_alerta_vecto_seguro from korva_ven.parametros where codigo_empresa = 2")),
             QStringLiteral("45"));
    // Grava() must leave no change waiting in the dataset.
    QVERIFY(!main().updatesPending());
}

void tst_ParametrosTransportadora::printsTheList()
{
    // "&Imprime" previews the companies of the grid under the screen's title.
    m_list->show();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("parametros.pdf"));
    QString caption;
    // Queued before the click because the preview is modal: click() does not return until it
    // closes, and the timer fires inside its event loop. reject() ends that loop. Capturing the
    // locals by reference works because the lambda runs while click() is still on the stack.
    QTimer::singleShot(0, this, [&] {
        auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
        // A failure here leaves only the lambda; the caption then stays empty and the comparison
        // after the click fails too.
        QVERIFY(preview);
        caption = preview->windowTitle();
        preview->report().exportPdf(file);
        preview->reject();
    });
    m_list->B_Print->click();
    QCOMPARE(caption, QStringLiteral("Visualização"));
    const QStringList pages = PdfText::pages(file);
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages[0].contains(QStringLiteral("Listagem Parâmetros de Transportes")));
    QVERIFY(pages[0].contains(QStringLiteral("Razão Social")));
    QVERIFY(pages[0].contains(QStringLiteral("TRANSPORTES SERRA AZUL LTDA")));
    // Exceptions passed to the handler do not fail a test by themselves, so the list is checked
    // here.
    QVERIFY(m_errors.isEmpty());
}

// The test uses widgets, so it needs the QApplication that QTEST_MAIN creates. The class with
// Q_OBJECT is declared in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(tst_ParametrosTransportadora)
#include "tst_ParametrosTransportadora.moc"
