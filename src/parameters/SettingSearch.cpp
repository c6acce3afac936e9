// SPDX-License-Identifier: MIT
#include "SettingSearch.h"
#include "SettingIndex.h"
#include "U_ParametroTransportadoraDetalhe.h"
#include "U_ParametrosTransportadora.h"
#include "db/Field.h"
#include "framework/ControlSpotlight.h"
#include "framework/Glyphs.h"
#include "framework/SearchBox.h"
#include "i18n/FormTranslation.h"
#include "i18n/LanguageDispatcher.h"
#include "widgets/ExceptionGuard.h"

#include <QEvent>
#include <QLabel>
#include <QShortcut>

// Puts a search box in the detail screen's work area and joins it to the setting index. Typed text
// goes through the finder to SettingIndex::find, and the chosen match comes back as an index into
// SettingIndex::settings(), which reveal() turns into a control to spotlight. The object is a
// child of the screen and holds plain pointers to it and to the list, whose tables supply the live
// descriptions.
SettingSearch::SettingSearch(TF_ParametroTransportadoraDetalhe *screen, TF_ParametrosTransportadora *list)
    : QObject(screen), m_screen(screen), m_list(list), m_box(new SearchBox(screen->workArea()))
{
    m_box->setObjectName(QStringLiteral("edtLocalizaConfiguracao"));
    m_box->addAction(Glyphs::icon(QStringLiteral("pesquisa")), QLineEdit::LeadingPosition);
    m_box->setFixedWidth(260);
    // Reached by Ctrl+F or a click: Tab and Enter go from the company to the settings, as before.
    m_box->setFocusPolicy(Qt::ClickFocus);
    applyLanguage();
    // Each showing of the screen starts with an empty search.
    screen->installEventFilter(this);

    // The live description of a code: the row's description column, or the label beside it.
    const SettingIndex::Descriptions descriptions = [this](const SettingIndex::Setting &s) {
        // A description column takes precedence over the label. When the row's query is closed or
        // lacks the column, the description is empty instead of falling back to the label.
        if (!s.description.isEmpty()) {
            const Query &row = s.set == DetailPageTable::RowSet::Main ? m_list->MainTable : m_list->MainTable2;
            const Field *field = row.isActive() ? row.findField(s.description) : nullptr;
            return field ? field->asString() : QString();
        }
        const auto *label = m_screen->findChild<QLabel *>(s.descriptionLabel);
        return label ? label->text() : QString();
    };
    m_box->setFinder([this, descriptions](const QString &text) {
        QVector<SearchBox::Match> matches;
        const auto &all = SettingIndex::settings();
        // Read on each search instead of being captured once, so a change of language applies from
        // the next search on.
        const int language = m_screen->translation->language();
        for (int i : SettingIndex::find(text, language, descriptions))
            matches.push_back({all[size_t(i)].shown(language), i});
        return matches;
    });
    ExceptionGuard::connect(m_box, &SearchBox::chosen, this, [this](int setting) { reveal(setting); });

    auto *find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), screen);
    connect(find, &QShortcut::activated, m_box, [this] {
        m_box->setFocus(Qt::ShortcutFocusReason);
        m_box->selectAll();
    });
}

bool SettingSearch::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed: the base filter's result is returned, so the screen still
    // handles its own Show.
    if (watched == m_screen && event->type() == QEvent::Show) {
        m_box->clear();
        applyLanguage();
    }
    return QObject::eventFilter(watched, event);
}

void SettingSearch::applyLanguage()
{
    const int language = m_screen->translation->language();
    m_box->setPlaceholderText(LanguageDispatcher::textIn(
        language, {"Localizar configuração (Ctrl+F)", "Buscar configuración (Ctrl+F)", "Find a setting (Ctrl+F)"}));
    m_box->setNothingFound(LanguageDispatcher::textIn(
        language, {"Nenhuma configuração encontrada", "Ninguna configuración encontrada", "No setting found"}));
    m_box->setToolTip(LanguageDispatcher::textIn(
        language, {"Localiza uma configuração pela legenda, pela coluna ou pela descrição do código",
                   "Busca una configuración por su título, su columna o la descripción del código",
                   "Finds a setting by its caption, its column or the description of its code"}));
}

void SettingSearch::reveal(int setting)
{
    // at() throws for an index outside the settings, and a -1 becomes a huge size_t and throws
    // too.
    const QString name = SettingIndex::settings().at(size_t(setting)).control;
    // A setting whose control is not among the screen's children is passed over silently.
    if (auto *control = m_screen->findChild<QWidget *>(name))
        ControlSpotlight::show(control);
}
