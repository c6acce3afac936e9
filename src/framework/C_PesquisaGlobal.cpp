// SPDX-License-Identifier: MIT
#include "C_PesquisaGlobal.h"
#include "SearchText.h"
#include "SqlLiteral.h"
#include "WaitCursor.h"
#include "core/Abort.h"
#include "widgets/DBGrid.h"
#include "widgets/MessageService.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

// Runs a modal lookup over a query supplied by the caller and hands back one value of the chosen
// row. Open drives it: showing the dialog reaches FormShow, which binds the word parameter when
// needed and opens the query, and search repeats that with the typed word. The confirmed row is
// copied out before the query closes, so GetResults still works afterwards. Title sorting is a
// separate static step that rewrites the SQL of whichever grid it is given.
TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;

namespace {

struct MatchMode
{
    const char *caption;
    const char *hint;
    SqlLiteral::Match match;
};

// The order is shared with RadioButton1 to RadioButton3: the constructor and setWordParam pair
// both lists by index, so a reordering must be made in all of them.
const MatchMode matchModes[] = {
    {"Conteúdo", "Considera o conteúdo do campo para executar a pesquisa", SqlLiteral::Match::Contains},
    {"Iniciado por", "Considera o início do campo para executar a pesquisa", SqlLiteral::Match::StartsWith},
    {"Finalizado por", "Considera o final do campo para executar a pesquisa", SqlLiteral::Match::EndsWith}};

// Text after `keyword` and the one character that follows it, up to `end` (-1: the end of the
// text), without a final line break.
QString clauseAfter(const QString &text, qsizetype keyword, qsizetype keywordLength, qsizetype end = -1)
{
    // With "where a = 1" the keyword is at 0 and 5 long, so the clause starts at 6, past the space
    // or line break.
    const qsizetype from = keyword + keywordLength + 1;
    // An end that lies before the start gives an empty clause; a negative length would make mid()
    // take the whole rest of the text.
    QString clause = end < 0 ? text.mid(from) : text.mid(from, std::max<qsizetype>(0, end - from));
    if (clause.endsWith(u'\n'))
        clause.chop(1);
    return clause;
}

} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent)
    : LookupDialog({QSize(426, 336), false, "&Pesquisar", "Pesquisar2", "&Localizar", false}, parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    Pesquisar2 = wordSearchItem();
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));

    auto *grid = new QGridLayout(Panel1);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->addWidget(Word_Search, 0, 0, 1, 4);
    grid->addWidget(B_Pesquisa, 0, 4);
    grid->addWidget(Label1, 1, 0);
    QRadioButton **radios[] = {&RadioButton1, &RadioButton2, &RadioButton3};
    for (int i = 0; i < 3; ++i) {
        auto *r = new QRadioButton(QString::fromUtf8(matchModes[i].caption), Panel1);
        r->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        r->setToolTip(QString::fromUtf8(matchModes[i].hint));
        grid->addWidget(r, 1, i + 1);
        *radios[i] = r;
    }
    RadioButton1->setChecked(true);
    grid->setColumnStretch(4, 1);
}

QVariant TF_PesquisaGlobal::Open()
{
    // Closes the query on every way out, cancel and exceptions included, but only after the return
    // value has been built from the open row.
    const auto closeList = qScopeGuard([this] { Query.close(); });
    // Leaving here keeps the Results of the previous confirmed row.
    if (exec() != QDialog::Accepted || !Query.isActive() || Query.isEmpty())
        return {};
    QVector<QVariant> row;
    for (int i = 0; i < Query.fieldCount(); ++i)
        row << Query.field(i).value();
    Results = row;
    return currentValue(ResultField);
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    // An index outside the row, 0 included, gives an invalid QVariant rather than a failure.
    return Results.value(index - 1);
}

void TF_PesquisaGlobal::FormShow()
{
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        // Has to come before the open below, since the query refers to the parameter; the word has
        // just been cleared, so the list starts from an empty word.
        setWordParam();
    }
    Query.close();
    Query.open();
}

void TF_PesquisaGlobal::setWordParam()
{
    // Upper-cased to suit the upper-cased column the query compares with.
    const QString text = Word_Search->text().toUpper().trimmed();
    const QRadioButton *radios[] = {RadioButton1, RadioButton2, RadioButton3};
    for (size_t i = 0; i < std::size(matchModes); ++i) {
        if (radios[i]->isChecked())
            Query.setParam(QStringLiteral("WordSearch"), SqlLiteral::likePattern(matchModes[i].match, text));
    }
}

void TF_PesquisaGlobal::search()
{
    // Comes first, so a word rejected by an exception leaves the parameter and the open list as
    // they were.
    SearchText::check(Word_Search->text());
    setWordParam();
    Query.close();
    Query.open();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(int column)
{
    sortByTitle(DBGrid1, column);
}

void TF_PesquisaGlobal::sortByTitle(DBGrid *grid, int column)
{
    WaitCursor wait;
    ::Query *query = grid->dataSource() ? grid->dataSource()->dataSet() : nullptr;
    if (!query || column < 0 || column >= grid->columns().size())
        return;
    const QStringList previous = query->sql();
    const QString text = query->sqlText();
    // Quoted as an identifier with inner quotes doubled, so a"b becomes "a""b".
    const QString name = u'"' + QString(grid->columns().at(column).fieldName).replace(u'"', QLatin1String("\"\"")) + u'"';
    const QString where = QStringLiteral("where");
    const QString orderBy = QStringLiteral("order by");
    const qsizetype w = text.indexOf(where, 0, Qt::CaseInsensitive);
    const qsizetype o = text.indexOf(orderBy, 0, Qt::CaseInsensitive);
    QString head = text;
    QString condition;
    if (w >= 0) {
        head = text.left(w);
        condition = clauseAfter(text, w, where.size(), o);
    } else if (o >= 0) {
        head = text.left(o);
    }
    QString sorted = head;
    if (!condition.trimmed().isEmpty())
        sorted += QStringLiteral(" where ") + condition.trimmed();
    const QString ascending = QStringLiteral(" ASC /* ORDER ASC */");
    const bool wasAscending = text.contains(QStringLiteral(" order by ") + name + ascending);
    sorted += QStringLiteral(" order by ") + name + (wasAscending ? QStringLiteral(" DESC /* ORDER DESC */") : ascending);

    // The parameters keep their values: the list is rebuilt by name.
    query->setSql(QStringList{sorted});
    try {
        query->open();
    } catch (const std::exception &) {
        MessageService::error(QStringLiteral("Erro no filtro!"));
        // The old statement must be back and open before Abort leaves, so the grid still has a
        // list to show.
        query->setSql(previous);
        query->open();
        throw Abort();
    }
}
