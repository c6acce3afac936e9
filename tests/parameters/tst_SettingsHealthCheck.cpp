// SPDX-License-Identifier: MIT
// "Verificar configurações" on the demo database seeded with a known set of problems: a code
// that no longer exists, an inactive issuer, a rate that breaks a save rule and an inactive user
// in an authorisation list. Exactly those are found, with the rules' own words and severities,
// and nothing is written; a double click opens the company's detail screen on the setting.
#include "core/KorvaException.h"
#include "parameters/SettingIndex.h"
#include "parameters/SettingsHealthCheckDialog.h"
#include "parameters/U_ParametroTransportadoraDetalhe.h"
#include "parameters/U_ParametrosTransportadora.h"
#include "standin/DemoSession.h"
#include "widgets/DBEdit.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/MessageService.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

class tst_SettingsHealthCheck : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void findsExactlyTheSeededProblemsAndWritesNothing();
    void filtersAndSorts();
    void doubleClickOpensTheCompanyOnTheSetting();

private:
    QStringList found(const SettingsHealthCheckDialog &dialog);
    QString everything();

    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<DemoSession> m_session;
    QStringList m_messages;
    QStringList m_errors;
};

void tst_SettingsHealthCheck::initTestCase()
{
    MessageService::setResponder([this](MessageService::Kind, const QString &text, MessageService::Buttons) {
        m_messages << text;
        return MessageService::No;
    });
    ExceptionGuard::setHandler([this](QObject *, const std::exception &e) {
        const auto *k = dynamic_cast<const KorvaException *>(&e);
        m_errors << (k ? k->message() : QString::fromUtf8(e.what()));
    });
}

void tst_SettingsHealthCheck::init()
{
    m_file = std::make_unique<DemoFile>();
    m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
    for (const char *seed : {
             // An insurance instruction that no longer exists.
             "update korva_ven.parametros set id_ocorrencia_seguro = 9999 where codigo_empresa = 2",
             // Company 3's issuer became inactive.
             "update korva_ven.entidade set ativa = 0 where id_entidade = 3",
             // A taxed ICMS situation without its rate.
             "update korva_ven.parametros set cte_cst_icms_entrada_cf = '00', cte_aliquota_icms_cf = 0 "
             "where codigo_empresa = 4",
             // A dismissed employee left in an authorisation list.
             "insert into korva_ven.parametros_usuario_fecham_ped (id_param_usuario_fecham_ped, codigo_empresa, usuario, "
             "permite_fechar_pedido, permite_alterar_pedido) values (99, 1, 'JPEREIRA', 1, 0)",
         })
        m_session->exec(QString::fromLatin1(seed));
    m_messages.clear();
    m_errors.clear();
}

void tst_SettingsHealthCheck::cleanup()
{
    m_session.reset();
}

QStringList tst_SettingsHealthCheck::found(const SettingsHealthCheckDialog &dialog)
{
    QStringList lines;
    for (const SettingsHealthCheck::Problem *p : dialog.mostrados())
        lines << QStringLiteral("%1 | %2 | %3 | %4")
                     .arg(qint64(p->company))
                     .arg(p->setting, p->problem, dialog.gravidade(p->severity));
    return lines;
}

QString tst_SettingsHealthCheck::everything()
{
    QStringList all;
    for (const char *table : {"korva_ven.parametros", "korva_ven.parametros_usuario_fecham_ped", "korva_ven.entidade"})
        all << m_session->rows(QStringLiteral("select * from %1 order by 1").arg(QString::fromLatin1(table)));
    all << m_session->scalar(QStringLiteral("select count(*) from korva_ven.historico_parametros"));
    return all.join(u'\n');
}

void tst_SettingsHealthCheck::findsExactlyTheSeededProblemsAndWritesNothing()
{
    const QString before = everything();
    SettingsHealthCheckDialog dialog(nullptr);
    QVERIFY(dialog.verifica());
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'\n')));
    dialog.ordena(0);
    const QStringList expected = {
        QStringLiteral("1 | Permissões › Pedido › Fechamento de Pedidos | Atenção! Esse Usuário encontra-se "
                       "inativado no Sistema. Verificar o Cadastro de Entidades! (JPEREIRA) | Aviso"),
        QStringLiteral("2 | CTe › Financeiro › Instrução Seguro | Instrução inválida ou não cadastrada. (9999) | Aviso"),
        QStringLiteral("3 |  | Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de "
                       "Entidades! | Erro"),
        // The demo's own: company 4 keeps a toll instruction whose row was deleted.
        QStringLiteral("4 | CTe › Financeiro › Instrução Pedágio | Instrução inválida ou não cadastrada. (77) | Aviso"),
        QStringLiteral("4 |  | Atenção! A Situação Tribuária ICMS informada é tributada, a alíquota informada deverá ser "
                       "maior que 0 (Zero). Por favor verifique. | Erro"),
    };
    QCOMPARE(found(dialog).join(u'\n'), expected.join(u'\n'));
    QCOMPARE(everything(), before);
}

void tst_SettingsHealthCheck::filtersAndSorts()
{
    SettingsHealthCheckDialog dialog(nullptr);
    QVERIFY(dialog.verifica());
    dialog.cmbGravidade->setCurrentIndex(dialog.cmbGravidade->findData(int(SettingsHealthCheck::Severity::Error)));
    dialog.ordena(0);
    dialog.ordena(0); // the same column again: descending
    QStringList companies;
    for (const SettingsHealthCheck::Problem *p : dialog.mostrados())
        companies << QString::number(qint64(p->company));
    QCOMPARE(companies, (QStringList{"4", "3"}));
    dialog.cmbGravidade->setCurrentIndex(0);
    dialog.edtFiltro->setText(QStringLiteral("instrucao seguro"));
    QCOMPARE(dialog.mostrados().size(), size_t(1));
    QCOMPARE(dialog.mostrados().front()->company, 2.0);
}

void tst_SettingsHealthCheck::doubleClickOpensTheCompanyOnTheSetting()
{
    TF_ParametrosTransportadora list;
    list.show();
    bool shown = false;
    QTimer::singleShot(0, list.detalhe, [&] {
        // After the setting search's jump, which runs once the screen shows.
        QTimer::singleShot(0, list.detalhe, [&] {
            shown = true;
            QCOMPARE(list.detalhe->MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 2);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list.detalhe->editFor(QStringLiteral("ID_OCORRENCIA_SEGURO"))));
            list.detalhe->done(QDialog::Rejected);
        });
    });
    list.abreNaConfiguracao(2, SettingIndex::indexOf(QStringLiteral("edtOcorrenciaSeguro")));
    QVERIFY(shown);
}

QTEST_MAIN(tst_SettingsHealthCheck)
#include "tst_SettingsHealthCheck.moc"
