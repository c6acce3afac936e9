// SPDX-License-Identifier: MIT
#pragma once

// The detail screen's sub-record lists on a fresh copy of the demo database per test: the
// screen shown on a company's row, its row dialogs driven while modal, the search dialog the
// module creates at load time, scripted message answers ("W:" warning, "E:" error, "C:"
// question, "I:" information) and the errors that reached the application-wide handler ("X:").
#include "parameters/DetailShown.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/LookupScript.h"
#include "parameters/U_ParametroTransportadoraDetalhe.h"
#include "parameters/U_ParametrosTransportadora.h"
#include "standin/DemoSession.h"
#include "support/MessageScript.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/MessageService.h"

#include <QTimer>
#include <QToolButton>
#include <QtTest>

class SubRecordFixture
{
protected:
    void startProgram()
    {
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
        MessageScript::record(m_messages, m_answer, MessageScript::Kinds::Shown);
        MessageScript::catchErrors(m_messages, QStringLiteral("X:"));
    }
    void endProgram()
    {
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
    }
    void startTest()
    {
        m_file = std::make_unique<DemoFile>();
        m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
        m_list = std::make_unique<TF_ParametrosTransportadora>();
        m_messages.clear();
        m_answer = MessageService::No;
    }
    void endTest()
    {
        m_list.reset();
        m_session.reset();
        m_file.reset();
    }

    TF_ParametroTransportadoraDetalhe *detalhe() const { return m_list->detalhe; }
    Query &list(const char *query) const { return *detalhe()->query(QString::fromLatin1(query)); }
    QToolButton *button(const char *name) const
    {
        return detalhe()->findChild<QToolButton *>(QString::fromLatin1(name));
    }
    DBGrid *grid(const char *name) const { return detalhe()->grid(QString::fromLatin1(name)); }

    // Runs `inside` while the detail screen is shown on the company's row; leaves it without saving.
    void whileShown(int company, const std::function<void()> &inside)
    {
        m_list->show();
        QVERIFY(DetailShown::goToCompany(m_list->MainTable, company));
        DetailShown::run(detalhe(), m_list->B_Altera, m_answer, inside);
    }
    // The same on a new parameters row.
    void whileNew(const std::function<void()> &inside)
    {
        m_list->show();
        DetailShown::run(detalhe(), m_list->B_Novo, m_answer, inside);
    }

    // Runs `steps` in the row dialog that `open` shows; a dialog the steps leave open is closed
    // without saving. False when the dialog never showed.
    bool inDialog(QDialog *dialog, const std::function<void()> &open, const std::function<void()> &steps)
    {
        bool shown = false;
        LookupScript::whenModal(dialog, [&] {
            shown = true;
            steps();
            m_answer = MessageService::No;
            // A field whose check refuses what it holds keeps the dialog from closing.
            if (dialog->isVisible())
                dialog->reject();
            if (dialog->isVisible())
                dialog->done(QDialog::Rejected);
        });
        open();
        if (!shown) // the poll of a dialog that never showed
            qDeleteAll(dialog->findChildren<QTimer *>(Qt::FindDirectChildrenOnly));
        return shown;
    }

    static void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }

    // Sets a column of the row being edited, as its dialog's edits would.
    static void put(Query &row, const char *column, const QString &value)
    {
        row.fieldByName(QString::fromLatin1(column)).setValue(value.isEmpty() ? QVariant() : QVariant(value.toDouble()));
    }

    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<DemoSession> m_session;
    std::unique_ptr<TF_ParametrosTransportadora> m_list;
    QStringList m_messages;
    int m_answer = MessageService::No;
};
