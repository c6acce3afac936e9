// SPDX-License-Identifier: MIT
#include "C_FiltroGlobal2.h"
#include "EnterKeyRule.h"
#include "FilterRowPanel.h"
#include "FormToolBar.h"
#include "FrameworkStyle.h"
#include "Glyphs.h"
#include "SearchText.h"
#include "SqlLiteral.h"
#include "SqlMarkers.h"
#include "core/Abort.h"
#include "core/FormatSettings.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/MessageService.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// How an operator writes its values.
enum class ValuePart { One, Contains, StartsWith, EndsWith, List, Range, None };

// Ties the word stored in a criterion row to its SQL operator and to the way its values are
// written. The word is also what the operator lists show, so changing one makes criteria stored
// with the old word unknown.
struct Operator
{
    const char *word;
    const char *sql;
    ValuePart value;
};

// Sorted by word, as the lists offer them.
constexpr Operator operatorTable[] = {
    {"CONTENDO", "LIKE", ValuePart::Contains},  {"DENTRO", "IN", ValuePart::List},
    {"DIFERENTE", "<>", ValuePart::One},        {"ENTRE", "BETWEEN", ValuePart::Range},
    {"FINALIZADO", "LIKE", ValuePart::EndsWith}, {"IGUAL", "=", ValuePart::One},
    {"INICIADO", "LIKE", ValuePart::StartsWith}, {"MAIOR", ">", ValuePart::One},
    {"MAIOR IGUAL", ">=", ValuePart::One},       {"MENOR", "<", ValuePart::One},
    {"MENOR IGUAL", "<=", ValuePart::One},       {"NULO", "IS NULL", ValuePart::None},
};

// Exact, case-sensitive match. An unknown or blank word gives null, which criterionLine turns into
// a BadCriterion.
const Operator *findOperator(const QString &word)
{
    for (const Operator &op : operatorTable) {
        if (word == QLatin1String(op.word))
            return &op;
    }
    return nullptr;
}

const QString criterionError = QStringLiteral("Erro no Critério de Seleção!");

// A row the database would refuse, found before asking it: unknown column, operator or
// connector, or a value that is no number of a numeric column.
struct BadCriterion {};

// One value as a literal of its column's type. A date that is not one tells the user and ends
// the whole filter silently.
QString literal(const Field &field, const QString &value)
{
    // The column's type, not the look of the value, decides the form: 10 typed for a text column
    // becomes a string literal, for a numeric one a number. Types not named here are treated as
    // numbers.
    switch (field.dataType()) {
    case FieldType::String:
    case FieldType::Memo:
        return SqlLiteral::string(value);
    case FieldType::DateTime:
        if (const auto date = SqlLiteral::date(value))
            return *date;
        MessageService::error(QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"));
        // Filtro catches only BadCriterion, so this passes through it before MTable has been
        // touched, and the list keeps its current statement.
        throw Abort();
    default:
        if (const auto number = SqlLiteral::number(value))
            return *number;
        throw BadCriterion();
    }
}

// The elements of a "DENTRO" list: separated by ';' when the value has one (so numbers may
// carry a decimal comma), else by ','.
QStringList listElements(const QString &value)
{
    // "1,5;2" gives "1,5" and "2", while "1,2" gives "1" and "2". A single decimal such as "1,5"
    // is therefore split in two unless a ';' is added.
    return value.split(value.contains(u';') ? u';' : u',');
}

QString valueHint()
{
    const QChar decimal = FormatSettings::global().decimalSeparator;
    return QStringLiteral("Números com %1 decimal e sem separador de milhar (1234%156); datas DD/MM/AAAA.\n"
                          "DENTRO: elementos separados por ';', ou por ',' quando o valor não tem ';'.")
        .arg(decimal);
}

} // namespace

// Builds the bar, the header, a fixed set of row panels with a scroll bar, and the in-memory
// criteria query behind them. Nothing is opened here; Filtro or the first inserted row opens
// Q_Criterio.
TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setWindowTitle(QStringLiteral("Filtro"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(602, 309);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = std::make_unique<FormToolBar>(this, 37);
    B_OK1 = m_toolBar->addButton(QStringLiteral("B_OK1"), QStringLiteral("&OK"), {}, QStringLiteral("grava"));
    B_Cancela1 = m_toolBar->addButton(QStringLiteral("B_Cancela1"), QStringLiteral("&Cancela"), {}, QStringLiteral("sair"));
    m_toolBar->addStretch();

    // The header: the title and the navigator, then the column titles over the panels' lists.
    auto *header = new QFrame(this);
    header->setObjectName(QStringLiteral("Panel1"));
    header->setFixedHeight(40);
    auto *headerRows = new QVBoxLayout(header);
    headerRows->setContentsMargins(6, 2, 6, 0);
    headerRows->setSpacing(0);
    auto *top = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Critério de Seleção"), header);
    Label1->setObjectName(QStringLiteral("Label1"));
    top->addWidget(Label1);
    top->addStretch(1);
    auto navigatorButton = [header, top](const char *name, const char *glyph, const char *hint) {
        auto *b = new QToolButton(header);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(Glyphs::icon(QString::fromLatin1(glyph)));
        b->setToolTip(QString::fromUtf8(hint));
        b->setFixedSize(24, 20);
        // Without focus of their own, the two buttons leave it in the criterion the user was on.
        b->setFocusPolicy(Qt::NoFocus);
        top->addWidget(b);
        return b;
    };
    DBNavigator1Insert = navigatorButton("DBNavigator1Insert", "novo", "Inserir registro");
    DBNavigator1Delete = navigatorButton("DBNavigator1Delete", "exclui", "Excluir registro");
    headerRows->addLayout(top);
    auto *titles = new QHBoxLayout;
    titles->setSpacing(4);
    // Leaves 48 pixels free before the first title. This and the widths below have to follow the
    // layout of FilterRowPanel, or the titles drift away from their lists.
    titles->addSpacing(44 + 4);
    for (auto [text, width] : {std::pair{"Campo", 168}, {"Operador", 104}, {"Valor", 0}}) {
        auto *label = new QLabel(QString::fromLatin1(text), header);
        // A width of 0 marks the title that takes the remaining space instead of a fixed one.
        if (width)
            label->setFixedWidth(width);
        titles->addWidget(label, width ? 0 : 1);
    }
    headerRows->addLayout(titles);
    layout->addWidget(header);

    auto *grid = new QHBoxLayout;
    grid->setSpacing(0);
    auto *rows = new QVBoxLayout;
    rows->setSpacing(0);
    // The panels are a window over the rows, not one per row: panel i shows row m_top + i, and
    // refresh hands them new rows when the list scrolls.
    for (int i = 0; i < visibleRows; ++i) {
        auto *panel = new FilterRowPanel(this, operators());
        panel->setFixedHeight(29);
        panel->DBEdit1->setToolTip(valueHint());
        panel->DBEdit2->setToolTip(valueHint());
        ExceptionGuard::connect(panel, &FilterRowPanel::entered, this, [this](FilterRowPanel *p) { panelEntered(p); });
        ExceptionGuard::connect(panel, &FilterRowPanel::edited, this,
                                [this](FilterRowPanel *p, int column, const QString &value) { panelEdited(p, column, value); });
        rows->addWidget(panel);
        panels[size_t(i)] = panel;
    }
    grid->addLayout(rows, 1);
    ScrollBar1 = new QScrollBar(Qt::Vertical, this);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    ScrollBar1->setPageStep(visibleRows);
    grid->addWidget(ScrollBar1);
    layout->addLayout(grid, 1);

    Q_Criterio.setDatabaseName(QStringLiteral("Data_Base"));
    // Same columns and order as the list screen's stored criteria, because rows are copied between
    // the two by position. The column constants of FilterRowPanel index this order too.
    Q_Criterio.setSql({"select  rpad(' ',2) conector, ", "           rpad(' ',30) campo,",
                       "           rpad(' ',15) operador,", "           rpad(' ',40) valor1,",
                       "           rpad(' ',40) valor2", "    from dual", "where 1 = 0"});
    Q_Criterio.setCachedUpdates(true);
    Q_Criterio.setUpdateObject(&Upd_Criterio);
    // These statements are bare SQL comments: they make the query editable, and nothing is written
    // to the database.
    Upd_Criterio.setSql(UpdateSql::Kind::Modify, {"/* inserido para permitir alterar */"});
    Upd_Criterio.setSql(UpdateSql::Kind::Insert, {"/* inserido para permitir inserir */"});
    Upd_Criterio.setSql(UpdateSql::Kind::Delete, {"/* inserido para permitir excluir */"});
    Q_Criterio.afterInsert = [this](Query &q) { Q_CriterioAfterInsert(q); };
    DS_Criterio.setDataSet(&Q_Criterio);
    // Whatever changes the rows or the current position ends in refresh, so the methods below
    // change Q_Criterio and need not update the panels one by one.
    for (auto signal : {&DataSource::dataSetChanged, &DataSource::scrolled, &DataSource::stateChanged})
        connect(&DS_Criterio, signal, this, &TF_FiltroGlobal2::refresh);
    connect(&DS_Criterio, &DataSource::recordChanged, this, &TF_FiltroGlobal2::refresh);
    QryTeste.setDatabaseName(QStringLiteral("Data_Base"));

    // Scrolling takes the current row along, as it stays in view.
    ExceptionGuard::connect(ScrollBar1, &QScrollBar::valueChanged, this, [this](int top) {
        // Set before the record moves, since setRecNo signals a scroll and so runs refresh, which
        // reads m_top.
        m_top = top;
        // Without moving the current row into view, refresh would set m_top back to show it and
        // undo the user's scrolling. With top 3 and current row 0, row 3 becomes current. A
        // negative recNo means there is no row to move.
        const int current = Q_Criterio.recNo();
        if (current >= 0)
            Q_Criterio.setRecNo(std::clamp(current, top, top + visibleRows - 1));
        refresh();
    });
    ExceptionGuard::connect(B_OK1, &QToolButton::clicked, this, [this](bool) { B_OK1Click(); });
    ExceptionGuard::connect(B_Cancela1, &QToolButton::clicked, this, [this](bool) { B_Cancela1Click(); });
    ExceptionGuard::connect(DBNavigator1Insert, &QToolButton::clicked, this, [this](bool) { insertRow(); });
    ExceptionGuard::connect(DBNavigator1Delete, &QToolButton::clicked, this, [this](bool) { deleteRow(); });

    new EnterKeyRule(this, EnterKeyRule::Memo::NextControl);
    FrameworkStyle::apply(this);
    // Appended to the style sheet in force, so what FrameworkStyle set before is kept. The panel
    // colour depends on the "current" property.
    setStyleSheet(styleSheet()
                  + QStringLiteral("QLabel#Label1 { font-weight: bold; color: navy; }"
                                   "FilterRowPanel[current=\"true\"] { background: #c6d7f2; }"));
    // Puts the panels, the scroll bar and the delete button into their empty state before the
    // first row exists.
    refresh();
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() = default;

QStringList TF_FiltroGlobal2::operators()
{
    QStringList words;
    for (const Operator &op : operatorTable)
        words << QString::fromLatin1(op.word);
    return words;
}

// Centres on the usable area of the screen, but only when the program shows the dialog; a show
// event from the window system leaves it where the user moved it.
void TF_FiltroGlobal2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous() && screen())
        move(screen()->availableGeometry().center() - rect().center());
}

// Gives a new row a connector, an operator and the first column of the list, so only a value is
// left to type. CampoDefault is filled by Filtro before the dialog is shown.
void TF_FiltroGlobal2::Q_CriterioAfterInsert(Query &query)
{
    query.fieldByName(QStringLiteral("CONECTOR")).setValue(QStringLiteral("E"));
    query.fieldByName(QStringLiteral("OPERADOR")).setValue(QStringLiteral("IGUAL"));
    query.fieldByName(QStringLiteral("CAMPO")).setValue(CampoDefault);
}

// Drops values the new operator does not use, so they neither linger in the row nor appear in the
// filter text: NULO clears both, ENTRE keeps both, the others keep only VALOR1. The row must
// already be in edit state, as panelEdited sees to.
void TF_FiltroGlobal2::DBComboBox2Change(const QString &operador)
{
    if (operador == QLatin1String("NULO"))
        Q_Criterio.fieldByName(QStringLiteral("VALOR1")).clear();
    if (operador != QLatin1String("ENTRE"))
        Q_Criterio.fieldByName(QStringLiteral("VALOR2")).clear();
}

void TF_FiltroGlobal2::insertRow()
{
    if (!Q_Criterio.isActive())
        Q_Criterio.open();
    Q_Criterio.insert();
    // Posted at once with its defaults; later changes go through panelEdited, which opens and
    // posts its own edit.
    Q_Criterio.post();
    const int row = Q_Criterio.recNo();
    // Scrolls the new row into view first, so that the loop finds a panel showing it and can put
    // the focus there.
    refresh();
    for (FilterRowPanel *panel : panels) {
        if (panel->row() == row)
            panel->DBComboBox3->setFocus();
    }
}

void TF_FiltroGlobal2::deleteRow()
{
    if (Q_Criterio.isActive() && !Q_Criterio.isEmpty())
        Q_Criterio.deleteRecord();
}

// Redraws everything from Q_Criterio and m_top: limits m_top to the rows there are, shifts it just
// far enough to show the current row, then fills the panels. If visibleRows were 5, 12 rows would
// give a maxTop of 7, and moving to row 9 with m_top at 2 would set m_top to 5, showing rows 5 to
// 9.
void TF_FiltroGlobal2::refresh()
{
    const int rows = Q_Criterio.isActive() ? Q_Criterio.fetchedCount() : 0;
    const int maxTop = std::max(0, rows - visibleRows);
    m_top = std::clamp(m_top, 0, maxTop);
    const int current = Q_Criterio.recNo();
    if (current >= 0 && current < m_top)
        m_top = current;
    else if (current >= m_top + visibleRows)
        m_top = current - visibleRows + 1;
    {
        // The scroll bar's valueChanged handler moves the current row and calls refresh; blocking
        // the signal keeps this update from re-entering it.
        const QSignalBlocker quiet(ScrollBar1);
        ScrollBar1->setRange(0, maxTop);
        ScrollBar1->setValue(m_top);
    }
    for (int i = 0; i < visibleRows; ++i) {
        FilterRowPanel *panel = panels[size_t(i)];
        panel->showRow(Q_Criterio, m_top + i);
        // A panel without a row reports a negative number. Testing that first keeps it from
        // matching a negative current position when there are no rows.
        panel->setCurrent(panel->row() >= 0 && panel->row() == current);
    }
    DBNavigator1Delete->setEnabled(rows > 0);
}

// Makes the entered panel's row the current one. The comparison avoids a needless scroll signal
// and redraw when it already is.
void TF_FiltroGlobal2::panelEntered(FilterRowPanel *panel)
{
    if (panel->row() >= 0 && panel->row() != Q_Criterio.recNo())
        Q_Criterio.setRecNo(panel->row());
}

// Writes one changed cell as a complete edit and post. Panels without a row are ignored.
void TF_FiltroGlobal2::panelEdited(FilterRowPanel *panel, int column, const QString &value)
{
    if (panel->row() < 0)
        return;
    // edit() acts on the current record, so the panel's row has to become current first, or the
    // value would land in another criterion.
    panelEntered(panel);
    Q_Criterio.edit();
    Q_Criterio.field(column).setValue(value);
    // Done before post, so the operator and the clearing of unused values are saved as one change.
    if (column == FilterRowPanel::OPERADOR)
        DBComboBox2Change(value);
    Q_Criterio.post();
}

// Shows the builder and, once accepted, rebuilds MTable's statement with the criteria, tries it on
// QryTeste, and only then gives it to MTable. OK() is true only if the filtered list really
// opened; after a cancel or a refused criterion MTable keeps its statement and rows.
void TF_FiltroGlobal2::Filtro(Query &MTable)
{
    QStringList names;
    for (int i = 0; i < MTable.fieldCount(); ++i)
        names << MTable.field(i).fieldName();
    for (FilterRowPanel *panel : panels)
        panel->setFieldNames(names);
    // value(0) gives an empty name for a query without columns, where at(0) would be out of range.
    CampoDefault = names.value(0);

    // Kept by position, because the same values must be given to the test query and again to
    // MTable after its statement is replaced.
    for (int i = 0; i < MTable.params().count(); ++i)
        ParametersValues << MTable.params().at(i).value();
    // The stored values are cleared however the call ends.
    const auto clearValues = qScopeGuard([this] { ParametersValues.clear(); });

    // A copy: the steps below cut and extend it freely, and MTable changes only when setSql is
    // called.
    QStringList working = MTable.sql();
    QStringList tail;

    if (!Q_Criterio.isActive())
        Q_Criterio.open();
    Q_Criterio.first();
    m_ok = false;
    refresh();
    if (exec() != QDialog::Accepted)
        return;

    // The markers are lines inside the SQL that tell where an earlier filter begins and where the
    // sort begins. The last occurrence counts, so markers further up stay untouched.
    const qsizetype where = SqlMarkers::lastLine(working, SqlMarkers::where());
    const qsizetype orderBy = SqlMarkers::lastLine(working, SqlMarkers::orderBy());
    // The sort is set aside so that the criteria can go before it. An index of 0 is treated like
    // no marker, since cutting there would leave no statement.
    if (orderBy > 0) {
        tail = working.mid(orderBy);
        working.erase(working.begin() + orderBy, working.end());
    }
    if (where > 0 && where < working.size())
        working.erase(working.begin() + where, working.end());

    QStringList criteria;
    try {
        criteria = criteriaLines(MTable);
    } catch (const BadCriterion &) {
        MessageService::error(criterionError);
        return;
    }
    // Writes the marker back for the next call to find. With no criteria nothing is added, which
    // lifts the filter. The statement above the marker must be one that a WHERE may follow.
    if (!criteria.isEmpty())
        working << SqlMarkers::where() << QStringLiteral("WHERE ") << criteria;

    // Tested before MTable is changed, so a statement the database refuses costs only a message
    // and the list stays open.
    if (!accepts(working + tail)) {
        MessageService::error(criterionError);
        return;
    }
    // The list is never left closed: if the filtered statement fails after all, the list
    // opens again as it was before the error goes on.
    const QStringList previous = MTable.sql();
    MTable.setSql(working + tail);
    giveParameters(MTable);
    try {
        MTable.open();
    } catch (...) {
        MTable.setSql(previous);
        giveParameters(MTable);
        MTable.open();
        throw;
    }
    m_ok = true;
}

void TF_FiltroGlobal2::B_OK1Click()
{
    // Refused while the builder is still open, so that nothing typed is lost.
    Q_Criterio.fetchAll();
    // Looks at both values of every row, whatever its operator. A refused text leaves this loop by
    // exception, so done() is not reached.
    for (int row = 0; row < Q_Criterio.fetchedCount(); ++row) {
        for (const int column : {FilterRowPanel::VALOR1, FilterRowPanel::VALOR2})
            SearchText::check(Q_Criterio.value(row, column).toString());
    }
    done(QDialog::Accepted);
}

QStringList TF_FiltroGlobal2::criteriaLines(const Query &MTable)
{
    QStringList lines;
    Q_Criterio.fetchAll();
    for (int row = 0; row < Q_Criterio.fetchedCount(); ++row)
        lines << criterionLine(MTable, row);
    return lines;
}

// Turns one row into one line of the WHERE clause: connector, column, operator, value. No
// parentheses are written, so SQL precedence applies: A E B OU C means (A AND B) OR C.
QString TF_FiltroGlobal2::criterionLine(const Query &MTable, int row)
{
    auto text = [&](int column) { return Q_Criterio.value(row, column).toString().trimmed(); };
    const Field *field = MTable.findField(text(FilterRowPanel::CAMPO));
    const Operator *op = findOperator(text(FilterRowPanel::OPERADOR));
    const QString conector = text(FilterRowPanel::CONECTOR);
    // The connector of row 0 is not checked, as it is not written. MTable's own columns are the
    // only names accepted, and the SQL takes its name from the field found, not from the typed
    // text.
    if (!field || !op || (row > 0 && conector != QLatin1String("E") && conector != QLatin1String("OU")))
        throw BadCriterion();

    const QString valor1 = text(FilterRowPanel::VALOR1);
    SearchText::check(valor1);
    SearchText::check(text(FilterRowPanel::VALOR2));
    QString value;
    switch (op->value) {
    case ValuePart::One: value = literal(*field, valor1); break;
    case ValuePart::Contains: value = literal(*field, SqlLiteral::likePattern(SqlLiteral::Match::Contains, valor1)); break;
    case ValuePart::StartsWith: value = literal(*field, SqlLiteral::likePattern(SqlLiteral::Match::StartsWith, valor1)); break;
    case ValuePart::EndsWith: value = literal(*field, SqlLiteral::likePattern(SqlLiteral::Match::EndsWith, valor1)); break;
    // BETWEEN includes both ends and expects the lower value first; each end is checked against
    // the column's type on its own.
    case ValuePart::Range: value = literal(*field, valor1) + QStringLiteral(" AND ") + literal(*field, text(FilterRowPanel::VALOR2)); break;
    case ValuePart::None: break;
    case ValuePart::List: {
        QStringList elements;
        // Each element becomes its own literal, trimmed first: "1; 2" on a numeric column gives
        // (1,2). One bad element rejects the whole criterion.
        for (const QString &element : listElements(valor1))
            elements << literal(*field, element.trimmed());
        value = u'(' + elements.join(u',') + u')';
        break;
    }
    }
    const QString connector = row == 0 ? QString() : conector == QLatin1String("E") ? QStringLiteral("AND") : QStringLiteral("OR");
    return connector + QStringLiteral("  ") + SqlLiteral::name(field->fieldName()) + u' ' + QLatin1String(op->sql) + u' ' + value;
}

bool TF_FiltroGlobal2::accepts(const QStringList &lines)
{
    // The statement that will run, sort included, asked for no rows.
    QryTeste.setSql(QStringList{QStringLiteral("SELECT * FROM (")} + lines + QStringList{QStringLiteral(") WHERE 1 = 0")});
    // The test statement carries the same parameters as the list, so it needs their values before
    // it can open.
    giveParameters(QryTeste);
    bool opened = true;
    try {
        QryTeste.open();
    } catch (const std::exception &) {
        opened = false;
    }
    // Runs after success and failure alike; only the answer matters, and the next test starts from
    // a closed query.
    QryTeste.close();
    return opened;
}

// Matches by position and stops at the shorter list. The criteria are written as literals, not as
// parameters, so they need no values of their own here.
void TF_FiltroGlobal2::giveParameters(Query &query) const
{
    for (int i = 0; i < query.params().count() && i < ParametersValues.size(); ++i)
        query.params().at(i).setValue(ParametersValues.at(i));
}
