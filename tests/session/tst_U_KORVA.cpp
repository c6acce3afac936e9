// SPDX-License-Identifier: MIT
// The helper routines against a fresh demo database.
#include "core/KorvaException.h"
#include "db/DatabaseError.h"
#include "session/U_KORVA.h"
#include "standin/DemoSession.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

// Checks the helper routines of U_KORVA against one demo database that lives for the whole run,
// while the login session on it is opened anew for every test function and data row. The helpers
// take no connection argument: they find the open session by its alias "Data_Base", so a test must
// keep m_session open unless it wants to see what happens without one. Because the database is
// shared, rows a test commits are seen by those that run later, and the company selected in a
// session is reset to 1 before each test. The widget tests at the end work on forms built in
// memory and use no data.
class tst_U_KORVA : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void nomeEmpresa_data();
    void nomeEmpresa();
    void nomeEmpresaOfAllTouchesNoDatabase();
    void buscaCampo_data();
    void buscaCampo();
    void buscaRegistro();
    void buscaRegistroKeepsTheValueType_data();
    void buscaRegistroKeepsTheValueType();
    void empresaAtual();
    void companyAndUserArePerSession();
    void committedRowIsSeenByTheOtherSession();
    void proximaSequencia();
    void proximaSequenciaNamesTrimmedSequence();
    void dataHoraServidor();
    void registroAlterado_data();
    void registroAlterado();
    void entidadeAtiva();
    void sincronizaParametros();
    void sincronizaParametrosWithoutRows();
    void habilitaControles();
    void habilitaControlesTakesCompoundWidgetsWhole();
    void habilitaControlesRadioGroup();
    void logotipoEmpresa();
    void iif();

private:
    // Declared before m_session so that it is destroyed after it: a session must not outlive the
    // database it is connected to.
    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<DemoSession> m_session;
};

void tst_U_KORVA::initTestCase()
{
    m_file = std::make_unique<DemoFile>();
}

void tst_U_KORVA::init()
{
    // Takes DemoSession's default alias, "Data_Base", the name under which the helpers look for
    // their connection.
    m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
    // The selected company belongs to the session, so each new one has to choose it. empresaAtual
    // and logotipoEmpresa count on starting from company 1.
    m_session->exec(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"), {{"empresa", 1.0}});
}

void tst_U_KORVA::cleanup()
{
    // Closes the session before the next init() opens another under the same alias. Resetting an
    // empty pointer does nothing, so tests that have already dropped their session can end here as
    // well.
    m_session.reset();
}

void tst_U_KORVA::nomeEmpresa_data()
{
    QTest::addColumn<double>("codigo");
    QTest::addColumn<QString>("nome");
    // Zero and below mean all companies and give a fixed text. Only a positive code is looked up.
    QTest::newRow("all, zero") << 0.0 << "<Todas>";
    QTest::newRow("all, negative") << -5.0 << "<Todas>";
    QTest::newRow("upper case") << 3.0 << "FRIOVALE TRANSPORTES FRIGORIFICADOS LTDA";
    // A positive code without a company gives an empty name, not an exception.
    QTest::newRow("missing") << 99.0 << "";
}

void tst_U_KORVA::nomeEmpresa()
{
    QFETCH(double, codigo);
    QFETCH(QString, nome);
    QCOMPARE(NomeEmpresa(codigo), nome);
}

void tst_U_KORVA::nomeEmpresaOfAllTouchesNoDatabase()
{
    m_session.reset(); // no "Data_Base" at all
    QCOMPARE(NomeEmpresa(0), QStringLiteral("<Todas>"));
    // The counterpart that gives the line above its meaning: a positive code does need the
    // database, and without the session it throws. So <Todas> must have been returned before any
    // lookup.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, NomeEmpresa(1));
}

void tst_U_KORVA::buscaCampo_data()
{
    QTest::addColumn<QString>("condicao");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<bool>("found");
    QTest::newRow("one line") << QString() << QVariant(5352.0) << true;
    // Code 5352 exists, as the row before shows, so only the extra condition can make this lookup
    // fail. It is combined with the key comparison and does not replace it.
    QTest::newRow("condition keeps an exit code out") << "OPERACAO = 'E'" << QVariant(5352.0) << false;
    QTest::newRow("condition lets an entry code in") << "OPERACAO = 'E'" << QVariant(1352.0) << true;
    // The key may come as text although the same code is passed as a number in the other rows.
    QTest::newRow("key as text") << QString() << QVariant(QStringLiteral("1352")) << true;
    // A null key is no error. It matches no row, just as a comparison with NULL is never true in
    // SQL.
    QTest::newRow("null finds nothing") << QString() << QVariant() << false;
}

void tst_U_KORVA::buscaCampo()
{
    QFETCH(QString, condicao);
    QFETCH(QVariant, valor);
    QFETCH(bool, found);
    const QVariant v =
        BuscaCampo(QStringLiteral("KORVA_MAT.NATUREZA_OPERACAO"), QStringLiteral("NOME"),
                   QStringLiteral("CODIGO_NATUREZA_OPERACAO"), condicao, valor);
    // A null QVariant is the only sign of "not found", so the test compares its absence with the
    // expected flag and then asks for a non-empty name where a row was found.
    QCOMPARE(!v.isNull(), found);
    if (found)
        QVERIFY(!v.toString().isEmpty());
}

void tst_U_KORVA::buscaRegistro()
{
    auto params = BuscaRegistro(QStringLiteral("KORVA_FIS.EMPRESA E"), QStringLiteral("RAZAO_SOCIAL, CODIGO_EMPRESA"),
                                QStringLiteral("E.CODIGO_EMPRESA"), QString(), 3);
    // On success the result holds one parameter per selected column, in the order of the select
    // list and named after the column.
    QVERIFY(params);
    QCOMPARE(params->count(), 2);
    QCOMPARE(params->at(0).name(), QStringLiteral("RAZAO_SOCIAL"));
    // The parameter was named RAZAO_SOCIAL or CODIGO_EMPRESA from the list, yet is found here in
    // lower case: lookup by name ignores case.
    QCOMPARE(params->value(QStringLiteral("codigo_empresa")).toString(), QStringLiteral("3"));
    // No row gives an empty result, not a set of null parameters, so callers have to test it
    // before they read from it.
    QVERIFY(!BuscaRegistro(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"),
                           QString(), 77));
}

void tst_U_KORVA::buscaRegistroKeepsTheValueType_data()
{
    // Keys whose text form is not what the database compares: a fraction (the decimal comma of
    // the format settings) and a day.
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QVariant>("valor");
    // For company 3 the key expression gives 3 + 0.5 = 3.5, which equals the value only if that
    // reaches the database as a number. Turned into text with a decimal comma it would be "3,5".
    QTest::newRow("fraction") << "E.CODIGO_EMPRESA + 0.5" << QVariant(3.5);
    // The key is a constant date at midnight, so the value has to arrive as a date with the time
    // 00:00 to be equal.
    QTest::newRow("day") << "TO_DATE('15/03/2024', 'DD/MM/YYYY')" << QVariant(QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
}

void tst_U_KORVA::buscaRegistroKeepsTheValueType()
{
    QFETCH(QString, chave);
    QFETCH(QVariant, valor);
    // The condition already pins the row to company 3. Whether anything is found then depends on
    // the key comparison alone, which is where the type of the value matters.
    auto params = BuscaRegistro(QStringLiteral("KORVA_FIS.EMPRESA E"), QStringLiteral("CODIGO_EMPRESA"), chave,
                                QStringLiteral("E.CODIGO_EMPRESA = 3"), valor);
    QVERIFY(params);
    QCOMPARE(params->value(QStringLiteral("CODIGO_EMPRESA")).toString(), QStringLiteral("3"));
}

void tst_U_KORVA::empresaAtual()
{
    QCOMPARE(EmpresaAtual(), QVariant(1));
    m_session->exec(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"), {{"empresa", 3.0}});
    QCOMPARE(EmpresaAtual(), QVariant(3));
}

// A second login on the same database, as a second user of the ERP would have.
void tst_U_KORVA::companyAndUserArePerSession()
{
    // The second login needs an alias of its own. The helpers go on using "Data_Base", so
    // EmpresaAtual() below still asks the first session.
    DemoSession other(m_file->path(), QStringLiteral("CONSULTA"), QStringLiteral("Outra"));
    other.exec(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"), {{"empresa", 3.0}});
    QCOMPARE(EmpresaAtual(), QVariant(1));
    QCOMPARE(other.scalar(QStringLiteral("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual")), QStringLiteral("3"));
    QCOMPARE(m_session->scalar(QStringLiteral("select user from dual")), QStringLiteral("DEMO"));
    QCOMPARE(other.scalar(QStringLiteral("select user from dual")), QStringLiteral("CONSULTA"));
}

void tst_U_KORVA::committedRowIsSeenByTheOtherSession()
{
    DemoSession other(m_file->path(), QStringLiteral("DEMO"), QStringLiteral("Outra"));
    const QString count = QStringLiteral("select count(*) from korva.usuario where usuario = 'NOVO'");
    // Without an explicit transaction the other session could not be shown to miss the row: it has
    // to count 0 before the commit and 1 after it.
    m_session->database().startTransaction();
    m_session->exec(QStringLiteral("insert into korva.usuario (usuario, nome) values ('NOVO', 'USUÁRIO NOVO')"));
    QCOMPARE(other.scalar(count), QStringLiteral("0"));
    m_session->database().commit();
    QCOMPARE(other.scalar(count), QStringLiteral("1"));
    // The row was committed to the database all tests share, so it is taken out again to leave the
    // user table as it was.
    m_session->exec(QStringLiteral("delete korva.usuario where usuario = 'NOVO'"));
}

void tst_U_KORVA::proximaSequencia()
{
    // The absolute number depends on the demo data and on earlier draws, so only its sign and the
    // step to the next draw are checked.
    const double first = ProximaSequencia(QStringLiteral("KORVA_VEN.SQ_DOCUMENTOS_TRANSPORTADORA"));
    QVERIFY(first > 0);
    // The blanks around the name must be trimmed for this call to reach the same sequence. The
    // result first + 1 proves that it did.
    QCOMPARE(ProximaSequencia(QStringLiteral("  KORVA_VEN.SQ_DOCUMENTOS_TRANSPORTADORA ")), first + 1);
}

void tst_U_KORVA::proximaSequenciaNamesTrimmedSequence()
{
    try {
        ProximaSequencia(QStringLiteral("  SQ_NAO_EXISTE  "));
        // Reached only if the call returned normally. QFAIL records the failure and leaves the
        // test function.
        QFAIL("no error");
    } catch (const KorvaException &e) {
        QCOMPARE(e.message(), QStringLiteral("Sequence SQ_NAO_EXISTE não existe!"));
    }
}

void tst_U_KORVA::dataHoraServidor()
{
    QVERIFY(qAbs(DataHoraServidor().secsTo(QDateTime::currentDateTime())) < 5);
    m_session->setClockOffset(-3600);
    // With the server an hour behind, secsTo() from server time to local time gives about 3600;
    // less 3600 that is near 0. The five seconds allow for the time the calls take.
    QVERIFY(qAbs(DataHoraServidor().secsTo(QDateTime::currentDateTime()) - 3600) < 5);
}

void tst_U_KORVA::registroAlterado_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("changed");
    QTest::newRow("browse") << "browse" << false;
    QTest::newRow("edit, number set to its old value") << "edit same number" << false;
    QTest::newRow("edit, text changed") << "edit text" << true;
    // Being in insert state is not a change by itself: a new record counts only once a field has a
    // value.
    QTest::newRow("insert, every field null") << "insert empty" << false;
    QTest::newRow("insert, one value") << "insert value" << true;
    QTest::newRow("closed") << "closed" << false;
}

void tst_U_KORVA::registroAlterado()
{
    QFETCH(QString, action);
    QFETCH(bool, changed);
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select codigo_empresa, razao_social, cidade from korva_fis.empresa order by codigo_empresa"));
    q.setCachedUpdates(true);
    q.open();
    if (action == u"edit same number") {
        q.edit();
        // The first row in code order is company 1, and the number is set as text on purpose. "1"
        // against a stored 1 must count as the same value.
        q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(QStringLiteral("1"));
    } else if (action == u"edit text") {
        q.edit();
        q.fieldByName(QStringLiteral("CIDADE")).setValue(QStringLiteral("Londrina"));
    } else if (action == u"insert empty") {
        q.append();
    } else if (action == u"insert value") {
        q.append();
        q.fieldByName(QStringLiteral("CIDADE")).setValue(QStringLiteral("Londrina"));
    } else if (action == u"closed") {
        q.close();
    }
    QCOMPARE(RegistroAlterado(&q), changed);
    // A null pointer is accepted and counts as unchanged, whatever the action of the row.
    QVERIFY(!RegistroAlterado(nullptr));
}

void tst_U_KORVA::entidadeAtiva()
{
    // Fetches one active and one inactive id from the data in a single row, so no demo key is
    // fixed here. rows() joins the two columns with '|', which the split below undoes.
    const QStringList entities = m_session->rows(QStringLiteral(
        "select (select min(id_entidade) from korva_ven.entidade where ativa = 1), "
        "(select min(id_entidade) from korva_ven.entidade where ativa = 0) from dual"));
    const QStringList ids = entities.first().split(u'|');
    QCOMPARE(EntidadeAtiva(ids[0].toDouble()), 1);
    QCOMPARE(EntidadeAtiva(ids[1].toDouble()), 0);
    // An unknown id gives 0, the same answer as an inactive entity. Callers can't tell the two
    // apart.
    QCOMPARE(EntidadeAtiva(-1), 0);
}

void tst_U_KORVA::sincronizaParametros()
{
    // Each entry is name|c_value|n_value. Two carry the *BDE* prefix that marks a hand-over row;
    // the third lacks it and must be left alone.
    const QStringList rows{"*BDE*USER NAME|DEMO|2", "*BDE*LANGUAGE|3|1", "OUTRO|x|0"};
    for (const QString &r : rows) {
        const QStringList f = r.split(u'|');
        m_session->exec(QStringLiteral("insert into korva.korva_session (name, c_value, n_value) values (:1, :2, :3)"),
                        {{"1", f[0]}, {"2", f[1]}, {"3", f[2].toDouble()}});
    }
    QString text;
    SincronizaParametros(text);
    // The prefix is cut off and each row becomes a NAME=c_value line with a line break after it.
    // LANGUAGE (n_value 1) precedes USER NAME (n_value 2) although it was inserted later.
    QCOMPARE(text, QStringLiteral("LANGUAGE=3\nUSER NAME=DEMO\n"));
    // Read once: the hand-over rows are gone, other rows stay.
    QCOMPARE(m_session->rows(QStringLiteral("select name from korva.korva_session")), QStringList{"OUTRO"});
    SincronizaParametros(text);
    QCOMPARE(text, QString());
}

void tst_U_KORVA::sincronizaParametrosWithoutRows()
{
    // Filled beforehand to show that the routine replaces the caller's text even when it finds
    // nothing to hand over.
    QString text = QStringLiteral("antes");
    SincronizaParametros(text);
    QCOMPARE(text, QString());
}

void tst_U_KORVA::habilitaControles()
{
    QWidget form;
    auto *plain = new QLineEdit(&form);
    auto *masked = new QLineEdit(&form);
    // An input mask changes how a line edit is locked: this one gets disabled, while the plain one
    // becomes read-only and stays enabled.
    masked->setInputMask(QStringLiteral("99/9999"));
    auto *frame = new QFrame(&form);
    // The controls from here on sit one level down, in the frame, so the routine has to descend
    // into containers to reach them.
    auto *memo = new QPlainTextEdit(frame);
    auto *button = new QPushButton(frame);
    auto *check = new QCheckBox(frame);
    auto *label = new QLabel(frame);
    auto *combo = new QComboBox(frame);

    HabilitaControles(&form, false);
    QVERIFY(plain->isReadOnly());
    QVERIFY(plain->isEnabled());
    QVERIFY(!masked->isEnabled());
    QVERIFY(!memo->isEnabled());
    QVERIFY(!button->isEnabled());
    QVERIFY(!check->isEnabled());
    QVERIFY(label->isEnabled());
    QVERIFY(combo->isEnabled());
    // The container must stay enabled. Qt disables the children of a disabled widget too, which
    // would take the label and the combo box along.
    QVERIFY(frame->isEnabled());

    HabilitaControles(&form, true);
    QVERIFY(!plain->isReadOnly());
    QVERIFY(masked->isEnabled() && memo->isEnabled() && button->isEnabled() && check->isEnabled());
}

void tst_U_KORVA::habilitaControlesTakesCompoundWidgetsWhole()
{
    // The edit inside a spin or date box and the list of a combo box are not controls of the
    // form: locking the form leaves them as their owner keeps them.
    QWidget form;
    auto *spin = new QSpinBox(&form);
    auto *date = new QDateEdit(&form);
    auto *combo = new QComboBox(&form);
    combo->addItems({QStringLiteral("um"), QStringLiteral("dois")});
    // Asking for the view makes Qt create the list as a descendant of the combo box, so that a
    // walk over the child widgets could come across it.
    QAbstractItemView *list = combo->view(); // the drop-down exists once the list was opened
    HabilitaControles(&form, false);
    // A spin box holds a QLineEdit as its child. A walk that went on into it would make that edit
    // read-only like a plain one on the form.
    QVERIFY(!spin->findChild<QLineEdit *>()->isReadOnly());
    QVERIFY(!date->isEnabled());
    QVERIFY(!date->findChild<QLineEdit *>()->isReadOnly());
    QVERIFY(combo->isEnabled());
    QVERIFY(list->isEnabled());
    HabilitaControles(&form, true);
    QVERIFY(date->isEnabled());
    QVERIFY(!spin->findChild<QLineEdit *>()->isReadOnly());
}

void tst_U_KORVA::habilitaControlesRadioGroup()
{
    // A radio group as the screens build it: a group box whose button group keeps its radios
    // exclusive. The group itself is locked, not only the radios inside it; a group box
    // without choices is a frame and stays as it is.
    QWidget form;
    auto *radios = new QGroupBox(QStringLiteral("Tipo"), &form);
    // Being a child of the group box, the button group is what tells this box from the plain one
    // below.
    auto *choices = new QButtonGroup(radios);
    auto *first = new QRadioButton(QStringLiteral("Um"), radios);
    choices->addButton(first, 0);
    choices->addButton(new QRadioButton(QStringLiteral("Dois"), radios), 1);
    auto *frame = new QGroupBox(QStringLiteral("Moldura"), &form);

    HabilitaControles(&form, false);
    QVERIFY(!radios->isEnabled());
    QVERIFY(!first->isEnabled());
    QVERIFY(frame->isEnabled());

    HabilitaControles(&form, true);
    QVERIFY(radios->isEnabled());
    // In Qt a child disabled by its own setEnabled(false) stays disabled when its parent is
    // enabled again. Unlocking therefore has to reach any radio that locking disabled directly.
    QVERIFY(first->isEnabled());
}

void tst_U_KORVA::logotipoEmpresa()
{
    QVERIFY(!LogotipoEmpresa().isNull()); // company 1 has a logo
    m_session->exec(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"), {{"empresa", 4.0}});
    QVERIFY(LogotipoEmpresa().isNull());
    m_session.reset(); // no database: still no exception
    // Unlike NomeEmpresa(), which throws without a session, this gives a null image, the same as
    // for a company without a logo.
    QVERIFY(LogotipoEmpresa().isNull());
}

void tst_U_KORVA::iif()
{
    QCOMPARE(IIf(true, QStringLiteral("a"), 2), QVariant(QStringLiteral("a")));
    // The condition may be a number, with 0 as false, and the two values may differ in type. The
    // chosen one comes back as a QVariant of its own type.
    QCOMPARE(IIf(0, QStringLiteral("a"), 2), QVariant(2));
}

// The tests create widgets and so need a full application object, not just a core one.
QTEST_MAIN(tst_U_KORVA)
#include "tst_U_KORVA.moc"
