// SPDX-License-Identifier: MIT
// How the change history names what it records: every column a save of the parameters screens
// may write is a setting with a full name as the user finds it (never a bare column name), no two
// settings of a table share a name, and the history view's field filter offers them by page.
#include "parameters/HistoryFields.h"
#include "parameters/ParametrosSql.h"
#include "parameters/SubRecordTable.h"
#include "parameters/TabelaImpostosSql.h"
#include "parameters/UserListTable.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// The columns an insert statement names: "INSERT INTO t", "  (A, B, C)", ...
QStringList insertedColumns(const QStringList &insert)
{
    static const QRegularExpression list(QStringLiteral("\\(([^)]*)\\)"));
    const QRegularExpressionMatch m = list.match(insert.join(u' '));
    QStringList columns;
    for (const QString &c : m.captured(1).split(u','))
        columns << c.trimmed().toUpper();
    return columns;
}

// The settings are compared with case, so table and column names taken from the lists are brought
// to capitals first.
QString upper(const char *text) { return QString::fromUtf8(text).toUpper(); }

} // namespace

// Works on the column lists and statements of the modules alone, without a database session.
// Because the columns come from what the saves write, a column added to a save without a name in
// HistoryFields fails here.
class tst_HistoryFields : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyWrittenColumnIsANamedSetting_data();
    void everyWrittenColumnIsANamedSetting();
    void noTwoSettingsShareAName();
    void settingsAreGroupedByPage();
    void namesAsTheScreenShowsThem_data();
    void namesAsTheScreenShowsThem();
};

// One row for each list of columns: three for the parameters row, one for the tax bands and one
// per user list and sub-record list. The query of a list serves as its row name, so a failure
// tells which list is meant.
void tst_HistoryFields::everyWrittenColumnIsANamedSetting_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    const QString parametros = QStringLiteral("KORVA_VEN.PARAMETROS");
    QTest::newRow("parameters, modified") << parametros << ParametrosSql::modifiedColumns();
    QTest::newRow("parameters, inserted") << parametros << ParametrosSql::insertedColumns();
    QTest::newRow("parameters, integration") << parametros << ParametrosSql::modified2Columns();
    QTest::newRow("tax table bands") << QStringLiteral("KORVA_FIS.TABELA_IMPOSTOS")
                                     << insertedColumns(TabelaImpostosSql::insertSql());
    for (const UserListTable::List &l : UserListTable::lists())
        QTest::newRow(l.query) << upper(l.table) << insertedColumns(UserListTable::insertSql(l));
    for (const SubRecordTable::List &l : SubRecordTable::lists()) {
        // A sub-record list keeps its key apart from its columns, but the key needs a name too, so
        // it is put first.
        QStringList columns{upper(l.key)};
        for (const char *c : l.columns)
            columns << upper(c);
        QTest::newRow(l.query) << upper(l.table) << columns;
    }
}

void tst_HistoryFields::everyWrittenColumnIsANamedSetting()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QVERIFY(!columns.isEmpty());
    for (const QString &column : std::as_const(columns)) {
        // The same lookup the checks below rest on: the name must have a page in front or be a
        // page itself, must not show the raw column name, and must be the one the filter offers.
        const QString name = HistoryFields::caption(table, column);
        // A full name, or a name that is a page of its own (the company of the parameters row).
        const bool page = std::any_of(HistoryFields::settings().begin(), HistoryFields::settings().end(),
                                      [&](const HistoryFields::Setting &s) { return s.group == name; });
        QVERIFY2(name.contains(HistoryFields::separator()) || page, qPrintable(column + QStringLiteral(": ") + name));
        // The comparison heeds case, so a name made from the column's words passes: "Inss Teto"
        // doesn't contain "INSS_TETO".
        QVERIFY2(!name.contains(column), qPrintable(column + QStringLiteral(": ") + name));
        // The other modules' settings, which the screens write back as read, are not offered.
        if (ParametrosSql::keptColumns().contains(column))
            continue;
        const auto &all = HistoryFields::settings();
        // Table, column and name must agree in one and the same setting. A column offered under
        // another table, or under a name that differs from the caption, doesn't count.
        QVERIFY2(std::any_of(all.begin(), all.end(), [&](const HistoryFields::Setting &s) {
                     return s.table == table && s.column == column && s.name == name;
                 }),
                 qPrintable(column + QStringLiteral(" is not offered by the field filter")));
    }
}

// The field filter shows only names, so two settings with the same one couldn't be told apart
// there. The same column name may occur in several tables as long as the full names differ.
void tst_HistoryFields::noTwoSettingsShareAName()
{
    QHash<QString, QString> seen;
    for (const HistoryFields::Setting &s : HistoryFields::settings()) {
        const QString key = s.table + u'.' + s.column;
        // The map keeps the table and column behind each name, so a failure reports both settings
        // that clash and not only the repeated name.
        QVERIFY2(!seen.contains(s.name), qPrintable(s.name + QStringLiteral(": ") + key + QStringLiteral(" and ") + seen.value(s.name)));
        seen.insert(s.name, key);
    }
}

void tst_HistoryFields::settingsAreGroupedByPage()
{
    QStringList groups;
    for (const HistoryFields::Setting &s : HistoryFields::settings()) {
        QVERIFY2(!s.group.isEmpty(), qPrintable(s.name));
        // The separator is part of the prefix, so a group "CTe" doesn't accept a name that merely
        // begins with these letters. A setting may also be a page by itself, with a name equal to
        // its group.
        QVERIFY2(s.name.startsWith(s.group + HistoryFields::separator()) || s.name == s.group, qPrintable(s.name));
        // A group is noted only when it differs from the last one, so its settings must stand
        // together: A, A, B passes, while A, B, A fails at the third setting because A was already
        // closed.
        if (groups.isEmpty() || groups.last() != s.group) {
            QVERIFY2(!groups.contains(s.group), qPrintable(s.group + QStringLiteral(" comes twice")));
            groups << s.group;
        }
    }
    // An empty list would pass the loop without a single check; at least six groups are required,
    // so that can't happen.
    QVERIFY(groups.size() > 5);
}

// One example for each way a name is put together, with the exact text expected. The longer paths
// matter where the last part says little: "Código", "Até" or "Valor" could belong to many fields,
// and only the page and frame before it tell which one is meant.
void tst_HistoryFields::namesAsTheScreenShowsThem_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("name");
    QTest::newRow("a field in a frame") << "KORVA_VEN.PARAMETROS" << "SERIE_CTE" << "CTe › Geral › Série Frete CT-e › Série";
    QTest::newRow("a field on an inner page") << "KORVA_VEN.PARAMETROS" << "CTE_ALIQUOTA_INSS" << "Impostos › Empresa › INSS › Alíquota";
    QTest::newRow("a code beside its switch") << "KORVA_VEN.PARAMETROS" << "ID_CTE_COMPONENTE_GRIS"
                                              << "CTe › Geral › Componentes de Frete › Componente GRIS › Código";
    QTest::newRow("the end of a range") << "KORVA_VEN.PARAMETROS" << "TEMPERATURA_RESFRIADO_FIM"
                                        << "CTe › Controle de Frio › Temperatura resfriado › Até";
    QTest::newRow("a list's flag") << "KORVA_VEN.PARAMETROS_USUARIO_FECHAM_VIA" << "PERMITE_REABRIR_VIAGEM"
                                   << "Permissões › Fechamento Viagem › Permite Reabrir Viagem";
    QTest::newRow("a banded list's column") << "KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA" << "VALOR_SAQUE"
                                            << "CTe › Financeiro › Tarifas de Saque e Transferência › Saque › Valor";
    QTest::newRow("an id shown by its code") << "KORVA_VEN.PARAMETRO_CONTA_DESPESA" << "CODIGO_CONTA_CONTABIL"
                                             << "Fechamento Viagem › Contas de Despesa que Deduzem o Resultado da Viagem › Conta";
    QTest::newRow("a list's own company") << "KORVA_VEN.PARAMETROS_PEDIDO_FROTAS" << "CODIGO_EMPRESA_PARAMETROS"
                                          << "Viagem CTe Frota › Empresa dos parâmetros";
    // Here the last part is made of the column's own words, under a common heading for settings
    // that belong to other modules.
    QTest::newRow("another module's setting") << "KORVA_VEN.PARAMETROS" << "INSS_TETO" << "Outros módulos › Inss Teto";
}

void tst_HistoryFields::namesAsTheScreenShowsThem()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, name);
    QCOMPARE(HistoryFields::caption(table, column), name);
}

QTEST_MAIN(tst_HistoryFields)
#include "tst_HistoryFields.moc"
