// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class SearchBox;
class TF_ParametroTransportadoraDetalhe;
class TF_ParametrosTransportadora;

// The detail screen's "find a setting" field: Ctrl+F focuses it, it lists the settings of
// SettingIndex that match what is typed, in the screen's language and with the descriptions of
// the codes shown, and a choice brings the setting's control into view.
class SettingSearch : public QObject
{
    Q_OBJECT
public:
    SettingSearch(TF_ParametroTransportadoraDetalhe *screen, TF_ParametrosTransportadora *list);

    SearchBox *box() const { return m_box; }
    // Switches to the setting's page and inner page, focuses and highlights its control.
    void reveal(int setting);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The field's texts in the screen's language.
    void applyLanguage();

    TF_ParametroTransportadoraDetalhe *m_screen;
    TF_ParametrosTransportadora *m_list;
    SearchBox *m_box;
};
