// SPDX-License-Identifier: MIT
// The boleto field-to-JSON mapping tables as built at load, their release, and rows of a real
// SQLite file turned into the JSON they describe.
#include "core/KorvaException.h"
#include "services/UDeDadosParaJSON.h"
#include "support/ScratchDatabase.h"

#include <QJsonObject>
#include <QtTest>

// Checks the field tables that describe a boleto's JSON and the conversion of a database row
// through them. A title entry pairs a source column with a JSON property and a kind; the Cedente,
// Conta and Convenio tables carry just property names and kinds. The tables are shared globals, so
// they are built before a test or data row and freed after it. The conversion tests create a table
// in a scratch database, open a query on it and compare what rowToJson makes of the row, or the
// message of its exception, with the expected one.
class tst_UDeDadosParaJSON : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { buildJsonTables(); }
    void cleanup() { freeJsonTables(); }
    void kindsInOrder();
    void entry();
    void tituloEntries_data();
    void tituloEntries();
    void tituloShape();
    void tablesByProperty_data();
    void tablesByProperty();
    void freedAndBuiltAgain();
    void tituloRow();
    void kinds_data();
    void kinds();
    void refused_data();
    void refused();

private:
    // A one-row table whose column VALOR_TESTE has the type and value given.
    std::unique_ptr<Query> oneValue(ScratchDatabase &db, const QString &value)
    {
        // The SQL text of the value decides the column's type. An opening quote gives text, so
        // 'dez' arrives as VARCHAR2; the prefix DATE with a blank gives a date; whatever else,
        // such as -3.333, is taken as a number.
        const QString type = value.startsWith(u'\'') ? QStringLiteral("VARCHAR2(40)")
                           : value.startsWith(QLatin1String("DATE ")) ? QStringLiteral("DATE") : QStringLiteral("NUMBER");
        // Cuts five characters, the word DATE and its blank, and quotes the rest: DATE 2026-03-02
        // 18:45:00 is inserted as '2026-03-02 18:45:00'. Texts already carry their quotes and
        // numbers need none.
        const QString literal = type == u"DATE" ? u'\'' + value.mid(5) + u'\'' : value;
        db.script(QStringLiteral("CREATE TABLE VALORES (VALOR_TESTE %1); INSERT INTO VALORES VALUES (%2);").arg(type, literal));
        return open(db, QStringLiteral("select valor_teste from valores"));
    }
    // Hands an open query to the caller, who owns it. The query finds its database by alias name,
    // so callers declare the ScratchDatabase first; the query is then destroyed before it.
    std::unique_ptr<Query> open(ScratchDatabase &db, const QString &sql)
    {
        auto q = std::make_unique<Query>();
        q->setDatabaseName(db.database.aliasName());
        q->setSql(sql);
        q->open();
        return q;
    }
};

using enum TJSONTipoCampo;

// The numbers matter beyond this test: tablesByProperty writes a kind as its number, where 2 is
// tpInteger and 3 is tpBoolean. An enumerator inserted before the end would shift them and fail
// here.
void tst_UDeDadosParaJSON::kindsInOrder()
{
    const TJSONTipoCampo order[] = {tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney};
    for (int i = 0; i < int(std::size(order)); ++i)
        QCOMPARE(int(order[i]), i);
}

void tst_UDeDadosParaJSON::entry()
{
    TDeDadosParaJSON e(QStringLiteral("VALOR"), QStringLiteral("TituloValor"), tpMoney);
    QCOMPARE(e.NomeColunaDataSet(), QStringLiteral("VALOR"));
    QCOMPARE(e.NomeColunaAPI(), QStringLiteral("TituloValor"));
    QCOMPARE(e.TipoDoCampoJSON(), tpMoney);
    e.setNomeColunaDataSet(QStringLiteral("VALOR_TITULO"));
    e.setNomeColunaAPI(QStringLiteral("Valor"));
    e.setTipoDoCampoJSON(tpNumeric);
    QCOMPARE(e.NomeColunaDataSet(), QStringLiteral("VALOR_TITULO"));
    QCOMPARE(e.NomeColunaAPI(), QStringLiteral("Valor"));
    QCOMPARE(e.TipoDoCampoJSON(), tpNumeric);
}

// Row names count from one and the index from zero, so row 8 is index 7. The samples are spread
// over the table, so an entry dropped in one place and added in another shows up as a shift even
// though the size still fits.
void tst_UDeDadosParaJSON::tituloEntries_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("property");
    QTest::addColumn<TJSONTipoCampo>("kind");
    QTest::newRow("1") << 0 << "LOCAL_PAGAMENTO" << "TituloLocalPagamento" << tpString;
    QTest::newRow("8") << 7 << "ENDERECO_NUMERO_PLUGBOLETO" << "SacadoEnderecoNumero" << tpString;
    QTest::newRow("12") << 11 << "COMPLEMENTO_CEDENTE" << "SacadoEnderecoComplemento" << tpString;
    // The column is an alias supplied by the query itself, hence the property's own spelling.
    QTest::newRow("14") << 13 << "SacadoEnderecoPais" << "SacadoEnderecoPais" << tpString;
    QTest::newRow("20") << 19 << "DATA_VENCIMENTO" << "TituloDataVencimento" << tpString;
    QTest::newRow("23") << 22 << "VALOR" << "TituloValor" << tpMoney;
    // An empty column marks a property that nothing in the row feeds; tituloRow shows such entries
    // leaving no trace in the JSON.
    QTest::newRow("26") << 25 << "" << "TituloCodDesconto" << tpString;
    QTest::newRow("28") << 27 << "DESCONTO" << "TituloValorDescontoTaxa" << tpString;
    QTest::newRow("34") << 33 << "" << "TituloValorJuros" << tpString;
    QTest::newRow("35") << 34 << "TituloCodigoMulta" << "TituloCodigoMulta" << tpString;
    QTest::newRow("39") << 38 << "DIAS_PROTESTO" << "TituloPrazoProtesto" << tpString;
    QTest::newRow("40") << 39 << "" << "TituloCodBaixaDevolucao" << tpString;
    QTest::newRow("58") << 57 << "" << "TituloTipoCobranca" << tpString;
}

void tst_UDeDadosParaJSON::tituloEntries()
{
    QFETCH(int, index);
    QFETCH(QString, column);
    QFETCH(QString, property);
    QFETCH(TJSONTipoCampo, kind);
    // The item's text and the entry's column are stored separately, so both are compared with the
    // expected column. An index past the end makes at() throw instead of reading beyond the table.
    const auto &[text, e] = CamposTitulo->at(size_t(index));
    QCOMPARE(text, column);
    QCOMPARE(e->NomeColunaDataSet(), column);
    QCOMPARE(e->NomeColunaAPI(), property);
    QCOMPARE(e->TipoDoCampoJSON(), kind);
}

// Covers with totals what the samples of tituloEntries leave out. Of 58 entries 26 have no column,
// which leaves 32 that can take a value from a row.
void tst_UDeDadosParaJSON::tituloShape()
{
    QCOMPARE(CamposTitulo->size(), size_t(58));
    QStringList withoutColumn;
    QStringList money;
    QSet<QString> properties;
    for (const auto &[text, e] : *CamposTitulo) {
        QCOMPARE(text, e->NomeColunaDataSet());
        properties << e->NomeColunaAPI();
        if (text.isEmpty())
            withoutColumn << e->NomeColunaAPI();
        if (e->TipoDoCampoJSON() == tpMoney)
            money << e->NomeColunaAPI();
        else
            QCOMPARE(e->TipoDoCampoJSON(), tpString);
    }
    // A set drops repeats, so 58 names out of 58 entries means they are distinct. A JSON object
    // holds one value per key, and a repeated property would lose one of the two.
    QCOMPARE(properties.size(), 58);
    QCOMPARE(withoutColumn.size(), 26);
    // A second amount changed to tpMoney would become a JSON number instead of a string, so it has
    // to be listed here too.
    QCOMPARE(money, QStringList{"TituloValor"});

    QCOMPARE(CamposImpressao->size(), size_t(1));
    const auto &[text, e] = CamposImpressao->front();
    QCOMPARE(text, QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"));
    QCOMPARE(e->NomeColunaDataSet(), QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"));
    QCOMPARE(e->NomeColunaAPI(), QStringLiteral("TipoImpressao"));
    QCOMPARE(e->TipoDoCampoJSON(), tpInteger);
}

// The table travels by name and not by pointer because cleanup frees the tables after each row; a
// pointer stored here would be stale by the time a later row runs.
void tst_UDeDadosParaJSON::tablesByProperty_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("texts"); // property, and ":kind" unless tpString
    QTest::newRow("CamposCedente") << "CamposCedente"
        << QStringList{"CedenteRazaoSocial", "CedenteNomeFantasia", "CedenteCPFCNPJ", "CedenteEnderecoLogradouro", "CedenteEnderecoNumero",
                       "CedenteEnderecoComplemento", "CedenteEnderecoBairro", "CedenteEnderecoCEP", "CedenteEnderecoCidadeIBGE",
                       "CedenteTelefone", "CedenteEmail"};
    QTest::newRow("CamposConta") << "CamposConta"
        << QStringList{"ContaCodigoBanco", "ContaAgencia", "ContaAgenciaDV", "ContaNumero", "ContaNumeroDV", "ContaTipo",
                       "ContaCodigoBeneficiario", "ContaCodigoEmpresa", "ContaValidacaoAtiva:3", "ContaImpressaoAtualizada:3"};
    QTest::newRow("CamposConvenio") << "CamposConvenio"
        << QStringList{"ConvenioNumero", "ConvenioDescricao", "ConvenioCarteira", "ConvenioEspecie", "ConvenioPadraoCNAB",
                       "ConvenioReiniciarDiariamente:3", "ConvenioNumeroRemessa", "ConvenioUtilizaVan:3", "Conta:2",
                       "ConvenioDensidaDeRemessa:2", "ConvenioApiId", "ConvenioApiKey", "ConvenioApiSecret", "ConvenioEstacao",
                       "ConvenioNossoNumeroBanco:3"};
}

// Flattens a table to one string per entry, so that a single list comparison covers names, kinds,
// order and length.
void tst_UDeDadosParaJSON::tablesByProperty()
{
    QFETCH(QString, table);
    QFETCH(QStringList, texts);
    // A name other than the first two selects CamposConvenio, so a further table needs its own
    // branch here as well as its data row.
    const TabelaCamposJSON *t = table == u"CamposCedente" ? CamposCedente : table == u"CamposConta" ? CamposConta : CamposConvenio;
    QStringList actual;
    for (const auto &[text, e] : *t) {
        // Only the kind is set: the property's name is the item's text.
        QVERIFY(e->NomeColunaDataSet().isEmpty());
        QVERIFY(e->NomeColunaAPI().isEmpty());
        actual << text + (e->TipoDoCampoJSON() == tpString ? QString() : u':' + QString::number(int(e->TipoDoCampoJSON())));
    }
    QCOMPARE(actual, texts);
}

// The tables built by init are freed first. The pointers must come back null, a second release
// must do no harm, and the rebuild must give tables of the full size.
void tst_UDeDadosParaJSON::freedAndBuiltAgain()
{
    freeJsonTables();
    for (TabelaCamposJSON *table : {CamposTitulo, CamposImpressao, CamposCedente, CamposConta, CamposConvenio})
        QVERIFY(!table);
    freeJsonTables(); // nothing left to free
    buildJsonTables();
    QCOMPARE(CamposTitulo->size(), size_t(58));
    QCOMPARE(CamposConvenio->size(), size_t(15));
}

// Runs the whole title table over one row. Of the 32 entries with a column, 29 give a property and
// three are null. A column absent from the query is refused, so the query has to supply all 32.
void tst_UDeDadosParaJSON::tituloRow()
{
    ScratchDatabase db;
    db.script(QStringLiteral(
        "CREATE TABLE BOLETO (LOCAL_PAGAMENTO VARCHAR2(80), CONTA_CORRENTE_DEFAULT VARCHAR2(20), DIGITO_CONTA_CORRENTE_DEFAULT VARCHAR2(2), "
        "ID_ESPECIE_COBRANCA NUMBER, CODIGO_BANCO NUMBER, CNPJ_CLIENTE VARCHAR2(14), EMAIL_FINANCEIRO VARCHAR2(80), "
        "ENDERECO_NUMERO_PLUGBOLETO VARCHAR2(10), BAIRRO VARCHAR2(40), CEP VARCHAR2(8), CIDADE VARCHAR2(40), COMPLEMENTO_CEDENTE VARCHAR2(40), "
        "ENDERECO VARCHAR2(80), UF VARCHAR2(2), NOME_CLIENTE VARCHAR2(80), DATA_EMISSAO DATE, DATA_VENCIMENTO DATE, "
        "NUMERO_TITULO_BANCO VARCHAR2(20), NUMERO_TITULO VARCHAR2(20), VALOR NUMBER, ACEITE_COBRANCA VARCHAR2(1), DATA_DESCONTO DATE, "
        "DESCONTO NUMBER, MULTA NUMBER, DIAS_PROTESTO NUMBER);"
        "INSERT INTO BOLETO VALUES ('Pagável em qualquer banco', '12345', '6', 17, 341, '12345678000199', 'financeiro@cliente.example', "
        "'100', 'Centro', '89801000', 'Chapecó', NULL, 'Rua das Flores', 'SC', 'Cliente Alfa Ltda', '2026-03-02 00:00:00', "
        "'2026-04-01 00:00:00', '000123', 'NF123/1', 1234.565, 'N', '2026-03-25 14:30:00', 12.5, 2, 5);"));
    // Columns fed from the query itself, as the ERP's boleto query writes them.
    const auto q = open(db, QStringLiteral("select b.*, 'BR' SacadoEnderecoPais, '4933221100' SacadoTelefone, '' SacadoCelular, "
                                           "'DM' TituloDocEspecie, '2' TituloCodigoMulta, null TituloDataMulta, '1' TituloCodProtesto "
                                           "from boleto b"));
    const QJsonObject json = rowToJson(*q, *CamposTitulo).object();
    // The kinds show in the values. The numbers 17 and 12.5 are tpString and come out as text,
    // while TituloValor is tpMoney, a JSON number rounded from 1234.565 to 1234.57. A date read as
    // text gives just the day at midnight, as in 2026-04-01, but keeps a time of 14:30 after a T.
    const QJsonObject expected{
        {"TituloLocalPagamento", QString::fromUtf8("Pagável em qualquer banco")},
        {"CedenteContaNumero", "12345"},
        {"CedenteContaNumeroDV", "6"},
        {"CedenteConvenioNumero", "17"},
        {"CedenteContaCodigoBanco", "341"},
        {"SacadoCPFCNPJ", "12345678000199"},
        {"SacadoEmail", "financeiro@cliente.example"},
        {"SacadoEnderecoNumero", "100"},
        {"SacadoEnderecoBairro", "Centro"},
        {"SacadoEnderecoCep", "89801000"},
        {"SacadoEnderecoCidade", QString::fromUtf8("Chapecó")},
        {"SacadoEnderecoLogradouro", "Rua das Flores"},
        {"SacadoEnderecoPais", "BR"},
        {"SacadoEnderecoUf", "SC"},
        {"SacadoNome", "Cliente Alfa Ltda"},
        {"SacadoTelefone", "4933221100"},
        {"TituloDataEmissao", "2026-03-02"},
        {"TituloDataVencimento", "2026-04-01"},
        {"TituloNossoNumero", "000123"},
        {"TituloNumeroDocumento", "NF123/1"},
        {"TituloValor", 1234.57},
        {"TituloAceite", "N"},
        {"TituloDocEspecie", "DM"},
        {"TituloDataDesconto", "2026-03-25T14:30:00"},
        {"TituloValorDescontoTaxa", "12.5"},
        {"TituloCodigoMulta", "2"},
        {"TituloValorMultaTaxa", "2"},
        {"TituloCodProtesto", "1"},
        {"TituloPrazoProtesto", "5"},
    };
    // Null columns (the complement, the empty mobile, the fine's date) and the entries without
    // a column are left out.
    QCOMPARE(json, expected);
}

void tst_UDeDadosParaJSON::kinds_data()
{
    QTest::addColumn<TJSONTipoCampo>("kind");
    QTest::addColumn<QString>("value"); // a text, a number, or DATE and the date
    QTest::addColumn<QJsonValue>("json");
    QTest::newRow("string") << tpString << "'Texto'" << QJsonValue("Texto");
    QTest::newRow("string of a number") << tpString << "0.1" << QJsonValue("0.1");
    QTest::newRow("numeric") << tpNumeric << "2.75" << QJsonValue(2.75);
    // The column's own type does not decide: text that reads as a number is accepted, whereas
    // 'dez' in refused_data is not.
    QTest::newRow("numeric from text") << tpNumeric << "'3.5'" << QJsonValue(3.5);
    QTest::newRow("integer") << tpInteger << "7" << QJsonValue(7);
    QTest::newRow("boolean 1") << tpBoolean << "1" << QJsonValue(true);
    QTest::newRow("boolean 0") << tpBoolean << "0" << QJsonValue(false);
    // tpDate drops the time even when there is one. tpDateTime in the next row writes it even at
    // midnight, unlike the text kind in tituloRow.
    QTest::newRow("date") << tpDate << "DATE 2026-03-02 18:45:00" << QJsonValue("2026-03-02");
    QTest::newRow("date-time") << tpDateTime << "DATE 2026-03-02 00:00:00" << QJsonValue("2026-03-02T00:00:00");
    // The double nearest to 10.005 lies slightly below it, so rounding that binary value to cents
    // would give 10.00. The expected 10.01 calls for rounding the decimal number, with the half
    // going up.
    QTest::newRow("money rounds to cents") << tpMoney << "10.005" << QJsonValue(10.01);
    QTest::newRow("money negative") << tpMoney << "-3.333" << QJsonValue(-3.33);
    QTest::newRow("money whole") << tpMoney << "150" << QJsonValue(150);
}

// The hand-made table has one entry, and the whole object is compared, so an extra key fails as
// surely as a wrong value.
void tst_UDeDadosParaJSON::kinds()
{
    QFETCH(TJSONTipoCampo, kind);
    QFETCH(QString, value);
    QFETCH(QJsonValue, json);
    ScratchDatabase db;
    const auto q = oneValue(db, value);
    TabelaCamposJSON table;
    table.emplace_back(QStringLiteral("VALOR_TESTE"), std::make_unique<TDeDadosParaJSON>(QStringLiteral("VALOR_TESTE"), QStringLiteral("Teste"), kind));
    QCOMPARE(rowToJson(*q, table).object(), (QJsonObject{{"Teste", json}}));
}

void tst_UDeDadosParaJSON::refused_data()
{
    QTest::addColumn<TJSONTipoCampo>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("message");
    // The entry asks for OUTRA while the table has VALOR_TESTE, so the value plays no part. An
    // absent column is an error, unlike a null one, which is left out.
    QTest::newRow("missing column") << tpString << "1" << "OUTRA" << "A coluna OUTRA não está nos dados do boleto.";
    // A fraction is neither rounded nor cut: 2.5 must not turn into 2 or 3.
    QTest::newRow("fraction as integer") << tpInteger << "2.5" << "VALOR_TESTE" << "O valor '2.5' da coluna VALOR_TESTE não é um número inteiro.";
    QTest::newRow("boolean 2") << tpBoolean << "2" << "VALOR_TESTE" << "O valor '2' da coluna VALOR_TESTE não é 0 ou 1.";
    QTest::newRow("text as number") << tpNumeric << "'dez'" << "VALOR_TESTE" << "O valor 'dez' da coluna VALOR_TESTE não é um número.";
    QTest::newRow("text as money") << tpMoney << "'R$ 10'" << "VALOR_TESTE" << "O valor 'R$ 10' da coluna VALOR_TESTE não é um número.";
    QTest::newRow("text as date") << tpDate << "'02/03/2026'" << "VALOR_TESTE" << "O valor '02/03/2026' da coluna VALOR_TESTE não é uma data.";
}

void tst_UDeDadosParaJSON::refused()
{
    QFETCH(TJSONTipoCampo, kind);
    QFETCH(QString, value);
    QFETCH(QString, column);
    QFETCH(QString, message);
    ScratchDatabase db;
    const auto q = oneValue(db, value);
    TabelaCamposJSON table;
    table.emplace_back(column, std::make_unique<TDeDadosParaJSON>(column, QStringLiteral("Teste"), kind));
    try {
        rowToJson(*q, table);
        // Reached when the conversion returns normally; without it an accepted value would pass
        // unnoticed.
        QFAIL("converted");
    } catch (const KorvaException &e) {
        QCOMPARE(e.message(), message);
    }
}

QTEST_MAIN(tst_UDeDadosParaJSON)
#include "tst_UDeDadosParaJSON.moc"
