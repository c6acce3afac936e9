// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <exception>

class QPlainTextEdit;
class QToolButton;
class QMenu;

// The module's error dialog and application-wide exception handler: it asks the database how to
// word an error for the user and shows that in a borderless box; errors of the online accounting
// ("CTB_ONLINE") show the accounting inconsistencies they recorded instead, once their report is
// installed.
// Where a responder answers the message boxes (tests, unattended runs) it answers this box too.
class TF_Erro : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *parent = nullptr);

    void Translate(QObject *Sender, const std::exception &E);
    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

    // The raw message of the last error shown.
    QString sMensagemTecnica;

    QPlainTextEdit *Memo1;
    QToolButton *SpeedButton1;
    QMenu *popupMenu;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // True when it showed the inconsistencies.
    bool accountingPath();
};

extern TF_Erro *F_Erro;
