// SPDX-License-Identifier: MIT
// The twelve lists of allowed users of the detail screen, on the demo database: a user added
// is stored at once with its key, company and flags; the search leaves out users already
// listed; inactive users are refused where the list checks them; removing asks first; a flag
// change keeps or renews the key; each grid's menu and keys act on its own list; a refused
// row leaves the list showing what the database holds.
#include "parameters/DetailShown.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/LookupScript.h"
#include "parameters/U_ParametroTransportadoraDetalhe.h"
#include "parameters/U_ParametrosTransportadora.h"
#include "standin/DemoSession.h"
#include "support/MessageScript.h"
#include "widgets/DBGrid.h"
#include "widgets/DBGridModel.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/MessageService.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QtTest>

using LookupScript::whenModal;

namespace {

// Each list as the screen shows it and as the database keeps it.
struct ListCase
{
    const char *name, *query, *add, *remove, *grid, *table, *key, *sequence;
    const char *newFlags;   // the flags of a new row, in the grid's order, joined by '|'
    bool checksInactive;
};

const ListCase lists[] = {
    {"2nd copy", "qryUsuario", "B_AdicionaUsuario", "B_ExcluiUsuario", "grdUsuarioDBTableView1",
     "korva_fis.parametros_usuario_2via", "id_parametros_usuario_2via", "korva_fis.sq_parametros_usuario_2via", "", true},
    {"replacement CT-e", "Q_UsuarioCTeSubstituto", "btnIncluiUsuarioCTeSubstituto", "btnExcluiUsuarioCTeSubstituto",
     "cxGridDBTableView1", "korva_ven.parametros_usuario_substituto", "id_parametros_usuario_subst", "korva_ven.sq_parametros_usuario_subst", "", true},
    {"CT-e transfer", "Q_ParametrosUsuarioTransferencia", "btnIncluirUsuarioTransferenciaCTe",
     "btnExcluirUsuarioTransferenciaCTe", "cxGridUsuarioTransferenciaCTeDBTableView", "korva_ven.parametros_usuario_transf",
     "id_parametros_usuario_transf", "korva_ven.sq_parametros_usuario_transf", "", true},
    {"correction letter", "Q_ParametrosUsuarioCCE_CTE", "BtnIncluirUsuarioCCE_CTE", "BtnExcluirUsurio_CCE_CTE",
     "cxGridUsuarioCCeDBTableView", "korva_ven.parametros_usuario_cce_cte", "id_parametros_usuario_cce_cte", "korva_ven.sq_parametros_usuario_cce_cte", "", true},
    {"order closing", "Q_UsuarioFechamentoPedido", "btnIncluirUsuarioFechamentoPedido",
     "btnExcluirUsuarioFechamentoPedido", "cxGridUsuarioFechamentoPedidoDBTableView",
     "korva_ven.parametros_usuario_fecham_ped", "id_param_usuario_fecham_ped", "korva_ven.sq_parametros_usuar_fecham_ped", "1|0", true},
    {"order tabs", "Q_PermissaoAbaPedido", "bIncluirPermissaoAbaPedido", "bExcluirPermissaoAbaPedido",
     "cxGridPermissaoAbaPedidoDBBandedTableView", "korva_ven.permissao_abas_pedido_cte", "id_permissao_abas_pedido_cte", "korva_ven.sq_permissao_abas_pedido_cte",
     "0|0|0|0|0|0|0|0|0|0|0|0|0", false},
    {"trip tabs", "Q_PermissaoAbaViagem", "bIncluirPermissaoAbaViagem", "bExcluirPermissaoAbaViagem",
     "cxGridPermissaoAbaViagemDBBandedTableView", "korva_ven.permissao_abas_viagem_cte", "id_permissao_abas_viagem_cte", "korva_ven.sq_permissao_abas_viagem_cte",
     "0|0|0|0|0|0|0", false},
    {"gate odometer", "Q_UsuarioAlterarKMPortaria", "btnIncluirUsuarioAlterarKMPortaria",
     "btnExcluirUsuarioAlterarKMPortaria", "cxGridUsuarioAlterarKMPortariaDBTableView",
     "korva_ven.parametros_usuario_alt_port", "id_param_usuario_alt_port", "korva_ven.sq_parametros_usuario_alt_port", "", true},
    {"trip closing", "Q_UsuarioFechamentoViagem", "B_IncluirUsuarioFechamentoViagem", "B_ExcluirUsuarioFechamentoViagem",
     "cxGridUsuarioFechamentoViagemDBTableView", "korva_ven.parametros_usuario_fecham_via", "id_param_usuario_fecham_via", "korva_ven.sq_parametros_usuar_fecham_via",
     "0|0|0|0", true},
    {"fuel target", "Q_MetaCombustivel", "btnUsuarioMeta", "btnExcluiUsuarioMeta", "cxGridMetaCombustivelDBTableView",
     "korva_ven.parametros_usu_alt_meta_comb", "id_param_usu_alt_meta_comb", "korva_ven.sq_param_usu_alt_meta_comb", "", true},
    {"load orders", "Q_PermissaoOrdemCarregamento", "B_AddPermissaoOC", "B_RemovePermissaoOC",
     "cxGridPermissaoOCDBTableView", "korva_ven.parametros_permissao_oc", "id_permissao_oc", "korva_ven.sq_parametros_permissao_oc", "0|0", false},
    {"commission deduction", "Q_PermissaoUsuario", "B_IncluirUsuario", "B_ExcluirUsuario",
     "cxGridPermissaoUsuarioDBTableView", "korva_ven.usuario_deducao_automatica", "id_usuario_deducao_automatica", "korva_ven.sq_usuario_deducao_automatica", "",
     false},
};

const ListCase &listNamed(const QString &name)
{
    for (const ListCase &l : lists) {
        if (name == QString::fromUtf8(l.name))
            return l;
    }
    qFatal("no list %s", qPrintable(name));
}

const QString inactiveMessage =
    QStringLiteral("Atenção! Esse Usuário encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");

} // namespace

class tst_UserList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void addingStoresTheUserAtOnce_data() { listRows(); }
    void addingStoresTheUserAtOnce();
    void searchLeavesOutListedUsers_data() { listRows(); }
    void searchLeavesOutListedUsers();
    void inactiveUserRefusedWhereChecked_data() { listRows(); }
    void inactiveUserRefusedWhereChecked();
    void removingAsksFirst_data();
    void removingAsksFirst();
    void flagChangeKeepsOrRenewsTheKey_data();
    void flagChangeKeepsOrRenewsTheKey();
    void gridCommandsActOnTheirOwnList_data();
    void gridCommandsActOnTheirOwnList();
    void loadOrdersNeedAParametersRow();
    void refusedRowLeavesTheStoredList();
    void newParametersRowIsStoredBeforeItsUsers();

private:
    static void listRows();
    TF_ParametroTransportadoraDetalhe *detail() const { return m_list->detalhe; }
    Query &listQuery(const ListCase &l) const { return *detail()->query(QString::fromUtf8(l.query)); }
    template<class T> T *control(const char *name) const
    {
        T *found = detail()->findChild<T *>(QString::fromUtf8(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    // Runs `inside` while the detail screen shows company `company`'s row (0: a new row).
    void whileShown(int company, const std::function<void()> &inside);
    // Answers the next search by typing the start of an employee's name (empty: cancels); the
    // logins the search offered are collected into `offered`.
    void answerSearch(const QString &name, QStringList *offered = nullptr);
    // Rows of a table for a company: "USUARIO|key|flags..." in key order.
    QStringList stored(const ListCase &l, int company);
    void moveTo(Query &q, const QString &user);

    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<DemoSession> m_session;
    std::unique_ptr<TF_ParametrosTransportadora> m_list;
    QStringList m_messages;
    QStringList m_errors;
    int m_answer = MessageService::Yes;
};

void tst_UserList::initTestCase()
{
    MessageScript::record(m_messages, m_answer);
    MessageScript::catchErrors(m_errors);
}

void tst_UserList::cleanupTestCase()
{
}

void tst_UserList::init()
{
    m_file = std::make_unique<DemoFile>();
    m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
    m_list = std::make_unique<TF_ParametrosTransportadora>();
    m_messages.clear();
    m_errors.clear();
    m_answer = MessageService::Yes;
    // A fresh dialog per test: a search a failed test left unanswered dies with the old one.
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
}

void tst_UserList::cleanup()
{
    delete F_PesquisaGlobal5;
    F_PesquisaGlobal5 = nullptr;
    m_list.reset();
    m_session.reset();
}

void tst_UserList::listRows()
{
    QTest::addColumn<QString>("list");
    for (const ListCase &l : lists)
        QTest::newRow(l.name) << QString::fromUtf8(l.name);
}

void tst_UserList::whileShown(int company, const std::function<void()> &inside)
{
    m_list->show();
    if (company)
        QVERIFY(DetailShown::goToCompany(m_list->MainTable, company));
    DetailShown::run(detail(), company ? m_list->B_Altera : m_list->B_Novo, m_answer, [&] {
        // The tab permissions and the commission deduction are switched on, so that their lists
        // and buttons are enabled.
        for (const char *name : {"DBChkPermissaoAbaPedidoCTe", "DBChkPermissaoAbaViagem", "DBCkBComissoaMotorista"}) {
            if (!control<QCheckBox>(name)->isChecked())
                control<QCheckBox>(name)->click();
        }
        inside();
    });
}

void tst_UserList::answerSearch(const QString &name, QStringList *offered)
{
    whenModal(F_PesquisaGlobal5, [name, offered] {
        ::Query &rows = F_PesquisaGlobal5->Query;
        if (offered) {
            for (rows.first(); !rows.eof(); rows.next())
                *offered << rows.field(0).asString();
        }
        if (name.isEmpty()) {
            QTest::keyClick(F_PesquisaGlobal5, Qt::Key_Escape);
            return;
        }
        F_PesquisaGlobal5->Word_Search->setText(name);
        QTest::keyClick(F_PesquisaGlobal5->Word_Search, Qt::Key_Return);
    });
}

QStringList tst_UserList::stored(const ListCase &l, int company)
{
    const QString flags = QString::fromUtf8(l.newFlags).isEmpty() ? QString() : QStringLiteral(", t.*");
    QStringList rows;
    for (const QString &row : m_session->rows(QStringLiteral("select usuario, %1 %2 from %3 t where codigo_empresa = :e order by %1")
                                                  .arg(QString::fromUtf8(l.key), flags, QString::fromUtf8(l.table)),
                                              {{QStringLiteral("e"), company}})) {
        // t.* repeats key, company and user: keep the flags only.
        QStringList columns = row.split(u'|');
        if (!flags.isEmpty())
            columns.remove(2, 3);
        rows << columns.join(u'|');
    }
    return rows;
}

void tst_UserList::moveTo(Query &q, const QString &user)
{
    for (q.first(); !q.eof(); q.next()) {
        if (q.fieldByName(QStringLiteral("USUARIO")).asString() == user)
            return;
    }
    QFAIL(qPrintable(QStringLiteral("%1 not listed").arg(user)));
}

// FERNANDO OLIVEIRA (FOLIVEIRA) is in no list of company 1; each new row takes the next value
// of its sequence, company 1 and the list's flag defaults, and the grid shows it.
void tst_UserList::addingStoresTheUserAtOnce()
{
    QFETCH(QString, list);
    const ListCase &l = listNamed(list);
    const QStringList before = stored(l, 1);
    whileShown(1, [&] {
        answerSearch(QStringLiteral("FERNANDO"));
        control<QToolButton>(l.add)->click();
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
        // The key is the value the list's sequence gave last.
        const int next = m_session->scalar(QStringLiteral("select %1.nextval from dual").arg(QString::fromUtf8(l.sequence))).toInt();
        QString expected = QStringLiteral("FOLIVEIRA|") + QString::number(next - 1);
        if (*l.newFlags)
            expected += u'|' + QString::fromUtf8(l.newFlags);
        QStringList after = before;
        after << expected;
        QStringList now = stored(l, 1);
        std::sort(after.begin(), after.end());
        std::sort(now.begin(), now.end());
        QCOMPARE(now, after);
        moveTo(listQuery(l), QStringLiteral("FOLIVEIRA"));
        QVERIFY(!listQuery(l).updatesPending());
    });
    QVERIFY(m_messages.isEmpty());
}

// Company 1 already lists MARCOS (MSILVA) in all twelve lists; company 2 in none, but the 2nd
// copies leave out a user listed for any company. Cancelling the search adds nobody.
void tst_UserList::searchLeavesOutListedUsers()
{
    QFETCH(QString, list);
    const ListCase &l = listNamed(list);
    for (int company : {1, 2}) {
        const QStringList before = stored(l, company);
        QStringList offered;
        whileShown(company, [&] {
            answerSearch(QString(), &offered);
            control<QToolButton>(l.add)->click();
        });
        QVERIFY2(offered.contains(QStringLiteral("FOLIVEIRA")), qPrintable(offered.join(u',') + m_messages.join(u';') + m_errors.join(u';')));
        QVERIFY(!offered.contains(QStringLiteral("JPEREIRA")));  // dismissed
        QVERIFY(!offered.contains(QStringLiteral("LFERREIRA"))); // on holiday
        const bool msilva = company == 2 && QString::fromUtf8(l.query) != u"qryUsuario";
        QCOMPARE(offered.contains(QStringLiteral("MSILVA")), msilva);
        QCOMPARE(stored(l, company), before);
    }
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
}

// ROBERTO (RSOUZA) works, but his entity is inactive.
void tst_UserList::inactiveUserRefusedWhereChecked()
{
    QFETCH(QString, list);
    const ListCase &l = listNamed(list);
    whileShown(1, [&] {
        answerSearch(QStringLiteral("ROBERTO"));
        control<QToolButton>(l.add)->click();
    });
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    const bool storedNow = stored(l, 1).join(u'\n').contains(QStringLiteral("RSOUZA|"));
    QCOMPARE(storedNow, !l.checksInactive);
    QCOMPARE(m_messages, l.checksInactive ? QStringList{inactiveMessage} : QStringList{});
}

void tst_UserList::removingAsksFirst_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("yes");
    for (const ListCase &l : lists) {
        QTest::addRow("%s, No", l.name) << QString::fromUtf8(l.name) << false;
        QTest::addRow("%s, Yes", l.name) << QString::fromUtf8(l.name) << true;
    }
}

void tst_UserList::removingAsksFirst()
{
    QFETCH(QString, list);
    QFETCH(bool, yes);
    const ListCase &l = listNamed(list);
    const QStringList before = stored(l, 1);
    QStringList shown;
    whileShown(1, [&] {
        moveTo(listQuery(l), QStringLiteral("MSILVA"));
        m_answer = yes ? MessageService::Yes : MessageService::No;
        control<QToolButton>(l.remove)->click();
        Query &q = listQuery(l);
        for (q.first(); !q.eof(); q.next())
            shown << q.fieldByName(QStringLiteral("USUARIO")).asString();
    });
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    QCOMPARE(m_messages, QStringList{QStringLiteral("Deseja excluir registro?")});
    QStringList expected = before;
    if (yes)
        expected.erase(std::remove_if(expected.begin(), expected.end(), [](const QString &r) { return r.startsWith(u"MSILVA|"); }),
                       expected.end());
    QCOMPARE(stored(l, 1), expected);
    QCOMPARE(shown.contains(QStringLiteral("MSILVA")), !yes);
}

void tst_UserList::flagChangeKeepsOrRenewsTheKey_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("renews");
    QTest::newRow("order closing: kept") << "order closing" << false;
    QTest::newRow("order tabs: renewed") << "order tabs" << true;
    QTest::newRow("trip tabs: renewed") << "trip tabs" << true;
    QTest::newRow("trip closing: kept") << "trip closing" << false;
    QTest::newRow("load orders: kept") << "load orders" << false;
}

// The first flag of MARCOS (MSILVA) is unchecked in the grid, then checked again: each change
// is stored at once.
void tst_UserList::flagChangeKeepsOrRenewsTheKey()
{
    QFETCH(QString, list);
    QFETCH(bool, renews);
    const ListCase &l = listNamed(list);
    const QString maxKey = m_session->scalar(QStringLiteral("select max(%1) from %2").arg(QString::fromUtf8(l.key), QString::fromUtf8(l.table)));
    const QString original = stored(l, 1).filter(QRegularExpression(QStringLiteral("^MSILVA\\|"))).value(0);
    QVERIFY(!original.isEmpty());
    auto msilva = [&] { return stored(l, 1).filter(QRegularExpression(QStringLiteral("^MSILVA\\|"))).value(0).split(u'|'); };
    whileShown(1, [&] {
        DBGrid *grid = control<DBGrid>(l.grid);
        moveTo(listQuery(l), QStringLiteral("MSILVA"));
        int column = 0;
        while (!grid->columns().at(column).checkBox)
            ++column;
        QVERIFY(!(grid->model()->flags(grid->model()->index(listQuery(l).recNo(), 0)) & Qt::ItemIsEditable));
        for (const auto &[state, expected] : {std::pair{Qt::Unchecked, "0"}, {Qt::Checked, "1"}}) {
            const QModelIndex cell = grid->model()->index(listQuery(l).recNo(), column);
            QVERIFY(grid->model()->setData(cell, state, Qt::CheckStateRole));
            QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
            const QStringList now = msilva();
            QCOMPARE(now.value(2), QString::fromLatin1(expected));
            if (renews)
                QVERIFY2(now.value(1).toInt() > maxKey.toInt(), qPrintable(now.join(u'|')));
            else
                QCOMPARE(now.value(1), original.section(u'|', 1, 1));
            moveTo(listQuery(l), QStringLiteral("MSILVA"));
        }
    });
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
}

void tst_UserList::gridCommandsActOnTheirOwnList_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("byKey");
    QTest::newRow("trip closing, menu") << "trip closing" << false;
    QTest::newRow("trip closing, Ins") << "trip closing" << true;
    QTest::newRow("fuel target, menu") << "fuel target" << false;
    QTest::newRow("fuel target, Ins") << "fuel target" << true;
}

// "&Adiciona" of one grid's menu (or Ins in that grid) adds to that grid's list and no other;
// the screen's "&Novo" (also Ins) does not run.
void tst_UserList::gridCommandsActOnTheirOwnList()
{
    QFETCH(QString, list);
    QFETCH(bool, byKey);
    const ListCase &own = listNamed(list);
    std::map<QString, QStringList> before;
    for (const ListCase &l : lists)
        before[QString::fromUtf8(l.name)] = stored(l, 1);
    whileShown(1, [&] {
        DBGrid *grid = control<DBGrid>(own.grid);
        answerSearch(QStringLiteral("FERNANDO"));
        if (byKey) {
            // The pages that hold the grid come to the front, so that it can take the focus.
            for (QWidget *w = grid; w->parentWidget(); w = w->parentWidget()) {
                if (auto *tabs = qobject_cast<QTabWidget *>(w->parentWidget()->parentWidget()))
                    tabs->setCurrentWidget(w);
            }
            grid->setFocus();
            QTRY_VERIFY(grid->hasFocus());
            QTest::keyClick(grid, Qt::Key_Insert);
        } else {
            auto *menu = grid->findChild<QMenu *>();
            QVERIFY(menu);
            QStringList captions;
            for (QAction *a : menu->actions())
                captions << a->text() + (a->isVisible() ? QString() : QStringLiteral(" (hidden)"));
            QCOMPARE(captions, (QStringList{"&Adiciona", "&Modifica (hidden)", "&Exclui"}));
            menu->actions().front()->trigger();
        }
        QCOMPARE(detail()->MainTable->state(), Query::State::Edit);
    });
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    for (const ListCase &l : lists) {
        const QStringList now = stored(l, 1);
        if (&l == &own)
            QCOMPARE(now.size(), before[QString::fromUtf8(l.name)].size() + 1);
        else
            QCOMPARE(now, before[QString::fromUtf8(l.name)]);
    }
}

// Company 5 has no parameters row: a user stored for it behind the screen's back is not shown.
void tst_UserList::loadOrdersNeedAParametersRow()
{
    m_session->exec(QStringLiteral("INSERT INTO KORVA_VEN.PARAMETROS_PERMISSAO_OC (ID_PERMISSAO_OC, CODIGO_EMPRESA, USUARIO) "
                                   "VALUES (99, 5, 'DEMO')"));
    whileShown(1, [&] {
        Query &q = listQuery(listNamed(QStringLiteral("load orders")));
        QVERIFY(!q.isEmpty());
        q.close();
        q.setParam(QStringLiteral("codigo_empresa"), 5.0);
        q.open();
        QVERIFY(q.isEmpty());
    });
}

// Another user lists FERNANDO while the search is open: the database refuses the second row,
// the error reaches the error dialog, and the list shows the stored rows, nothing pending.
void tst_UserList::refusedRowLeavesTheStoredList()
{
    const ListCase &l = listNamed(QStringLiteral("replacement CT-e"));
    whileShown(1, [&] {
        whenModal(F_PesquisaGlobal5, [&] {
            m_session->exec(QStringLiteral("INSERT INTO KORVA_VEN.PARAMETROS_USUARIO_SUBSTITUTO (ID_PARAMETROS_USUARIO_SUBST, "
                                           "CODIGO_EMPRESA, USUARIO) VALUES (90, 1, 'FOLIVEIRA')"));
            // Chosen from the list as it was opened, before the other user's row.
            ::Query &rows = F_PesquisaGlobal5->Query;
            for (rows.first(); !rows.eof() && rows.field(0).asString() != u"FOLIVEIRA";)
                rows.next();
            F_PesquisaGlobal5->B_OK->click();
        });
        control<QToolButton>(l.add)->click();
        QCOMPARE(m_errors.size(), 1);
        m_errors.clear();
        Query &q = listQuery(l);
        QVERIFY(!q.updatesPending());
        QStringList shown;
        for (q.first(); !q.eof(); q.next())
            shown << q.fieldByName(QStringLiteral("USUARIO")).asString() + u'|'
                    + QString::number(q.fieldByName(QString::fromUtf8(l.key)).asInteger());
        std::sort(shown.begin(), shown.end());
        QStringList inDatabase = stored(l, 1);
        std::sort(inDatabase.begin(), inDatabase.end());
        QCOMPARE(shown, inDatabase);
        // The list goes on working: removing the row another user added.
        moveTo(q, QStringLiteral("FOLIVEIRA"));
        control<QToolButton>(l.remove)->click();
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    });
    QVERIFY(!stored(l, 1).join(u'\n').contains(QStringLiteral("FOLIVEIRA")));
}

// A user added while a new parameters row is being created would stay behind if the row were
// cancelled: the row is stored first, so the user belongs to a stored company.
void tst_UserList::newParametersRowIsStoredBeforeItsUsers()
{
    const ListCase &l = listNamed(QStringLiteral("gate odometer"));
    whileShown(0, [&] {
        detail()->DBLookupComboBox1->setKeyValue(5.0);
        detail()->DBLookupComboBox1CloseUp();
        answerSearch(QStringLiteral("FERNANDO"));
        control<QToolButton>(l.add)->click();
    });
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    QCOMPARE(m_session->scalar(QStringLiteral("select count(*) from korva_ven.parametros where codigo_empresa = 5")),
             QStringLiteral("1"));
    QCOMPARE(stored(l, 5).size(), 1);
}

QTEST_MAIN(tst_UserList)
#include "tst_UserList.moc"
