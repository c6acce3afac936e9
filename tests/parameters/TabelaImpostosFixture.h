// SPDX-License-Identifier: MIT
#pragma once

// The tax table screens on a fresh demo database per test, with the search dialog
// the module creates at load time, scripted message answers and the errors that reached the
// application-wide handler.
#include "framework/C_PesquisaGlobal5.h"
#include "framework/LookupScript.h"
#include "parameters/MonthYear.h"
#include "parameters/U_TabelaImpostos.h"
#include "parameters/U_TabelaImpostosDetalhe.h"
#include "standin/DemoSession.h"
#include "support/MessageScript.h"
#include "widgets/MessageService.h"

#include <QDir>
#include <QLineEdit>
#include <QMap>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

class TabelaImpostosFixture
{
protected:
    void startProgram()
    {
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
        MessageScript::record(m_messages, m_answer, MessageScript::Kinds::Shown);
        MessageScript::catchErrors(m_messages, QStringLiteral("E:"));
    }
    void endProgram()
    {
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
    }

    // A fresh database with the ISS versions the cases need: one that ended on 29/02/2024
    // before the open one of 03/2024, and two single-month versions of 06/2024.
    void startTest()
    {
        m_file = std::make_unique<DemoFile>();
        m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
        addBand(951, 4, QDate(2023, 1, 1), QDate(2024, 2, 29));
        addBand(952, 4, QDate(2024, 3, 1), QDate());
        addBand(953, 4, QDate(2024, 6, 1), QDate(2024, 6, 30));
        addBand(954, 4, QDate(2024, 6, 1), QDate(2024, 7, 1));
        m_list = std::make_unique<TF_TabelaImpostos>();
        m_messages.clear();
        m_answer = MessageService::No;
    }
    void endTest()
    {
        m_list.reset();
        m_session.reset();
        m_file.reset();
    }

    void addBand(int id, int tipo, const QDate &inicio, const QDate &fim)
    {
        m_session->exec(QStringLiteral("INSERT INTO KORVA_FIS.TABELA_IMPOSTOS (ID_TABELA_IMPOSTOS, CODIGO_TIPO_IMPOSTO, ALIQUOTA, "
                                       "COMPETENCIA_INICIAL, COMPETENCIA_FINAL) VALUES (:ID, :TIPO, 5, :INICIO, :FIM)"),
                        {{QStringLiteral("ID"), id},
                         {QStringLiteral("TIPO"), tipo},
                         {QStringLiteral("INICIO"), inicio},
                         {QStringLiteral("FIM"), fim.isValid() ? QVariant(fim) : QVariant()}});
    }

    // Every band by id: "MM/YYYY→DD/MM/YYYY", or "→aberta" while open.
    QMap<int, QString> bands()
    {
        QMap<int, QString> out;
        const QStringList rows = m_session->rows(QStringLiteral(
            "select id_tabela_impostos, to_char(competencia_inicial, 'mm/yyyy'), "
            "nvl(to_char(competencia_final, 'dd/mm/yyyy'), 'aberta') from korva_fis.tabela_impostos"));
        for (const QString &row : rows)
            out.insert(row.section(u'|', 0, 0).toInt(), row.section(u'|', 1, 1) + QStringLiteral("→") + row.section(u'|', 2, 2));
        return out;
    }
    // What changed between two snapshots, by id: new bands start with "nova ".
    static QStringList changes(const QMap<int, QString> &before, const QMap<int, QString> &after)
    {
        QStringList out;
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (!before.contains(it.key()))
                out << QStringLiteral("nova ") + it.value();
            else if (before.value(it.key()) != it.value())
                out << it.value();
        }
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (!after.contains(it.key()))
                out << QStringLiteral("excluída ") + it.value();
        }
        return out;
    }

    Query &main() { return m_list->MainTable; }
    TF_TabelaImpostosDetalhe *detalhe() { return m_list->detalhe; }

    // The rows of the list: "COMPETENCIA|CODIGO_TIPO_IMPOSTO".
    QStringList listed()
    {
        QStringList out;
        if (!main().isActive())
            return out;
        for (int r = 0; r < main().recordCount(); ++r)
            out << main().value(r, main().fieldByName(QStringLiteral("COMPETENCIA")).index()).toString() + u'|'
                    + Field::toText(main().value(r, main().fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).index()));
        return out;
    }

    // Makes the band with that id the list's current row.
    bool gotoBand(int id)
    {
        for (main().first(); !main().eof(); main().next()) {
            if (main().fieldByName(QStringLiteral("ID_TABELA_IMPOSTOS")).asInteger() == id)
                return true;
        }
        return false;
    }

    void showList()
    {
        m_list->show();
        QApplication::setActiveWindow(m_list.get());
        QVERIFY(QTest::qWaitForWindowActive(m_list.get()));
    }

    // A PNG of the screen, into the folder KORVA_SCREENSHOTS names (none when it is unset).
    static void screenshot(QWidget *w, const QString &name)
    {
        const QString folder = qEnvironmentVariable("KORVA_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        QVERIFY(w->grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    }

    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<DemoSession> m_session;
    std::unique_ptr<TF_TabelaImpostos> m_list;
    QStringList m_messages;
    int m_answer = MessageService::No;
};
