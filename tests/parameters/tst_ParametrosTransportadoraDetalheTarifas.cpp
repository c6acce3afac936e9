// SPDX-License-Identifier: MIT
// The tariff dialog on company 1's list (banks 1, 341 and 756 listed): the bank chosen for a new
// row only, what the bank search offers and what leaving the bank shows; a new tariff's key and
// company, a changed tariff kept under its key; the grid and what it lists.
#include "SubRecordFixture.h"
#include "framework/DBNumEdit.h"
#include "parameters/U_ParametrosTransportadoraDetalheTarifas.h"
#include "widgets/BandHeaderView.h"

#include <QMenu>

class tst_ParametrosTransportadoraDetalheTarifas : public QObject, SubRecordFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startProgram(); }
    void cleanupTestCase() { endProgram(); }
    void init() { startTest(); }
    void cleanup() { endTest(); }

    void bankOnlyForANewRow_data();
    void bankOnlyForANewRow();
    void newTariffTakesKeyAndCompany();
    void changedTariffKeepsItsKey();
    void bankSearchOffersBanksWithoutATariff();
    void leavingTheBankShowsItsName_data();
    void leavingTheBankShowsItsName();
    void emptyNumbersAreStoredAsZero();
    void gridListsTariffsOfUnknownBanks();
    void gridDoubleClickChangesAndHasNoMenu();

private:
    TF_ParametrosTransportadoraDetalheTarifas *dialog() const
    {
        return detalhe()->F_ParametrosTransportadoraDetalheTarifas();
    }
    // Runs `steps` in the dialog on a new row, or on the tariff of bank 341.
    void inRow(bool change, const std::function<void()> &steps, int company = 1)
    {
        whileShown(company, [&] {
            Query &rows = list("Q_TarifaSaque");
            if (change) {
                for (rows.first(); rows.fieldByName(QStringLiteral("CODIGO_BANCO")).asInteger() != 341; rows.next()) {}
            }
            QVERIFY(inDialog(dialog(), [&] { button(change ? "b_AlteraTarifa1" : "b_IncluiTarifa")->click(); }, steps));
        });
    }
    QStringList tariffs() const
    {
        return m_session->rows(QStringLiteral(
            "select id_tarifa_saque_transferencia, codigo_banco, quantidade_saque, valor_saque, quantidade_transferencia, "
            "valor_transferencia, codigo_empresa from korva_fis.tarifa_saque_transferencia order by 1"));
    }
    static void typeNumber(DBNumEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
};

void tst_ParametrosTransportadoraDetalheTarifas::bankOnlyForANewRow_data()
{
    QTest::addColumn<bool>("change");
    QTest::newRow("new tariff") << false;
    QTest::newRow("changed tariff") << true;
}

// A tariff keeps its bank: when changing one, neither the bank nor its search can be used (F3
// neither), and the focus starts on the first quantity.
void tst_ParametrosTransportadoraDetalheTarifas::bankOnlyForANewRow()
{
    QFETCH(bool, change);
    // The same dialog serves both, one after the other.
    inRow(!change, [] {});
    inRow(change, [&] {
        QCOMPARE(dialog()->EDTBanco->isEnabled(), !change);
        QCOMPARE(dialog()->btnPesqBanco->isEnabled(), !change);
        QWidget *first = change ? static_cast<QWidget *>(dialog()->edtQuantidadeSaque) : dialog()->EDTBanco;
        QTRY_VERIFY(first->hasFocus());
        if (change) {
            bool opened = false;
            LookupScript::whenModal(F_PesquisaGlobal5, [&] { opened = true; });
            dialog()->btnPesqBanco->click();
            QTest::keyClick(dialog()->EDTBanco, Qt::Key_F3);
            QVERIFY(!opened);
            qDeleteAll(F_PesquisaGlobal5->findChildren<QTimer *>(Qt::FindDirectChildrenOnly));
        }
    });
}

// Its key from the sequence and the parameters row's company as it is posted.
void tst_ParametrosTransportadoraDetalheTarifas::newTariffTakesKeyAndCompany()
{
    inRow(false, [&] {
        type(dialog()->EDTBanco, QStringLiteral("237"));
        typeNumber(dialog()->edtQuantidadeSaque, QStringLiteral("3"));
        typeNumber(dialog()->edtValorSaque, QStringLiteral("4,75"));
        typeNumber(dialog()->edtQuantidadeTransferencia, QStringLiteral("8"));
        typeNumber(dialog()->edtValorTransferencia, QStringLiteral("2,2"));
        dialog()->B_Grava->click();
        QVERIFY2(!dialog()->isVisible(), qPrintable(m_messages.join(u'\n')));
        Query &rows = list("Q_TarifaSaque");
        QCOMPARE(rows.recordCount(), 4); // reopened with the new row
    });
    QCOMPARE(m_messages, QStringList());
    const QString drawn = m_session->scalar(
        QStringLiteral("select korva_fis.sq_tarifa_saque_transferencia.currval from dual"));
    QCOMPARE(tariffs().filter(QStringLiteral("|237|")), QStringList{drawn + QStringLiteral("|237|3|4,75|8|2,2|1")});
}

// The key drawn at the post is not written: the row stays under the key it was stored with.
void tst_ParametrosTransportadoraDetalheTarifas::changedTariffKeepsItsKey()
{
    const QStringList before = tariffs();
    inRow(true, [&] {
        typeNumber(dialog()->edtValorSaque, QStringLiteral("9,9"));
        dialog()->B_Grava->click();
        QVERIFY2(!dialog()->isVisible(), qPrintable(m_messages.join(u'\n')));
    });
    QStringList expected = before;
    expected.replaceInStrings(QStringLiteral("2|341|4|7,9|"), QStringLiteral("2|341|4|9,9|"));
    QVERIFY(expected != before);
    QCOMPARE(tariffs(), expected);
}

// Banks of the company's tariffs are not offered; the bank chosen is written as a number with
// its name, and the focus stays in the bank.
void tst_ParametrosTransportadoraDetalheTarifas::bankSearchOffersBanksWithoutATariff()
{
    inRow(false, [&] {
        QStringList codes;
        LookupScript::whenModal(F_PesquisaGlobal5, [&] {
            Query &q = F_PesquisaGlobal5->Query;
            for (q.first(); !q.eof(); q.next())
                codes << q.fieldByName(QStringLiteral("Código")).asString();
            for (q.first(); q.fieldByName(QStringLiteral("Código")).asInteger() != 237; q.next()) {}
            F_PesquisaGlobal5->B_OK->click();
        });
        dialog()->btnPesqBanco->click();
        codes.sort();
        QCOMPARE(codes, (QStringList{"1", "104", "136", "208", "237", "260", "33", "336", "341", "389", "41", "422", "70",
                                     "748", "756", "77", "85"}
                             .filter(QRegularExpression(QStringLiteral("^(?!1$|341$|756$)")))));
        Query &row = list("Q_TarifaSaque");
        QCOMPARE(row.fieldByName(QStringLiteral("CODIGO_BANCO")).value(), QVariant(237.0));
        QCOMPARE(row.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("BANCO BRADESCO S.A."));
        QCOMPARE(dialog()->focusWidget(), dialog()->EDTBanco);
        QCOMPARE(m_messages, QStringList());
    });
}

void tst_ParametrosTransportadoraDetalheTarifas::leavingTheBankShowsItsName_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("name");
    QTest::newRow("a bank") << "748" << "BANCO COOPERATIVO SICREDI S.A.";
    QTest::newRow("a bank with a tariff") << "341" << "ITAÚ UNIBANCO S.A.";
    QTest::newRow("no such bank") << "999" << "";
}

// Without a message for a bank that exists, and the focus moves on; a code of no bank is refused
// with a message that names the field, and the focus stays in it.
void tst_ParametrosTransportadoraDetalheTarifas::leavingTheBankShowsItsName()
{
    QFETCH(QString, bank);
    QFETCH(QString, name);
    inRow(false, [&] {
        type(dialog()->EDTBanco, QStringLiteral("237"));
        QTest::keyClick(dialog()->EDTBanco, Qt::Key_Tab);
        type(dialog()->EDTBanco, bank);
        QTest::keyClick(dialog()->EDTBanco, Qt::Key_Tab);
        const DBEdit *description = dialog()->findChild<DBEdit *>(QStringLiteral("EDTBancoDescricao"));
        QCOMPARE(description->text(), name);
        QCOMPARE(description->cursorPosition(), 0); // read from its first character
        if (!name.isEmpty()) {
            QVERIFY(dialog()->edtQuantidadeSaque->hasFocus());
            QCOMPARE(m_messages, QStringList());
            return;
        }
        QVERIFY(dialog()->EDTBanco->hasFocus());
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.first().contains(QLatin1String("\"Banco\"")), qPrintable(m_messages.first()));
        // Nor can the row be saved with it.
        dialog()->B_Grava->click();
        QVERIFY(dialog()->isVisible());
    });
    if (name.isEmpty())
        QCOMPARE(tariffs().filter(QStringLiteral("|999|")), QStringList());
}

// Numbers left empty show as 0,00 and are stored as 0, not as empty.
void tst_ParametrosTransportadoraDetalheTarifas::emptyNumbersAreStoredAsZero()
{
    inRow(false, [&] {
        type(dialog()->EDTBanco, QStringLiteral("237"));
        QTest::keyClick(dialog()->EDTBanco, Qt::Key_Tab);
        QCOMPARE(dialog()->edtValorSaque->paintedText(), QStringLiteral("0,00"));
        dialog()->B_Grava->click();
        QVERIFY2(!dialog()->isVisible(), qPrintable(m_messages.join(u'\n')));
    });
    const QString drawn = m_session->scalar(
        QStringLiteral("select korva_fis.sq_tarifa_saque_transferencia.currval from dual"));
    QCOMPARE(tariffs().filter(QStringLiteral("|237|")), QStringList{drawn + QStringLiteral("|237|0|0|0|0|1")});
}

// The outer join: a tariff whose bank is unknown is listed, without a name; amounts with two
// decimals.
void tst_ParametrosTransportadoraDetalheTarifas::gridListsTariffsOfUnknownBanks()
{
    m_session->exec(QStringLiteral("insert into korva_fis.tarifa_saque_transferencia (id_tarifa_saque_transferencia, "
                                   "codigo_banco, quantidade_saque, valor_saque, quantidade_transferencia, "
                                   "valor_transferencia, codigo_empresa) values (50, 999, 1, 1234.5, 2, 0.25, 1)"));
    whileShown(1, [&] {
        DBGrid *view = grid("cxGridTarifaSaqueDBBandedTableView");
        QAbstractItemModel *model = view->model();
        QStringList shown;
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->index(r, c).data().toString();
            shown << cells.join(u'|');
        }
        QCOMPARE(shown, (QStringList{"1|BANCO DO BRASIL S.A.|2,00|8,50|5,00|12,90",
                                     "341|ITAÚ UNIBANCO S.A.|4,00|7,90|10,00|9,50",
                                     "756|BANCO COOPERATIVO SICOOB S.A. - BANCO SICOOB|0,00|6,00|20,00|0,00",
                                     "999||1,00|1.234,50|2,00|0,25"}));
        QStringList titles;
        for (int c = 0; c < model->columnCount(); ++c)
            titles << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"Código", "Banco", "Quantidade", "Valor", "Quantidade", "Valor"}));
        QCOMPARE(view->bandHeader()->bandTitles(), (QStringList{"", "Saque", "Transferência"}));
    });
}

// A double click changes the row; the grid has no menu of its own.
void tst_ParametrosTransportadoraDetalheTarifas::gridDoubleClickChangesAndHasNoMenu()
{
    whileShown(1, [&] {
        detalhe()->pgcParametros->setCurrentWidget(detalhe()->findChild<QWidget *>(QStringLiteral("tabCTe")));
        detalhe()->pageControl(QStringLiteral("pgcCTe"))
            ->setCurrentWidget(detalhe()->findChild<QWidget *>(QStringLiteral("tabFinanceiroCTe")));
        QCoreApplication::processEvents();
        DBGrid *view = grid("cxGridTarifaSaqueDBBandedTableView");
        QVERIFY(!view->findChild<QMenu *>());
        Query &rows = list("Q_TarifaSaque");
        const bool shown = inDialog(dialog(), [&] {
            const QPoint cell = view->visualRect(view->model()->index(1, 1)).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
        }, [&] {
            QCOMPARE(rows.state(), Query::State::Edit);
            QCOMPARE(rows.fieldByName(QStringLiteral("CODIGO_BANCO")).asInteger(), 341);
        });
        QVERIFY(shown);
    });
}

QTEST_MAIN(tst_ParametrosTransportadoraDetalheTarifas)
#include "tst_ParametrosTransportadoraDetalheTarifas.moc"
