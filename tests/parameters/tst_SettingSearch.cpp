// SPDX-License-Identifier: MIT
// Finding a setting on the parameters detail screen, on the demo database: words typed in the
// search box reach their control (page and inner page switched, focus, highlight) whatever the
// accents and letter case, by caption, column name, code description or a translated caption.
#include "core/KorvaException.h"
#include "framework/ControlSpotlight.h"
#include "framework/SearchBox.h"
#include "parameters/SettingIndex.h"
#include "parameters/SettingSearch.h"
#include "parameters/U_ParametroTransportadoraDetalhe.h"
#include "parameters/U_ParametrosTransportadora.h"
#include "session/U_Datamodule_Library.h"
#include "standin/DemoSession.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/MessageService.h"

#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

// Drives the parameters detail screen with key and mouse events and checks where the search leads.
// For each test, init builds a demo file, the language data module and a session; whileShown then
// opens the list, goes to company 1 and runs the test's lambda while the detail screen is open.
// Exceptions caught by the guard are gathered in m_errors, which whileShown checks once the screen
// has closed. A failing check inside a lambda leaves only that lambda, so whileShown still closes
// the screen.
class tst_SettingSearch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void wordsReachTheirControl_data();
    void wordsReachTheirControl();
    void nothingFoundKeepsTheFocus_data();
    void nothingFoundKeepsTheFocus();
    void clickOnAMatchReachesIt();
    void ctrlFFocusesTheBoxAndEscClosesOnlyTheList();
    void eachShowingStartsWithAnEmptySearch();
    void everySettingIsFoundByItsPathAndShown();

private:
    // Runs `inside` while the detail screen is shown on company 1's row, in `language`.
    void whileShown(const std::function<void()> &inside, int language = 1);
    SearchBox *box() const;
    // The captions of the pages around `control` that are selected, outermost first; a page
    // not selected shows as "?".
    static QString selectedPath(QWidget *control);
    // Reads every row of the list as text, including the message row that stands there when
    // nothing matches.
    static QStringList shownMatches(SearchBox *box);
    // Types as a keyboard would, accented letters included.
    static void type(QWidget *widget, const QString &text);

    // Not released by cleanup: the next init replaces it, and by then the session that used the
    // old file is gone.
    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<DemoSession> m_session;
    // Outlives whileShown, so that a test can open the same detail screen a second time. Null in a
    // test until whileShown creates it.
    std::unique_ptr<TF_ParametrosTransportadora> m_list;
    QStringList m_errors;
};

void tst_SettingSearch::initTestCase()
{
    // Any message raised during a test is answered with No, as there is no user to answer it.
    MessageService::setResponder([](MessageService::Kind, const QString &, MessageService::Buttons) {
        return int(MessageService::No);
    });
    // An exception thrown inside an event handler cannot travel up to the test slot, so its text
    // is stored for whileShown to report. The pointer form of dynamic_cast gives null for other
    // exception types, whose what() is read as UTF-8.
    ExceptionGuard::setHandler([this](QObject *, const std::exception &e) {
        const auto *k = dynamic_cast<const KorvaException *>(&e);
        m_errors << (k ? k->message() : QString::fromUtf8(e.what()));
    });
}

void tst_SettingSearch::init()
{
    m_file = std::make_unique<DemoFile>();
    DataModule_Library = new TDataModule_Library; // the language dispatcher the screen follows
    m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
    m_errors.clear();
}

// Runs after a failed test too. The list goes first, since its screens follow the data module's
// language dispatcher, and the module goes last. std::exchange sets the global to null before the
// deletion starts, so nothing can pick up a pointer to the dying module.
void tst_SettingSearch::cleanup()
{
    m_list.reset();
    m_session.reset();
    delete std::exchange(DataModule_Library, nullptr);
}

// The callback is queued first and runs from the event loop that the click on B_Altera starts,
// because that click returns only after the detail screen closes. `inside` may close the screen
// itself. Failures here return to the caller, which carries on with its next statement.
void tst_SettingSearch::whileShown(const std::function<void()> &inside, int language)
{
    // Set before the list is created, so the screens come up in this language. The rows below use
    // 1 for Portuguese, 2 for Spanish and 3 for English.
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(language);
    m_list = std::make_unique<TF_ParametrosTransportadora>();
    m_list->show();
    Query &main = m_list->MainTable;
    // The loop has no body: it only moves the cursor, stopping on company 1's row, which is the
    // one B_Altera then opens.
    for (main.first(); !main.eof() && main.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger() != 1; main.next()) {
    }
    bool ran = false;
    QTimer::singleShot(0, m_list->detalhe, [&] {
        ran = true;
        // QApplication::focusWidget() reports a widget only in the active window, and a test run
        // may have no window manager to activate the dialog.
        QApplication::setActiveWindow(m_list->detalhe);
        inside();
        // Without this the dialog would stay open and the click below would never return.
        if (m_list->detalhe->isVisible())
            m_list->detalhe->done(QDialog::Rejected);
    });
    m_list->B_Altera->click();
    // Guards against a click that returns without showing the screen: `inside` would not have run,
    // and none of its checks would have counted.
    QVERIFY(ran);
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
}

SearchBox *tst_SettingSearch::box() const
{
    auto *found = m_list->detalhe->findChild<SearchBox *>(QStringLiteral("edtLocalizaConfiguracao"));
    // A missing box ends the whole run, so callers can use the result without a null check.
    if (!found)
        qFatal("no search box");
    return found;
}

// Climbs from the control to the window. QTabWidget keeps its pages in an inner stacked widget, so
// a page's tab widget is its grandparent, not its parent. With "Impostos" selected but another of
// its inner pages in front, a control on "Empresa" gives "Impostos › ?"; a control outside all
// tabs gives an empty string.
QString tst_SettingSearch::selectedPath(QWidget *control)
{
    QStringList path;
    for (QWidget *page = control; page; page = page->parentWidget()) {
        QWidget *stack = page->parentWidget();
        auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(page) >= 0)
            path.prepend(tabs->currentWidget() == page ? tabs->tabText(tabs->indexOf(page)) : QStringLiteral("?"));
    }
    return path.join(QStringLiteral(" › "));
}

void tst_SettingSearch::type(QWidget *widget, const QString &text)
{
    // Each letter travels as the text of a key event with an unknown key code, since letters such
    // as "é" have no ASCII key for QTest::keyClicks to send. "série" makes five clicks.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QStringList tst_SettingSearch::shownMatches(SearchBox *box)
{
    QStringList shown;
    for (int i = 0; i < box->matchList()->count(); ++i)
        shown << box->matchList()->item(i)->text();
    return shown;
}

void tst_SettingSearch::wordsReachTheirControl_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("control");
    // Compared with the tab titles on the screen, which stay Portuguese in the Spanish and English
    // rows too; only `shown`, the text of the match, is translated.
    QTest::addColumn<QString>("pages");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("enabled"); // a disabled control is shown and highlighted, the focus stays

    QTest::newRow("without accents") << 1 << "aliquota inss" << "dbEdtAliqInss" << "Impostos › Empresa"
                                     << "Impostos › Empresa › INSS › Alíquota" << true;
    // The order of the words does not matter: "JURÍDICA" is typed last but stands before
    // "Alíquota" in the path.
    QTest::newRow("capitals and accents") << 1 << "ALÍQUOTA COFINS JURÍDICA" << "dbEdtAliqCofPJ" << "Impostos › Empresa"
                                          << "Impostos › Empresa › Crédito PIS/COFINS Pessoa Jurídica › Alíquota COFINS" << true;
    // Each typed word only has to begin some word of the path: "valid" begins Validações, "obrig"
    // Obrigatórios and "veic" Veículo.
    QTest::newRow("word beginnings") << 1 << "valid obrig veic" << "chkObrigatorioVeiculo" << "CTe › Geral"
                                     << "CTe › Geral › Validações › Valida Campos Obrigatórios do Veículo" << true;
    QTest::newRow("disabled control") << 1 << "temp congel m.e" << "edtTempCongMEIni" << "CTe › Controle de Frio"
                                      << "CTe › Controle de Frio › Temperatura congelado M.E." << false;
    QTest::newRow("end of a range") << 1 << "CTE_REDUCAO_ICMS" << "edtICMSCartaFreteReducao" << "Impostos › Empresa"
                                    << "Impostos › Empresa › ICMS Carta Frete › Redução" << true;
    QTest::newRow("column name") << 1 << "porta_padrao_ftp" << "DBE_PortaPadrao" << "Integração"
                                 << "Integração › Aliança › Porta" << true;
    QTest::newRow("column word") << 1 << "quebraabatimento" << "edtInstrucaoAbatimento" << "CTe › Financeiro"
                                 << "CTe › Financeiro › Instrução de Quebra Fatura" << true;
    // The word is not in the path shown; it comes from the description of the code that company 1
    // holds in the demo data, so this row depends on that data.
    QTest::newRow("code description") << 1 << "curitiba" << "edtAlmoxarifadorDespesaSeguro"
                                      << "Despesa Seguro (Fatura)" << "Despesa Seguro (Fatura) › Almoxarifado" << true;
    QTest::newRow("another code description") << 1 << "rctr" << "edtMaterialDespesaSeguro" << "Despesa Seguro (Fatura)"
                                              << "Despesa Seguro (Fatura) › Material" << true;
    QTest::newRow("choice of a line") << 1 << "homologacao" << "rdgIdentificacaoAmbiente" << "CTe › Geral"
                                      << "CTe › Geral › Identificação Ambiente" << true;
    QTest::newRow("list on an inner page") << 1 << "meta combustivel" << "cxGridMetaCombustivelDBTableView"
                                           << "Permissões › Meta Combustível" << "Permissões › Meta Combustível" << true;
    QTest::newRow("title of a list column") << 1 << "reabrir viagem" << "cxGridUsuarioFechamentoViagemDBTableView"
                                            << "Permissões › Fechamento Viagem" << "Permissões › Fechamento Viagem" << true;
    QTest::newRow("list table") << 1 << "parametros_usuario_cce" << "cxGridUsuarioCCeDBTableView" << "Permissões › CCe"
                                << "Permissões › CCe" << true;
    QTest::newRow("inner page of a frame") << 1 << "usuarios permitidos" << "cxGridPermissaoUsuarioDBTableView"
                                           << "Fechamento Viagem › Usuários Permitidos"
                                           << "Fechamento Viagem › Usuários Permitidos" << true;
    // A match reads in the screen's language, each part that has a translation translated.
    QTest::newRow("spanish caption") << 2 << "vencimiento" << "edtVenctoTituloPagarDespesaSeguro"
                                     << "Despesa Seguro (Fatura)" << "Gasto de Seguro (Factura) › Vencimiento del Título a Pagar" << true;
    QTest::newRow("spanish with accents") << 2 << "contraseña" << "DBE_Senha" << "Integração"
                                          << "Integración › Alianza › Contraseña" << true;
    QTest::newRow("english caption") << 3 << "refrigerated" << "chkUtilizaControleTemp" << "CTe › Controle de Frio"
                                     << "CTe › Cold Chain Control › Uses temperature control in refrigerated vehicles" << true;
    // The Portuguese caption still finds the setting on an English screen, though the match reads
    // "Issuer".
    QTest::newRow("portuguese in english") << 3 << "emitente" << "edtEmitente" << "CTe › Geral" << "CTe › General › Issuer" << true;
}

void tst_SettingSearch::wordsReachTheirControl()
{
    QFETCH(int, language);
    QFETCH(QString, typed);
    QFETCH(QString, control);
    QFETCH(QString, pages);
    QFETCH(QString, shown);
    QFETCH(bool, enabled);
    whileShown([&] {
        SearchBox *search = box();
        search->setFocus();
        type(search, typed);
        QVERIFY(search->matchList()->isVisible());
        // No arrow key was pressed yet, so the best match must already be the current row; that is
        // what lets Enter pick it straight away.
        QCOMPARE(search->matchList()->currentItem()->text(), shown);
        QTest::keyClick(search, Qt::Key_Return);

        auto *target = m_list->detalhe->findChild<QWidget *>(control);
        QVERIFY(target);
        QVERIFY(!search->matchList()->isVisible());
        QCOMPARE(selectedPath(target), pages);
        // isVisible() is true only if all parents are visible as well, so a control on a page that
        // is not in front fails here.
        QVERIFY(target->isVisible());
        QCOMPARE(target->isEnabled(), enabled);
        // A composite control may hand the focus to a child, so a focus widget inside the target
        // counts too. A disabled control cannot take focus, and then it must still be in the
        // search box.
        QWidget *focus = QApplication::focusWidget();
        if (enabled)
            QVERIFY2(focus == target || target->isAncestorOf(focus), qPrintable(focus ? focus->objectName() : QString()));
        else
            QCOMPARE(focus, search);
        ControlSpotlight *spot = ControlSpotlight::current();
        QVERIFY(spot);
        QVERIFY(spot->isVisible());
        QCoreApplication::processEvents(); // the frame stays around the control once laid out
        // The target's rectangle is mapped to window coordinates to match the spotlight's
        // geometry, which is relative to its own parent. The spotlight must cover the control
        // entirely, not just touch it.
        QVERIFY(spot->geometry().contains(QRect(target->mapTo(target->window(), QPoint(0, 0)), target->size())));
        // Keeps processing events until the spotlight has gone, for at most three seconds. `spot`
        // must not be used after this point.
        QTRY_VERIFY_WITH_TIMEOUT(!ControlSpotlight::current(), 3000); // only for a moment
    }, language);
}

void tst_SettingSearch::nothingFoundKeepsTheFocus_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("told"); // in the screen's language
    QTest::newRow("spanish word on a portuguese screen") << 1 << "vencimiento" << "Nenhuma configuração encontrada";
    QTest::newRow("one word of two unknown") << 1 << "aliquota xyz" << "Nenhuma configuração encontrada";
    // The two words part after "refrigera": a "d" follows in what is typed, a "t" in
    // "refrigerated".
    QTest::newRow("portuguese word is no english prefix") << 3 << "refrigerado" << "No setting found";
}

void tst_SettingSearch::nothingFoundKeepsTheFocus()
{
    QFETCH(int, language);
    QFETCH(QString, typed);
    QFETCH(QString, told);
    whileShown([&] {
        SearchBox *search = box();
        search->setFocus();
        type(search, typed);
        // The message must be the only row, so a single stray match also fails.
        QCOMPARE(shownMatches(search), QStringList{told});
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), search); // Enter does not move on to the next control
        QVERIFY(m_list->detalhe->isVisible());
        QVERIFY(!ControlSpotlight::current());
    }, language);
}

void tst_SettingSearch::clickOnAMatchReachesIt()
{
    whileShown([&] {
        SearchBox *search = box();
        search->setFocus();
        type(search, QStringLiteral("série"));
        QListWidget *list = search->matchList();
        const QStringList shown = shownMatches(search);
        const qsizetype row = shown.indexOf(QStringLiteral("CTe › Geral › Série Frete CT-e › Série"));
        // indexOf gives -1 if the path is absent, and the row is used below to fetch the item. The
        // failure text lists the matches that were shown.
        QVERIFY2(row >= 0, qPrintable(shown.join(u'\n')));
        // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to
        // the list widget itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(int(row))).center());
        QCOMPARE(QApplication::focusWidget(), m_list->detalhe->findChild<QWidget *>(QStringLiteral("edtSerieCTe")));
        QVERIFY(!list->isVisible());
    });
}

void tst_SettingSearch::ctrlFFocusesTheBoxAndEscClosesOnlyTheList()
{
    whileShown([&] {
        SearchBox *search = box();
        QWidget *serie = m_list->detalhe->findChild<QWidget *>(QStringLiteral("edtSerieCTe"));
        serie->setFocus();
        QTest::keyClick(serie, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), search);
        type(search, QStringLiteral("frete"));
        QVERIFY(search->matchList()->isVisible());
        QTest::keyClick(search, Qt::Key_Down);
        // The key goes to the box, yet the list's row moves from 0 to 1, so "frete" must have at
        // least two matches.
        QCOMPARE(search->matchList()->currentRow(), 1);
        QTest::keyClick(search, Qt::Key_Escape);
        QVERIFY(!search->matchList()->isVisible());
        QVERIFY(m_list->detalhe->isVisible()); // the screen's Esc waits for the list to close
        QCOMPARE(search->text(), QStringLiteral("frete"));
        // Ctrl+F again selects what was typed, ready for the next search.
        QTest::keyClick(search, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(search->selectedText(), QStringLiteral("frete"));
    });
}

// The first showing is closed by whileShown with text typed and the list still open, the state
// most likely to leak into the next one. The second showing uses the same detail object, without
// whileShown, which would build a new list.
void tst_SettingSearch::eachShowingStartsWithAnEmptySearch()
{
    whileShown([&] {
        box()->setFocus();
        type(box(), QStringLiteral("frete"));
        QVERIFY(box()->matchList()->isVisible());
    });
    // A non-empty start value, so that a callback that never ran cannot pass for an empty search
    // box.
    QString again = QStringLiteral("not shown");
    QTimer::singleShot(0, m_list->detalhe, [&] {
        again = box()->text();
        // Has to close the dialog itself, or the click below would not return.
        m_list->detalhe->done(QDialog::Rejected);
    });
    m_list->B_Altera->click();
    QCOMPARE(again, QString());
}

void tst_SettingSearch::everySettingIsFoundByItsPathAndShown()
{
    // Each setting of the tables has its control on the screen, is found by the words of the
    // path it is shown with, and is brought into view.
    whileShown([&] {
        auto *search = m_list->detalhe->findChild<SettingSearch *>();
        QVERIFY(search);
        const auto &all = SettingIndex::settings();
        // The loop counter is the setting's position, the same number that find returns and reveal
        // takes.
        for (int i = 0; i < int(all.size()); ++i) {
            const SettingIndex::Setting &s = all[size_t(i)];
            auto *control = m_list->detalhe->findChild<QWidget *>(s.control);
            QVERIFY2(control, qPrintable(s.control));
            QVERIFY2(SettingIndex::find(s.shown()).contains(i), qPrintable(s.shown()));
            // Goes straight to the setting without the box, so each one is brought into view even
            // where others rank before it. The page in front is the one left by the previous
            // setting, so pages are switched from many starting points.
            search->reveal(i);
            QVERIFY2(control->isVisible(), qPrintable(s.control));
            QVERIFY2(!selectedPath(control).contains(u'?'), qPrintable(s.control));
        }
    });
}

QTEST_MAIN(tst_SettingSearch)
#include "tst_SettingSearch.moc"
