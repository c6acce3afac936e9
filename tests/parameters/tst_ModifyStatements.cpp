// SPDX-License-Identifier: MIT
// Every modify statement the module gives an update object, found where its sources set them:
// each has the shape the row check reads before a save, and that read runs on the engine. A
// statement the check could not read would save over another user's change unseen.
#include "db/Connection.h"
#include "db/ModifyStatement.h"
#include "parameters/ParametrosSql.h"
#include "parameters/SubRecordTable.h"
#include "parameters/TabelaImpostosSql.h"
#include "parameters/UserListTable.h"
#include "sql/SqlTranslationError.h"
#include "sql/SqlTranslator.h"
#include "sql/TranslatedStatement.h"
#include "standin/DemoSession.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

#include <functional>

namespace {

using Statements = QList<QPair<QString, QStringList>>; // name, lines

template<class Table>
Statements ofEveryList()
{
    Statements out;
    for (const auto &list : Table::lists())
        out.append({QString::fromLatin1(list.query), Table::modifySql(list)});
    return out;
}

// How the sources give an update object its modify statement, and the statements each gives.
const QHash<QString, std::function<Statements()>> &givers()
{
    static const QHash<QString, std::function<Statements()>> table = {
        {QStringLiteral("ParametrosSql::modifySql()"), [] { return Statements{{"UPD_MainTable", ParametrosSql::modifySql()}}; }},
        {QStringLiteral("ParametrosSql::modifyNewRowSql()"), [] { return Statements{{"new row", ParametrosSql::modifyNewRowSql()}}; }},
        {QStringLiteral("ParametrosSql::modify2Sql()"), [] { return Statements{{"UPD_MainTable2", ParametrosSql::modify2Sql()}}; }},
        {QStringLiteral("TabelaImpostosSql::modifySql()"), [] { return Statements{{"tax tables", TabelaImpostosSql::modifySql()}}; }},
        {QStringLiteral("SubRecordTable::modifySql(m_list)"), &ofEveryList<SubRecordTable>},
        {QStringLiteral("UserListTable::modifySql(m_list)"), &ofEveryList<UserListTable>},
    };
    return table;
}

struct Found
{
    QString where;    // file:line
    QString argument; // the statement as the call writes it
};

// Every "setSql(UpdateSql::Kind::Modify, ...)" of the module's sources.
QList<Found> modifyCalls()
{
    static const QRegularExpression call(QStringLiteral("setSql\\(\\s*UpdateSql::Kind::Modify\\s*,\\s*(.*?)\\);"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QString root = qEnvironmentVariable("KORVA_SOURCE_DIR") + QStringLiteral("/src");
    QList<Found> found;
    QDirIterator files(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto it = call.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            const int line = int(text.left(m.capturedStart()).count(u'\n')) + 1;
            found.append({QDir(root).relativeFilePath(file.fileName()) + u':' + QString::number(line),
                          m.captured(1).simplified()});
        }
    }
    return found;
}

// The lines of a braced list of string literals ({"...", "..."}), or none when it is something else.
std::optional<QStringList> literalLines(const QString &argument)
{
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    if (!argument.startsWith(u'{') || !argument.endsWith(u'}'))
        return std::nullopt;
    QStringList lines;
    for (auto it = literal.globalMatch(argument); it.hasNext();)
        lines << it.next().captured(1);
    return lines;
}

} // namespace

class tst_ModifyStatements : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void checkReadsEveryOne_data();
    void checkReadsEveryOne();
    void unreadableUpdateIsAnError_data();
    void unreadableUpdateIsAnError();

private:
    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<DemoSession> m_session;
};

void tst_ModifyStatements::initTestCase()
{
    m_file = std::make_unique<DemoFile>();
    m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
}

void tst_ModifyStatements::checkReadsEveryOne_data()
{
    QTest::addColumn<QString>("sql");
    const QList<Found> calls = modifyCalls();
    QVERIFY2(calls.size() >= givers().size(), "the sources were not found (KORVA_SOURCE_DIR)");
    for (const Found &call : calls) {
        if (const auto lines = literalLines(call.argument)) {
            QTest::newRow(qPrintable(call.where)) << lines->join(u'\n');
            continue;
        }
        const auto giver = givers().constFind(call.argument);
        QVERIFY2(giver != givers().cend(),
                 qPrintable(QStringLiteral("%1 sets a modify statement this test does not know: %2").arg(call.where, call.argument)));
        for (const auto &[name, lines] : giver.value()())
            QTest::newRow(qPrintable(call.where + u' ' + name)) << lines.join(u'\n');
    }
}

void tst_ModifyStatements::checkReadsEveryOne()
{
    QFETCH(QString, sql);
    static const QRegularExpression onlyComments(QStringLiteral("^\\s*(/\\*.*?\\*/\\s*)*$"),
                                                 QRegularExpression::DotMatchesEverythingOption);
    if (onlyComments.match(sql).hasMatch())
        return; // writes nothing, checks nothing
    std::shared_ptr<const ModifyStatement> shape;
    try {
        shape = ModifyStatement::of(sql);
    } catch (const std::exception &e) {
        QFAIL(e.what());
    }
    QVERIFY2(shape, qPrintable(sql));
    // The read the check makes, as the save makes it on this engine, runs: its columns and
    // expressions exist in the table it names.
    Connection &connection = m_session->database().connection();
    const auto translated = connection.translator().translate(shape->currentValuesSql(connection.locksRows(), true));
    const TranslatedPart &read = translated->parts.front();
    m_session->database().startTransaction();
    const auto cursor = connection.execute(read, QVector<QVariant>(read.params.size()));
    // Each column, and for a value written through an expression that value as read and as written.
    int expressions = 0;
    for (int c = 0; c < shape->columns().size(); ++c)
        expressions += shape->storedAsReadAt(c) >= 0 ? 1 : 0;
    QCOMPARE(cursor->columnCount(), int(shape->columns().size()) + 2 * expressions);
    m_session->database().rollback();
}

void tst_ModifyStatements::unreadableUpdateIsAnError_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("columns from a query") << "UPDATE t SET (a, b) = (SELECT x, y FROM u) WHERE k = :OLD_K";
    QTest::newRow("empty assignment") << "UPDATE t SET a = :A, , b = :B WHERE k = :OLD_K";
    QTest::newRow("no value") << "UPDATE t SET a = WHERE k = :OLD_K";
    QTest::newRow("no table") << "UPDATE SET a = :A WHERE k = :OLD_K";
}

void tst_ModifyStatements::unreadableUpdateIsAnError()
{
    QFETCH(QString, sql);
    QVERIFY_THROWS_EXCEPTION(SqlTranslationError, ModifyStatement::of(sql));
}

QTEST_MAIN(tst_ModifyStatements)
#include "tst_ModifyStatements.moc"
