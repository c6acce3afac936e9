// SPDX-License-Identifier: MIT
// The server routines on a demo database, called with the statements the module runs.
#include "standin/DemoSession.h"
#include "db/DatabaseError.h"

#include <QtTest>
#include <algorithm>
#include <memory>

namespace {

// Runs Oracle-style statements on a demo database through DemoSession and compares what comes
// back, as text, with the expected values. Before each test, and before each data row of a test,
// init makes a new DemoFile and a session on it. Functions ending in _data supply the rows for the
// test of the same name. Tests about state held per connection open a second session on the same
// file and read from both. Expected failures arrive as DatabaseError, and errorOf turns them into
// text that can be compared.
const QString rights = QStringLiteral("SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, "
                                      "NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
                                      "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL");
const QString setEmpresa = QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;");
const QString empresaAtual = QStringLiteral("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual");
// The placeholder is named by a digit, so the tests bind its value under the name "1".
const QString mensagemErro = QStringLiteral("select korva.pkg_erro.mensagem_erro(:1) mensagem from dual");
// The block puts the double quotes around the password itself, so the bound value must come
// without them. A password that contains quotes ends up with quotes inside quotes: x"y gives
// IDENTIFIED BY "x"y".
const QString setRole = QStringLiteral("BEGIN DBMS_SESSION.SET_ROLE('KORVA_USER IDENTIFIED BY \"' || :senha || '\"'); END;");
// Must contain capital letters: the row on letter case passes its toLower() form and expects that
// to be refused.
const QString rolePassword = QStringLiteral("K7S7R5S5F1P0U8I4U4E4H3D6A7E4Y");

// Sorts by value, so "10" comes after "9", where a text sort would put it first. The list is taken
// by value, which leaves the caller's list as it was. Text that is not a number counts as 0.
QStringList sortedNumbers(QStringList values)
{
    std::sort(values.begin(), values.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    return values;
}

// The text of the database error a statement raises; empty when it succeeds.
template<class Statement>
QString errorOf(Statement statement)
{
    // Only DatabaseError is turned into text. Any other exception leaves the function and reaches
    // the test.
    try {
        statement();
    } catch (const DatabaseError &e) {
        return e.message();
    }
    return {};
}

} // namespace

// Qt Test finds the private slots by name and runs them in the order declared here. A new data
// function must be named after its test plus _data, or the test runs without rows.
class tst_StandInRoutines : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void rightsOfTheUser_data();
    void rightsOfTheUser();
    void companiesTheUserMaySee_data();
    void companiesTheUserMaySee();
    void currentCompanyBelongsToTheConnection();
    void unknownCompanyIsRejected();
    void constraintErrorsAreWorded_data();
    void constraintErrorsAreWorded();
    void otherTextsAreWorded_data();
    void otherTextsAreWorded();
    void inconsistenciesAreRecordedAndCleared();
    void sessionIdBelongsToTheConnection();
    void leafAccounts_data();
    void leafAccounts();
    void roleIsEnabledByItsPassword_data();
    void roleIsEnabledByItsPassword();
    void handOverTableBelongsToTheConnection();
    void nlsParametersAreRecorded();

private:
    // Declared before the session, so that it is destroyed after it even if cleanup has not run.
    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<DemoSession> m_db;
};

void tst_StandInRoutines::init()
{
    // The file comes first because the session is opened on its path.
    m_file = std::make_unique<DemoFile>();
    m_db = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
}

void tst_StandInRoutines::cleanup()
{
    // Same order as the destructor would follow: the session ends while the DemoFile it was opened
    // on still exists.
    m_db.reset();
    m_file.reset();
}

// The expected text is NO_INSERT|NO_UPDATE|NO_DELETE, where 1 takes the right away. The last
// column is NO_DELETE read without NVL, which tells a missing restriction from a stored zero: DEMO
// gives 0|0|0 through NVL but "<null>" without it.
void tst_StandInRoutines::rightsOfTheUser_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("noDeleteAsStored");
    QTest::newRow("read-only login") << "CONSULTA" << "" << "1|1|1" << "1";
    QTest::newRow("may not delete") << "FILIAL" << "" << "0|0|1" << "1";
    QTest::newRow("no row: every right") << "DEMO" << "" << "0|0|0" << "<null>";
    QTest::newRow("login in lower case") << "consulta" << "" << "1|1|1" << "1";
    // The same login as the first row, which is read-only there. With another program set, its
    // restriction no longer applies.
    QTest::newRow("restriction of another program") << "CONSULTA" << "M99999_OUTRO" << "0|0|0" << "<null>";
    QTest::newRow("no login") << "" << "" << "0|0|0" << "<null>";
}

void tst_StandInRoutines::rightsOfTheUser()
{
    QFETCH(QString, user);
    QFETCH(QString, program);
    QFETCH(QString, expected);
    QFETCH(QString, noDeleteAsStored);
    m_db->setUser(user);
    // Rows without a program leave the variable alone, so they test the session as setUser left
    // it. Setting an empty text here would be a different case.
    if (!program.isEmpty())
        m_db->session().variables.insert(QStringLiteral("KORVA.PKG_KORVA.PROGRAMA"), program);
    // rows() gives one text per result row with the columns joined by '|', so the three flags are
    // compared as a list of one element.
    QCOMPARE(m_db->rows(rights), QStringList{expected});
    QCOMPARE(m_db->scalar(QStringLiteral("select korva.pkg_korva.get_NO_DELETE from dual")), noDeleteAsStored);
}

// Codes are listed in ascending order, as the test compares whole lists and not sets. An empty
// list means the login sees no company.
void tst_StandInRoutines::companiesTheUserMaySee_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow("every company") << "DEMO" << QStringList{"1", "2", "3", "4", "5", "6"};
    QTest::newRow("head office and a branch") << "FILIAL" << QStringList{"1", "2"};
    QTest::newRow("login in lower case") << "filial" << QStringList{"1", "2"};
    QTest::newRow("one branch") << "PSANTOS" << QStringList{"2"};
    QTest::newRow("inactive login") << "JPEREIRA" << QStringList{};
    QTest::newRow("unknown login") << "NINGUEM" << QStringList{};
}

// Asks the same question of the function and of the view and expects one answer from both, so a
// change to the permission rule in just one of them fails here.
void tst_StandInRoutines::companiesTheUserMaySee()
{
    QFETCH(QString, user);
    QFETCH(QStringList, companies);
    m_db->setUser(user);
    // The company list of the detail screen asks the function, the list screen the view.
    QStringList byFunction;
    // Keeps only the text before the first '|', which is the company code. The name columns after
    // it are selected because the statement has them, but they are not compared.
    for (const QString &row :
         m_db->rows(QStringLiteral("select codigo_empresa, razao_social nome, '('||to_char(codigo_empresa,'09')||') '||"
                                   "razao_social razao_social from korva_fis.empresa "
                                   "where KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1 order by empresa.razao_social")))
        byFunction << row.section(u'|', 0, 0);
    // The statement orders by company name, so the codes must be put in numeric order before they
    // can match the expected list.
    QCOMPARE(sortedNumbers(byFunction), companies);
    // The view's codes are compared without sorting in the test, so this also checks that "order
    // by 1" sorts them.
    QCOMPARE(m_db->rows(QStringLiteral("select x.codigo_empresa from korva.empresas_permitidas x order by 1")), companies);
    // A null code must give a plain 0. A null result would read "<null>" and fail.
    QCOMPARE(m_db->scalar(QStringLiteral("select korva.permissao_empresa(null) from dual")), QStringLiteral("0"));
}

// Sets and reads the company on two sessions by turns. Both use one file, so a value kept in the
// file and not per connection would show up in the other session.
void tst_StandInRoutines::currentCompanyBelongsToTheConnection()
{
    DemoSession other(m_file->path(), QStringLiteral("DEMO"), QStringLiteral("Data_Base_2"));
    // Before any SET_EMPRESA the current company is null, not 0.
    QCOMPARE(m_db->scalar(empresaAtual), QStringLiteral("<null>"));

    // The value is bound as a double but must read back as "3", without a decimal part.
    m_db->exec(setEmpresa, {{QStringLiteral("empresa"), 3.0}});
    QCOMPARE(m_db->scalar(empresaAtual), QStringLiteral("3"));
    QCOMPARE(other.scalar(empresaAtual), QStringLiteral("<null>"));

    other.exec(setEmpresa, {{QStringLiteral("empresa"), 4.0}});
    QCOMPARE(other.scalar(empresaAtual), QStringLiteral("4"));
    // Read again after the other session has set 4, to show that its call did not replace this
    // session's 3.
    QCOMPARE(m_db->scalar(empresaAtual), QStringLiteral("3"));

    // Used without parentheses in a WHERE clause, as the company logo is read.
    QCOMPARE(m_db->rows(QStringList{QStringLiteral("SELECT CODIGO_EMPRESA FROM KORVA_FIS.EMPRESA"),
                                    QStringLiteral(" WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA")}),
             QStringList{QStringLiteral("3")});
}

void tst_StandInRoutines::unknownCompanyIsRejected()
{
    // A valid company is set first, so that the last check can tell "left unchanged" from "never
    // set".
    m_db->exec(setEmpresa, {{QStringLiteral("empresa"), 1.0}});
    QCOMPARE(errorOf([&] { m_db->exec(setEmpresa, {{QStringLiteral("empresa"), 987.0}}); }),
             QStringLiteral("ORA-20001: Empresa 987 não cadastrada."));
    // An empty QVariant binds null, which has its own message apart from that for an unknown code.
    QCOMPARE(errorOf([&] { m_db->exec(setEmpresa, {{QStringLiteral("empresa"), QVariant()}}); }),
             QStringLiteral("ORA-20001: Empresa não informada."));
    // Both refused calls must leave the company at 1: the check has to come before the value is
    // stored.
    QCOMPARE(m_db->scalar(empresaAtual), QStringLiteral("1"));
}

// Each row pairs a statement that breaks one constraint with the sentence the user should read.
// The wording names columns and tables, so renaming either in the demo schema changes the expected
// text too.
void tst_StandInRoutines::constraintErrorsAreWorded_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("wording");
    QTest::newRow("key taken")
        << "insert into korva_fis.empresa (codigo_empresa, razao_social, cnpj) values (1, 'OUTRA', '00.000.000/0001-91')"
        << "Já existe um registro com o mesmo valor em CODIGO_EMPRESA (tabela KORVA_FIS.EMPRESA). "
           "Verifique os dados informados.";
    QTest::newRow("pair taken") << "insert into korva.usuario_empresa (usuario, codigo_empresa) values ('DEMO', 1)"
                                << "Já existe um registro com os mesmos valores em USUARIO e CODIGO_EMPRESA "
                                   "(tabela KORVA.USUARIO_EMPRESA). Verifique os dados informados.";
    // Shared by the next two rows: a missing parent record and a parent still in use get the same
    // sentence, which therefore has to describe both cases.
    const QString reference = QStringLiteral(
        "Operação não permitida: um código informado não existe no cadastro a que se refere, "
        "ou o registro que se quer excluir ou alterar ainda é usado por outros cadastros.");
    QTest::newRow("code without its record") << "insert into korva.usuario_empresa (usuario, codigo_empresa) values ('DEMO', 99)"
                                             << reference;
    QTest::newRow("record still used") << "delete korva_fis.empresa where codigo_empresa = 1" << reference;
    // NOME is left out of the insert, so it is null and the required-column rule fails.
    QTest::newRow("required column") << "insert into korva.usuario (usuario) values ('NOVO')"
                                     << "O campo NOME (tabela KORVA.USUARIO) é de preenchimento obrigatório.";
    // Oracle treats an empty text as null. The update must therefore fail as a missing value and
    // not store ''.
    QTest::newRow("empty text is null") << "update korva_fis.empresa set razao_social = '' where codigo_empresa = 1"
                                        << "O campo RAZAO_SOCIAL (tabela KORVA_FIS.EMPRESA) é de preenchimento obrigatório.";
    // A check without a name is reported by its expression, here with 5 outside (0, 1). The next
    // row shows that a named check is reported by its name.
    QTest::newRow("rule") << "insert into korva.usuario (usuario, nome, ativo) values ('NOVO', 'NOVO USUÁRIO', 5)"
                          << "Valor não permitido: a regra de validação \"ATIVO IN (0, 1)\" não foi atendida.";
    // Company 3 is given as its own branch, which the named check refuses.
    QTest::newRow("named rule") << "insert into korva_fis.filial (codigo_empresa, codigo_empresa_filial) values (3, 3)"
                                << "Valor não permitido: a regra de validação \"CK_FILIAL_DISTINTA\" não foi atendida.";
}

// Works in two steps, as a caller would: catch the raw error, then have mensagem_erro put it into
// words.
void tst_StandInRoutines::constraintErrorsAreWorded()
{
    QFETCH(QString, failing);
    QFETCH(QString, wording);
    const QString raw = errorOf([&] { m_db->exec(failing); });
    // Makes sure the statement really failed on a constraint. If it succeeded, raw would be empty
    // and the wording check would fail with a less helpful message.
    QVERIFY2(raw.contains(QLatin1String("constraint failed")), qPrintable(raw));
    QCOMPARE(m_db->scalar(mensagemErro, {{QStringLiteral("1"), raw}}), wording);
}

// Covers texts that are not constraint errors. An ORA number in front is removed and the first
// letter made a capital, so "ORA-01979: senha ausente" becomes "Senha ausente". Texts without such
// a number pass unchanged, line breaks included, and empty or blank ones get a fixed sentence.
void tst_StandInRoutines::otherTextsAreWorded_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("wording");
    QTest::newRow("own error") << "ORA-20001: Empresa 987 não cadastrada." << "Empresa 987 não cadastrada.";
    QTest::newRow("own error in lower case")
        << "ORA-01979: senha ausente ou inválida para a role 'KORVA_USER'"
        << "Senha ausente ou inválida para a role 'KORVA_USER'";
    QTest::newRow("module message") << "Sequence SQ_X não existe!" << "Sequence SQ_X não existe!";
    QTest::newRow("engine text") << "database is locked" << "database is locked";
    QTest::newRow("two lines") << "Primeira linha\nSegunda linha" << "Primeira linha\nSegunda linha";
    QTest::newRow("empty") << "" << "Ocorreu um erro sem descrição.";
    QTest::newRow("blank") << "   " << "Ocorreu um erro sem descrição.";
}

void tst_StandInRoutines::otherTextsAreWorded()
{
    QFETCH(QString, raw);
    QFETCH(QString, wording);
    // The text is bound and not pasted into the statement, so the single quotes in some rows need
    // no doubling.
    QCOMPARE(m_db->scalar(mensagemErro, {{QStringLiteral("1"), raw}}), wording);
}

// Follows pending rows as grava_inconsistencia turns them into records of the calling session. The
// two sessions take turns, so each step shows whose rows it touches: recording takes whatever is
// pending, while clearing removes only the caller's own records.
void tst_StandInRoutines::inconsistenciesAreRecordedAndCleared()
{
    // The pieces are joined without line breaks, so the leading spaces are what separates BEGIN
    // from the call.
    const QString grava = QStringLiteral("BEGIN") + QStringLiteral("  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;")
        + QStringLiteral("END;");
    const QString zera = QStringLiteral("BEGIN") + QStringLiteral("  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;")
        + QStringLiteral("END;");
    // Holds two statements in one block, a package call and a plain DELETE, so both have to be
    // run.
    const QString limpa = QStringLiteral("BEGIN")
        + QStringLiteral("  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;")
        + QStringLiteral("  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE SESSAO = USERENV('SESSIONID');")
        + QStringLiteral("END;");
    const QStringList report = {QStringLiteral("select i.*,"), QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
                                QStringLiteral("  from korva_fis.inconsistencia_contabilizacao i"),
                                QStringLiteral(" where i.sessao = userenv('SESSIONID')"), QStringLiteral("order by i.data,"),
                                QStringLiteral("         i.especie")};
    const QString pending = QStringLiteral("select count(*) from korva_fis.inconsistencia_contabil_pendente");
    // Counts the records of every session, while the descriptions query below reads only the
    // caller's. Comparing the two shows whether a change reached another session's rows.
    const QString recorded = QStringLiteral("select count(*) from korva_fis.inconsistencia_contabilizacao");
    const QString descriptions = QStringLiteral("select descricao_erro from korva_fis.inconsistencia_contabilizacao "
                                                "where sessao = userenv('SESSIONID')");

    // Another session records the demo's pending inconsistencies first.
    DemoSession other(m_file->path(), QStringLiteral("DEMO"), QStringLiteral("Data_Base_2"));
    // The number is read from the demo data and not written into the test, so the later counts
    // follow when that data changes.
    const int theirs = other.scalar(pending).toInt();
    // With nothing pending at the start, the checks on the other session's rows would pass without
    // proving anything.
    QVERIFY(theirs > 0);
    other.exec(grava);
    // Seen from the first session, the pending table is now empty: recording uses up the rows for
    // everyone, not just for the session that recorded them.
    QCOMPARE(m_db->scalar(pending), QStringLiteral("0"));
    QCOMPARE(m_db->rows(report), QStringList());

    m_db->exec(QStringLiteral("insert into korva_fis.inconsistencia_contabil_pendente (id_inconsistencia, codigo_empresa, "
                              "data, descricao_erro) values (90, 1, sysdate, 'Inconsistência desta sessão')"));
    m_db->exec(grava);
    QCOMPARE(m_db->scalar(recorded), QString::number(theirs + 1)); // committed, keys after the others
    QCOMPARE(m_db->rows(descriptions), QStringList{QStringLiteral("Inconsistência desta sessão")});
    const QStringList rows = other.rows(report);
    QCOMPARE(rows.size(), theirs);
    for (const QString &row : rows) {
        const QStringList columns = row.split(u'|');
        // Index 6 is taken as the full description among the table's own columns, with the
        // shortened one last. Adding or moving a table column before it means changing this index.
        QCOMPARE(columns.last(), columns.at(6).left(250)); // DESCRICAO is the first 250 characters
    }

    // Nothing pending: recording again adds nothing.
    m_db->exec(grava);
    QCOMPARE(m_db->scalar(recorded), QString::number(theirs + 1));

    // This session's one record goes and the other session's rows stay.
    m_db->exec(zera);
    QCOMPARE(m_db->rows(descriptions), QStringList());
    QCOMPARE(other.rows(report).size(), theirs);
    // Run when this session has no records left: it must succeed and leave the total at theirs.
    m_db->exec(limpa);
    QCOMPARE(m_db->scalar(recorded), QString::number(theirs));
    other.exec(limpa);
    QCOMPARE(m_db->scalar(recorded), QStringLiteral("0"));
}

void tst_StandInRoutines::sessionIdBelongsToTheConnection()
{
    const QString sessionId = QStringLiteral("select userenv('SESSIONID') from dual");
    DemoSession other(m_file->path(), QStringLiteral("DEMO"), QStringLiteral("Data_Base_2"));
    const QString mine = m_db->scalar(sessionId);
    QVERIFY(mine.toLongLong() > 0);
    // Asking again must give the same number, since records are stored and later found by it.
    QCOMPARE(m_db->scalar(sessionId), mine);
    QVERIFY(other.scalar(sessionId) != mine);
    QVERIFY(errorOf([&] { m_db->scalar(QStringLiteral("select userenv('TERMINAL') from dual")); })
                .startsWith(QLatin1String("ORA-02003")));
}

// Only the account without children, 1004, expects "0".
void tst_StandInRoutines::leafAccounts_data()
{
    QTest::addColumn<int>("conta");
    QTest::addColumn<QString>("hasChildren");
    QTest::newRow("group") << 1001 << "1";
    QTest::newRow("summary account") << 1003 << "1";
    QTest::newRow("posting account") << 1004 << "0";
}

// Calls the function once in a select list and once in a WHERE clause, each time with a column of
// the row being read as its argument.
void tst_StandInRoutines::leafAccounts()
{
    QFETCH(int, conta);
    QFETCH(QString, hasChildren);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) "
                                         "FROM KORVA_FIS.CONTA_CONTABIL CC WHERE CC.CODIGO_EMPRESA = 1 AND CC.CONTA = :conta"),
                          {{QStringLiteral("conta"), double(conta)}}),
             hasChildren);
    // The search list of the expense accounts offers posting accounts only.
    const QStringList offered = m_db->rows(QStringLiteral(
        "select conta from korva_fis.conta_contabil c where codigo_empresa = 1 "
        "and korva_fis.pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0 and ativa = 1"));
    // The two sides must agree: 1001 has children and must be absent, 1004 has none and must be
    // present. The list also asks for ativa = 1, so a posting account used here has to be active.
    QCOMPARE(offered.contains(QString::number(conta)), hasChildren == u"0");
}

void tst_StandInRoutines::roleIsEnabledByItsPassword_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("error");
    const QString wrong = QStringLiteral("ORA-01979: senha ausente ou inválida para a role 'KORVA_USER'");
    QTest::newRow("right password") << rolePassword << rolePassword << "";
    const QString quoted = QStringLiteral("Se'nha \"29\" ok");
    QTest::newRow("quotes of both kinds") << quoted << quoted << "";
    // The given password is the stored one without its last three characters, so a comparison that
    // stops at an inner quote or matches only the beginning would be caught.
    QTest::newRow("quotes, wrong password") << quoted << "Se'nha \"29\"" << wrong;
    QTest::newRow("wrong password") << rolePassword << "SENHAERRADA123" << wrong;
    QTest::newRow("letter case matters") << rolePassword << rolePassword.toLower() << wrong;
    QTest::newRow("no password") << rolePassword << "" << wrong;
    QTest::newRow("none stored") << "" << rolePassword
                                 << "ORA-01924: a role 'KORVA_USER' não foi concedida ou não existe";
}

// Makes its own file and session, because the stored password is an option given when the demo
// file is created.
void tst_StandInRoutines::roleIsEnabledByItsPassword()
{
    QFETCH(QString, stored);
    QFETCH(QString, given);
    QFETCH(QString, error);
    DemoFile file(DemoOptions{stored});
    DemoSession db(file.path(), QStringLiteral("DEMO"), QStringLiteral("Papel"));
    // Stays empty when the call succeeds. After an error it holds the statement text carried by
    // the exception.
    QString statement;
    try {
        db.exec(setRole, {{QStringLiteral("senha"), given}});
    } catch (const DatabaseError &e) {
        QCOMPARE(e.message(), error);
        statement = e.statement();
    }
    // Also catches an error that was expected but never raised: the role would then be set, while
    // an empty value is expected.
    QCOMPARE(db.session().variables.value(QStringLiteral("SYS.DBMS_SESSION.ROLE")).toString(),
             error.isEmpty() ? QStringLiteral("KORVA_USER") : QString());
    // The password must not appear in the reported statement or message. An empty one is skipped
    // because every text contains the empty text.
    if (!error.isEmpty() && !given.isEmpty())
        QVERIFY(!statement.contains(given) && !error.contains(given));
}

// The rows are inserted in the reverse of their n_value order, so the ordered read cannot match by
// chance.
void tst_StandInRoutines::handOverTableBelongsToTheConnection()
{
    // What the host writes on its connection before it hands the connection over.
    m_db->exec(QStringLiteral("insert into korva.korva_session (name, c_value, n_value) values (:name, :valor, :ordem)"),
               {{QStringLiteral("name"), QStringLiteral("*BDE*LANGUAGE")}, {QStringLiteral("valor"), QStringLiteral("3")},
                {QStringLiteral("ordem"), 2}});
    m_db->exec(QStringLiteral("insert into korva.korva_session (name, c_value, n_value) values (:name, :valor, :ordem)"),
               {{QStringLiteral("name"), QStringLiteral("*BDE*USER NAME")}, {QStringLiteral("valor"), QStringLiteral("DEMO")},
                {QStringLiteral("ordem"), 1}});
    // Opened after the inserts, so it would see the rows if they were visible outside the
    // connection that wrote them.
    DemoSession other(m_file->path(), QStringLiteral("DEMO"), QStringLiteral("Data_Base_2"));
    // In LIKE only % stands for other characters here; the asterisks are part of the names.
    const QString read = QStringLiteral("select * from korva.korva_session where name like '*BDE*%' order by n_value");
    QCOMPARE(other.rows(read), QStringList{});
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    QCOMPARE(m_db->rows(read), (QStringList{QStringLiteral("*BDE*USER NAME|DEMO|1"), QStringLiteral("*BDE*LANGUAGE|3|2")}));
    // exec() returns the number of rows affected, here both inserted rows.
    QCOMPARE(m_db->exec(QStringLiteral("delete korva.korva_session where name like '*BDE*%'")), 2);
    QCOMPARE(m_db->rows(read), QStringList{});
}

void tst_StandInRoutines::nlsParametersAreRecorded()
{
    m_db->exec(QStringLiteral("BEGIN KORVA.SET_NLS_PARAMETERS; END;"));
    // The first character is the decimal sign and the second the group separator, so a number
    // reads 1.234,5.
    QCOMPARE(m_db->session().variables.value(QStringLiteral("NLS_SESSION_PARAMETERS.NLS_NUMERIC_CHARACTERS")).toString(),
             QStringLiteral(",."));
    QCOMPARE(m_db->session().variables.value(QStringLiteral("NLS_SESSION_PARAMETERS.NLS_DATE_FORMAT")).toString(),
             QStringLiteral("DD/MM/YYYY"));
}

// Runs without a GUI application, so no display is needed. The moc include that follows is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_StandInRoutines)
#include "tst_StandInRoutines.moc"
