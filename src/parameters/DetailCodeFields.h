// SPDX-License-Identifier: MIT
#pragma once

#include "CodeField.h"

#include <QHash>
#include <QObject>

class TF_ParametroTransportadoraDetalhe;
class TF_ParametrosTransportadora;

// The code fields of the parameters detail screen: one CodeField per row of CodeFieldTable on
// the screen's edits and buttons, and the checks that go beyond one lookup (the issuer, the
// accounts, the tax types and the tax situations with their rate locks, the insurance-expense
// codes that the list screen's rules check).
class DetailCodeFields : public QObject
{
    Q_OBJECT
public:
    DetailCodeFields(TF_ParametroTransportadoraDetalhe *screen, TF_ParametrosTransportadora *list);

    // The code field of an edit, or null.
    CodeField *field(const QString &edit) const { return m_fields.value(edit); }

    // On opening an existing row: the insurance-expense tax situations lock or free their rates
    // and refresh their descriptions. A stored code that no longer passes shows its check's
    // message once and is marked on its edit; the opening goes on.
    void verificaCSTsDespesaSeguro();
    // Page "Impostos" shown: the tax types' labels and tables.
    void atualizaTiposImposto();

private:
    void emitente(CodeField &f);
    void conta(CodeField &f);
    void tipoImposto(CodeField &f);
    void ipiCartaFrete(CodeField &f);
    void icmsCartaFrete(CodeField &f);
    void pisCofinsDespesa(CodeField &f, const QString &code);
    void icmsDespesa(CodeField &f, const QString &code);
    void ipiDespesa(CodeField &f, const QString &code);
    void cfop(CodeField &f);
    void categoriaEntrada(CodeField &f);
    // A tax situation the list screen's check refused: back to its page and field, and stop.
    void recusaDespesa(CodeField &f);
    // The company of the row being edited, and the one chosen in the company list, as SQL text.
    QString empresa() const;
    QString empresaLista() const;

    TF_ParametroTransportadoraDetalhe *m_screen;
    TF_ParametrosTransportadora *m_list;
    QHash<QString, CodeField *> m_fields;
    // The screen is opening: a refused code is marked, the page stays.
    bool m_opening = false;
};
