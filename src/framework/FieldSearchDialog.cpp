// SPDX-License-Identifier: MIT
#include "FieldSearchDialog.h"
#include "SearchText.h"
#include "SqlLiteral.h"
#include "SqlMarkers.h"
#include "WaitCursor.h"
#include "widgets/DBGrid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

namespace {

// Runs a modal list over the caller's SELECT, which the user can filter and sort while it is open.
// openList wraps the SELECT, adds two marker lines and shows the dialog; search and
// DBGrid1TitleClick then rewrite the lines held in Query and reopen it. Those lines and their
// markers are the state the steps share, so search does nothing when the markers are missing.
// Column names enter the filter as quoted identifiers with inner quotes doubled, and values as
// string literals.
QString quotedName(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
}

} // namespace

FieldSearchDialog::FieldSearchDialog(const Design &design, const QStringList &likeOperators, QWidget *parent)
    : LookupDialog(design, parent)
{
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(150);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // The order matters: openList picks the default operator by its position in this list.
    ComboBox2->addItems(likeOperators + QStringList{QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="),
                                                    QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")});
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    Localizar1 = wordSearchItem();

    auto *grid = new QGridLayout(Panel1);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->addWidget(ComboBox1, 0, 0);
    grid->addWidget(ComboBox2, 0, 1);
    grid->addWidget(Word_Search, 0, 2);
    if (B_Pesquisa)
        grid->addWidget(B_Pesquisa, 0, 3);
    auto *cases = new QHBoxLayout;
    for (QRadioButton *r : {RadioMaiuscula, RadioMinuscula, RadioIdentico})
        cases->addWidget(r);
    cases->addStretch(1);
    grid->addLayout(cases, 1, 0, 1, -1);
    grid->setColumnStretch(2, 1);
}

// The value is written as a string literal even for a number: operator "=" with " 10 " gives =
// '10'. The trailing space is part of the result.
QString FieldSearchDialog::Predicado(const QString &operador, const QString &valor)
{
    struct Like
    {
        const char *operador;
        SqlLiteral::Match match;
    };
    static const Like likes[] = {{"Contendo", SqlLiteral::Match::Contains},
                                 {"Iniciado", SqlLiteral::Match::StartsWith},
                                 {"Finalizado", SqlLiteral::Match::EndsWith}};
    const QString value = valor.trimmed();
    for (const Like &like : likes) {
        // The words must match exactly, case included; an operator not found here goes into the
        // SQL as it stands.
        if (operador == QLatin1String(like.operador))
            return QStringLiteral("LIKE ") + SqlLiteral::string(SqlLiteral::likePattern(like.match, value)) + u' ';
    }
    return operador + u' ' + SqlLiteral::string(value) + u' ';
}

QVariant FieldSearchDialog::openList(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                     pgStyle Style, const QString &OrderField)
{
    Query.close();
    // As a derived table, the SELECT can keep its own WHERE, and the filter can name its result
    // columns, computed ones included.
    QStringList lines{QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"), SqlMarkers::where(),
                      SqlMarkers::orderBy()};
    if (!OrderField.trimmed().isEmpty())
        lines << QStringLiteral("ORDER BY ") + quotedName(OrderField.trimmed());
    Query.setSql(lines);
    Query.open();
    // Closes the list on each way out from here, exceptions included. On a normal return the
    // chosen value is read first, as the guard runs after the return value is built.
    const auto closeList = qScopeGuard([this] { Query.close(); });

    // Each call searches for its caller's word: an earlier call's leftover would filter by a
    // word this caller never typed.
    Word_Search->clear();
    const bool words = Style == pgWordSearch;
    Panel1->setVisible(words);
    Pesquisar1->setEnabled(words);
    if (words) {
        ComboBox1->clear();
        for (int i = 0; i < Query.fieldCount(); ++i)
            ComboBox1->addItem(Query.field(i).fieldName());
        // Both defaults count from 1, so 1 is the first entry and 0 leaves nothing chosen.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
    panelPrepared(Style);
    return exec() == QDialog::Accepted ? currentValue(ResultField) : QVariant();
}

void FieldSearchDialog::search()
{
    SearchText::check(Word_Search->text());
    WaitCursor wait;
    QStringList lines = Query.sql();
    const qsizetype where = SqlMarkers::lastLine(lines, SqlMarkers::where());
    const qsizetype orderBy = SqlMarkers::lastLine(lines, SqlMarkers::orderBy());
    if (where < 0 || orderBy < where) // no list opened yet
        return;
    // Whatever lies between the markers is the previous search's line.
    lines.remove(where, orderBy - where);

    QString word = Word_Search->text();
    QString column = quotedName(ComboBox1->currentText());
    // Column and word are folded alike, so "Ana" is sought as "ANA" in Upper(column); folding one
    // side alone would miss matches. With RadioIdentico both stay as they are.
    if (RadioMaiuscula->isChecked()) {
        word = word.toUpper();
        column = QStringLiteral("Upper(") + column + u')';
    } else if (RadioMinuscula->isChecked()) {
        word = word.toLower();
        column = QStringLiteral("Lower(") + column + u')';
    }
    lines.insert(where, SqlMarkers::where());
    // The new line stands before the ORDER BY marker, so a sort line after it stays valid and is
    // kept.
    lines.insert(where + 1, QStringLiteral("WHERE ") + column + u' ' + Predicado(ComboBox2->currentText(), word));
    Query.setSql(lines);
    Query.open();
    searched();
}

void FieldSearchDialog::DBGrid1TitleClick(int column)
{
    // From the query itself, not the grid's open data set: after a failed sort the list is
    // closed and the next click must still replace the offending line.
    WaitCursor wait;
    // The title may differ from the column's name, so the sort goes by the field name.
    Query.setSql(SqlMarkers::sortedBy(Query.sql(), DBGrid1->columns().at(column).fieldName));
    Query.open();
}
