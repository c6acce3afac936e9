// SPDX-License-Identifier: MIT
// Benchmark data on a demo database: the planned rows, within the schema's rules, repeatable.
#include "standin/DemoSession.h"
#include "ScaleData.h"
#include "SqliteStatement.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// Modulo 11 check digits of a CPF or CNPJ, whose weights run from the first digit's weight
// down to 2, restarting at 9 (CNPJ).
bool validTaxId(const QString &formatted)
{
    QString digits = formatted;
    // Punctuation is dropped first, so formatted and bare values are judged alike: 14 digits are
    // taken as a CNPJ, 11 as a CPF, and another count is refused.
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    const bool cnpj = digits.size() == 14;
    if (!cnpj && digits.size() != 11)
        return false;
    // length is both the number of leading digits summed and the index of the check digit they
    // must yield. The second round takes in the first check digit: 9 then 10 digits for a CPF, 12
    // then 13 for a CNPJ.
    for (int length = digits.size() - 2; length < digits.size(); ++length) {
        int sum = 0;
        for (int i = 0; i < length; ++i) {
            // The last digit summed weighs 2 in both kinds. Over 12 digits of a CNPJ the weights
            // are 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2; over 9 of a CPF they fall from 10 to 2.
            const int weight = cnpj ? 2 + (length - 1 - i) % 8 : length + 1 - i;
            sum += digits.at(i).digitValue() * weight;
        }
        const int rest = sum % 11;
        // For the CPF digits 123456789 the sum is 210 and the rest 1, so the first check digit is
        // 0; with it the sum is 255, the rest 2 and the second digit 9.
        if (digits.at(length).digitValue() != (rest < 2 ? 0 : 11 - rest))
            return false;
    }
    return true;
}

} // namespace

class tst_ScaleData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void plan_data();
    void plan();
    void addsThePlannedRowsWithinTheRules();
    void sameScaleGivesTheSameRows();
};

void tst_ScaleData::plan_data()
{
    QTest::addColumn<double>("scale");
    // Companies, entities, materials and accounts, the order in which plan() lists them.
    QTest::addColumn<QList<qint64>>("counts");
    QTest::newRow("1") << 1.0 << QList<qint64>{1000, 200000, 1000000, 100000};
    QTest::newRow("0.1") << 0.1 << QList<qint64>{100, 20000, 100000, 10000};
    QTest::newRow("2.5") << 2.5 << QList<qint64>{2500, 500000, 2500000, 250000};
    // In proportion this scale gives 0.1 company, which is raised to 1; the other three counts
    // stay proportional.
    QTest::newRow("tiny keeps one company") << 0.0001 << QList<qint64>{1, 20, 100, 10};
}

void tst_ScaleData::plan()
{
    QFETCH(double, scale);
    QFETCH(QList<qint64>, counts);
    const ScaleData::Counts c = ScaleData::plan(scale);
    // The outer parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    QCOMPARE((QList<qint64>{c.companies, c.entities, c.materials, c.accounts}), counts);
}

void tst_ScaleData::addsThePlannedRowsWithinTheRules()
{
    DemoFile file;
    // The order matters: before and after are indexed by it in the comparison below.
    const QStringList counted = {QStringLiteral("korva_fis.empresa"), QStringLiteral("korva_ven.entidade"),
                                 QStringLiteral("korva_mat.material"), QStringLiteral("korva_fis.conta_contabil"),
                                 QStringLiteral("korva_ven.parametros")};
    QList<qint64> before;
    qint64 firstCompany, firstEntity;
    {
        // The block closes this session before generate() works on the same file.
        DemoSession db(file.path(), QStringLiteral("DEMO"));
        for (const QString &table : counted)
            before << db.scalar(QStringLiteral("select count(*) from ") + table).toLongLong();
        // Taken before the rows are added, these two keys mark where the new rows start, so the
        // later queries leave the demo's own rows out.
        firstCompany = db.scalar(QStringLiteral("select max(codigo_empresa) + 1 from korva_fis.empresa")).toLongLong();
        firstEntity = db.scalar(QStringLiteral("select max(id_entidade) + 1 from korva_ven.entidade")).toLongLong();
    }

    const ScaleData::Counts c = ScaleData::generate(file.path(), 0.005);
    DemoSession db(file.path(), QStringLiteral("DEMO"));
    QList<qint64> after;
    for (const QString &table : counted)
        after << db.scalar(QStringLiteral("select count(*) from ") + table).toLongLong();
    // Each new company also brings one row of parameters, hence the company count at both ends.
    QCOMPARE(after, (QList<qint64>{before[0] + c.companies, before[1] + c.entities, before[2] + c.materials,
                                   before[3] + c.accounts, before[4] + c.companies}));

    if (!TestServer::postgreSql()) { // the server checks the keys as the rows arrive
        SqliteStatement keys(db.handle(), "PRAGMA foreign_key_check");
        QVERIFY(!keys.step());
        SqliteStatement integrity(db.handle(), "PRAGMA integrity_check");
        QVERIFY(integrity.step());
        QCOMPARE(integrity.text(0), QStringLiteral("ok"));
    }

    // Summary accounts have sub-accounts and posting accounts none.
    const QVariantMap fromFirst = {{QStringLiteral("primeira"), double(firstCompany)}};
    // decode gives 0 for type 'A' and 1 for the others; a row is counted when that differs from
    // what possui_filhos reports.
    QCOMPARE(db.scalar(QStringLiteral("select count(*) from korva_fis.conta_contabil c where c.codigo_empresa >= :primeira "
                                      "and decode(c.tipo_conta, 'A', 0, 1) <> "
                                      "korva_fis.pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil)"),
                       fromFirst),
             QStringLiteral("0"));
    QVERIFY(db.scalar(QStringLiteral("select count(*) from korva_fis.conta_contabil_cliente x, korva_fis.conta_contabil c "
                                     "where x.codigo_conta_contabil = c.codigo_conta_contabil "
                                     "and c.codigo_empresa >= :primeira"),
                      fromFirst)
                .toInt()
            > 0);

    // Both keys are bound because entities and companies are numbered apart; a failure prints the
    // offending number.
    for (const QString &id : db.rows(QStringLiteral("select cpf_cnpj from korva_ven.entidade where id_entidade >= :primeiraentidade union all "
                                                    "select cnpj from korva_fis.empresa where codigo_empresa >= :primeira"),
                                     {{QStringLiteral("primeira"), double(firstCompany)},
                                      {QStringLiteral("primeiraentidade"), double(firstEntity)}}))
        QVERIFY2(validTaxId(id), qPrintable(id));

    // The logins that saw every company see the new ones; the others keep their companies.
    QCOMPARE(db.scalar(QStringLiteral("select count(*) from korva.empresas_permitidas")),
             QString::number(before[0] + c.companies));
    db.setUser(QStringLiteral("FILIAL"));
    QCOMPARE(db.rows(QStringLiteral("select codigo_empresa from korva.empresas_permitidas order by 1")),
             (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

void tst_ScaleData::sameScaleGivesTheSameRows()
{
    const QStringList samples = {
        QStringLiteral("select nome, cpf_cnpj, cidade from korva_ven.entidade order by id_entidade"),
        QStringLiteral("select nome, ncm from korva_mat.material order by codigo_material"),
        QStringLiteral("select razao_social, cnpj from korva_fis.empresa order by codigo_empresa")};
    QList<QStringList> seen;
    for (int run = 0; run < 2; ++run) {
        // Each run starts from a new demo file, and the samples are sorted by key, so the lists
        // differ only if the generated values do.
        DemoFile file;
        ScaleData::generate(file.path(), 0.002);
        DemoSession db(file.path(), QStringLiteral("DEMO"));
        QStringList rows;
        for (const QString &sql : samples)
            rows += db.rows(sql);
        seen << rows;
    }
    QCOMPARE(seen.at(0), seen.at(1));
}

QTEST_GUILESS_MAIN(tst_ScaleData)
#include "tst_ScaleData.moc"
