// SPDX-License-Identifier: MIT
#include "C_EntryGrid5.h"
#include "C_FiltroGlobal2.h"
#include "EnterKeyRule.h"
#include "FilterDialog.h"
#include "FormToolBar.h"
#include "FrameworkStyle.h"
#include "GridListing.h"
#include "GridSort.h"
#include "U_Listagem5.h"
#include "UserRights.h"
#include "i18n/FormTranslation.h"
#include "session/U_Datamodule_Library.h"
#include "widgets/DBGrid.h"
#include "widgets/ExceptionGuard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QHeaderView>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One tool bar command and, when menuItem is not empty, its popup menu twin. The constructor turns
// each entry into a button named by button and an action named by menuItem, both captioned from
// the same translated texts. A hint is stored for each command but reaches the button only when
// hintShown is set.
struct Command
{
    const char *button;
    const char *menuItem; // empty: no menu item
    FormTranslation::Texts captions;
    const char *hint;
    bool hintShown;
    const char *glyph;
    QKeySequence shortcut;
    bool separatorAfter;
};

// The order here is the order on the bar and in the menu. The constructor pairs entries by index
// with its buttons and items arrays, so adding, removing or moving an entry means changing both
// arrays in the same way.
const std::vector<Command> &commands()
{
    static const std::vector<Command> list = {
        {"B_Novo", "Novo1", {"&Novo", "&Nuevo", "&New"}, "Cria um novo registro", false, "novo", Qt::Key_Insert, false},
        {"B_Altera", "Altera1", {"&Altera", "&Edita", "&Edit"}, "Altera o registro corrente", true, "altera",
         QKeySequence(Qt::ALT | Qt::Key_Return), false},
        {"B_Exclui", "Exclui1", {"&Exclui", "&Borra", "&Delete"}, "Exclui o registro corrente", true, "exclui",
         QKeySequence(Qt::CTRL | Qt::Key_Delete), true},
        {"B_Localiza", "", {"&Localiza", "En&contra", "&Find"}, "Localiza um registro", false, "localiza", {}, false},
        {"B_Pesquisa_Principal", "", {"&Pesquisa"}, "Localiza um registro", false, "pesquisa", {}, false},
        {"B_Filtro", "Filtro1", {"&Filtro", "&Filtro", "&Filter"}, "Filtra os dados", true, "filtro",
         QKeySequence(Qt::CTRL | Qt::Key_F), false},
        {"B_Print", "Imprime1", {"&Imprime", "&Imprime", "&Print"}, "Imprime relatório de conferência", true, "imprime",
         QKeySequence(Qt::CTRL | Qt::Key_P), true},
        {"B_Sair", "Sair1", {"&Sair", "&Salir", "E&xit"}, "Fechar a janela", true, "sair", QKeySequence(Qt::ALT | Qt::Key_F4),
         false},
    };
    return list;
}

// Appends every row of `from` to `to`, reopened empty first, copying the columns by position.
void copyRows(Query &from, Query &to)
{
    // Closing and opening again is what empties the target: both criteria queries select from dual
    // where 1 = 0, so a fresh open has no rows and earlier criteria cannot mix with the copied
    // ones.
    to.close();
    to.open();
    for (from.first(); !from.eof(); from.next()) {
        to.append();
        // Stops at the shorter of the two rows. Position decides the meaning, so both queries must
        // select their columns in the same order.
        for (int c = 0; c < from.fieldCount() && c < to.fieldCount(); ++c)
            to.field(c).setValue(from.field(c).value());
        to.post();
    }
}

} // namespace

// Builds the bar and menu from commands(), connects the buttons to the virtual click handlers and
// prepares the queries without opening them; FormShow opens them. The concrete screen's
// constructor runs after this, so it can rely on every button, action and query being there.
TF_EntryGrid5::TF_EntryGrid5(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("EntryGrid5"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = std::make_unique<FormToolBar>(this, 41);
    FormToolBar &bar = *m_toolBar;
    bar.panel()->setObjectName(QStringLiteral("Template_Panel1"));
    m_workArea = new QWidget(this);
    m_workArea->setObjectName(QStringLiteral("workArea"));
    layout->addWidget(m_workArea, 1);

    // A screen created without the library data module gets a null dispatcher here instead of
    // dereferencing a missing module.
    translation = new FormTranslation(this, DataModule_Library ? &DataModule_Library->siLangDispatcher_Main : nullptr);
    translation->addString(QStringLiteral("IDS_0"), {"Listagem ", "Listado", "Report"});
    translation->addString(QStringLiteral("IDS_FILTRO"), {"Filtro ativo", "Filtro activo", "Filter on"});
    translation->addString(QStringLiteral("IDS_FILTRO_LISTAGEM"), {"Filtro: %1", "Filtro: %1", "Filter: %1"});
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Parallel to commands(): entry i of both arrays receives the button and action made from
    // command i. A nullptr in items marks a command without a menu entry, and must agree with the
    // empty menuItem in the list.
    QToolButton **buttons[] = {&B_Novo, &B_Altera, &B_Exclui, &B_Localiza, &B_Pesquisa_Principal, &B_Filtro, &B_Print, &B_Sair};
    QAction **items[] = {&Novo1, &Altera1, &Exclui1, nullptr, nullptr, &Filtro1, &Imprime1, &Sair1};
    for (size_t i = 0; i < commands().size(); ++i) {
        const Command &c = commands()[i];
        QToolButton *b = bar.addButton(QString::fromLatin1(c.button), c.captions.first(),
                                       c.hintShown ? QString::fromUtf8(c.hint) : QString(), QString::fromLatin1(c.glyph));
        *buttons[i] = b;
        translation->addCaption(b->objectName(), c.captions);
        if (items[i]) {
            QAction *a = PopupMenu1->addAction(c.captions.first());
            a->setObjectName(QString::fromLatin1(c.menuItem));
            a->setShortcut(c.shortcut);
            // Adding the action to the window as well makes its shortcut work while the popup menu
            // is closed.
            addAction(a);
            // Each item clicks its button, so a barred (disabled) command cannot run by shortcut.
            connect(a, &QAction::triggered, b, [b] {
                if (b->isEnabled() && b->isVisible())
                    b->click();
            });
            translation->addCaption(a->objectName(), c.captions);
            *items[i] = a;
            // This test sits inside the menu branch, so the menu gets a separator only after a
            // command that has an item, while the bar gets one after any command that asks for it.
            if (c.separatorAfter && i + 1 < commands().size())
                PopupMenu1->addSeparator();
        }
        if (c.separatorAfter)
            bar.addSeparator();
    }
    bar.addStretch();
    // Hidden in the base; a screen that wants this command shows the button itself and connects
    // it, as no click handler is attached here.
    B_Pesquisa_Principal->hide();
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, PopupMenu1, [this](const QPoint &at) { PopupMenu1->popup(mapToGlobal(at)); });

    ExceptionGuard::connect(B_Novo, &QToolButton::clicked, this, [this](bool) { B_NovoClick(); });
    ExceptionGuard::connect(B_Altera, &QToolButton::clicked, this, [this](bool) { B_AlteraClick(); });
    ExceptionGuard::connect(B_Exclui, &QToolButton::clicked, this, [this](bool) { B_ExcluiClick(); });
    ExceptionGuard::connect(B_Localiza, &QToolButton::clicked, this, [this](bool) { B_LocalizaClick(); });
    ExceptionGuard::connect(B_Filtro, &QToolButton::clicked, this, [this](bool) { B_FiltroClick(); });
    ExceptionGuard::connect(B_Print, &QToolButton::clicked, this, [this](bool) { B_PrintClick(); });
    ExceptionGuard::connect(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(); });

    // Must be set before either query opens. The criteria rows come from dual and have no table
    // behind them, so they live only in the update cache.
    for (Query *q : {&MainTable, &Q_Criterio_Filtro2})
        q->setCachedUpdates(true);
    MainTable.setDatabaseName(QStringLiteral("Data_Base"));
    MainTable.setUpdateObject(&UPD_MainTable);
    // One handler for open, post and delete, the moments when the list can turn from empty to
    // filled or back. A screen that assigns its own handler to one of these replaces this one and
    // has to call Ativa_Desativa_Botoes itself.
    MainTable.afterOpen = MainTable.afterPost = MainTable.afterDelete = [this](Query &) { Ativa_Desativa_Botoes(); };
    DS_MainTable.setDataSet(&MainTable);
    Q_Criterio_Filtro2.setDatabaseName(QStringLiteral("Data_base"));
    Q_Criterio_Filtro2.setUpdateObject(&Upd_Criterio);
    // Yields no rows, only five text columns with fixed widths: rpad gives each its length, such
    // as 30 for campo. TF_FiltroGlobal2 selects the same columns in the same order, which copyRows
    // depends on.
    Q_Criterio_Filtro2.setSql({"select  rpad(' ',2) conector, ", "           rpad(' ',30) campo,",
                               "           rpad(' ',15) operador,", "           rpad(' ',40) valor1,",
                               "           rpad(' ',40) valor2", "    from dual", "where 1 = 0"});
    // The three statements hold nothing but an SQL comment. They are there so that the query
    // accepts changes, not to write anything.
    Upd_Criterio.setSql(UpdateSql::Kind::Modify, {"/* inserido para permitir alterar */"});
    Upd_Criterio.setSql(UpdateSql::Kind::Insert, {"/* inserido para permitir inserir */"});
    Upd_Criterio.setSql(UpdateSql::Kind::Delete, {"/* inserido para permitir excluir */"});

    new EnterKeyRule(this, EnterKeyRule::Memo::NextControl);
    FrameworkStyle::apply(this);
    translation->apply();
}

// Closes the list while UPD_MainTable and DS_MainTable still exist; both are declared after
// MainTable and so are destroyed before it.
TF_EntryGrid5::~TF_EntryGrid5()
{
    MainTable.close();
}

// Spontaneous show events come from the window system, for example when a minimized window is
// restored. Skipping them keeps FormShow from reading the rights and opening the queries again.
void TF_EntryGrid5::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        ExceptionGuard::run(this, [this] { FormShow(); });
}

void TF_EntryGrid5::closeEvent(QCloseEvent *event)
{
    ExceptionGuard::run(this, [this] { FormClose(); });
    QDialog::closeEvent(event);
}

// QDialog would reject the dialog on Esc. Ignoring the event leaves the window open and lets the
// key travel on to a parent.
void TF_EntryGrid5::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        event->ignore();
    else
        QDialog::keyPressEvent(event);
}

void TF_EntryGrid5::FormShow()
{
    Q_Criterio_Filtro2.open();
    // Lets the window paint before the main query, which may take a while, blocks the event loop.
    QApplication::processEvents();
    // The rights must be in the NO_ flags before MainTable opens, because its afterOpen handler
    // already uses them to enable the commands.
    const UserRights rights = UserRights::read();
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
    MainTable.open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose()
{
    Q_Criterio_Filtro2.close();
}

// Creating depends only on the insert right; changing and printing need a row, and deleting needs
// a row and the right. NO_Update does not disable B_Altera: a detail screen still opens for such a
// user and locks itself. Call this again after changing a NO_ flag by hand.
void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->setEnabled(!NO_Insert);
    // The active test comes first, so a closed query counts as having no rows and isEmpty is not
    // asked of it.
    const bool rows = MainTable.isActive() && !MainTable.isEmpty();
    auto set = [](QToolButton *b, bool enabled) {
        // isVisibleTo answers whether the button would show if its parent did, so this works
        // before the window is on screen. A button that a screen has hidden keeps the enabled
        // state it had.
        if (b->isVisibleTo(b->parentWidget()))
            b->setEnabled(enabled);
    };
    set(B_Altera, rows);
    set(B_Print, rows);
    set(B_Exclui, rows && !NO_Delete);
    // The actions copy the final state of their buttons, including that of a hidden one, so menu
    // and bar agree.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::B_LocalizaClick()
{
    setFocus();
}

// Lends the remembered criteria to a new dialog, lets it filter MainTable, and takes the criteria
// back only when the filter was applied. After a cancel or a refused filter the remembered rows,
// m_filter and the title stay as they were.
void TF_EntryGrid5::B_FiltroClick()
{
    const FilterDialog::Factory &make = FilterDialog::factory();
    std::unique_ptr<FilterDialog> dialog = make ? make(this) : std::make_unique<TF_FiltroGlobal2>(this);
    // Points at the dialog only while it lives. Both ways out reset it, because the unique_ptr
    // deletes the dialog when this method ends.
    F_FiltroGlobal2 = dialog.get();
    try {
        copyRows(Q_Criterio_Filtro2, dialog->criteria());
        dialog->Filtro(MainTable);
        if (dialog->OK()) {
            copyRows(dialog->criteria(), Q_Criterio_Filtro2);
            QStringList criteria;
            // Builds the readable text. Rows E/NOME/IGUAL/ANA and OU/IDADE/MAIOR/30 become "NOME
            // IGUAL ANA OU IDADE MAIOR 30".
            for (Q_Criterio_Filtro2.first(); !Q_Criterio_Filtro2.eof(); Q_Criterio_Filtro2.next()) {
                QStringList parts;
                for (const char *column : {"CONECTOR", "CAMPO", "OPERADOR", "VALOR1", "VALOR2"})
                    parts << Q_Criterio_Filtro2.fieldByName(QString::fromLatin1(column)).asString().trimmed();
                // A row without a column name is no criterion; skipping it before the next test
                // leaves the first real one without a connector.
                if (parts.at(1).isEmpty())
                    continue;
                if (criteria.isEmpty())
                    parts.removeFirst(); // the first criterion joins nothing
                // Blank values go last, after the connector was removed by position; otherwise a
                // blank connector would make removeFirst drop the column name.
                parts.removeAll(QString());
                criteria << parts.join(u' ');
            }
            m_filter = criteria.join(u' ');
            showFilterState();
        }
    } catch (...) {
        F_FiltroGlobal2 = nullptr;
        throw;
    }
    F_FiltroGlobal2 = nullptr;
}

void TF_EntryGrid5::B_PrintClick()
{
    // Grid wins over both views, and cxGridTV over cxGridBandTV. The source passed to
    // CriaRelatorio follows the same order, so the two choices must be changed together.
    DBGrid *grid = Grid ? Grid : (cxGridTV ? cxGridTV : cxGridBandTV);
    if (!grid)
        return;
    const GridListing::Factory &make = GridListing::factory();
    std::unique_ptr<GridListing> report = make ? make() : std::make_unique<TF_Listagem5>();
    report->CriaRelatorio(grid, Grid ? GridListing::Source::Grid
                                     : (cxGridTV ? GridListing::Source::TableView : GridListing::Source::BandedView));
    // "Listado" and "Report" come without the blank that "Listagem " has.
    QString title = translation->text(QStringLiteral("IDS_0"));
    if (!title.endsWith(u' '))
        title += u' ';
    // Uses the title without the filter mark, since the filter is spelled out in the subtitle.
    report->setTitle(title + plainTitle());
    if (!m_filter.isEmpty())
        report->setSubtitle(translation->text(QStringLiteral("IDS_FILTRO_LISTAGEM")).arg(m_filter));
    report->preview();
}

void TF_EntryGrid5::CliqueTitulo(DBGrid *grid, int column)
{
    GridSort::byColumn(grid, column);
    grid->horizontalHeader()->setSortIndicatorShown(true);
    grid->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
}

// Removes exactly the mark that was last appended, kept in m_filterMark because its text depends
// on the language. If a screen has since set a new title, the ending no longer matches and the
// title is returned whole.
QString TF_EntryGrid5::plainTitle() const
{
    const QString title = windowTitle();
    return !m_filterMark.isEmpty() && title.endsWith(m_filterMark) ? title.chopped(m_filterMark.size()) : title;
}

void TF_EntryGrid5::showFilterState()
{
    // Must be read before m_filterMark changes: plainTitle looks for the old mark, and filtering
    // twice would otherwise leave two marks in the title.
    const QString title = plainTitle();
    m_filterMark = m_filter.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(translation->text(QStringLiteral("IDS_FILTRO")));
    setWindowTitle(title + m_filterMark);
}

// Ignores the clicked column and sorts by the grid's selected one. The header's indicator is the
// only memory of the last order: a first call sorts ascending, a second on the same column
// descending, a third ascending again, and another column starts ascending.
void TF_EntryGrid5::CliqueTituloCxGrid(DBGrid *pGrid, int)
{
    const int focused = pGrid->selectedIndex();
    QHeaderView *header = pGrid->horizontalHeader();
    const bool ascending = header->isSortIndicatorShown() && header->sortIndicatorSection() == focused
        && header->sortIndicatorOrder() == Qt::AscendingOrder;
    GridSort::byColumn(pGrid, focused, ascending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    header->setSortIndicatorShown(true);
    header->setSortIndicator(focused, ascending ? Qt::DescendingOrder : Qt::AscendingOrder);
}
