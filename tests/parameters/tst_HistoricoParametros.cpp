// SPDX-License-Identifier: MIT
// The change history view of the detail screen on the demo database: opened by its button and
// by Ctrl+H, newest first, with the fields' captions and the values as the screen shows them;
// filtered by field, user and period; printed through the grid listing; refused to a user
// without the update right.
#include "HistoryFixture.h"
#include "framework/GridListing.h"
#include "parameters/U_HistoricoParametros.h"
#include "widgets/DBGrid.h"
#include "widgets/DBGridModel.h"

#include "session/U_Datamodule_Library.h"

#include <QComboBox>
#include <QLabel>
#include <QScopeGuard>
#include <QToolButton>
#include <QLineEdit>

namespace {

// Stands in for the printed listing and writes down each call it gets, in order. The factory hands
// out the object in a unique_ptr, so the test has no hold on it; that is why the record is static.
class RecordedListing : public GridListing
{
public:
    // Records the grid's name and the source as a number, so a call for DBGrid1 with the source of
    // value 0 becomes "DBGrid1:0".
    void CriaRelatorio(DBGrid *grid, Source source) override { built << QStringLiteral("%1:%2").arg(grid->objectName()).arg(int(source)); }
    void setTitle(const QString &title) override { built << title; }
    void preview() override { built << QStringLiteral("preview"); }
    static inline QStringList built;
};

// The grid's rows as shown: "Campo|Valor Anterior|Valor Novo|Ação|Usuário".
QStringList shownRows(TF_HistoricoParametros *view)
{
    DBGridModel *model = view->DBGrid1->gridModel();
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        // The model's own order is date/time, user, action, field, previous value, new value (0 to
        // 5). Column 0 is left out because the time of a save differs from run to run.
        for (int c : {3, 4, 5, 2, 1})
            row << model->data(model->index(r, c), Qt::DisplayRole).toString();
        rows << row.join(u'|');
    }
    return rows;
}

// Runs `steps` on the history view once it is the active modal window, then closes it.
void whenHistoryShown(const std::function<void(TF_HistoricoParametros *)> &steps)
{
    auto *poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, steps] {
        auto *view = qobject_cast<TF_HistoricoParametros *>(QApplication::activeModalWidget());
        if (!view)
            return;
        // The timer stops before the steps run. Steps that process events would otherwise let it
        // fire again and start them a second time on the same view.
        poll->stop();
        poll->deleteLater();
        steps(view);
        // Closing the view ends its modal loop, and the click or key press that opened it returns
        // to the test.
        view->reject();
    });
    poll->start();
    // Gives up after five seconds if no view appears. The timer is also the context object of this
    // shot, so once it has been deleted above the shot is dropped and doesn't touch a dead
    // pointer.
    QTimer::singleShot(5000, poll, [poll] { poll->deleteLater(); });
}

// Newest first: the entries of one save in the reverse of the modify statement's column order.
const QStringList threeChanges{"CTe › Geral › Validações › Imprime DACTE de Conferência|Sim|Não|Gravar|DEMO",
                               "CTe › Geral › Série Frete CT-e › Série|1|7|Gravar|DEMO",
                               "CTe › Geral › Identificação Ambiente|1 - Produção|2 - Homologação|Gravar|DEMO"};

} // namespace

// Qt Test calls init() and cleanup() around each data row, not just each test function, so the
// rows save their own changes and share no view. Comparing whole lists relies on company 1 having
// no older entries when a row starts.
class tst_HistoricoParametros : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { m.installResponders(); }
    void init() { m.start(); }
    void cleanup()
    {
        // Done here and not in the printing test, because a failed QCOMPARE leaves that test at
        // once, while cleanup() still runs and the recording factory can't reach the next test.
        GridListing::factory() = {};
        m.stop();
    }
    void opensFromTheDetailScreen_data();
    void opensFromTheDetailScreen();
    void newestFirst();
    void filters_data();
    void filters();
    void enterInAFilterFieldFilters_data();
    void enterInAFilterFieldFilters();
    void wrongDateIsRefused();
    void controlCharacterInTheUserIsRefused();
    void passwordChangeShowsNoValue();
    void periodAtTheEdges_data();
    void periodAtTheEdges();
    void printsThroughTheListing();
    void refusedWithoutTheUpdateRight();
    void speaksTheUserLanguage_data();
    void speaksTheUserLanguage();

private:
    // Takes the day from the database clock, so that a client in another time zone doesn't shift
    // the periods typed into the filter. The two formats describe the same text: month is "mm" for
    // the server but "MM" for Qt, where "mm" means minutes.
    QDate serverToday()
    {
        return QDate::fromString(m.session->scalar(QStringLiteral("select to_char(sysdate, 'dd/mm/yyyy') from dual")),
                                 QStringLiteral("dd/MM/yyyy"));
    }
    // Saves 0, 7 and 2, which the view has to show as "Não", "7" and "2 - Homologação". The save
    // must succeed without errors for the lists expected by the callers to mean anything.
    void saveThreeChanges()
    {
        m.saveCompany1({{"IMPRIME_DACTE_CONFERENCIA", 0}, {"SERIE_CTE", 7}, {"IDENTIFICACAO_AMBIENTE_CTE", 2}});
        QVERIFY2(m.errors.isEmpty(), qPrintable(m.errors.join(u'\n')));
    }
    HistoryFixture m;
};

void tst_HistoricoParametros::opensFromTheDetailScreen_data()
{
    QTest::addColumn<bool>("byShortcut");
    QTest::newRow("button") << false;
    QTest::newRow("Ctrl+H") << true;
}

// Captions as the detail screen shows them; check boxes as "Sim"/"Não", choices by their caption.
void tst_HistoricoParametros::opensFromTheDetailScreen()
{
    QFETCH(bool, byShortcut);
    saveThreeChanges();
    QStringList shown;
    QString title;
    m.whileShown(1, [&] {
        // Armed before the click or shortcut, which doesn't return until the view is closed. The
        // rows and title are only collected here and compared afterwards, since a failing QCOMPARE
        // inside the lambda would leave the lambda and not the test.
        whenHistoryShown([&](TF_HistoricoParametros *view) {
            shown = shownRows(view);
            title = view->windowTitle();
        });
        if (byShortcut)
            QTest::keyClick(m.detail(), Qt::Key_H, Qt::ControlModifier);
        else
            m.detail()->B_Historico->click();
    });
    QVERIFY2(m.errors.isEmpty(), qPrintable(m.errors.join(u'\n')));
    QCOMPARE(shown, threeChanges);
    // The fixed part of the title has 26 characters, so a size above 30 asks for at least five
    // more after the dash: a title without the company's name fails.
    QVERIFY2(title.startsWith(QStringLiteral("Histórico de Alterações - ")) && title.size() > 30, qPrintable(title));
}

void tst_HistoricoParametros::newestFirst()
{
    saveThreeChanges();
    // A second save of the same column. Its entry must come first and must start from the value of
    // the first save, 7 to 8, not from the original 1.
    m.saveCompany1({{"SERIE_CTE", 8}});
    TF_HistoricoParametros view(1, QStringLiteral("Empresa"));
    const QStringList rows = shownRows(&view);
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.first(), QStringLiteral("CTe › Geral › Série Frete CT-e › Série|7|8|Gravar|DEMO"));
    // Another company's history is its own.
    TF_HistoricoParametros other(2, QStringLiteral("Outra"));
    QCOMPARE(shownRows(&other), QStringList());
}

// Each row fills some of the four filters and leaves the others empty, which must not restrict the
// list. The date/time of an entry lies after midnight, so the "today" row, with 0 as both start
// and end, passes only if the end day counts in full.
void tst_HistoricoParametros::filters_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("fromDay"); // days from the server's today; 99: empty
    QTest::addColumn<int>("toDay");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("no filter") << "" << "" << 99 << 99 << threeChanges;
    QTest::newRow("field") << "CTe › Geral › Série Frete CT-e › Série" << "" << 99 << 99 << QStringList{threeChanges.at(1)};
    QTest::newRow("user, any case") << "" << "demo" << 99 << 99 << threeChanges;
    QTest::newRow("another user") << "" << "FILIAL" << 99 << 99 << QStringList();
    QTest::newRow("today") << "" << "" << 0 << 0 << threeChanges;
    QTest::newRow("until yesterday") << "" << "" << 99 << -1 << QStringList();
    QTest::newRow("from tomorrow") << "" << "" << 1 << 99 << QStringList();
    QTest::newRow("field and period") << "CTe › Geral › Identificação Ambiente" << "" << -3 << 0 << QStringList{threeChanges.at(2)};
}

void tst_HistoricoParametros::filters()
{
    QFETCH(QString, field);
    QFETCH(QString, user);
    QFETCH(int, fromDay);
    QFETCH(int, toDay);
    QFETCH(QStringList, shown);
    saveThreeChanges();
    const QDate today = serverToday();
    TF_HistoricoParametros view(1, QStringLiteral("Empresa"));
    // findText() gives -1 for a caption that isn't offered, which would leave the combo without a
    // selection. The comparison of currentText() below catches that, so a renamed field fails here
    // and not as an unexplained wrong list.
    view.cmbCampo->setCurrentIndex(view.cmbCampo->findText(field));
    QCOMPARE(view.cmbCampo->currentText(), field);
    QTest::keyClicks(view.edtUsuario, user);
    for (auto [edit, day] : {std::pair{view.edtDataInicial, fromDay}, {view.edtDataFinal, toDay}}) {
        // Only the digits are typed. An offset of -3 on 10/05/2024 would be typed as "07052024";
        // with 99 the edit is left untouched.
        if (day != 99)
            QTest::keyClicks(edit, today.addDays(day).toString(QStringLiteral("ddMMyyyy")));
    }
    view.B_Filtra->click();
    QVERIFY2(m.errors.isEmpty() && m.messages.isEmpty(), qPrintable((m.errors + m.messages).join(u'\n')));
    QCOMPARE(shownRows(&view), shown);
}

// Each value is chosen to match none of the three entries: another user, a start of tomorrow, an
// end of yesterday. An empty list after Enter therefore proves that the filter ran.
void tst_HistoricoParametros::enterInAFilterFieldFilters_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed"); // a user, or days from the server's today
    QTest::newRow("user") << "edtUsuario" << "FILIAL";
    QTest::newRow("start date") << "edtDataInicial" << "1";
    QTest::newRow("end date") << "edtDataFinal" << "-1";
}

// The form's Enter moves to the next control; in a filter field it filters, and the focus stays.
void tst_HistoricoParametros::enterInAFilterFieldFilters()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    saveThreeChanges();
    const QDate today = serverToday();
    TF_HistoricoParametros view(1, QStringLiteral("Empresa"));
    view.show();
    // The application has no focus widget until one of its windows is active, so the focus checks
    // below need this wait.
    QVERIFY(QTest::qWaitForWindowActive(&view));
    auto *field = view.findChild<QLineEdit *>(edit);
    field->setFocus();
    QCOMPARE(QApplication::focusWidget(), field);
    if (edit != u"edtUsuario")
        typed = today.addDays(typed.toInt()).toString(QStringLiteral("ddMMyyyy"));
    QTest::keyClicks(field, typed);
    // Typing alone must not filter: the full list is still there until Enter is pressed.
    QCOMPARE(shownRows(&view), threeChanges);
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY2(m.errors.isEmpty() && m.messages.isEmpty(), qPrintable((m.errors + m.messages).join(u'\n')));
    QCOMPARE(shownRows(&view), QStringList());
    QCOMPARE(QApplication::focusWidget(), field);
}

void tst_HistoricoParametros::wrongDateIsRefused()
{
    saveThreeChanges();
    TF_HistoricoParametros view(1, QStringLiteral("Empresa"));
    // 31 February passes as eight digits but is no date. The refusal has to arrive as a message to
    // the user, with the typed text in it, and not as an error.
    QTest::keyClicks(view.edtDataFinal, QStringLiteral("31022024"));
    view.B_Filtra->click();
    QCOMPARE(m.messages, QStringList{QStringLiteral("Data final inválida: 31/02/2024")});
    QVERIFY(m.errors.isEmpty());
    QCOMPARE(shownRows(&view), threeChanges); // the list stays as it was
}

void tst_HistoricoParametros::controlCharacterInTheUserIsRefused()
{
    saveThreeChanges();
    TF_HistoricoParametros view(1, QStringLiteral("Empresa"));
    // Set directly, because a QLineEdit takes only printable text from key presses. The expected
    // message shows the text in capitals and the null character written out as \x00, so that the
    // user can see where it is.
    view.edtUsuario->setText(QStringLiteral("de") + QChar(0) + QStringLiteral("mo"));
    view.B_Filtra->click();
    QCOMPARE(m.messages, QStringList{QStringLiteral("O texto \"DE\\x00MO\" contém um caractere de controle, que não pode ser "
                                                    "usado na pesquisa. Digite o texto novamente, sem ele.")});
    QVERIFY(m.errors.isEmpty());
    QCOMPARE(shownRows(&view), threeChanges); // the list stays as it was
}

// The view, and the listing printed from it, say that the password changed, never its values.
void tst_HistoricoParametros::passwordChangeShowsNoValue()
{
    // The password goes in the second argument, as text. The new value has ten characters and yet
    // the row shows six asterisks, the same as for the old one, so the mask doesn't give away the
    // length either.
    m.saveCompany1({}, {{QStringLiteral("SENHA_FTP_INTEGRACAO"), QStringLiteral("Nova-S3nha")}});
    QVERIFY2(m.errors.isEmpty() && m.messages.isEmpty(), qPrintable((m.errors + m.messages).join(u'\n')));
    TF_HistoricoParametros view(1, QStringLiteral("Empresa"));
    QCOMPARE(shownRows(&view), QStringList{QStringLiteral("Integração › Aliança › Senha|******|******|Gravar|DEMO")});
}

// An Oracle DATE ends with the year 9999, so the day after 31/12/9999 can't be expressed; these
// rows require the filter to accept that day as an end and as a start without an error. In the
// refused rows a filter that ran would find nothing, so three entries left in the list show that
// it didn't run.
void tst_HistoricoParametros::periodAtTheEdges_data()
{
    QTest::addColumn<QString>("from"); // as typed, "today" or "yesterday" for those days; empty: none
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("shown"); // after the filter, or as the list was when refused
    QTest::addColumn<QString>("message");
    QTest::newRow("until the last day a date holds") << "" << "31129999" << threeChanges << "";
    QTest::newRow("from today until the last day") << "today" << "31129999" << threeChanges << "";
    QTest::newRow("only the last day") << "31129999" << "31129999" << QStringList() << "";
    QTest::newRow("end before the start") << "today" << "yesterday" << threeChanges
                                          << "A data final é anterior à data inicial.";
    QTest::newRow("end long before the start") << "31129999" << "01011900" << threeChanges
                                               << "A data final é anterior à data inicial.";
}

void tst_HistoricoParametros::periodAtTheEdges()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, shown);
    QFETCH(QString, message);
    saveThreeChanges();
    const QDate today = serverToday();
    TF_HistoricoParametros view(1, QStringLiteral("Empresa"));
    // The pairs are copied into the loop, so replacing the word by its digits changes only the
    // local copy. An empty text types nothing and leaves that side of the period open.
    for (auto [edit, typed] : {std::pair{view.edtDataInicial, from}, {view.edtDataFinal, to}}) {
        if (typed == u"today" || typed == u"yesterday")
            typed = today.addDays(typed == u"today" ? 0 : -1).toString(QStringLiteral("ddMMyyyy"));
        QTest::keyClicks(edit, typed);
    }
    view.B_Filtra->click();
    QVERIFY2(m.errors.isEmpty(), qPrintable(m.errors.join(u'\n')));
    // A row without a message demands that none was shown, not merely that it isn't compared.
    QCOMPARE(m.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(shownRows(&view), shown);
}

void tst_HistoricoParametros::printsThroughTheListing()
{
    saveThreeChanges();
    // The record is static and outlives each listing, so it is emptied before use.
    RecordedListing::built.clear();
    GridListing::factory() = [] { return std::make_unique<RecordedListing>(); };
    TF_HistoricoParametros view(1, QStringLiteral("Empresa"));
    view.B_Imprime->click();
    // The order matters as well: the listing is built from the grid, then titled, then previewed.
    QCOMPARE(RecordedListing::built, (QStringList{"DBGrid1:0", "Listagem Histórico de Alterações - Empresa", "preview"}));
}

// CONSULTA may read the parameters but not change them: the screen locks the history's button and
// its shortcut with the other commands, and the view itself refuses to open.
void tst_HistoricoParametros::refusedWithoutTheUpdateRight()
{
    // The entries are saved under the fixture's usual user, then the fixture is restarted as
    // CONSULTA, so the refusal isn't just the effect of an empty history.
    saveThreeChanges();
    m.stop();
    m.start(QStringLiteral("CONSULTA"));
    bool opened = false;
    m.whileShown(1, [&] {
        QVERIFY(!m.detail()->B_Historico->isEnabled());
        whenHistoryShown([&](TF_HistoricoParametros *) { opened = true; });
        // If the shortcut did open the view, this call would stay in its modal loop until the poll
        // had set the flag and closed it, so the flag can be read right after.
        QTest::keyClick(m.detail(), Qt::Key_H, Qt::ControlModifier);
        QCoreApplication::processEvents();
    });
    QVERIFY(!opened);
    m.messages.clear();
    // Calls the view directly, past the locked button. The guard must return false, and the
    // refusal must reach the user as a message; the list was cleared above so that earlier
    // messages don't mix in.
    QVERIFY(!ExceptionGuard::run(nullptr, [] { TF_HistoricoParametros::Abre(1, QStringLiteral("Empresa"), nullptr); }));
    QCOMPARE(m.messages, QStringList{QStringLiteral("O histórico de alterações só pode ser consultado por quem pode alterar "
                                                    "os parâmetros.")});
    QVERIFY(m.errors.isEmpty());
}

// Each expected entry joins several texts with "|", in the order in which the test collects them.
// The company's name is passed in by the test and stays "Empresa" in the three languages; an
// ampersand marks the shortcut letter, as in "E&xit".
void tst_HistoricoParametros::speaksTheUserLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("texts"); // title; buttons; labels; column titles
    QTest::newRow("portuguese") << 1 << QStringList{"Histórico de Alterações - Empresa", "&Sair|&Filtra|&Imprime",
                                                    "Campo:|Usuário:|Período:|a",
                                                    "Data/Hora|Usuário|Ação|Campo|Valor Anterior|Valor Novo"};
    QTest::newRow("spanish") << 2 << QStringList{"Historial de Cambios - Empresa", "&Salir|&Filtra|&Imprime",
                                                 "Campo:|Usuario:|Período:|a",
                                                 "Fecha/Hora|Usuario|Acción|Campo|Valor Anterior|Valor Nuevo"};
    QTest::newRow("english") << 3 << QStringList{"Change History - Empresa", "E&xit|&Filter|&Print", "Field:|User:|Period:|to",
                                                 "Date/Time|User|Action|Field|Previous Value|New Value"};
}

void tst_HistoricoParametros::speaksTheUserLanguage()
{
    QFETCH(int, language);
    QFETCH(QStringList, texts);
    // The data module, whose dispatcher the screens follow, before the session takes the connection.
    m.stop();
    DataModule_Library = new TDataModule_Library;
    // Runs on a failed comparison too. The fixture stops before the data module is deleted and
    // starts again after it, so cleanup() finds it running as usual. The view is declared later
    // and so is destroyed earlier, while the dispatcher it follows still exists.
    const auto gone = qScopeGuard([this] {
        m.stop();
        // The global pointer is already null when the destructor runs, so nothing can reach a
        // half-destroyed module through it.
        delete std::exchange(DataModule_Library, nullptr);
        m.start();
    });
    m.start();
    // The language is chosen before the view is built, so the texts are checked as the view first
    // shows them.
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(language);
    TF_HistoricoParametros view(1, QStringLiteral("Empresa"));
    QStringList buttons, labels, titles;
    for (QToolButton *b : {view.B_Sair, view.B_Filtra, view.B_Imprime})
        buttons << b->text();
    // Limited to the filter panel, so that labels elsewhere in the view don't get into the list.
    for (QLabel *l : view.findChild<QWidget *>(QStringLiteral("pnlFiltro"))->findChildren<QLabel *>())
        labels << l->text();
    for (int c = 0; c < view.DBGrid1->gridModel()->columnCount(); ++c)
        titles << view.DBGrid1->gridModel()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE((QStringList{view.windowTitle(), buttons.join(u'|'), labels.join(u'|'), titles.join(u'|')}), texts);
}

QTEST_MAIN(tst_HistoricoParametros)
#include "tst_HistoricoParametros.moc"
