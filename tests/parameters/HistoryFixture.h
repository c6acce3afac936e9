// SPDX-License-Identifier: MIT
#pragma once

// The parameters screens on a fresh demo database, with what the change history of a company
// holds, for the history's tests.
#include "parameters/DetailShown.h"
#include "framework/LookupScript.h"
#include "core/KorvaException.h"
#include "framework/C_PesquisaGlobal5.h"
#include "parameters/U_ParametroTransportadoraDetalhe.h"
#include "parameters/U_ParametrosTransportadora.h"
#include "standin/DemoSession.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/MessageService.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

class HistoryFixture
{
public:
    QStringList messages;
    QStringList errors;
    int answer = MessageService::Yes;
    std::unique_ptr<DemoFile> file;
    std::unique_ptr<DemoSession> session;
    std::unique_ptr<TF_ParametrosTransportadora> list;

    void installResponders()
    {
        MessageService::setResponder([this](MessageService::Kind, const QString &text, MessageService::Buttons) {
            messages << text;
            return answer;
        });
        ExceptionGuard::setHandler([this](QObject *, const std::exception &e) {
            const auto *k = dynamic_cast<const KorvaException *>(&e);
            errors << (k ? k->message() : QString::fromUtf8(e.what()));
        });
    }

    void start(const QString &user = QStringLiteral("DEMO"), const DemoOptions &options = {})
    {
        file = std::make_unique<DemoFile>(options);
        session = std::make_unique<DemoSession>(file->path(), user);
        list = std::make_unique<TF_ParametrosTransportadora>();
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
        messages.clear();
        errors.clear();
        answer = MessageService::Yes;
    }

    void stop()
    {
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
        list.reset();
        session.reset();
    }

    TF_ParametroTransportadoraDetalhe *detail() const { return list->detalhe; }
    Query &main() const { return list->MainTable; }

    // Runs `inside` while the detail screen is shown on `company`'s row, then leaves it without saving.
    void whileShown(int company, const std::function<void()> &inside)
    {
        list->show();
        QVERIFY(DetailShown::goToCompany(main(), company));
        DetailShown::run(detail(), list->B_Altera, answer, inside);
    }

    // FERNANDO OLIVEIRA (FOLIVEIRA), in no list of company 1, added to its 2nd copy list through
    // the detail screen and removed again; `added` runs in between.
    void addAndRemoveUser(const std::function<void()> &added = {})
    {
        whileShown(1, [&] {
            LookupScript::whenModal(F_PesquisaGlobal5, [] {
                F_PesquisaGlobal5->Word_Search->setText(QStringLiteral("FERNANDO"));
                QTest::keyClick(F_PesquisaGlobal5->Word_Search, Qt::Key_Return);
            });
            detail()->findChild<QToolButton *>(QStringLiteral("B_AdicionaUsuario"))->click();
            if (added)
                added();
            Query *users = detail()->query(QStringLiteral("qryUsuario"));
            for (users->first(); !users->eof() && users->fieldByName(QStringLiteral("USUARIO")).asString() != u"FOLIVEIRA";)
                users->next();
            QVERIFY(!users->eof());
            detail()->findChild<QToolButton *>(QStringLiteral("B_ExcluiUsuario"))->click();
        });
    }

    // The history of a company, oldest first: "CAMPO|VALOR_ANTERIOR|VALOR_NOVO|ACAO|USUARIO|TABELA|CHAVE".
    QStringList entries(int company, const QString &where = QString())
    {
        return session->rows(QStringLiteral("select campo, valor_anterior, valor_novo, acao, usuario, tabela, chave "
                                            "from korva_ven.historico_parametros where codigo_empresa = :e %1 "
                                            "order by id_historico_parametros, ordem")
                                 .arg(where),
                             {{QStringLiteral("e"), company}});
    }

    // Saves company 1 with `changes` made to its row through the detail screen's "Grava";
    // `integration` to the integration settings' row (the FTP login among them).
    void saveCompany1(const QVariantMap &changes, const QVariantMap &integration = {})
    {
        whileShown(1, [&] {
            for (auto it = changes.cbegin(); it != changes.cend(); ++it)
                main().fieldByName(it.key()).setValue(it.value());
            if (!integration.isEmpty())
                list->MainTable2.edit();
            for (auto it = integration.cbegin(); it != integration.cend(); ++it)
                list->MainTable2.fieldByName(it.key()).setValue(it.value());
            detail()->B_Grava->click();
        });
    }
};
