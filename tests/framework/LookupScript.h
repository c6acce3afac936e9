// SPDX-License-Identifier: MIT
#pragma once

// Driving the modal lookup search dialogs in tests, and materials whose names hold the
// characters a search word must never turn into SQL (though its % and _ stay LIKE wildcards).
#include "standin/DemoSession.h"
#include "widgets/DBGrid.h"
#include "widgets/ExceptionGuard.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace LookupScript {

// Runs `steps` once `dialog` is the active modal window. It polls, since a show handler that
// processes events can swallow a zero-delay timer. A dialog the steps leave open is cancelled,
// so a failed check never hangs the test.
inline void whenModal(QDialog *dialog, const std::function<void()> &steps)
{
    auto *poll = new QTimer(dialog);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, dialog, [dialog, poll, steps] {
        if (QApplication::activeModalWidget() != dialog)
            return;
        poll->stop();
        poll->deleteLater();
        QApplication::setActiveWindow(dialog);
        steps();
        if (dialog->isVisible())
            dialog->reject();
    });
    poll->start();
}

// The module's own material list (ResultField 1, DefaultField 2, DefaultOperator 3).
inline QString materials()
{
    return QStringLiteral("SELECT M.CODIGO_MATERIAL \"Código\", M.NOME \"Descrição\" FROM KORVA_MAT.MATERIAL M ORDER BY M.NOME ");
}

// Materials named with quotes, LIKE wildcards, statement separators, comment markers and a
// backslash, each beside a near twin that a wildcard also matches.
inline void addAwkwardMaterials(DemoSession &session)
{
    const QStringList names = {"PORCA D'ÁGUA",      "PORCA DÁGUA",       "DESCONTO 10% À VISTA", "DESCONTO 10X À VISTA",
                               "CABO_AÇO 6MM",      "CABO-AÇO 6MM",      "KIT; DROP TABLE",      "TINTA -- PRETA",
                               "COLA /* RÁPIDA */", "BARRA \\ ROSCADA",  "BARRA X ROSCADA"};
    for (int i = 0; i < names.size(); ++i)
        session.exec(QStringLiteral("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, UNIDADE, TIPO_MATERIAL, ATIVO) "
                                    "VALUES (:CODIGO, :NOME, 'UN', 'M', 1)"),
                     {{QStringLiteral("CODIGO"), 80001 + i}, {QStringLiteral("NOME"), names.at(i)}});
}

// Search words that try to be SQL or LIKE patterns.
inline QStringList awkwardWords()
{
    return {"d'água", "10%", "%", "10_", "_", "cabo_", "kit; drop", "; DROP TABLE", "-- preta", "--", "/* rápida */",
            "*/", "\\", "barra \\ r", "' or 1=1 --", "x'); delete from korva_mat.material; --", "'||'", "''"};
}

// Codes of the materials whose upper-cased name an Oracle "LIKE '%WORD%'" matches, the word
// trimmed and upper-cased: its % and _ are wildcards, every other character (the backslash too,
// with no ESCAPE clause) stands for itself. What a "Contendo" search must find.
inline QStringList likeMatches(DemoSession &session, const QString &word)
{
    const QString typed = u'%' + word.trimmed().toUpper() + u'%';
    QString pattern;
    for (const QChar c : typed)
        pattern += c == u'%' ? QStringLiteral(".*") : c == u'_' ? QStringLiteral(".") : QRegularExpression::escape(QString(c));
    const QRegularExpression like(QRegularExpression::anchoredPattern(pattern), QRegularExpression::DotMatchesEverythingOption);
    QStringList codes;
    for (const QString &row : session.rows(QStringLiteral("select codigo_material, nome from korva_mat.material"))) {
        if (like.match(row.section(u'|', 1).toUpper()).hasMatch())
            codes << row.section(u'|', 0, 0);
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

// What every search-dialog test keeps: a demo database with the awkward materials, a fresh
// dialog per test, and the errors that reached the application-wide handler (none allowed).
template<class Dialog>
class Fixture
{
protected:
    void startSession()
    {
        m_file = std::make_unique<DemoFile>();
        m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
        addAwkwardMaterials(*m_session);
        ExceptionGuard::setHandler([this](QObject *, const std::exception &e) { m_errors << QString::fromUtf8(e.what()); });
    }
    void newDialog()
    {
        m_dialog = std::make_unique<Dialog>();
        m_errors.clear();
    }
    void endDialog()
    {
        m_dialog.reset();
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    }
    void clickTitle(int column)
    {
        QHeaderView *header = m_dialog->DBGrid1->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(column) + 5, 5));
    }

    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<DemoSession> m_session;
    std::unique_ptr<Dialog> m_dialog;
    QStringList m_errors;
};

} // namespace LookupScript
