// SPDX-License-Identifier: MIT
#include "DetailEnablingRules.h"
#include "db/Field.h"
#include "db/Query.h"
#include "framework/NamedChild.h"
#include "session/U_KORVA.h"
#include "widgets/ExceptionGuard.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

// Locks and frees controls of the detail screen by the state of its check boxes, and in two rules
// writes default days into the row. connectControls ties the boxes to the rules. A rule reads the
// state of its box and row itself instead of taking it from the signal, so it can also be called
// directly, as when the screen opens. A click on one of the two watched labels goes through
// eventFilter to the box, whose change of state then runs the rule. Writes pass through escreve,
// which skips a value already there.
QString utf8(const char *text) { return QString::fromUtf8(text); }

const char *const temperatureEdits[] = {"edtTempResfIni",   "edtTempResfFim",   "edtTempCongMIIni",
                                        "edtTempCongMIFim", "edtTempCongMEIni", "edtTempCongMEFim"};

// The three check boxes whose click runs the order-closing rule.
const char *const orderClosingBoxes[] = {"ckbUtilizaFechamentoAutomaticoPedido", "chkPermiteViagemPedidoAberto",
                                         "chkUtilizaTabelaPrecoCTe"};

} // namespace

// Both are borrowed: the screen and the row must outlive this object.
DetailEnablingRules::DetailEnablingRules(QWidget *screen, Query &row) : m_screen(screen), m_row(row) {}

template<class T> T *DetailEnablingRules::control(const char *name) const
{
    // Controls are searched by name at each call, so a renamed control shows up when a rule runs,
    // not when the code is built.
    return child<T>(*m_screen, utf8(name));
}

void DetailEnablingRules::connectControls()
{
    // The three order-closing boxes share one rule. It looks at the first box alone; the other two
    // merely make it run again.
    const std::pair<const char *, void (DetailEnablingRules::*)()> rules[] = {
        {"ckbValidaSeguroMotorista", &DetailEnablingRules::AtualizaSeguroMotorista},
        {orderClosingBoxes[0], &DetailEnablingRules::AtualizaFechamentoAutomatico},
        {orderClosingBoxes[1], &DetailEnablingRules::AtualizaFechamentoAutomatico},
        {orderClosingBoxes[2], &DetailEnablingRules::AtualizaFechamentoAutomatico},
        {"chkUtilizaControleTemp", &DetailEnablingRules::chkUtilizaControleTempClick},
        {"DBCkB_PortaPadrao", &DetailEnablingRules::DBCkB_PortaPadraoClick},
        {"DBChkPermissaoAbaPedidoCTe", &DetailEnablingRules::DBChkPermissaoAbaPedidoCTeClick},
        {"DBChkPermissaoAbaViagem", &DetailEnablingRules::DBChkPermissaoAbaViagemClick},
        {"DBCkBComissoaMotorista", &DetailEnablingRules::DBCkBComissoaMotoristaClick},
    };
    // The boxes show the list screen's row also while this screen is hidden, as the list moves
    // or adds a row: the rules act on the screen shown, whose opening applies them all.
    for (const auto &[box, rule] : rules)
        ExceptionGuard::connect(control<QCheckBox>(box), &QCheckBox::toggled, this, [this, rule](bool) {
            if (m_screen->isVisible())
                (this->*rule)();
        });
    // A QLabel has no clicked signal, so its mouse events are watched instead.
    for (const char *label : {"Label36", "lblUtilizaFechamentoAutomaticoPedido"})
        control<QLabel>(label)->installEventFilter(this);
}

bool DetailEnablingRules::eventFilter(QObject *watched, QEvent *event)
{
    // The release counts as the click. The event is then passed on to the base class, so the label
    // still gets it.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched->objectName() == u"Label36")
            ExceptionGuard::run(watched, [this] { Label36Click(); });
        else if (watched->objectName() == u"lblUtilizaFechamentoAutomaticoPedido")
            ExceptionGuard::run(watched, [this] { lblUtilizaFechamentoAutomaticoPedidoClick(); });
    }
    return QObject::eventFilter(watched, event);
}

bool DetailEnablingRules::editing() const
{
    return m_row.state() == Query::State::Insert || m_row.state() == Query::State::Edit;
}

void DetailEnablingRules::escreve(const char *column, const QVariant &value)
{
    Field &field = m_row.fieldByName(utf8(column));
    // Null and 0 are different: a null column given 0 is written, a null column given null is not.
    // Otherwise the values are compared as numbers, which makes this fit for number columns only.
    const bool same = field.isNull() ? value.isNull() : !value.isNull() && field.asFloat() == value.toDouble();
    if (!same)
        field.setValue(value);
}

void DetailEnablingRules::AtualizaSeguroMotorista()
{
    auto *box = control<QCheckBox>("ckbValidaSeguroMotorista");
    auto *days = control<QLineEdit>("edtDiasAlertaVectoSeguro");
    // Outside Insert both controls are locked and the stored days are left as they are. In a new
    // row a checked box writes 30 and an unchecked one 0.
    const bool novo = m_row.state() == Query::State::Insert;
    box->setEnabled(novo);
    days->setReadOnly(!novo || !box->isChecked());
    if (novo)
        escreve("DIAS_ALERTA_VECTO_SEGURO", box->isChecked() ? 30 : 0);
}

void DetailEnablingRules::AtualizaFechamentoAutomatico()
{
    auto *box = control<QCheckBox>(orderClosingBoxes[0]);
    auto *days = control<QLineEdit>("edtQtdeDiasFechamentoAutomaticoPedido");
    const bool livre = editing();
    box->setEnabled(livre);
    days->setReadOnly(!livre || !box->isChecked());
    // A row that is not being edited gets its locks but no values.
    if (!livre)
        return;
    // Unchecked clears the days to null. Checked fills in 30 only where they are null, so 12 days
    // already typed stay 12.
    if (!box->isChecked())
        escreve("DIAS_FECHAMENTO_AUT_PEDIDO", QVariant());
    else if (m_row.fieldByName(QStringLiteral("DIAS_FECHAMENTO_AUT_PEDIDO")).isNull())
        escreve("DIAS_FECHAMENTO_AUT_PEDIDO", 30);
}

void DetailEnablingRules::chkUtilizaControleTempClick()
{
    // The inspection interval is not governed: it stays enabled in any case.
    const bool checked = control<QCheckBox>("chkUtilizaControleTemp")->isChecked();
    for (const char *name : temperatureEdits)
        control<QWidget>(name)->setEnabled(checked);
}

void DetailEnablingRules::DBCkB_PortaPadraoClick()
{
    // The sense is inverted: checked means the default port, which leaves nothing to type.
    liberaPorta(!control<QCheckBox>("DBCkB_PortaPadrao")->isChecked());
}

void DetailEnablingRules::liberaPorta(bool livre)
{
    auto *porta = control<QLineEdit>("DBE_PortaPadrao");
    porta->setEnabled(livre);
    const QString sheet = livre ? QStringLiteral("QLineEdit { background: white; }")
                                : QStringLiteral("QLineEdit { background: palette(midlight); }");
    if (porta->styleSheet() != sheet) // a new sheet re-styles the edit; the rule runs often
        porta->setStyleSheet(sheet);
}

void DetailEnablingRules::habilitaPainel(const char *panel, const char *check, bool enabled)
{
    HabilitaControles(control<QWidget>(panel), enabled);
    // Must come after the panel was switched. The box lies inside the panel, and once disabled
    // with it the user could not check it again to get the panel back.
    control<QWidget>(check)->setEnabled(true);
}

void DetailEnablingRules::regraPainel(const char *panel, const char *check)
{
    // Visibility is tested here too, because the public Click methods can be called without
    // passing through connectControls. If either test fails, the panel keeps the state it has.
    if (editing() && m_screen->isVisible())
        habilitaPainel(panel, check, control<QCheckBox>(check)->isChecked());
}

void DetailEnablingRules::DBChkPermissaoAbaPedidoCTeClick()
{
    regraPainel("pnlPermissaoPedidoClient", "DBChkPermissaoAbaPedidoCTe");
}

void DetailEnablingRules::DBChkPermissaoAbaViagemClick()
{
    regraPainel("pnlPermissaoViagemClient", "DBChkPermissaoAbaViagem");
}

void DetailEnablingRules::DBCkBComissoaMotoristaClick()
{
    regraPainel("Pnl_ContaUsuario", "DBCkBComissoaMotorista");
}

void DetailEnablingRules::alternaPeloRotulo(const char *check)
{
    // As a click on the box: the value is written and the box's rule runs; a disabled box
    // takes no click.
    control<QCheckBox>(check)->click();
}

void DetailEnablingRules::Label36Click()
{
    // Toggling the box is enough, as its signal runs the rule; calling the rule here as well would
    // run it twice.
    alternaPeloRotulo("ckbValidaSeguroMotorista");
}

void DetailEnablingRules::lblUtilizaFechamentoAutomaticoPedidoClick()
{
    alternaPeloRotulo(orderClosingBoxes[0]);
}
