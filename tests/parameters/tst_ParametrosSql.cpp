// SPDX-License-Identifier: MIT
// The statements of the transport parameters row: which columns each one reads and writes, and
// what they do to the real table of a fresh demo database.
#include "db/DatabaseError.h"
#include "parameters/ParametrosSql.h"
#include "standin/DemoSession.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

const QString noLocalCompany = QStringLiteral("A Empresa Local será a mesma do título");

// Drops order and repeats, so a test that cares about a repeated column also compares sizes, as
// columnCounts does.
QSet<QString> toSet(const QStringList &list) { return QSet<QString>(list.begin(), list.end()); }

// The assignments of an UPDATE: column -> value text.
QMap<QString, QString> assignments(const QStringList &update)
{
    // Reads one assignment a line. The lazy value group stops only at the end of the line and
    // leaves out one trailing comma, so "SET ESPECIE = NVL(:ESPECIE, 'NF')," gives ESPECIE and
    // "NVL(:ESPECIE, 'NF')" with the inner comma kept. Names must be upper case with one space on
    // each side of the equals sign.
    static const QRegularExpression assignment(QStringLiteral("^\\s*(?:SET\\s+)?([A-Z0-9_]+) = (.*?),?$"));
    QMap<QString, QString> out;
    // The first line names the table and assigns nothing.
    for (const QString &line : update.mid(1)) {
        const auto m = assignment.match(line);
        if (m.hasMatch() && !line.trimmed().startsWith(u"WHERE"))
            out.insert(m.captured(1), m.captured(2));
    }
    // A column assigned twice would keep only its later value here; the 300 keys checked in
    // statementsNameTheirColumns and the 302 lines checked in statementFrames together rule that
    // out for the main UPDATE.
    return out;
}

// The column list and the values of the INSERT, in statement order.
QList<QPair<QString, QString>> insertedPairs(const QStringList &insert)
{
    const QString text = insert.join(u'\n');
    // The literal "VALUES (" separates the two lists, so the statement has to keep that spelling
    // and its single space.
    const qsizetype valuesAt = text.indexOf(QStringLiteral("VALUES ("));
    auto items = [](QString part) {
        // Cuts to what lies between the first opening and the last closing parenthesis, so the
        // table name and the VALUES keyword fall away while the parentheses of an NVL call stay.
        part = part.mid(part.indexOf(u'(') + 1);
        part.truncate(part.lastIndexOf(u')'));
        QStringList out;
        // Values hold no commas of their own outside parentheses.
        int depth = 0;
        QString current;
        for (QChar c : part) {
            if (c == u'(')
                ++depth;
            else if (c == u')')
                --depth;
            // Splits only at commas outside a call: "(:SERIE_CTE, NVL(:ESPECIE, 'NF'))" gives two
            // items, because the comma before 'NF' is met at depth 1.
            if (c == u',' && depth == 0) {
                out << current.trimmed();
                current.clear();
            } else {
                current += c;
            }
        }
        // The last item has no comma after it, so the loop leaves it in current.
        out << current.trimmed();
        return out;
    };
    const QStringList names = items(text.left(valuesAt));
    const QStringList values = items(text.mid(valuesAt));
    QList<QPair<QString, QString>> out;
    // Names and values pair up by position. If the values run short, value(i) gives an empty
    // string, which then fails the comparison for that column instead of reading past the list.
    for (qsizetype i = 0; i < names.size(); ++i)
        out << qMakePair(names.at(i), values.value(i));
    return out;
}

// With modifyOnlyKept, the columns the main UPDATE writes and the main INSERT leaves out. A new
// row therefore holds null in them until it is saved a second time.
const QStringList coldChain{
    "UTILIZA_CONTROLE_TEMPERATURA", "QUANTIDADE_DIAS_INSPECAO",     "TEMPERATURA_RESFRIADO_INI",
    "TEMPERATURA_RESFRIADO_FIM",    "TEMPERATURA_CONGELADO_MI_INI", "TEMPERATURA_CONGELADO_MI_FIM",
    "TEMPERATURA_CONGELADO_ME_INI", "TEMPERATURA_CONGELADO_ME_FIM"};
const QStringList modifyOnlyKept{"VALIDAR_GRUPO_ICMS_PEDIDO", "INCLUIR_NOTA_DEV_REG_ENTRADA", "INSTRUCAO_COB_CANCELAMENTO",
                                 "OCORRENCIA_PAGAR_CANCELAMENTO", "ESPECIE_COMISSAO_CANCELAMENTO"};
// Named by the main INSERT but updated only by the second dataset. The main query returns no
// fields for them, so a row inserted through it stores null here.
const QStringList components{"GERA_COMPONENTE_GRIS",   "GERA_COMPONENTE_PEDAGIO",   "GERA_COMPONENTE_ICMS",
                             "ID_CTE_COMPONENTE_GRIS", "ID_CTE_COMPONENTE_PEDAGIO", "ID_CTE_COMPONENTE_ICMS"};
// Written by neither dataset. The order matters, because columnCounts compares this list with
// joinKeyColumns() element by element.
const QStringList joinKeys{"SEQUENCIAL_TRANSPORTADORA", "TRANSPORTADORA_TRANSFERENCIA", "CATEGORIA_ENTRADA",
                           "SITUACAO_CLIENTE_AUTO_BLOQUEIO", "SITUACAO_CLIENTE_DESBLOQUEADO", "ALMOXARIFADO_PADRAO",
                           "FORNECEDOR_ICMS", "EMPENHO_ICMS", "OBJETO_CUSTO_ICMS", "ESPECIE_TITULO_ICMS",
                           "ESPECIE_TITULO_MEIA_NOTA", "ESPECIE_COBRANCA_MEIA_NOTA", "TABELA_PRECO_ESTOQUE"};
// Written only by the second dataset's UPDATE; a save of the main dataset must leave them as they
// are.
const QStringList integration{"ENDERECO_FTP_INTEGRACAO",     "USUARIO_FTP_INTEGRACAO",      "SENHA_FTP_INTEGRACAO",
                              "PORTA_PADRAO_FTP_INTEGRACAO", "ENCRIPTACAO_FTP_INTEGRACAO",  "PASTA_RECEBER_FTP_INTEGRACAO",
                              "PASTA_ENVIAR_FTP_INTEGRACAO"};

// The nine defaults of the other modules' columns and the two of the trip settings.
const QList<QPair<QString, QString>> defaultWrites{
    {"BASE_CALCULO_COMISSAO", "NVL(:BASE_CALCULO_COMISSAO,'FA')"},
    {"ATIVAR_DEDUCAO_COMISSAO", "NVL(:ATIVAR_DEDUCAO_COMISSAO,0)"},
    {"ESPECIE", "NVL(:ESPECIE, 'NF')"},
    {"ESPECIE_MATERIA_PRIMA", "NVL(:ESPECIE_MATERIA_PRIMA, 'NF')"},
    {"SERIE_MATERIA_PRIMA", "NVL(:SERIE_MATERIA_PRIMA, '1')"},
    {"ESPECIE_DEVOLUCAO_ENTRADA", "NVL(:ESPECIE_DEVOLUCAO_ENTRADA, 'NF')"},
    {"SERIE_DEVOLUCAO_ENTRADA", "NVL(:SERIE_DEVOLUCAO_ENTRADA, '1')"},
    {"ESPECIE_DEVOLUCAO_SAIDA", "NVL(:ESPECIE_DEVOLUCAO_SAIDA, 'NF')"},
    {"SERIE_DEVOLUCAO_SAIDA", "NVL(:SERIE_DEVOLUCAO_SAIDA, '1')"},
    {"ATUALIZA_CUSTO_PEDIDO_FATURADO", "NVL(:ATUALIZA_CUSTO_PEDIDO_FATURADO, 0)"},
    {"ARREDONDA_PESO_GANCHEIRA", "NVL(:ARREDONDA_PESO_GANCHEIRA, 1)"}};

// What an empty value of those columns is stored as.
const QMap<QString, QVariant> storedDefaults{
    {"BASE_CALCULO_COMISSAO", "FA"},  {"ATIVAR_DEDUCAO_COMISSAO", 0},      {"ESPECIE", "NF"},
    {"ESPECIE_MATERIA_PRIMA", "NF"},  {"SERIE_MATERIA_PRIMA", "1"},       {"ESPECIE_DEVOLUCAO_ENTRADA", "NF"},
    {"SERIE_DEVOLUCAO_ENTRADA", "1"}, {"ESPECIE_DEVOLUCAO_SAIDA", "NF"},  {"SERIE_DEVOLUCAO_SAIDA", "1"},
    {"ATUALIZA_CUSTO_PEDIDO_FATURADO", 0}, {"ARREDONDA_PESO_GANCHEIRA", 1}};

} // namespace

// Checks the statements in two ways. The first group of tests compares their text and column lists
// with the constants above; the second runs them through Query and UpdateSql against a demo
// database. The saving tests follow one path: open, edit or append, post, applyUpdates,
// commitUpdates, then read the table again with storedRow, which goes around the dataset under
// test. A column moved from one list to another has to move in the statements and in the constants
// above together.
class tst_ParametrosSql : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and before each data row, so a row changed or
    // deleted by one test is not seen by the next.
    void init();
    void cleanup();

    void columnCounts();
    void modifyAndInsertDiffer();
    void readOnlyColumnsAreNeverWritten();
    void statementsNameTheirColumns();
    void nvlWrites_data();
    void nvlWrites();
    void statementFrames();
    void secondDatasetStatements();

    void listsPermittedCompaniesInCodeOrder_data();
    void listsPermittedCompaniesInCodeOrder();
    void everyDescriptionResolves();
    void modifyWritesBackOnlyItsColumns();
    void insertStoresInsertedColumnsOnly();
    void deleteRemovesTheRow();
    void secondDatasetWritesOnlyItsColumns();
    void secondDatasetInsertWritesNothing();

private:
    // The stored row of a company, column -> value, from the real table.
    QMap<QString, QVariant> storedRow(int company);
    QStringList tableColumns();
    Query &openMain(Query &q, UpdateSql &update);

    // Declared before the session because members are destroyed in reverse order: the session goes
    // first, then the file it was opened on, as in cleanup().
    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<DemoSession> m_session;
};

void tst_ParametrosSql::init()
{
    // The file has to exist first, since the session is opened on its path.
    m_file = std::make_unique<DemoFile>();
    m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
}

void tst_ParametrosSql::cleanup()
{
    // The session is released before its file, the reverse of init().
    m_session.reset();
    m_file.reset();
}

QMap<QString, QVariant> tst_ParametrosSql::storedRow(int company)
{
    // A separate query with no update object, so it shows what the table holds and not what
    // another dataset is still editing.
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select * from korva_ven.parametros where codigo_empresa = :c"));
    q.setParam(QStringLiteral("c"), company);
    q.open();
    QMap<QString, QVariant> row;
    // A company without a row gives an empty map, which the insert and delete tests use as their
    // proof that no row exists.
    if (q.isEmpty())
        return row;
    // Names are put in upper case to match the lists of ParametrosSql. The map sorts its keys, so
    // the key lists of two rows can be compared directly.
    for (int c = 0; c < q.fieldCount(); ++c)
        row.insert(q.field(c).fieldName().toUpper(), q.field(c).value());
    return row;
}

// Takes the names from company 1, so it depends on the demo data holding a row for that company.
QStringList tst_ParametrosSql::tableColumns() { return storedRow(1).keys(); }

// Sets up the main dataset as the tests save through it and leaves it open on its first row. The
// caller owns both objects; the query is given the address of update, so update has to stay alive
// until the changes are applied.
Query &tst_ParametrosSql::openMain(Query &q, UpdateSql &update)
{
    update.setSql(UpdateSql::Kind::Modify, ParametrosSql::modifySql());
    update.setSql(UpdateSql::Kind::Insert, ParametrosSql::insertSql());
    update.setSql(UpdateSql::Kind::Delete, ParametrosSql::deleteSql());
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(ParametrosSql::mainQuery());
    // Edits are held back until applyUpdates, so a test that saves has to call applyUpdates and
    // commitUpdates after post before it reads the table.
    q.setCachedUpdates(true);
    q.setUpdateObject(&update);
    q.open();
    return q;
}

void tst_ParametrosSql::columnCounts()
{
    const QStringList modified = ParametrosSql::modifiedColumns();
    const QStringList inserted = ParametrosSql::insertedColumns();
    const QStringList readOnly = ParametrosSql::readOnlyColumns();
    QCOMPARE(modified.size(), 300);
    // A list and its set of the same size hold no repeated name.
    QCOMPARE(toSet(modified).size(), 300);
    QCOMPARE(inserted.size(), 294);
    QCOMPARE(toSet(inserted).size(), 294);
    QCOMPARE(inserted.first(), QStringLiteral("CODIGO_EMPRESA"));
    QCOMPARE(readOnly.size(), 157);
    QVERIFY(readOnly.contains(QStringLiteral("MODELO_CTE")));
    QCOMPARE(ParametrosSql::joinKeyColumns(), joinKeys);

    // Every column the main query returns has a name of its own.
    const QStringList returned = ParametrosSql::mainQueryColumns();
    QCOMPARE(toSet(returned).size(), returned.size());
    // The row columns returned: the key, what is written and what is only read.
    const QSet<QString> rowColumns = toSet(returned) - toSet(ParametrosSql::lookupColumns());
    QCOMPARE(rowColumns, (toSet(modified) | toSet(readOnly) | QSet<QString>{"CODIGO_EMPRESA"}));
}

void tst_ParametrosSql::modifyAndInsertDiffer()
{
    const QSet<QString> modified = toSet(ParametrosSql::modifiedColumns());
    const QSet<QString> inserted = toSet(ParametrosSql::insertedColumns());
    // Ties the two counts together: of the 300 updated columns, 8 cold-chain and 5 kept ones are
    // not inserted, which leaves 287; the 6 component columns and the key bring the INSERT to 294.
    QCOMPARE(modified - inserted, toSet(coldChain + modifyOnlyKept));
    QCOMPARE(inserted - modified, toSet(components) + QSet<QString>{"CODIGO_EMPRESA"});
    // The key is never assigned, so saving an existing row cannot move it to another company.
    QVERIFY(!modified.contains(QStringLiteral("CODIGO_EMPRESA")));
}

void tst_ParametrosSql::readOnlyColumnsAreNeverWritten()
{
    const QSet<QString> written = toSet(ParametrosSql::modifiedColumns() + ParametrosSql::insertedColumns());
    const QSet<QString> untouched = toSet(ParametrosSql::readOnlyColumns() + joinKeys + integration
                                          + ParametrosSql::lookupColumns());
    QVERIFY(!written.intersects(untouched));
    // Together with the second dataset's columns they make up the whole table.
    QCOMPARE(written | untouched, toSet(tableColumns()) | toSet(ParametrosSql::lookupColumns()));
}

void tst_ParametrosSql::statementsNameTheirColumns()
{
    const QMap<QString, QString> set = assignments(ParametrosSql::modifySql());
    QCOMPARE(set.keys().size(), 300);
    QCOMPARE(toSet(set.keys()), toSet(ParametrosSql::modifiedColumns()));

    const auto pairs = insertedPairs(ParametrosSql::insertSql());
    QStringList names;
    for (const auto &pair : pairs)
        names << pair.first;
    // Compared as lists, so the INSERT must name its columns in the order of insertedColumns().
    QCOMPARE(names, ParametrosSql::insertedColumns());

    // Every value is the parameter of its own column, but for the defaults.
    QMap<QString, QString> defaults;
    for (const auto &nvl : defaultWrites)
        defaults.insert(nvl.first, nvl.second);
    // A column without a default expects its own name as parameter, as in
    // ":QUANTIDADE_DIAS_INSPECAO"; ESPECIE expects "NVL(:ESPECIE, 'NF')". The text is compared
    // exactly, spaces included.
    for (auto it = set.begin(); it != set.end(); ++it)
        QCOMPARE(it.value(), defaults.value(it.key(), u':' + it.key()));
    for (const auto &pair : pairs)
        QCOMPARE(pair.second, defaults.value(pair.first, u':' + pair.first));
}

void tst_ParametrosSql::nvlWrites_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    for (const auto &nvl : defaultWrites)
        QTest::newRow(qPrintable(nvl.first)) << nvl.first << nvl.second;
}

void tst_ParametrosSql::nvlWrites()
{
    QFETCH(QString, column);
    QFETCH(QString, value);
    // A column missing from the UPDATE gives an empty string and fails here.
    QCOMPARE(assignments(ParametrosSql::modifySql()).value(column), value);
    // The eleven columns are in both statements, as none of them is among the columns that only
    // the UPDATE writes.
    for (const auto &pair : insertedPairs(ParametrosSql::insertSql())) {
        if (pair.first == column)
            QCOMPARE(pair.second, value);
    }
}

void tst_ParametrosSql::statementFrames()
{
    const QStringList main = ParametrosSql::mainQuery();
    // The select is wrapped in an outer "select * from( )", so the order by stands on the last
    // line but one.
    QCOMPARE(main.first(), QStringLiteral("select * from("));
    QCOMPARE(main.at(1), QStringLiteral("SELECT /*PRG#4511*/ p.codigo_empresa,"));
    QCOMPARE(main.last(), QStringLiteral(")"));
    QCOMPARE(main.at(main.size() - 2).trimmed(), QStringLiteral("order by p.codigo_empresa"));
    // The position is kept because the line before FROM has to be the last item of the select
    // list.
    const qsizetype from = main.indexOf(QStringLiteral("  FROM korva_ven.parametros P,"));
    QVERIFY(from > 0);
    QVERIFY(main.contains(QStringLiteral(" WHERE p.codigo_empresa = e.codigo_empresa")));
    QVERIFY(main.contains(QStringLiteral("   and p.codigo_empresa in (select x.codigo_empresa from korva.empresas_permitidas x)")));
    // These four columns are read through nvl, so an empty one shows its default while the table
    // still holds null. The lines are compared whole, with their indent of seven spaces.
    for (const QString &read : {QStringLiteral("nvl(p.utiliza_planejamento_viagem,0) UTILIZA_PLANEJAMENTO_VIAGEM,"),
                                QStringLiteral("nvl(p.base_calculo_comissao,'FA') BASE_CALCULO_COMISSAO,"),
                                QStringLiteral("nvl(p.ativar_deducao_comissao,0) ATIVAR_DEDUCAO_COMISSAO,"),
                                QStringLiteral("nvl(p.utiliza_porta_padrao_ftp,0) UTILIZA_PORTA_PADRAO_FTP,")})
        QVERIFY2(main.contains(QStringLiteral("       ") + read), qPrintable(read));
    // The trip, account and cold-chain settings close the select list.
    QCOMPARE(main.at(from - 1).trimmed(), QStringLiteral("p.temperatura_congelado_me_fim"));

    const QStringList update = ParametrosSql::modifySql();
    QCOMPARE(update.first(), QStringLiteral("UPDATE KORVA_VEN.PARAMETROS"));
    // The row is found by the key as it was read, through the OLD_ parameter.
    QCOMPARE(update.last().trimmed(), QStringLiteral("WHERE CODIGO_EMPRESA = :OLD_CODIGO_EMPRESA"));
    // One line for UPDATE, 300 assignments with SET on the line of the first, and one line for
    // WHERE.
    QCOMPARE(update.size(), 302); // one assignment a line
    QCOMPARE(ParametrosSql::insertSql().first(), QStringLiteral("INSERT INTO KORVA_VEN.PARAMETROS"));
    QCOMPARE(ParametrosSql::deleteSql(), (QStringList{QStringLiteral("delete from  korva_ven.parametros"),
                                                      QStringLiteral("where CODIGO_EMPRESA = :OLD_CODIGO_EMPRESA")}));
}

void tst_ParametrosSql::secondDatasetStatements()
{
    const QString query = ParametrosSql::mainQuery2().join(u'\n');
    // The three (+) outer joins keep the company's row when a component id is empty; with inner
    // joins one empty id would leave the dataset without a row. The where clause takes a
    // parameter, so unlike the main query this one is opened for a single company.
    for (const char *part : {"p.id_cte_componente_gris = cctg.id_cte_componente_transporte(+)",
                             "p.id_cte_componente_icms = ccti.id_cte_componente_transporte(+)",
                             "p.id_cte_componente_pedagio = cctp.id_cte_componente_transporte(+)",
                             "where p.codigo_empresa = :codigo_empresa", "nvl(p.gera_componente_gris   ,0) GERA_COMPONENTE_GRIS",
                             "nvl(p.utiliza_porta_padrao_ftp,0) UTILIZA_PORTA_PADRAO_FTP", "from korva_ven.parametros P"})
        QVERIFY2(query.contains(QLatin1String(part)), part);

    const QMap<QString, QString> set = assignments(ParametrosSql::modify2Sql());
    QCOMPARE(toSet(set.keys()), toSet(integration + components));
    QCOMPARE(toSet(ParametrosSql::modified2Columns()), toSet(integration + components));
    // Compared with its padding, while the next two have their spaces removed first, so realigning
    // this line of the statement means changing the test too.
    QCOMPARE(set.value(QStringLiteral("GERA_COMPONENTE_GRIS")), QStringLiteral("nvl(:GERA_COMPONENTE_GRIS    ,0)"));
    QCOMPARE(set.value(QStringLiteral("GERA_COMPONENTE_PEDAGIO")).remove(u' '), QStringLiteral("nvl(:GERA_COMPONENTE_PEDAGIO,0)"));
    QCOMPARE(set.value(QStringLiteral("GERA_COMPONENTE_ICMS")).remove(u' '), QStringLiteral("nvl(:GERA_COMPONENTE_ICMS,0)"));
    QCOMPARE(ParametrosSql::modify2Sql().last().trimmed(), QStringLiteral("WHERE CODIGO_EMPRESA = :OLD_CODIGO_EMPRESA"));
    // Insert and delete consist of a SQL comment alone: the statements can be sent, but they
    // change no row.
    QCOMPARE(ParametrosSql::insert2Sql(), QStringList{QStringLiteral("/* inserido para permitir inserir */")});
    QCOMPARE(ParametrosSql::delete2Sql(), QStringList{QStringLiteral("/* inserido para permitir inserir */")});
}

void tst_ParametrosSql::listsPermittedCompaniesInCodeOrder_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QList<int>>("companies");
    // Companies 5 and 6 have no parameters row.
    QTest::newRow("every company") << QStringLiteral("DEMO") << QList<int>{1, 2, 3, 4};
    QTest::newRow("branch login") << QStringLiteral("FILIAL") << QList<int>{1, 2};
}

void tst_ParametrosSql::listsPermittedCompaniesInCodeOrder()
{
    QFETCH(QString, user);
    QFETCH(QList<int>, companies);
    // The user has to be set before the query is opened, because the query filters on
    // korva.empresas_permitidas as it runs.
    m_session->setUser(user);
    Query q;
    UpdateSql update;
    openMain(q, update);
    QList<int> listed;
    for (q.first(); !q.eof(); q.next())
        listed << int(q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger());
    QCOMPARE(listed, companies);

    QStringList fields;
    for (int c = 0; c < q.fieldCount(); ++c)
        fields << q.field(c).fieldName();
    // The order of the fields is checked too, not only their names.
    QCOMPARE(fields, ParametrosSql::mainQueryColumns());
}

// Compares each description with the code stored in the real row: an empty or dangling code must
// give no description, and another code must give one. For the EMPRESA_LOCAL columns, "none" is
// the fixed text of noLocalCompany and not null.
void tst_ParametrosSql::everyDescriptionResolves()
{
    Query q;
    UpdateSql update;
    openMain(q, update);
    int rows = 0;
    for (q.first(); !q.eof(); q.next(), ++rows) {
        const int company = int(q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger());
        const QMap<QString, QVariant> stored = storedRow(company);
        for (const QString &column : ParametrosSql::lookupColumns()) {
            const QString code = ParametrosSql::describedColumn(column);
            // A code column missing from the row would read as null further down and pass for an
            // empty code, so it is ruled out first.
            QVERIFY2(stored.contains(code), qPrintable(column));
            const Field &field = q.fieldByName(column);
            const QString where = QStringLiteral("company %1, %2 of %3 = %4")
                                      .arg(company)
                                      .arg(column, code, stored.value(code).toString());
            // Company 4 keeps a toll instruction and a local company that no longer exist.
            const bool dangling = company == 4 && (code == u"ID_OCORRENCIA_PEDAGIO" || code == u"CODIGO_EMPRESA_LOCAL");
            // The order of the cases matters: for company 4 the stored local company is not null,
            // yet the fixed text is expected, and its stored toll instruction expects a null
            // description.
            if (column.startsWith(u"EMPRESA_LOCAL") && (stored.value(code).isNull() || dangling))
                QVERIFY2(field.asString() == noLocalCompany, qPrintable(where));
            else if (stored.value(code).isNull() || dangling)
                QVERIFY2(field.isNull(), qPrintable(where));
            else
                QVERIFY2(!field.isNull(), qPrintable(where));
        }
    }
    // Without this count an empty result would pass, since the loop would check nothing.
    QCOMPARE(rows, 4);

    // A few descriptions by value: the head office and its branch.
    q.first();
    QCOMPARE(q.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString(), QStringLiteral("TRANSPORTES SERRA AZUL LTDA"));
    QCOMPARE(q.fieldByName(QStringLiteral("EMPRESA_LOCAL")).asString(), noLocalCompany);
    // The expected text is read from the source table by its key, so the check is about the join
    // and not about the wording of the demo data.
    QCOMPARE(q.fieldByName(QStringLiteral("DESC_OCORRENCIA_SEGURO")).asString(),
             m_session->scalar(QStringLiteral("select descricao from korva_fin.ocorrencia_pagar where id_ocorrencia_pagar = 4")));
    QCOMPARE(q.fieldByName(QStringLiteral("CODIGO_EMITENTE")).asString(),
             m_session->scalar(QStringLiteral("select codigo_entidade from korva_ven.entidade where id_entidade = 1")));
    QCOMPARE(q.fieldByName(QStringLiteral("CONTA_CONTABIL_CLIENTE")).asString(),
             m_session->scalar(QStringLiteral("select conta from korva_fis.conta_contabil where codigo_empresa = 1 "
                                              "and classificacao = '1.1.02.0001'")));
    QCOMPARE(q.fieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO_ICMS")).asString(),
             m_session->scalar(QStringLiteral("select codigo_tipo_tributacao from korva_fis.situacao_tributaria "
                                              "where codigo_situacao_tributaria = '90'")));
    // A stored value wins over the default: company 1 shows its own FR and not FA.
    QCOMPARE(q.fieldByName(QStringLiteral("BASE_CALCULO_COMISSAO")).asString(), QStringLiteral("FR"));
    q.next();
    QCOMPARE(q.fieldByName(QStringLiteral("EMPRESA_LOCAL")).asString(), QStringLiteral("TRANSPORTES SERRA AZUL LTDA"));
    QCOMPARE(q.fieldByName(QStringLiteral("EMPRESA_LOCAL_RECEBER")).asString(), QStringLiteral("TRANSPORTES SERRA AZUL LTDA"));
    // A column without a value reads through its default.
    m_session->exec(QStringLiteral("update korva_ven.parametros set base_calculo_comissao = null, "
                                   "utiliza_porta_padrao_ftp = null where codigo_empresa = 2"));
    // The query is opened again to read the changed row. It starts on company 1, so one next()
    // reaches company 2.
    q.close();
    q.open();
    q.next();
    QCOMPARE(q.fieldByName(QStringLiteral("BASE_CALCULO_COMISSAO")).asString(), QStringLiteral("FA"));
    QCOMPARE(q.fieldByName(QStringLiteral("UTILIZA_PORTA_PADRAO_FTP")).asInteger(), 0);
}

void tst_ParametrosSql::modifyWritesBackOnlyItsColumns()
{
    const QStringList modified = ParametrosSql::modifiedColumns();
    // Every written column of company 1 gets a value of its own where its checks allow, and a
    // value at least elsewhere, so a column left empty or written from another field shows.
    int distinct = 100;
    // The number goes up before the statement runs, so a refused value still uses one up: the
    // third column gets 102 even if the second was refused.
    for (const QString &column : modified) {
        try {
            m_session->exec(QStringLiteral("update korva_ven.parametros set %1 = %2 where codigo_empresa = 1")
                                .arg(column)
                                .arg(distinct++));
        } catch (const DatabaseError &) {
            // Keeps a value that is already there and puts 1 only into an empty column.
            m_session->exec(QStringLiteral("update korva_ven.parametros set %1 = nvl(%1, 1) where codigo_empresa = 1").arg(column));
        }
    }
    // Taken before the query is opened, so it holds what the dataset is about to read.
    const QMap<QString, QVariant> read = storedRow(1);

    Query q;
    UpdateSql update;
    openMain(q, update);
    QCOMPARE(q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 1);

    // Meanwhile other modules change the columns this dataset does not own.
    QStringList others;
    for (const QString &column : ParametrosSql::readOnlyColumns() + joinKeys)
        others << column + QStringLiteral(" = 7");
    others << QStringLiteral("ENDERECO_FTP_INTEGRACAO = 'ftp.outro.com.br'") << QStringLiteral("USUARIO_FTP_INTEGRACAO = 'outro'")
           << QStringLiteral("SENHA_FTP_INTEGRACAO = 'outra'") << QStringLiteral("PORTA_PADRAO_FTP_INTEGRACAO = 21")
           << QStringLiteral("ENCRIPTACAO_FTP_INTEGRACAO = 'TI'") << QStringLiteral("PASTA_RECEBER_FTP_INTEGRACAO = '/in'")
           << QStringLiteral("PASTA_ENVIAR_FTP_INTEGRACAO = '/out'") << QStringLiteral("GERA_COMPONENTE_GRIS = 0")
           << QStringLiteral("GERA_COMPONENTE_PEDAGIO = 0") << QStringLiteral("GERA_COMPONENTE_ICMS = 0")
           << QStringLiteral("ID_CTE_COMPONENTE_GRIS = 1") << QStringLiteral("ID_CTE_COMPONENTE_PEDAGIO = 2")
           << QStringLiteral("ID_CTE_COMPONENTE_ICMS = 3");
    m_session->exec(QStringLiteral("update korva_ven.parametros set ") + others.join(u',')
                    + QStringLiteral(" where codigo_empresa = 1"));
    // The second snapshot holds the values that must survive the save in the columns the UPDATE
    // does not name.
    const QMap<QString, QVariant> changedElsewhere = storedRow(1);

    q.edit();
    q.fieldByName(QStringLiteral("CTE_OBSERVACAO")).setValue(QStringLiteral("Observação alterada"));
    q.fieldByName(QStringLiteral("MODELO_CTE")).setValue(QStringLiteral("67")); // typed, never stored
    q.post();
    q.applyUpdates();
    q.commitUpdates();

    const QMap<QString, QVariant> after = storedRow(1);
    QCOMPARE(after.keys(), read.keys());
    for (const QString &column : after.keys()) {
        // Three outcomes: the edited column holds the new text; other columns of the UPDATE hold
        // the value as read, since the statement rewrites all of them; the rest keep the change
        // made meanwhile. MODELO_CTE therefore still holds the 7 set above and not the 67 typed
        // into the field.
        QVariant expected;
        if (column == u"CTE_OBSERVACAO")
            expected = QStringLiteral("Observação alterada");
        else if (modified.contains(column))
            expected = read.value(column);
        else
            expected = changedElsewhere.value(column);
        QVERIFY2(after.value(column) == expected,
                 qPrintable(QStringLiteral("%1: %2, expected %3").arg(column, after.value(column).toString(), expected.toString())));
    }
}

void tst_ParametrosSql::insertStoresInsertedColumnsOnly()
{
    // The insert needs a company without a row, and an empty row here also makes the later check
    // on the new row meaningful.
    QVERIFY(storedRow(5).isEmpty());
    Query q;
    UpdateSql update;
    openMain(q, update);
    q.append();
    // Mixes columns the INSERT stores with ones it leaves out: the cold-chain and kept columns,
    // and the read-only MODELO_CTE. Typing a value into the latter shows that it is dropped.
    const QMap<QString, QVariant> typed{{"CODIGO_EMPRESA", 5},
                                        {"UTILIZA_CTE", 1},
                                        {"SERIE_CTE", 3},
                                        {"VERSAO_LAYOUT_CTE", "4.00"},
                                        {"CTE_CST_ICMS_ENTRADA_CF", "90"},
                                        {"PERCENTUAL_FRETE_PEDIDO", 2.5},
                                        {"UTILIZA_CONTROLE_TEMPERATURA", 1},
                                        {"QUANTIDADE_DIAS_INSPECAO", 7},
                                        {"TEMPERATURA_RESFRIADO_INI", 0},
                                        {"TEMPERATURA_RESFRIADO_FIM", 5},
                                        {"TEMPERATURA_CONGELADO_MI_INI", -18},
                                        {"TEMPERATURA_CONGELADO_MI_FIM", -12},
                                        {"TEMPERATURA_CONGELADO_ME_INI", -25},
                                        {"TEMPERATURA_CONGELADO_ME_FIM", -19},
                                        {"VALIDAR_GRUPO_ICMS_PEDIDO", 1},
                                        {"INCLUIR_NOTA_DEV_REG_ENTRADA", 1},
                                        {"INSTRUCAO_COB_CANCELAMENTO", 6},
                                        {"OCORRENCIA_PAGAR_CANCELAMENTO", 8},
                                        {"ESPECIE_COMISSAO_CANCELAMENTO", 2},
                                        {"MODELO_CTE", "57"},
                                        {"DESBLOQUEIO_REDE", 1}};
    for (auto it = typed.begin(); it != typed.end(); ++it)
        q.fieldByName(it.key()).setValue(it.value());
    q.post();
    q.applyUpdates();
    q.commitUpdates();

    const QStringList inserted = ParametrosSql::insertedColumns();
    const QMap<QString, QVariant> stored = storedRow(5);
    QVERIFY(!stored.isEmpty());
    for (const QString &column : stored.keys()) {
        // Stays null for a column the INSERT does not name, even if a value was typed:
        // QUANTIDADE_DIAS_INSPECAO gets 7 and stores null. An inserted column expects the typed
        // value, or else its default: ESPECIE was not typed and stores NF.
        QVariant expected;
        if (inserted.contains(column))
            expected = typed.contains(column) ? typed.value(column) : storedDefaults.value(column);
        const QVariant value = stored.value(column);
        // Compared as text, because the typed value and the one read back may differ in type. Null
        // is tested on its own, since as text it would equal an empty string.
        const bool same = expected.isNull() ? value.isNull() : value.toString() == expected.toString();
        QVERIFY2(same, qPrintable(QStringLiteral("%1: %2, expected %3").arg(column, value.toString(), expected.toString())));
    }
    for (const QString &column : coldChain + modifyOnlyKept + components)
        QVERIFY2(stored.value(column).isNull(), qPrintable(column));

    // Saved again, the row stores what the insert left out.
    q.close();
    q.open();
    // Rows come in order of code and company 6 has none, so the new company 5 is the last.
    q.last();
    QCOMPARE(q.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString(), QStringLiteral("CERRADO AGRONEGÓCIOS LTDA"));
    // The row exists now, so this save goes through the UPDATE, which does name both columns.
    q.edit();
    q.fieldByName(QStringLiteral("QUANTIDADE_DIAS_INSPECAO")).setValue(7);
    q.fieldByName(QStringLiteral("VALIDAR_GRUPO_ICMS_PEDIDO")).setValue(1);
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    QCOMPARE(storedRow(5).value(QStringLiteral("QUANTIDADE_DIAS_INSPECAO")).toInt(), 7);
    QCOMPARE(storedRow(5).value(QStringLiteral("VALIDAR_GRUPO_ICMS_PEDIDO")).toInt(), 1);
}

void tst_ParametrosSql::deleteRemovesTheRow()
{
    Query q;
    UpdateSql update;
    openMain(q, update);
    q.last();
    QCOMPARE(q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 4);
    q.deleteRecord();
    q.applyUpdates();
    q.commitUpdates();
    QVERIFY(storedRow(4).isEmpty());
    // The neighbouring row is still there, so the delete did not reach beyond its own key.
    QVERIFY(!storedRow(3).isEmpty());
}

void tst_ParametrosSql::secondDatasetWritesOnlyItsColumns()
{
    const QMap<QString, QVariant> read = storedRow(1);
    UpdateSql update;
    update.setSql(UpdateSql::Kind::Modify, ParametrosSql::modify2Sql());
    update.setSql(UpdateSql::Kind::Insert, ParametrosSql::insert2Sql());
    update.setSql(UpdateSql::Kind::Delete, ParametrosSql::delete2Sql());
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(ParametrosSql::mainQuery2());
    q.setCachedUpdates(true);
    q.setUpdateObject(&update);
    // The parameter has to be set before open, as it chooses the company.
    q.setParam(QStringLiteral("codigo_empresa"), 1);
    q.open();
    QCOMPARE(q.recordCount(), 1);
    // The 13 columns this dataset writes, the 3 component descriptions, the key and the port flag.
    QCOMPARE(q.fieldCount(), 18);
    for (const char *description : {"DESCRICAO_COMPONENTE_GRIS", "DESCRICAO_COMPONENTE_ICMS", "DESCRICAO_COMPONENTE_PEDAGIO"})
        QVERIFY2(!q.fieldByName(QLatin1String(description)).isNull(), description);

    // The port flag belongs to the main dataset: a change made there survives this save.
    m_session->exec(QStringLiteral("update korva_ven.parametros set utiliza_porta_padrao_ftp = 0 where codigo_empresa = 1"));
    q.edit();
    q.fieldByName(QStringLiteral("ENDERECO_FTP_INTEGRACAO")).setValue(QStringLiteral("ftp.novo.com.br"));
    // An emptied flag is stored as 0 and not as null, because the UPDATE wraps it in nvl.
    q.fieldByName(QStringLiteral("GERA_COMPONENTE_GRIS")).clear();
    q.fieldByName(QStringLiteral("ID_CTE_COMPONENTE_ICMS")).setValue(3);
    // The field can be edited, but modify2Sql does not name it, so the 0 set above stays and this
    // 1 is lost.
    q.fieldByName(QStringLiteral("UTILIZA_PORTA_PADRAO_FTP")).setValue(1);
    q.post();
    q.applyUpdates();
    q.commitUpdates();

    // Starts from the row as it was before and changes only four columns, so any other column
    // touched by the save shows up in the loop.
    QMap<QString, QVariant> expected = read;
    expected[QStringLiteral("ENDERECO_FTP_INTEGRACAO")] = QStringLiteral("ftp.novo.com.br");
    expected[QStringLiteral("GERA_COMPONENTE_GRIS")] = 0;
    expected[QStringLiteral("ID_CTE_COMPONENTE_ICMS")] = 3;
    expected[QStringLiteral("UTILIZA_PORTA_PADRAO_FTP")] = 0;
    const QMap<QString, QVariant> after = storedRow(1);
    for (const QString &column : after.keys()) {
        const QVariant value = after.value(column);
        const QVariant want = expected.value(column);
        const bool same = want.isNull() ? value.isNull() : value.toString() == want.toString();
        QVERIFY2(same, qPrintable(QStringLiteral("%1: %2, expected %3").arg(column, value.toString(), want.toString())));
    }
}

void tst_ParametrosSql::secondDatasetInsertWritesNothing()
{
    UpdateSql update;
    update.setSql(UpdateSql::Kind::Modify, ParametrosSql::modify2Sql());
    update.setSql(UpdateSql::Kind::Insert, ParametrosSql::insert2Sql());
    update.setSql(UpdateSql::Kind::Delete, ParametrosSql::delete2Sql());
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(ParametrosSql::mainQuery2());
    q.setCachedUpdates(true);
    q.setUpdateObject(&update);
    q.setParam(QStringLiteral("codigo_empresa"), 5);
    q.open();
    // Company 5 has no parameters row, so the dataset opens empty and append starts a new record.
    QVERIFY(q.isEmpty());
    q.append();
    q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(5);
    q.fieldByName(QStringLiteral("ENDERECO_FTP_INTEGRACAO")).setValue(QStringLiteral("ftp.novo.com.br"));
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    // Applying the new record raised no error and left no row. A company's row is created by the
    // main dataset, as insertStoresInsertedColumnsOnly shows.
    QVERIFY(storedRow(5).isEmpty());
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_ParametrosSql)
#include "tst_ParametrosSql.moc"
