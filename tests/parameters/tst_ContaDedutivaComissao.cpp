// SPDX-License-Identifier: MIT
// Commission-deductible accounts picked from the search: the accounts offered (the company's and
// those of the company of which it is a branch, none already listed), the number, description
// and id of the one account chosen when the same number belongs to both companies, the row
// written at once under a key from the sequence, the list not read again, and a cancelled
// search adding nothing.
#include "SubRecordFixture.h"
#include "parameters/ContaDedutivaComissao.h"

class tst_ContaDedutivaComissao : public QObject, SubRecordFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startProgram(); }
    void cleanupTestCase() { endProgram(); }
    void init();
    void cleanup() { endTest(); }

    void searchOffers_data();
    void searchOffers();
    void chosenAccountGivesNumberDescriptionAndId_data();
    void chosenAccountGivesNumberDescriptionAndId();
    void addedRowStaysWhereItWasInserted();
    void cancelledSearchAddsNothing();

private:
    // Lets the search choose the row whose description is `description`; every account offered
    // goes into `offered`.
    void choose(const QString &description, QStringList *offered = nullptr)
    {
        LookupScript::whenModal(F_PesquisaGlobal5, [this, description, offered] {
            Query &q = F_PesquisaGlobal5->Query;
            QStringList columns;
            for (int i = 0; i < q.fieldCount(); ++i)
                columns << q.field(i).fieldName();
            QCOMPARE(columns, (QStringList{"Conta", "Classificação", "Descrição", "ROWID"}));
            QVERIFY(!F_PesquisaGlobal5->DBGrid1->columns().at(3).visible);
            for (q.first(); !q.eof(); q.next()) {
                if (offered)
                    *offered << q.field(0).asString();
            }
            if (description.isEmpty())
                return; // cancelled
            for (q.first(); !q.eof() && q.field(2).asString() != description; q.next()) {}
            QVERIFY(!q.eof());
            F_PesquisaGlobal5->B_OK->click();
        });
    }
    QStringList listed(int company) const
    {
        return m_session->rows(QStringLiteral("select cd.id_contas_deducao_automatica, cd.codigo_conta_contabil from "
                                              "korva_ven.contas_deducao_automatica_com cd where cd.codigo_empresa = %1 "
                                              "order by 1")
                                   .arg(company));
    }
    QString drawn() const
    {
        return m_session->scalar(
            QStringLiteral("select korva_ven.sq_contas_deducao_automatica.currval from dual"));
    }
};

// Account 1057 of company 1 also exists in its branch, company 2, under another description;
// company 2 deducts accounts from the commission too.
void tst_ContaDedutivaComissao::init()
{
    startTest();
    m_session->exec(QStringLiteral("update korva_ven.parametros set ativar_deducao_comissao = 1 where codigo_empresa = 2"));
    m_session->exec(QStringLiteral(
        "insert into korva_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, classificacao, descricao, "
        "codigo_conta_contabil_pai, nivel, tipo_conta, natureza, ativa) values (900, 2, 1057, '4.1.01.0002', "
        "'TARIFAS BANCÁRIAS - FILIAL JOINVILLE', 65, 4, 'A', 'D', 1)"));
}

void tst_ContaDedutivaComissao::searchOffers_data()
{
    QTest::addColumn<int>("company");
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("offered");
    QTest::newRow("own leaf account") << 1 << "1057" << true;
    QTest::newRow("listed") << 1 << "1048" << false;
    QTest::newRow("inactive") << 1 << "1051" << false;
    QTest::newRow("summary account") << 1 << "1039" << false;
    QTest::newRow("account of a branch") << 1 << "2009" << false;
    QTest::newRow("branch: account of its head company") << 2 << "1048" << true;
    QTest::newRow("branch: own account") << 2 << "2009" << true;
    QTest::newRow("account of another company") << 2 << "3041" << false;
}

void tst_ContaDedutivaComissao::searchOffers()
{
    QFETCH(int, company);
    QFETCH(QString, account);
    QFETCH(bool, offered);
    whileShown(company, [&] {
        QStringList accounts;
        choose(QString(), &accounts);
        button("SpeedButton2")->click();
        QVERIFY(accounts.size() > 3);
        QCOMPARE(accounts.contains(account), offered);
    });
}

void tst_ContaDedutivaComissao::chosenAccountGivesNumberDescriptionAndId_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("id");
    QTest::newRow("the head company's account") << "TARIFAS BANCÁRIAS" << "57";
    QTest::newRow("the branch's account of the same number") << "TARIFAS BANCÁRIAS - FILIAL JOINVILLE" << "900";
}

// The row shows the account chosen and is stored with that account's id, the company and a key
// from the sequence, before the screen is left; the chosen account is then offered no more.
void tst_ContaDedutivaComissao::chosenAccountGivesNumberDescriptionAndId()
{
    QFETCH(QString, description);
    QFETCH(QString, id);
    whileShown(2, [&] {
        Query &rows = list("Q_ContaDedutivaComissao");
        QVERIFY(rows.isEmpty());
        choose(description);
        button("SpeedButton2")->click();
        QCOMPARE(m_messages, QStringList());
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.fieldByName(QStringLiteral("CONTA")).asString(), QStringLiteral("1057"));
        QCOMPARE(rows.fieldByName(QStringLiteral("DESCRICAO")).asString(), description);
        QCOMPARE(rows.fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).asString(), id);
        QVERIFY(!rows.updatesPending());
        QCOMPARE(listed(2), QStringList{drawn() + u'|' + id});
        QStringList accounts;
        choose(QString(), &accounts);
        button("SpeedButton2")->click();
        QCOMPARE(accounts.count(QStringLiteral("1057")), 1); // the other one
    });
}

// The list is not read again: the row added stays where it was inserted, before the current row,
// not where the list's order would put it.
void tst_ContaDedutivaComissao::addedRowStaysWhereItWasInserted()
{
    whileShown(1, [&] {
        Query &rows = list("Q_ContaDedutivaComissao");
        rows.last();
        choose(QStringLiteral("PEDÁGIOS"));
        button("SpeedButton2")->click();
        QStringList shown;
        for (rows.first(); !rows.eof(); rows.next())
            shown << rows.fieldByName(QStringLiteral("CONTA")).asString();
        QCOMPARE(shown, (QStringList{"1048", "1041", "1050"}));
    });
    QCOMPARE(listed(1).size(), 3);
}

void tst_ContaDedutivaComissao::cancelledSearchAddsNothing()
{
    const QStringList before = listed(1);
    whileShown(1, [&] {
        choose(QString());
        button("SpeedButton2")->click();
        QCOMPARE(list("Q_ContaDedutivaComissao").recordCount(), 2);
        QCOMPARE(m_messages, QStringList());
    });
    QCOMPARE(listed(1), before);
}

QTEST_MAIN(tst_ContaDedutivaComissao)
#include "tst_ContaDedutivaComissao.moc"
