// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QVariant>

class Query;
class QCheckBox;
class QWidget;

// The rules by which check boxes of the parameters detail screen lock or free other controls.
// A data check box signals a change of state also when a row's value is loaded into it, not
// only when the user clicks it, so every rule gives the same result when it runs again.
class DetailEnablingRules : public QObject
{
    Q_OBJECT
public:
    // `screen` holds the controls, found by name; `row` is the parameters row they show.
    DetailEnablingRules(QWidget *screen, Query &row);

    // Each check box runs its rule when its state changes while the screen is shown; the two
    // labels beside a box without a caption toggle it.
    void connectControls();

    // "Valida Seguro Motorista" and its alert days can be chosen only while the row is new.
    void AtualizaSeguroMotorista();
    // Automatic order closing: its days are free while it is checked, 30 when none were typed.
    void AtualizaFechamentoAutomatico();
    void chkUtilizaControleTempClick();
    void DBCkB_PortaPadraoClick();
    void DBChkPermissaoAbaPedidoCTeClick();
    void DBChkPermissaoAbaViagemClick();
    void DBCkBComissoaMotoristaClick();
    void Label36Click();
    void lblUtilizaFechamentoAutomaticoPedidoClick();

    // The port edit: free (white) for a port of the company's own, or disabled in the colour
    // of an inactive border while the default port is used.
    void liberaPorta(bool livre);
    // The controls of `panel` follow `enabled`; its check box, which lies inside it, stays enabled.
    void habilitaPainel(const char *panel, const char *check, bool enabled);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    template<class T> T *control(const char *name) const;
    bool editing() const;
    // Only while the row is being edited on the screen shown.
    void regraPainel(const char *panel, const char *check);
    // A label's click toggles its check box while the box is enabled.
    void alternaPeloRotulo(const char *check);
    // Writes `value` unless the column already holds it, so a rule run again changes nothing.
    void escreve(const char *column, const QVariant &value);

    QWidget *m_screen;
    Query &m_row;
};
