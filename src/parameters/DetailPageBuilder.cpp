// SPDX-License-Identifier: MIT
#include "DetailPageBuilder.h"
#include "DetailQueryTable.h"
#include "SubRecordTable.h"
#include "UserListTable.h"
#include "framework/CaptionLabel.h"
#include "framework/DBNumEdit.h"
#include "framework/DBRadioGroup.h"
#include "framework/Glyphs.h"
#include "framework/NamedChild.h"
#include "widgets/DBCheckBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBMemo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

using Kind = DetailPageTable::Kind;

// Builds the pages of the detail screen from DetailPageTable and DetailQueryTable. build() works
// in passes: page controls, pages, frames, the controls and grids inside them, then the page
// controls into their hosts, and last the share of height. Each pass finds what the earlier ones
// made by its object name, so their order matters, and a table entry that names an unknown page or
// frame mostly ends in a logic_error. Data controls are bound to the main or the integration row,
// and buttons are handed to the commands callback. styleGrids looks the grids up by name and so
// has to follow build().
QString utf8(const char *text) { return QString::fromUtf8(text); }

// A page, frame or page control the tables name; one they do not build is refused naming it.
template<class T> T *named(const QHash<QString, T *> &built, const QString &name, const char *what)
{
    if (T *found = built.value(name))
        return found;
    throw std::logic_error(std::string("the detail pages have no ") + what + " named " + name.toStdString());
}

// A width of `characters` average characters of the control's font, with its frame.
int widthFor(const QWidget *control, int characters)
{
    // With an average character of 7 pixels, 10 characters give 10 * 7 + 14 = 84 pixels.
    return control->fontMetrics().averageCharWidth() * characters + 14;
}

// The description beside a code field: read-only text in navy bold, without a frame.
DBEdit *descriptionText(QWidget *parent)
{
    // An edit rather than a label, so that it can be bound to a column of the row. Without focus
    // it is passed over by Tab and cannot be clicked into.
    auto *text = new DBEdit(parent);
    text->setReadOnly(true);
    text->setFrame(false);
    text->setFocusPolicy(Qt::NoFocus);
    text->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: navy; }"));
    // A description is read from its start, as a label is; a long one shows whole as a hint.
    QObject::connect(text, &QLineEdit::textChanged, text, [text](const QString &shown) {
        // After setText the cursor stands at the end, and a text longer than the edit would show
        // its tail.
        text->setCursorPosition(0);
        text->setToolTip(shown);
    });
    return text;
}

// The grid views that take the screen's "Windows Standard" look.
const char *const standardGrids[] = {"grdUsuarioDBTableView1", "cxGridDBTableView1", "cxGridViagemCTeFrotaDBTableView",
                                     "cxGridUsuarioTransferenciaCTeDBTableView", "cxGridDBDocumentos"};

const char *glyphOf(DetailQueryTable::Role role)
{
    switch (role) {
    case DetailQueryTable::Role::Add:
        return "novo";
    case DetailQueryTable::Role::Change:
        return "altera";
    case DetailQueryTable::Role::Open:
        return "localiza";
    case DetailQueryTable::Role::Remove:
        break;
    }
    // Remove leaves the switch to end here, so the function returns a name for any value of the
    // role.
    return "exclui";
}

} // namespace

// The rows are kept as references and must outlive the builder. dataSources turns a data source's
// name into the object; commands is called with a button that needs its command bound.
DetailPageBuilder::DetailPageBuilder(QWidget &screen, DataSource &mainRow, DataSource &integrationRow,
                                     DataSources dataSources, Commands commands)
    : m_screen(screen), m_mainRow(mainRow), m_integrationRow(integrationRow), m_dataSources(std::move(dataSources)),
      m_commands(std::move(commands))
{
}

QTabWidget *DetailPageBuilder::pageControl(const QString &name) const
{
    return named(m_pageControls, name, "page control");
}

QWidget *DetailPageBuilder::frame(const QString &name) const
{
    return named(m_frames, name, "frame");
}

DBGrid *DetailPageBuilder::grid(const QString &name) const
{
    // Searched in the widget tree and not in a hash, so a grid is found only after build() has
    // placed its frame under the screen.
    return child<DBGrid>(m_screen, name);
}

void DetailPageBuilder::build()
{
    // Page controls and their pages, in the order of the tables.
    for (const DetailPageTable::PageControl &pc : DetailPageTable::pageControls()) {
        // The screen is the parent for the time being. The host's layout takes the page control
        // over further down; its host may not exist yet at this point.
        auto *tabs = new QTabWidget(&m_screen);
        tabs->setObjectName(utf8(pc.name));
        // Ten pages side by side within the screen's width, without scroll arrows: narrow tabs
        // in a condensed face where the system has one.
        QFont condensed = tabs->tabBar()->font();
        condensed.setStretch(QFont::Condensed);
        tabs->tabBar()->setFont(condensed);
        tabs->tabBar()->setStyleSheet(QStringLiteral(
            "QTabBar::tab { padding: 3px 3px; margin-right: 0px; border: 1px solid palette(mid); border-bottom: none;"
            "  border-top-left-radius: 2px; border-top-right-radius: 2px; background: palette(button); }"
            "QTabBar::tab:selected { background: palette(window); margin-bottom: -1px; }"
            "QTabBar::tab:!selected { margin-top: 2px; }"));
        m_pageControls.insert(tabs->objectName(), tabs);
    }
    QHash<QString, QWidget *> pages;
    QHash<QString, QHBoxLayout *> pageColumns;
    for (const DetailPageTable::Page &p : DetailPageTable::pages()) {
        // Made without a parent, as addTab below hands the page to its page control.
        auto *page = new QWidget;
        page->setObjectName(utf8(p.name));
        auto *rows = new QVBoxLayout(page);
        rows->setContentsMargins(4, 4, 4, 4);
        auto *columns = new QHBoxLayout;
        // The columns become item 0 of the page's layout, and frames across the page follow from
        // item 1. The sharing of height at the end of build() counts on these positions.
        rows->addLayout(columns);
        pages.insert(page->objectName(), page);
        pageColumns.insert(page->objectName(), columns);
        pageControl(utf8(p.pageControl))->addTab(page, utf8(p.caption));
    }

    // Frames, stacked in the left or right column of their page, or across it below them.
    QHash<QString, QVBoxLayout *> frameBoxes;
    QHash<QString, QGridLayout *> frameGrids;
    QHash<QString, QVBoxLayout *> columnBoxes;
    for (const DetailPageTable::Frame &f : DetailPageTable::frames()) {
        const QString page = utf8(f.page);
        // One box per page and column: column 1 of tabDespesaSeguro, for example, has the key
        // "tabDespesaSeguro#1".
        const QString columnKey = page + u'#' + QString::number(f.column);
        QVBoxLayout *column = columnBoxes.value(columnKey);
        // A negative column stands for the page's full width: the frame goes into the page's own
        // layout, below the columns.
        if (!column && f.column < 0) {
            column = qobject_cast<QVBoxLayout *>(named(pages, page, "page")->layout());
        } else if (!column) {
            column = new QVBoxLayout;
            // Columns share the width equally. They stand in the order in which the table first
            // mentions them, not by number, so a frame of column 1 listed before any of column 0
            // would come out on the left.
            named(pageColumns, page, "page")->addLayout(column, 1);
            columnBoxes.insert(columnKey, column);
        }
        // The caption is dereferenced, so the table must give an empty text and not null for a
        // frame without a title.
        QWidget *frame = *f.caption ? new QGroupBox(utf8(f.caption)) : new QWidget;
        frame->setObjectName(utf8(f.name));
        auto *box = new QVBoxLayout(frame);
        if (!*f.caption)
            box->setContentsMargins(0, 0, 0, 0);
        auto *grid = new QGridLayout;
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(3);
        // The grid has to be in the frame's layout before controls are made, because buildControl
        // takes their parent from grid->parentWidget().
        box->addLayout(grid);
        column->addWidget(frame);
        m_frames.insert(frame->objectName(), frame);
        frameBoxes.insert(frame->objectName(), box);
        frameGrids.insert(frame->objectName(), grid);
    }

    for (const DetailPageTable::Control &c : DetailPageTable::controls())
        buildControl(c, named(frameGrids, utf8(c.frame), "frame"));
    // An empty last column takes the width left, so that controls stay beside their captions.
    for (QGridLayout *grid : std::as_const(frameGrids))
        grid->setColumnStretch(4, 1);
    for (const DetailQueryTable::List &list : DetailQueryTable::lists()) {
        // A list without a frame has no grid on the pages, so nothing is built for it.
        if (list.frame)
            buildList(utf8(list.query));
    }
    // The second pass over the page controls, now that the hosts exist. In a frame the page
    // control lands below the controls and grids already there. A host that is neither frame nor
    // page is not refused: such a page control stays a direct child of the screen, outside these
    // layouts.
    for (const DetailPageTable::PageControl &pc : DetailPageTable::pageControls()) {
        const QString host = utf8(pc.host);
        QTabWidget *tabs = pageControl(utf8(pc.name));
        if (QVBoxLayout *box = frameBoxes.value(host))
            box->addWidget(tabs, 1);
        else if (QHBoxLayout *columns = pageColumns.value(host))
            columns->addWidget(tabs);
    }

    // A frame that holds a grid, a memo or a page control takes the height left; frames of
    // a column or a page without one keep their natural height at the top.
    const auto grows = [](const QWidget *frame) {
        // findChild searches all levels, so a frame also grows for a grid that lies deep inside
        // it.
        return frame->findChild<DBGrid *>() || frame->findChild<DBMemo *>() || frame->findChild<QTabWidget *>();
    };
    for (QWidget *page : std::as_const(pages)) {
        auto *rows = static_cast<QVBoxLayout *>(page->layout());
        QHBoxLayout *columns = pageColumns.value(page->objectName());
        bool columnsGrow = false;
        for (int i = 0; i < columns->count(); ++i) {
            // A widget's layout item has no layout, which makes the cast give null for a page
            // control placed directly among the columns.
            auto *column = qobject_cast<QVBoxLayout *>(columns->itemAt(i)->layout());
            if (!column) { // a page control
                columnsGrow = true;
                continue;
            }
            bool columnGrows = false;
            // The column holds nothing but frames during this loop. The stretch is added after it,
            // since a spacer item has no widget and grows() would dereference null.
            for (int j = 0; j < column->count(); ++j) {
                if (grows(column->itemAt(j)->widget())) {
                    column->setStretch(j, 1);
                    columnGrows = true;
                }
            }
            if (!columnGrows)
                column->addStretch(1);
            columnsGrow = columnsGrow || columnGrows;
        }
        // Item 0 is the row of columns. Example: columns without a grid above a full-width frame
        // with one give stretch 0 here and 1 to that frame, and no spacer is added.
        rows->setStretch(0, columnsGrow ? 1 : 0);
        bool fullGrows = false;
        for (int i = 1; i < rows->count(); ++i) {
            if (grows(rows->itemAt(i)->widget())) {
                rows->setStretch(i, 1);
                fullGrows = true;
            }
        }
        // Nothing on the page wants the height, so an empty stretch at the bottom keeps the frames
        // at the top.
        if (!columnsGrow && !fullGrows)
            rows->addStretch(1);
    }
}

// Makes one control and puts it into its frame's grid. Flags, memos and actions place themselves
// and return early; the remaining kinds share the path of a caption in one cell and a line of
// widgets in the next.
void DetailPageBuilder::buildControl(const DetailPageTable::Control &c, QGridLayout *grid)
{
    QWidget *parent = grid->parentWidget();
    const QString name = utf8(c.name);
    const QString caption = utf8(c.caption);
    DataSource *row = c.set == DetailPageTable::RowSet::Main ? &m_mainRow : &m_integrationRow;
    const QString column = c.column ? utf8(c.column) : QString();
    // A table column takes two grid columns, caption and control: column 0 uses 0 and 1, column 1
    // uses 2 and 3. Grid column 4 is the empty one that build() stretches, so a table column 2
    // would collide with it.
    const int cell = c.col * 2;

    // The last control of its row spans the rest of the row.
    const auto &all = DetailPageTable::controls();
    // Last means that no control of the same frame and row has a higher column. With controls in
    // columns 0 and 1 the first spans one cell and the second gets -1, which QGridLayout takes as
    // up to the right edge.
    const bool last = std::none_of(all.begin(), all.end(), [&](const DetailPageTable::Control &o) {
        return qstrcmp(o.frame, c.frame) == 0 && o.row == c.row && o.col > c.col;
    });
    const int span = last ? -1 : 1;

    if (c.kind == Kind::Flag || c.kind == Kind::InvertedFlag) {
        // A box with a label of its own has no caption: a click on the label is a rule of the screen.
        auto *check = new DBCheckBox(c.sideLabel ? QString() : caption, parent);
        check->setObjectName(name);
        // The box shows the opposite of the column: 0 is checked, 1 unchecked. The values are
        // swapped before the row is bound, so that a value loaded by the binding is already read
        // this way.
        if (c.kind == Kind::InvertedFlag) {
            check->setValueChecked(QStringLiteral("0"));
            check->setValueUnchecked(QStringLiteral("1"));
        }
        check->setDataSource(row);
        check->setDataField(column);
        if (!c.sideLabel) {
            // The box carries its own caption and therefore covers both grid columns of its pair.
            grid->addWidget(check, c.row, cell, 1, last ? -1 : 2);
            return;
        }
        auto *label = new CaptionLabel(caption, check, parent);
        label->setObjectName(utf8(c.sideLabel));
        auto *line = new QHBoxLayout;
        // The style's own spacing puts the label where a built-in caption would stand.
        line->setSpacing(check->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check));
        line->addWidget(check);
        line->addWidget(label);
        line->addStretch(1);
        grid->addLayout(line, c.row, cell, 1, last ? -1 : 2);
        return;
    }
    if (c.kind == Kind::Memo) {
        auto *memo = new DBMemo(parent);
        memo->setObjectName(name);
        memo->setDataSource(row);
        memo->setDataField(column);
        if (column == u"CTE_OBSERVACAO") {
            QFont courier(QStringLiteral("Courier New"));
            // The hint makes Qt choose another fixed-width font where Courier New is not
            // installed.
            courier.setStyleHint(QFont::Monospace);
            memo->setFont(courier);
        }
        // A memo fills its whole row, so the table's column and caption have no effect for it.
        grid->addWidget(memo, c.row, 0, 1, -1);
        // Hands the height that build() gives the frame on to the memo; without it the memo's row
        // would have no claim over the frame's other rows.
        grid->setRowStretch(c.row, 1);
        return;
    }
    if (c.kind == Kind::Action) {
        auto *button = new QToolButton(parent);
        button->setObjectName(name);
        button->setText(caption);
        button->setToolTip(utf8(c.hint));
        button->setFocusPolicy(Qt::NoFocus);
        // Called after the object name is set, so the callback can tell by it which button it was
        // given.
        m_commands(button);
        grid->addWidget(button, c.row, cell, 1, 2, Qt::AlignLeft);
        return;
    }

    if (!caption.isEmpty())
        grid->addWidget(new QLabel(caption, parent), c.row, cell);
    // Edit, suffix, search button and description share one grid cell through this line, so their
    // widths do not disturb the grid's other rows.
    auto *line = new QHBoxLayout;
    line->setSpacing(4);
    grid->addLayout(line, c.row, cell + 1, 1, span);
    // Tells whether something on the line takes the spare width. If not, a stretch at the end
    // keeps the control at the left in its own size.
    bool growing = false;

    switch (c.kind) {
    case Kind::Number: {
        auto *edit = new DBNumEdit(parent);
        edit->setObjectName(name);
        edit->setDecimals(quint8(c.decimals));
        edit->setDataSource(row);
        edit->setDataField(column);
        edit->setFixedWidth(widthFor(edit, c.width));
        line->addWidget(edit);
        break;
    }
    case Kind::Options: {
        QVector<DBRadioGroup::Item> items;
        // The options of all columns lie in one table; those of this column are picked and keep
        // the table's order.
        for (const DetailPageTable::Option &o : DetailPageTable::options()) {
            if (column == utf8(o.column))
                items.append({utf8(o.value), utf8(o.caption)});
        }
        auto *group = new DBRadioGroup(QString(), items, parent);
        group->setObjectName(name);
        group->setDataSource(row);
        group->setDataField(column);
        line->addWidget(group);
        growing = true;
        break;
    }
    case Kind::Choice: {
        auto *list = new DBLookupComboBox(parent);
        list->setObjectName(name);
        list->setDataSource(row);
        list->setDataField(column);
        // Two steps: the query's name leads to its row in DetailQueryTable, and that row names the
        // data source to fetch.
        list->setListSource(m_dataSources(utf8(DetailQueryTable::named(utf8(c.listQuery)).dataSource)));
        list->setKeyField(utf8(c.keyField));
        list->setListField(utf8(c.listField));
        list->setMinimumWidth(widthFor(list, c.width));
        line->addWidget(list);
        break;
    }
    // Text, codes, passwords, locked fields, rates and digit fields are all a DBEdit; the tests
    // below add what sets a kind apart.
    default: {
        auto *edit = new DBEdit(parent);
        edit->setObjectName(name);
        edit->setDataSource(row);
        edit->setDataField(column);
        // Width also decides the behaviour: an edit of 10 characters is fixed, one of 40 has that
        // as its minimum and grows with the line.
        if (c.width > 14)
            edit->setMinimumWidth(widthFor(edit, c.width));
        else
            edit->setFixedWidth(widthFor(edit, c.width));
        growing = c.width > 14;
        if (c.kind == Kind::Password)
            edit->setPasswordChar(u'*');
        if (c.kind == Kind::Locked)
            edit->setReadOnly(true);
        if (c.kind == Kind::Rate)
            edit->setAlignment(Qt::AlignRight);
        if (c.kind == Kind::Digits) {
            // For digits the width is the maximum length as well. The pattern accepts an empty
            // text, so the field can be cleared. setValidator does not take ownership, hence the
            // edit as the validator's parent.
            edit->setMaxLength(c.width);
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
        }
        // The map is keyed by column alone, so edits of the integration row stay out; one with the
        // same column name would replace the main row's. Number controls, built in their own
        // branch, are not in it either.
        if (c.set == DetailPageTable::RowSet::Main)
            m_edits.insert(column, edit);
        line->addWidget(edit);
        break;
    }
    }
    if (c.suffix)
        line->addWidget(new QLabel(utf8(c.suffix), parent));
    if (c.kind == Kind::Code) {
        auto *search = new QToolButton(parent);
        search->setObjectName(utf8(c.button));
        search->setIcon(Glyphs::icon(QStringLiteral("pesquisa")));
        search->setAutoRaise(true);
        search->setFocusPolicy(Qt::NoFocus);
        line->addWidget(search);
        // A description with a column of its own follows the row. Otherwise a plain label is made,
        // which stays empty until code sets its text, as DetailCodeFields does for the tax types.
        if (c.description) {
            DBEdit *description = descriptionText(parent);
            description->setObjectName(name + QStringLiteral("Descricao"));
            description->setDataSource(row);
            description->setDataField(utf8(c.description));
            line->addWidget(description, 1);
        } else {
            auto *label = new QLabel(parent);
            label->setObjectName(utf8(c.descriptionLabel));
            label->setStyleSheet(QStringLiteral("color: navy;"));
            line->addWidget(label, 1);
        }
        growing = true;
    }
    if (!growing)
        line->addStretch(1);
}

// Puts a list's grid, with its buttons at the right, into the list's frame. Widths are settled on
// the column descriptions first, and the view receives them finished.
void DetailPageBuilder::buildList(const QString &queryName)
{
    const DetailQueryTable::List &list = DetailQueryTable::named(queryName);
    QWidget *frame = this->frame(utf8(list.frame));
    auto *box = qobject_cast<QVBoxLayout *>(frame->layout());
    auto *line = new QHBoxLayout;
    auto *view = new DBGrid(frame);
    view->setObjectName(utf8(list.grid));
    view->setDataSource(m_dataSources(utf8(list.dataSource)));
    // Read-only unless a column may be changed in the grid.
    view->setReadOnly(std::none_of(list.columns.begin(), list.columns.end(),
                                   [](const DetailQueryTable::Column &c) { return c.editable; }));
    QVector<DBGridColumn> columns;
    QFont bold = view->font();
    bold.setBold(true);
    const QFontMetrics titles(bold);
    for (const DetailQueryTable::Column &c : list.columns) {
        // Wide enough for its bold title.
        DBGridColumn column{utf8(c.field), utf8(c.title), std::max(c.width, titles.horizontalAdvance(utf8(c.title)) + 12)};
        column.checkBox = c.check;
        column.band = c.band;
        column.visible = c.visible;
        // One editable column opens the whole grid for editing, so the other columns have to be
        // locked one by one.
        column.readOnly = !c.editable;
        if (c.lookupSource) {
            column.lookupSource = m_dataSources(utf8(c.lookupSource));
            column.lookupKeyField = utf8(c.lookupKey);
            column.lookupListField = utf8(c.lookupField);
            column.alignment = Qt::AlignLeft | Qt::AlignVCenter; // a name, though the key is a number
        }
        columns << column;
    }
    QStringList bands;
    for (const char *band : list.bands)
        bands << utf8(band);
    // A band as wide as its title: its last column takes what the title lacks.
    for (int b = 0; b < bands.size(); ++b) {
        // Hidden columns do not count, as they add no width on the screen. `last` stays -1 for a
        // band without visible columns, and nothing is widened then.
        int width = 0, last = -1;
        for (int i = 0; i < columns.size(); ++i) {
            if (columns.at(i).band == b && columns.at(i).visible) {
                width += columns.at(i).width;
                last = i;
            }
        }
        // Example: a title that needs 200 pixels over columns of 60 and 80 lacks 60, so the second
        // column becomes 140.
        const int wanted = titles.horizontalAdvance(bands.at(b)) + 12;
        if (last >= 0 && width < wanted)
            columns[last].width += wanted - width;
    }
    view->setColumns(columns);
    view->setBands(bands);
    line->addWidget(view, 1);
    if (!list.buttons.empty()) {
        auto *buttons = new QVBoxLayout;
        // The double click goes through the button's click(), which does nothing while the button
        // is disabled, so both obey the same lock. A list with both a change and an open button
        // would run the two on one double click.
        for (const DetailQueryTable::Button &b : list.buttons) {
            auto *button = new QToolButton(frame);
            button->setObjectName(utf8(b.name));
            button->setIcon(Glyphs::icon(utf8(glyphOf(b.role))));
            button->setToolTip(utf8(b.hint));
            button->setAutoRaise(true);
            button->setFocusPolicy(Qt::NoFocus);
            if (!SubRecordTable::find(queryName) && !UserListTable::find(queryName)) // those lists bind their own commands
                m_commands(button);
            // A double click on a row does what the list's change or open button does.
            if (b.role == DetailQueryTable::Role::Change || b.role == DetailQueryTable::Role::Open)
                QObject::connect(view, &QAbstractItemView::doubleClicked, button, &QToolButton::click);
            buttons->addWidget(button);
        }
        buttons->addStretch(1);
        line->addLayout(buttons);
    }
    // The stretch lets the grid fill the height its frame is given at the end of build().
    box->addLayout(line, 1);
}

void DetailPageBuilder::styleGrids()
{
    // The names must belong to grids that DetailQueryTable places in a frame, as they are looked
    // up among the widgets already built.
    for (const char *name : standardGrids) {
        grid(utf8(name))->setStyleSheet(QStringLiteral(
                "QTableView { background: white; gridline-color: #c0c0c0; selection-background-color: palette(highlight);"
                "  selection-color: palette(highlighted-text); }"
                "QHeaderView::section { background: palette(button); border: 0px; border-right: 1px solid palette(mid);"
                "  border-bottom: 1px solid palette(mid); padding: 2px; }"));
    }
}
