// SPDX-License-Identifier: MIT
// The session's rights over every write of the parameters screens. A user without the update
// right finds the detail screen locked: every data control read-only in the read-only colour,
// grids and their check boxes too, no panel check box or HabilitaControles freeing a list's
// buttons again, nothing stored on leaving "Integração" or through the setting search, no closing
// question. Every write path, also forced past the locked screen, meets the one gate: what the
// user's rights bar is refused with a plain message where the user acted, nothing is stored and
// nothing enters the change history; what they allow is stored as before.
#include "SubRecordFixture.h"
#include "framework/WriteRights.h"
#include "parameters/SettingSearch.h"
#include "parameters/SubRecordTable.h"
#include "parameters/U_ParametrosTransportadoraDetalheTarifas.h"
#include "parameters/U_TabelaImpostos.h"
#include "parameters/U_TabelaImpostosDetalhe.h"
#include "parameters/UserListTable.h"
#include "session/U_KORVA.h"
#include "widgets/DBCheckBox.h"
#include "widgets/DBGridModel.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBMemo.h"
#include "widgets/ExceptionGuard.h"

#include <QAction>
#include <QLabel>
#include <QTabWidget>

namespace {

QString utf8(const char *text) { return QString::fromUtf8(text); }

// The logins of the table, each barred from exactly one right on the module (the demo's FILIAL
// already may not delete).
const char *const withoutUpdate = "RSOUZA";
const char *const withoutInsert = "LFERREIRA";
const char *const withoutDelete = "FILIAL";

enum class Right { None, Insert, Update, Delete };

QString refusal(Right right)
{
    switch (right) {
    case Right::Insert: return WriteRights::refusalInsert();
    case Right::Update: return WriteRights::refusalUpdate();
    case Right::Delete: return WriteRights::refusalDelete();
    case Right::None: break;
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Right)

class tst_WriteRights : public QObject, SubRecordFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startProgram(); }
    void cleanupTestCase() { endProgram(); }
    void init();
    void cleanup() { endTest(); }

    void lockedScreenShowsEveryControlReadOnly();
    void panelBoxesAndHabilitaControlesFreeNothingLocked();
    void lockedScreenStoresNothingOnLeavingOrClosing();
    void lockIsUndoneForAUserWhoMayChange();
    void everyWritePathMeetsTheGate_data();
    void everyWritePathMeetsTheGate();

private:
    // What the screens can write, everywhere: the parameters rows, every list and sub-record
    // table, the tax table bands and the change history.
    QStringList stored();
    void setUser(const char *login) { m_session->setUser(utf8(login)); }
    // Runs a user's command as a click runs it: an error goes to the error dialog.
    void act(const std::function<void()> &command) { ExceptionGuard::run(detalhe(), command); }
    QStringList refusals() const
    {
        QStringList out;
        for (const QString &m : m_messages) {
            if (m.startsWith(QStringLiteral("X:Sem permissão")))
                out << m.mid(2);
        }
        return out;
    }
    QWidget *page(const char *name) const { return detalhe()->findChild<QWidget *>(utf8(name)); }
    // The write paths of the table, each run on the shown screen of company 1 unless it says so.
    void run(const QString &path);
    void leaveIntegration(const std::function<void()> &leave);
    void eachUserList(const std::function<void(Query &, const UserListTable::List &)> &write);
    void eachSubRecordList(const std::function<void(Query &)> &write);
};

void tst_WriteRights::init()
{
    startTest();
    // A login barred from inserting only, and one barred from updating only, beside the demo's;
    // all three may reach company 5, which has no parameters row yet, and company 4, whose row
    // has no sub-records to take with it when it is deleted.
    m_session->script(QStringLiteral(
        "INSERT INTO \"KORVA.USUARIO_DIREITO\" (USUARIO, PROGRAMA, NO_INSERT, NO_UPDATE, NO_DELETE) VALUES "
        "('%1', 'M52816_TK30417', 1, 0, 0), ('%2', 'M52816_TK30417', 0, 1, 0); "
        "INSERT INTO \"KORVA.USUARIO_EMPRESA\" (USUARIO, CODIGO_EMPRESA) VALUES "
        "('%1', 4), ('%1', 5), ('%2', 4), ('%2', 5), ('%3', 4), ('%3', 5)")
                          .arg(utf8(withoutInsert), utf8(withoutUpdate), utf8(withoutDelete)));
}

QStringList tst_WriteRights::stored()
{
    QStringList tables{QStringLiteral("korva_ven.parametros"), QStringLiteral("korva_fis.tabela_impostos")};
    for (const UserListTable::List &l : UserListTable::lists())
        tables << utf8(l.table);
    for (const SubRecordTable::List &l : SubRecordTable::lists())
        tables << utf8(l.table);
    QStringList all;
    for (const QString &table : tables)
        all << table << m_session->rows(QStringLiteral("select * from %1 order by 1").arg(table));
    all << m_session->rows(QStringLiteral("select count(*) from korva_ven.historico_parametros"));
    return all;
}

void tst_WriteRights::lockedScreenShowsEveryControlReadOnly()
{
    setUser("CONSULTA");
    whileShown(1, [&] {
        int data = 0;
        for (QWidget *w : detalhe()->findChildren<QWidget *>()) {
            const QString name = w->objectName();
            if (auto *e = qobject_cast<QLineEdit *>(w); e && (qobject_cast<DBEdit *>(w) || w->inherits("DBNumEdit"))) {
                if (e->focusPolicy() == Qt::NoFocus)
                    continue; // a code's description
                ++data;
                QVERIFY2(e->isReadOnly(), qPrintable(name));
                // Drawn in the button face, not white, also where a rule had freed it.
                QCOMPARE(e->palette().color(QPalette::Base).name() == QStringLiteral("#ffffff")
                             && !e->styleSheet().contains(QStringLiteral("palette(button)")),
                         false);
            } else if (auto *m = qobject_cast<DBMemo *>(w)) {
                ++data;
                QVERIFY2(m->isReadOnly(), qPrintable(name));
            } else if (auto *l = qobject_cast<DBLookupComboBox *>(w)) {
                ++data;
                QVERIFY2(l->isReadOnly(), qPrintable(name));
            } else if (qobject_cast<DBCheckBox *>(w) || w->inherits("DBRadioGroup")) {
                ++data;
                QVERIFY2(!w->isEnabled(), qPrintable(name));
            } else if (auto *g = qobject_cast<DBGrid *>(w)) {
                QVERIFY2(g->isReadOnly(), qPrintable(name));
                QVERIFY2(g->styleSheet().contains(QStringLiteral("palette(button)")), qPrintable(name));
                // Their check boxes take no click.
                const QAbstractItemModel *model = g->model();
                for (int c = 0; c < model->columnCount(); ++c) {
                    if (model->rowCount() > 0)
                        QVERIFY(!(model->flags(model->index(0, c)) & (Qt::ItemIsUserCheckable | Qt::ItemIsEditable)));
                }
            } else if (auto *b = qobject_cast<QToolButton *>(w)) {
                QCOMPARE(b->isEnabled(), b == detalhe()->B_Sair);
            } else if (auto *caption = qobject_cast<QLabel *>(w); caption && qobject_cast<DBCheckBox *>(caption->buddy())) {
                // The caption of a box drawn beside it is drawn as the box is.
                QVERIFY2(!caption->isEnabled(), qPrintable(name));
            }
        }
        QVERIFY(data > 100);
        // Controls that a rule of their own enables, with the captions drawn beside their boxes.
        const struct
        {
            const char *name;
            bool edit;
        } governed[] = {{"ckbValidaSeguroMotorista", false},  {"Label36", false},
                        {"edtDiasAlertaVectoSeguro", true},   {"edtSerieCTe", true},
                        {"ckbUtilizaFechamentoAutomaticoPedido", false}, {"lblUtilizaFechamentoAutomaticoPedido", false},
                        {"edtQtdeDiasFechamentoAutomaticoPedido", true}, {"DBE_PortaPadrao", true}};
        for (const auto &g : governed) {
            auto *w = page(g.name);
            QVERIFY2(w, g.name);
            if (g.edit)
                QVERIFY2(qobject_cast<QLineEdit *>(w)->isReadOnly(), g.name);
            else
                QVERIFY2(!w->isEnabled(), g.name);
        }
        for (QAction *a : detalhe()->findChildren<QAction *>()) {
            if (!a->isSeparator())
                QCOMPARE(a->isEnabled(), a == detalhe()->Sair1);
        }
        QVERIFY(detalhe()->locked());
    });
}

void tst_WriteRights::panelBoxesAndHabilitaControlesFreeNothingLocked()
{
    setUser("CONSULTA");
    whileShown(1, [&] {
        for (const char *box : {"DBChkPermissaoAbaPedidoCTe", "DBChkPermissaoAbaViagem", "DBCkBComissoaMotorista"}) {
            auto *check = detalhe()->findChild<DBCheckBox *>(utf8(box));
            QTest::mouseClick(check, Qt::LeftButton);
            check->setChecked(!check->isChecked()); // as a row's value loaded into it: its rule runs
            check->setChecked(!check->isChecked());
        }
        for (const char *panel : {"pnlPermissaoPedidoClient", "pnlPermissaoViagemClient", "Pnl_ContaUsuario", "tabCTe"})
            HabilitaControles(detalhe()->findChild<QWidget *>(utf8(panel)), true);
        for (QToolButton *b : detalhe()->findChildren<QToolButton *>())
            QVERIFY2(b->isEnabled() == (b == detalhe()->B_Sair), qPrintable(b->objectName()));
        for (const char *name : {"edtTempResfIni", "edtDiasAlertaVectoSeguro", "edtICMSCartaFreteAliquota", "DBE_PortaPadrao"})
            QVERIFY2(detalhe()->findChild<QLineEdit *>(utf8(name))->isReadOnly(), name);
        // The buttons take no click: nothing is added to a list.
        const QStringList before = stored();
        button("bIncluirPermissaoAbaPedido")->click();
        button("B_IncluirUsuario")->click();
        QCOMPARE(stored(), before);
    });
    QVERIFY(refusals().isEmpty());
}

void tst_WriteRights::lockedScreenStoresNothingOnLeavingOrClosing()
{
    setUser("CONSULTA");
    const QStringList before = stored();
    whileShown(1, [&] {
        QTabWidget *pages = detalhe()->pgcParametros;
        pages->setCurrentWidget(page("TbS_Integracao"));
        QCOMPARE(detalhe()->integracao().state(), Query::State::Browse);
        pages->setCurrentIndex(0);
        pages->setCurrentWidget(page("TbS_Integracao"));
        detalhe()->findChild<SettingSearch *>()->reveal(0);
        QVERIFY(pages->currentWidget() != page("TbS_Integracao"));
        // A value changed behind the screen's back is not asked about, and not stored.
        detalhe()->MainTable->fieldByName(QStringLiteral("CTE_OBSERVACAO")).setValue(QStringLiteral("Sem direito"));
        m_answer = MessageService::Yes;
        detalhe()->B_Sair->click();
        QVERIFY(!detalhe()->isVisible());
    });
    QCOMPARE(m_messages, QStringList());
    QCOMPARE(stored(), before);
}

void tst_WriteRights::lockIsUndoneForAUserWhoMayChange()
{
    setUser("CONSULTA");
    whileShown(1, [] {});
    whileShown(1, [] {}); // a second locked showing records the controls' own states, not the locked ones
    setUser("DEMO");
    whileShown(1, [&] {
        QVERIFY(!detalhe()->locked());
        QVERIFY(detalhe()->B_Grava->isEnabled());
        QVERIFY(!detalhe()->findChild<DBMemo *>(QStringLiteral("mmObservacaoCTe"))->isReadOnly());
        auto *endereco = detalhe()->findChild<QLineEdit *>(QStringLiteral("DBE_Endereco"));
        QVERIFY(!endereco->isReadOnly());
        QVERIFY(!endereco->styleSheet().contains(QStringLiteral("palette(button)")));
        QVERIFY(detalhe()->findChild<DBCheckBox *>(QStringLiteral("DBChkPermissaoAbaPedidoCTe"))->isEnabled());
        QVERIFY(button("B_AdicionaUsuario")->isEnabled());
        QVERIFY(!grid("cxGridUsuarioFechamentoPedidoDBTableView")->isReadOnly());
        QVERIFY(!grid("cxGridUsuarioFechamentoPedidoDBTableView")->styleSheet().contains(QStringLiteral("palette(button)")));
    });
}

void tst_WriteRights::leaveIntegration(const std::function<void()> &leave)
{
    QTabWidget *pages = detalhe()->pgcParametros;
    pages->setCurrentWidget(page("TbS_Integracao"));
    Query &integracao = detalhe()->integracao();
    if (integracao.state() != Query::State::Edit)
        integracao.edit(); // past the locked screen, as a forgotten path would
    integracao.fieldByName(QStringLiteral("ENDERECO_FTP_INTEGRACAO")).setValue(QStringLiteral("ftp.direitos.example"));
    leave();
}

void tst_WriteRights::eachUserList(const std::function<void(Query &, const UserListTable::List &)> &write)
{
    for (const UserListTable::List &l : UserListTable::lists()) {
        Query &rows = *detalhe()->query(utf8(l.query));
        QVERIFY2(!rows.isEmpty(), l.query);
        act([&] { write(rows, l); });
        if (rows.state() != Query::State::Browse)
            rows.cancel();
    }
}

void tst_WriteRights::eachSubRecordList(const std::function<void(Query &)> &write)
{
    for (const SubRecordTable::List &l : SubRecordTable::lists()) {
        Query &rows = *detalhe()->query(utf8(l.query));
        QVERIFY2(!rows.isEmpty(), l.query);
        act([&] {
            write(rows);
            if (rows.updatesPending())
                rows.applyUpdates();
        });
        rows.cancelUpdates();
    }
}

void tst_WriteRights::run(const QString &path)
{
    TF_ParametroTransportadoraDetalhe *d = detalhe();
    if (path == u"parameters row deleted") {
        m_list->show();
        QVERIFY(DetailShown::goToCompany(m_list->MainTable, 4));
        act([&] { d->ExcluiRegistro(m_list->MainTable, false, MessageService::Yes); });
        return;
    }
    if (path == u"new parameters row") {
        // Opened past the list, whose "&Novo" a user without the insert right cannot click.
        m_list->show();
        bool ran = false;
        QTimer::singleShot(0, d, [&] {
            ran = true;
            d->DBLookupComboBox1->setKeyValue(5.0);
            d->DBLookupComboBox1CloseUp();
            act([&] { d->Grava(); });
            m_answer = MessageService::No;
            d->done(QDialog::Rejected);
        });
        d->NovoRegistro(m_list->MainTable);
        QVERIFY(ran);
        return;
    }
    whileShown(1, [&] {
        if (path == u"leaving Integração") {
            leaveIntegration([&] { d->pgcParametros->setCurrentIndex(0); });
        } else if (path == u"setting search jump") {
            leaveIntegration([&] { d->findChild<SettingSearch *>()->reveal(0); });
        } else if (path == u"row saved") {
            d->MainTable->fieldByName(QStringLiteral("CTE_OBSERVACAO")).setValue(QStringLiteral("Gravado com direito"));
            act([&] { d->Grava(); });
        } else if (path == u"user list row added") {
            eachUserList([](Query &rows, const UserListTable::List &) {
                rows.insert();
                rows.fieldByName(QStringLiteral("USUARIO")).setValue(QStringLiteral("TESTE_DIREITO"));
                rows.post();
            });
        } else if (path == u"user list row removed") {
            eachUserList([](Query &rows, const UserListTable::List &) { rows.deleteRecord(); });
        } else if (path == u"user list flag changed") {
            eachUserList([](Query &rows, const UserListTable::List &l) {
                const QStringList flags = UserListTable::flags(l);
                if (flags.isEmpty())
                    return;
                rows.edit();
                Field &flag = rows.fieldByName(flags.first());
                flag.setValue(flag.asInteger() == 1 ? 0 : 1);
                rows.post();
            });
        } else if (path == u"sub-record row removed") {
            eachSubRecordList([](Query &rows) { rows.deleteRecord(); });
        } else if (path == u"sub-record dialog saved") {
            Query &tarifas = *d->query(QStringLiteral("Q_TarifaSaque"));
            auto *dialog = d->F_ParametrosTransportadoraDetalheTarifas();
            QVERIFY(inDialog(dialog, [&] { dialog->AlteraRegistro(tarifas); }, [&] {
                tarifas.fieldByName(QStringLiteral("VALOR_SAQUE")).setValue(9.75);
                ExceptionGuard::run(dialog, [&] { dialog->Grava(); });
            }));
        } else if (path == u"tax table band changed" || path == u"tax table band added"
                   || path == u"tax table band deleted") {
            TF_TabelaImpostos *tabela = d->F_TabelaImpostos();
            tabela->edtDataInicial->setText(QStringLiteral("01/2000"));
            tabela->edtDataFinal->setText(QStringLiteral("12/2099"));
            tabela->B_LocalizaClick();
            Query &bands = tabela->MainTable;
            QVERIFY(!bands.isEmpty());
            if (path == u"tax table band deleted") {
                act([&] { tabela->detalhe->ExcluiRegistro(bands, false, MessageService::Yes); });
                return;
            }
            // The band's month as its row screen shows it.
            QString competencia = bands.fieldByName(QStringLiteral("COMPETENCIA")).asString();
            if (path == u"tax table band added") {
                bands.insert();
                bands.fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).setValue(1.0);
                competencia = QStringLiteral("01/2090");
            } else {
                bands.edit();
                bands.fieldByName(QStringLiteral("ALIQUOTA")).setValue(33.0);
            }
            // Saved as the row screen saves: the closing of the earlier version goes with the row.
            tabela->detalhe->edtCompetencia->setText(competencia);
            tabela->detalhe->MainTable = &bands;
            act([&] { tabela->detalhe->Grava(); });
            if (bands.state() != Query::State::Browse)
                bands.cancel();
            bands.cancelUpdates();
        } else if (path == u"copy from another company") {
            d->copiaListas(3, {QStringLiteral("Q_UsuarioCTeSubstituto")});
            act([&] { d->Grava(); });
        } else {
            QFAIL(qPrintable(QStringLiteral("no path ") + path));
        }
    });
}

void tst_WriteRights::everyWritePathMeetsTheGate_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("path");
    QTest::addColumn<Right>("barredBy");
    const std::pair<const char *, Right> paths[] = {
        {"leaving Integração", Right::Update},     {"setting search jump", Right::Update},
        {"row saved", Right::Update},              {"user list row added", Right::Update},
        {"user list row removed", Right::Update},  {"user list flag changed", Right::Update},
        {"sub-record row removed", Right::Update}, {"sub-record dialog saved", Right::Update},
        {"tax table band changed", Right::Update}, {"tax table band added", Right::Insert},
        {"tax table band deleted", Right::Delete}, {"copy from another company", Right::Update},
        {"new parameters row", Right::Insert},     {"parameters row deleted", Right::Delete},
    };
    const std::pair<const char *, Right> users[] = {
        {withoutUpdate, Right::Update}, {withoutInsert, Right::Insert}, {withoutDelete, Right::Delete}};
    for (const auto &[user, missing] : users) {
        for (const auto &[path, needs] : paths) {
            QTest::addRow("%s, %s", user, path)
                << utf8(user) << utf8(path) << (needs == missing ? missing : Right::None);
        }
    }
}

void tst_WriteRights::everyWritePathMeetsTheGate()
{
    QFETCH(QString, user);
    QFETCH(QString, path);
    QFETCH(Right, barredBy);
    const QStringList before = stored();
    m_session->setUser(user);
    run(path);
    if (barredBy == Right::None) {
        // What the user may do is stored as before.
        QCOMPARE(refusals(), QStringList());
        QVERIFY2(!m_messages.join(u'|').contains(QStringLiteral("X:")), qPrintable(m_messages.join(u'\n')));
        QVERIFY2(stored() != before, "nothing was stored");
        return;
    }
    // Refused where the user acted, with the plain message, and nothing stored or recorded.
    QVERIFY(!refusals().isEmpty());
    QVERIFY(refusals().count(refusal(barredBy)) == refusals().size());
    QCOMPARE(stored(), before);
}

QTEST_MAIN(tst_WriteRights)
#include "tst_WriteRights.moc"
