// SPDX-License-Identifier: MIT
#include "U_Erro.h"
#include "AccountingInconsistencyReport.h"
#include "core/KorvaException.h"
#include "db/Query.h"
#include "widgets/MessageService.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>

// Shows an exception to the user in a frameless error box, with the wording the database gives for
// it. Translate() is the entry: an accounting failure goes first to accountingPath(), which may
// show the inconsistency screen instead; other errors, and accounting ones with nothing to list,
// go on to the box. The raw message is kept in sMensagemTecnica, so the memo's menu can copy it
// together with the text displayed.
TF_Erro *F_Erro = nullptr;

namespace {

const QColor navy(0, 0, 128);

// Takes a finished block with no parameters; a failure on the server reaches the caller as an
// exception.
void execute(const QString &block)
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(block);
    q.execSql();
}

// A KorvaException hands over its text as a QString; the what() of other exceptions is read as
// UTF-8.
QString messageOf(const std::exception &e)
{
    if (const auto *k = dynamic_cast<const KorvaException *>(&e))
        return k->message();
    return QString::fromUtf8(e.what());
}

// Our own artwork: a pale panel with a navy frame, and a red warning disc with a cross.
QPixmap background()
{
    // Same size as the dialog and as Image1, so the three must change together.
    QPixmap pm(479, 208);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 208);
    g.setColorAt(0, QColor(238, 243, 251));
    g.setColorAt(1, Qt::white);
    p.setBrush(g);
    p.setPen(QPen(navy, 2));
    // Set in by one pixel because half of the two-pixel pen falls outside the rectangle: 1 + 477 +
    // 1 fills the width of 479, and 1 + 206 + 1 the height of 208.
    p.drawRoundedRect(QRectF(1, 1, 477, 206), 8, 8);
    p.setPen(QPen(QColor(180, 195, 225), 1));
    // The divider stands left of the icon at 164 and the memo at 159; moving either below 150
    // would cross it.
    p.drawLine(150, 14, 150, 194);
    return pm;
}

QPixmap errorIcon()
{
    QPixmap pm(53, 57);
    // Transparent, so the panel shows around the disc.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(200, 30, 30));
    p.setPen(QPen(QColor(120, 0, 0), 2));
    p.drawEllipse(QRectF(3, 5, 47, 47));
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
    // Both strokes cross at (26.5, 28.5), the centre of the disc: 3 + 47 / 2 and 5 + 47 / 2.
    p.drawLine(QPointF(17, 19), QPointF(36, 38));
    p.drawLine(QPointF(36, 19), QPointF(17, 38));
    return pm;
}

} // namespace

TF_Erro::TF_Erro(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setFixedSize(479, 208);
    setModal(true);

    // Created first because later siblings are stacked above earlier ones; the panel would
    // otherwise cover the icon, memo and button.
    auto *image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setGeometry(0, 0, 479, 208);
    image1->setPixmap(background());
    auto *image2 = new QLabel(this);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setGeometry(164, 14, 53, 57);
    image2->setPixmap(errorIcon());

    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFont(font);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { color: navy; background: transparent; }"));
    // Replaces the editor's built-in menu with a signal, which the connection below turns into
    // popupMenu at the pointer.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    popupMenu = new QMenu(this);
    QAction *copy = popupMenu->addAction(QStringLiteral("Copiar informações técnicas"));
    copy->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    QAction *close = popupMenu->addAction(QStringLiteral("Fechar"));
    close->setObjectName(QStringLiteral("Fechar1"));
    close->setShortcut(QKeySequence(Qt::Key_Return));
    close->setShortcutContext(Qt::WindowShortcut);
    // The menu is hidden most of the time, so the action is also added to the dialog itself; that
    // lets its Return shortcut work while the menu is closed.
    addAction(close);
    connect(copy, &QAction::triggered, this, &TF_Erro::Copiarinformaestcnicas1Click);
    connect(close, &QAction::triggered, this, &TF_Erro::SpeedButton1Click);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { popupMenu->popup(Memo1->mapToGlobal(at)); });

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setGeometry(270, 169, 100, 25);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setStyleSheet(QStringLiteral("QToolButton { color: navy; font-weight: bold; }"));
    connect(SpeedButton1, &QToolButton::clicked, this, &TF_Erro::SpeedButton1Click);
}

// Enter closes the box wherever the focus is, as the "Fechar" item of the memo's menu says.
void TF_Erro::keyPressEvent(QKeyEvent *event)
{
    // Key_Return is the main key and Key_Enter the one on the keypad, which the menu's shortcut
    // does not cover. Other keys go to QDialog, where Esc rejects the box.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        SpeedButton1Click();
    else
        QDialog::keyPressEvent(event);
}

void TF_Erro::SpeedButton1Click()
{
    done(QDialog::Accepted);
}

void TF_Erro::Translate(QObject *, const std::exception &E)
{
    const QString message = messageOf(E);
    // An accounting failure that recorded no inconsistency, or one met while no inconsistency
    // report is installed, is shown like any other error rather than swallowed.
    if (message.contains(QLatin1String("CTB_ONLINE")) && AccountingInconsistencyReport::factory() && accountingPath())
        return;
    // Kept before the server is asked, so the copied technical text is the original message even
    // when the wording differs.
    sMensagemTecnica = message;
    QString wording;
    try {
        Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        // The message is bound as parameter 1, so quotes inside it cannot break the statement.
        q.setSql(QStringLiteral("select korva.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        q.setParam(QStringLiteral("1"), message);
        q.open();
        wording = q.fieldByName(QStringLiteral("mensagem")).asString();
    } catch (const std::exception &) {
        // Without the server's wording (the connection may be gone) the raw text still reaches the user.
        wording = message;
    }
    Memo1->setPlainText(wording);
    // Centres the box in the area free of taskbars. With 1920 by 1040 available from the origin,
    // (959, 519) less the box's own centre (239, 103) places it at (720, 416). Without a screen it
    // stays where it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    MessageService::showDialog(*this, MessageService::Kind::Error, wording);
}

// Records the inconsistencies, shows them when there are any and clears them again. The table is
// private to the session on the server, so the statements need not name the session.
bool TF_Erro::accountingPath()
{
    // Stands outside the try block: if recording fails, nothing is cleared and the exception goes
    // straight to the caller.
    execute(QStringLiteral("BEGIN") + QStringLiteral("  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;")
            + QStringLiteral("END;"));
    auto clear = [] {
        execute(QStringLiteral("BEGIN") + QStringLiteral("  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;")
                + QStringLiteral("  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;")
                + QStringLiteral("END;"));
    };
    bool shown = false;
    try {
        // The first call returns the installed function, the second runs it, so a factory must be
        // installed; Translate() tests that beforehand. A null report counts as nothing to show.
        std::unique_ptr<AccountingInconsistencyReport> report = AccountingInconsistencyReport::factory()();
        shown = report && report->reopen();
        if (shown)
            report->showModal();
    } catch (...) {
        // Clears on the failing path too, so the next accounting error does not list these rows
        // again. Should clear() itself throw, its exception replaces the one being handled.
        clear();
        throw;
    }
    // Runs only after the modal screen has closed and the report is destroyed, since the screen
    // still needs the rows while open.
    clear();
    // False sends Translate() on to the ordinary error box.
    return shown;
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    QString memo;
    // The memo separates lines with a bare line feed; the copied text gets carriage return and
    // line feed.
    for (const QString &line : Memo1->toPlainText().split(u'\n'))
        memo += line + QStringLiteral("\r\n");
    const QStringList lines{QStringLiteral("****** Mensagem Exibida ******"), memo, QString(),
                            QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    QString text;
    // The memo part already ends in a line break and gets another here, followed by the empty
    // entry, so two blank lines part it from the technical heading.
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    QGuiApplication::clipboard()->setText(text);
}
