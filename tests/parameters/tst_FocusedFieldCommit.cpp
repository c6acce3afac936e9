// SPDX-License-Identifier: MIT
// Every command of the parameters detail screen that saves, reads or leaves the row, driven as a
// user drives it (mouse clicks, shortcuts, page tabs) while a field still holds typed text that
// was never written into the row: valid text is written first and the command uses it; text the
// field refuses stops the command, says so once, and stays typed in the field, with the focus.
#include "DetailShown.h"
#include "db/Field.h"
#include "framework/C_PesquisaGlobal5.h"
#include "parameters/U_ParametroTransportadoraDetalhe.h"
#include "parameters/U_ParametrosTransportadora.h"
#include "standin/DemoSession.h"
#include "support/MessageScript.h"
#include "widgets/DBGrid.h"
#include "widgets/MessageService.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

class tst_FocusedFieldCommit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void commandsTakeThePendingTextFirst_data();
    void commandsTakeThePendingTextFirst();

private:
    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<DemoSession> m_session;
    std::unique_ptr<TF_ParametrosTransportadora> m_list;
    QStringList m_messages;
    QStringList m_errors;
    int m_answer = MessageService::No;
};

namespace {

// The company whose row the detail screen changes.
constexpr int company = 1;

// How a command is given: "click:NAME" (a mouse click on a control), "key:SEQUENCE" (a
// shortcut typed in the field), "tab:PAGECONTROL:PAGE" (a click on a page's tab),
// "grid:NAME" (a click, then a double click, on a grid's first row).
void give(TF_ParametroTransportadoraDetalhe *detail, QWidget *field, const QString &command)
{
    const QStringList parts = command.split(u':');
    if (parts[0] == u"click") {
        auto *target = detail->findChild<QWidget *>(parts[1]);
        QVERIFY2(target && target->isVisible(), qPrintable(parts[1]));
        QTest::mouseClick(target, Qt::LeftButton);
    } else if (parts[0] == u"key") {
        const QKeySequence keys(parts[1]);
        QTest::keyClick(field, keys[0].key(), keys[0].keyboardModifiers());
    } else if (parts[0] == u"tab") {
        QTabWidget *tabs = detail->pageControl(parts[1]);
        const int page = tabs->indexOf(detail->findChild<QWidget *>(parts[2]));
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
    } else if (parts[0] == u"grid") {
        DBGrid *grid = detail->grid(parts[1]);
        const QPoint first = grid->model()->rowCount() > 0 ? grid->visualRect(grid->model()->index(0, 0)).center()
                                                            : QPoint(5, 5);
        // The first click leaves the field; a refusal's message takes the second.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, first);
        if (QApplication::focusWidget() != field)
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, first);
    }
}

// Shows the pages that hold `control`, outermost first.
void showPagesOf(QWidget *control)
{
    QList<QPair<QTabWidget *, QWidget *>> pages;
    for (QWidget *w = control; w && !w->isWindow(); w = w->parentWidget()) {
        if (auto *tabs = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
            tabs && tabs->indexOf(w) >= 0)
            pages.prepend({tabs, w});
    }
    for (const auto &[tabs, page] : pages)
        tabs->setCurrentWidget(page);
}

QString textOf(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(field))
        return memo->toPlainText();
    return {};
}

// Numbers compare as numbers ("12,5", "12.5"), other values as text.
bool same(const QString &a, const QString &b)
{
    bool okA = false, okB = false;
    const double x = QString(a).replace(u',', u'.').toDouble(&okA);
    const double y = QString(b).replace(u',', u'.').toDouble(&okB);
    return okA && okB ? qFuzzyCompare(1 + x, 1 + y) : a == b;
}

} // namespace

void tst_FocusedFieldCommit::initTestCase()
{
    MessageScript::record(m_messages, m_answer);
    MessageScript::catchErrors(m_errors);
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
}

void tst_FocusedFieldCommit::cleanupTestCase()
{
    delete F_PesquisaGlobal5;
    F_PesquisaGlobal5 = nullptr;
}

void tst_FocusedFieldCommit::init()
{
    m_file = std::make_unique<DemoFile>();
    m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
    m_list = std::make_unique<TF_ParametrosTransportadora>();
    m_messages.clear();
    m_errors.clear();
    m_answer = MessageService::No;
}

void tst_FocusedFieldCommit::cleanup()
{
    m_list.reset();
    m_session.reset();
}

void tst_FocusedFieldCommit::commandsTakeThePendingTextFirst_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("column"); // of the parameters row
    QTest::addColumn<QString>("typed");  // a statement: the first value it reads
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("saves");     // the command stores the row (else the row holds the value)

    const QString rate = QStringLiteral("dbEdtAliqInss");
    const QString rateColumn = QStringLiteral("CTE_ALIQUOTA_INSS");
    const QString instrucao = QStringLiteral("edtOcorrencia_irrf");
    const QString instrucaoColumn = QStringLiteral("ID_OCORRENCIA_IRRF");
    // A code that exists, other than the one stored.
    const QString instrucaoValida = QStringLiteral(
        "select min(id_ocorrencia_pagar) from korva_fin.ocorrencia_pagar where id_ocorrencia_pagar <> "
        "(select nvl(id_ocorrencia_irrf, 0) from korva_ven.parametros where codigo_empresa = 1)");
    // An exit check that stops (a check that only gives the focus back lets the command go on).
    const QString desconto = QStringLiteral("edtInstrucaoDescSub");
    const QString descontoColumn = QStringLiteral("CTE_ID_OCORRENCIA_DESCONTO_SUB");
    const QString descontoValido = QStringLiteral(
        "select min(id_ocorrencia_pagar) from korva_fin.ocorrencia_pagar where operacao = 'D' and id_ocorrencia_pagar <> "
        "(select nvl(cte_id_ocorrencia_desconto_sub, 0) from korva_ven.parametros where codigo_empresa = 1)");
    struct Command
    {
        const char *name, *command;
        QString field, column, valid, invalid;
        bool saves;
    };
    const Command commands[] = {
        {"Grava", "click:B_Grava", rate, rateColumn, "12,5", "150", true},
        {"Grava, a number its column refuses", "click:B_Grava", rate, rateColumn, "7,25", "1,,5", true},
        {"Novo", "click:B_Novo", rate, rateColumn, "12,5", "150", true},
        {"Sair, then Yes", "click:B_Sair", rate, rateColumn, "12,5", "150", true},
        {"Ctrl+S", "key:Ctrl+S", rate, rateColumn, "12,5", "150", true},
        {"Esc, then Yes", "key:Esc", rate, rateColumn, "12,5", "150", true},
        {"Copiar de outra empresa", "click:B_CopiaEmpresa", rate, rateColumn, "12,5", "150", false},
        {"Histórico", "click:B_Historico", rate, rateColumn, "12,5", "150", false},
        {"page change", "tab:pgcParametros:tabCTe", rate, rateColumn, "12,5", "150", false},
        {"inner page change", "tab:pgImpostos:tbTerceiros", rate, rateColumn, "12,5", "150", false},
        {"company list", "click:DBLookupComboBox1", rate, rateColumn, "12,5", "150", false},
        {"Abrir Cadastro IRRF", "click:btnCadastroIRRF", instrucao, instrucaoColumn, instrucaoValida, {}, false},
        {"tax table double click", "grid:grdTipoImpostoIRRFDBTV", instrucao, instrucaoColumn, instrucaoValida, {}, false},
        {"Incluir Tarifa", "click:b_IncluiTarifa", desconto, descontoColumn, descontoValido, "99999", true},
        {"Alterar Tarifa", "click:b_AlteraTarifa1", desconto, descontoColumn, descontoValido, "99999", true},
        {"Excluir Tarifa", "click:b_ExcluiTarifa1", desconto, descontoColumn, descontoValido, "99999", true},
        {"Campos de Substituição", "click:bAdicionaVariavelDados", QStringLiteral("mmObservacaoCTe"),
         QStringLiteral("CTE_OBSERVACAO"), "Entrega agendada", {}, false},
        {"Testar Conexão", "click:SpeedButton1", QStringLiteral("DBE_Endereco"), QStringLiteral("ENDERECO_FTP_INTEGRACAO"),
         "127.0.0.1", {}, true},
    };
    for (const Command &c : commands) {
        QTest::addRow("%s, valid", c.name) << c.command << c.field << c.column << c.valid << true << c.saves;
        if (!c.invalid.isEmpty())
            QTest::addRow("%s, refused", c.name) << c.command << c.field << c.column << c.invalid << false << c.saves;
    }
}

void tst_FocusedFieldCommit::commandsTakeThePendingTextFirst()
{
    QFETCH(QString, command);
    QFETCH(QString, field);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    QFETCH(bool, saves);
    if (typed.startsWith(QLatin1String("select")))
        typed = m_session->scalar(typed);
    QVERIFY(!typed.isEmpty());
    const QString stored = QStringLiteral("select %1 from korva_ven.parametros where codigo_empresa = %2").arg(column).arg(company);
    const QString before = m_session->scalar(stored);
    QVERIFY(!same(before, typed));

    TF_ParametroTransportadoraDetalhe *detail = m_list->detalhe;
    m_list->show();
    QVERIFY(DetailShown::goToCompany(m_list->MainTable, company));

    // Any dialog a command opens is looked at and closed at once.
    QStringList opened;
    QTimer closer;
    closer.setInterval(5);
    connect(&closer, &QTimer::timeout, detail, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != detail && modal->isVisible()) {
            opened << modal->objectName();
            modal->close();
            if (auto *dialog = qobject_cast<QDialog *>(modal); dialog && dialog->isVisible())
                dialog->done(QDialog::Rejected);
        }
    });
    bool ran = false;
    QTimer::singleShot(0, detail, [&] {
        ran = true;
        QApplication::setActiveWindow(detail);
        auto *edit = detail->findChild<QWidget *>(field);
        QVERIFY(edit);
        if (command == u"click:SpeedButton1") { // the test needs a user and a password besides the address
            Query &integracao = detail->integracao();
            integracao.edit();
            integracao.fieldByName(QStringLiteral("USUARIO_FTP_INTEGRACAO")).setValue(QStringLiteral("demo"));
            integracao.fieldByName(QStringLiteral("SENHA_FTP_INTEGRACAO")).setValue(QStringLiteral("demo"));
        }
        showPagesOf(edit);
        edit->setFocus();
        QCOMPARE(QApplication::focusWidget(), edit);
        if (auto *line = qobject_cast<QLineEdit *>(edit))
            line->selectAll();
        else
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, typed);
        QCOMPARE(textOf(edit), typed);
        const qsizetype told = m_messages.size() + m_errors.size();
        m_answer = MessageService::Yes; // save, where the command asks
        closer.start();
        give(detail, edit, command);
        closer.stop();
        m_answer = MessageService::No;
        if (!valid) {
            QVERIFY2(detail->isVisible(), "the command went on");
            QCOMPARE(QApplication::focusWidget(), edit);
            QCOMPARE(textOf(edit), typed);
            QCOMPARE(m_messages.size() + m_errors.size(), told + 1);
            QVERIFY2(opened.isEmpty(), qPrintable(opened.join(u',')));
        } else if (!saves) {
            Query &row = column.endsWith(QLatin1String("_INTEGRACAO")) ? detail->integracao() : *detail->MainTable;
            QVERIFY2(same(row.fieldByName(column).asString(), typed), qPrintable(row.fieldByName(column).asString()));
        }
        if (detail->isVisible())
            detail->B_Sair->click();
        if (detail->isVisible())
            detail->done(QDialog::Rejected);
    });
    m_list->B_Altera->click();
    QVERIFY(ran);
    if (QTest::currentTestFailed())
        return;
    const QString after = m_session->scalar(stored);
    if (!valid || !saves)
        QCOMPARE(after, before);
    else
        QVERIFY2(same(after, typed), qPrintable(after));
}

QTEST_MAIN(tst_FocusedFieldCommit)
#include "tst_FocusedFieldCommit.moc"
