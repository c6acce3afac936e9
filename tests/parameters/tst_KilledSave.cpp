// SPDX-License-Identifier: MIT
// Saves killed at random moments: korva-save-loop saves the parameters row, tax table versions
// and a list row in a loop until it gets SIGKILL; the database must then be intact, and every
// row wholly as one save left it.
#include "standin/DemoSession.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>
#include <csignal>
#include <sqlite3.h>

class tst_KilledSave : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyRowWhollyOldOrNew();

private:
    void check(const QString &path);

    int m_lastSave = 0; // n of the parameters row's last committed save
    int m_versions = 0;
};

void tst_KilledSave::check(const QString &path)
{
    // A fresh connection rolls back what the killed one left half done.
    DemoSession session(path, QStringLiteral("DEMO"), QStringLiteral("Verifica"));
    // The file the killed process wrote itself; a server's files are out of a client's reach.
    if (!TestServer::postgreSql()) {
        sqlite3_stmt *integrity = nullptr;
        QCOMPARE(sqlite3_prepare_v2(session.handle(), "PRAGMA integrity_check", -1, &integrity, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_step(integrity), SQLITE_ROW);
        const QByteArray verdict(reinterpret_cast<const char *>(sqlite3_column_text(integrity, 0)));
        sqlite3_finalize(integrity);
        QCOMPARE(verdict, QByteArray("ok"));
    }

    const QStringList parametros = session.rows(QStringLiteral(
        "select dias_alerta_vecto_seguro, versao_layout_cte, cte_observacao from korva_ven.parametros where codigo_empresa = 1"));
    QCOMPARE(parametros.size(), 1);
    const QStringList p = parametros.first().split(u'|');
    const bool saved = p.at(1) != u"4.00"; // the demo's layout version
    QCOMPARE(p.at(2).startsWith(QStringLiteral("gravação ")), saved);
    if (saved) {
        const int n = p.at(1).toInt();
        m_lastSave = n;
        QCOMPARE(p.at(2), QStringLiteral("gravação %1").arg(n));
        QCOMPARE(p.at(0).toInt(), n % 1000);
    }

    // Versions of the tax table: each one closed the day before the next begins, the last open.
    const QStringList versions = session.rows(QStringLiteral(
        "select competencia_inicial, competencia_final from korva_fis.tabela_impostos where codigo_tipo_imposto = 4 "
        "order by competencia_inicial"));
    m_versions = int(versions.size());
    for (int i = 0; i < versions.size(); ++i) {
        const QStringList v = versions.at(i).split(u'|');
        if (i + 1 == versions.size()) {
            QCOMPARE(v.at(1), QStringLiteral("<null>"));
        } else {
            const QDate next = QDate::fromString(versions.at(i + 1).section(u'|', 0, 0).left(10), QStringLiteral("dd/MM/yyyy"));
            QCOMPARE(QDate::fromString(v.at(1).left(10), QStringLiteral("dd/MM/yyyy")), next.addDays(-1));
        }
    }

    // The list row: its account and its kind are written together.
    const QStringList contas = session.rows(QStringLiteral(
        "select codigo_conta_contabil from korva_fis.conta_contabil order by codigo_conta_contabil"));
    const QStringList first = session.rows(QStringLiteral(
        "select codigo_conta_contabil, tipo_despesa from korva_ven.parametro_conta_despesa where codigo_empresa = 1 "
        "order by id_parametro_conta_despesa"));
    QVERIFY(!first.isEmpty());
    const QStringList c = first.first().split(u'|');
    if (c.at(0) == contas.at(0) || c.at(0) == contas.at(1)) {
        const int kind = c.at(1).toInt();
        if (kind == 0 || kind == 1)
            QCOMPARE(c.at(0), contas.at(kind));
    }
}

void tst_KilledSave::everyRowWhollyOldOrNew()
{
    DemoFile file;
    auto *random = QRandomGenerator::global();
    for (int round = 0; round < 5; ++round) {
        QProcess loop;
        loop.start(QStringLiteral(KORVA_SAVE_LOOP_PATH), {file.path()});
        QVERIFY(loop.waitForStarted());
        QVERIFY2(loop.waitForReadyRead(15000), loop.readAllStandardError().constData());
        QCOMPARE(loop.readLine().trimmed(), QByteArray("ready"));
        QTest::qWait(int(random->bounded(20, 400)));
        QVERIFY2(loop.state() == QProcess::Running, loop.readAllStandardError().constData());
        ::kill(pid_t(loop.processId()), SIGKILL);
        QVERIFY(loop.waitForFinished(5000));
        QCOMPARE(loop.exitStatus(), QProcess::CrashExit);
        check(file.path());
        if (QTest::currentTestFailed())
            return;
        qInfo("round %d: parameters save %d committed, %d tax versions", round, m_lastSave, m_versions);
    }
    // The loop got to save, so the kills did land among saves.
    QVERIFY(m_lastSave > 0);
    QVERIFY(m_versions > 0);
}

QTEST_MAIN(tst_KilledSave)
#include "tst_KilledSave.moc"
