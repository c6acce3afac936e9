// SPDX-License-Identifier: MIT
#include "SubRecordDialog.h"
#include "core/Abort.h"
#include "db/Field.h"
#include "framework/Glyphs.h"
#include "framework/DBNumEdit.h"
#include "widgets/DBEdit.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/MessageService.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

namespace {

// Letters typed in an upper-case field come out in upper case.
class UpperCase : public QValidator
{
public:
    using QValidator::QValidator;
    // Refuses nothing; it rewrites the text in place, and the line edit takes the changed text
    // over.
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

// Leaves the grid empty: derived dialogs fill it through the add methods, which stack their rows
// in the order of the calls.
SubRecordDialog::SubRecordDialog(DataSource *rows, const QString &name, const QString &caption) : m_rows(rows)
{
    setObjectName(name);
    setWindowTitle(caption);
    // Only "&Grava" and "&Sair": one row per showing.
    B_Novo->hide();
    Novo1->setVisible(false);
    Novo1->setEnabled(false);
    auto *box = new QVBoxLayout(workArea());
    box->setContentsMargins(12, 12, 12, 12);
    m_grid = new QGridLayout;
    box->addLayout(m_grid);
    // Takes the spare height, so the rows stay together at the top.
    box->addStretch(1);
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(8);
    m_grid->setColumnStretch(1, 1);
    // The size does not follow the number of rows added later; a dialog that needs more room has
    // to set its own.
    setFixedSize(525, 140 + 37);
}

// Accepts every row. SubRecordList calls this from the query's beforePost, and an override refuses
// a row by leaving through recusa().
void SubRecordDialog::verificaLinha(Query &) {}

SubRecordDialog::CodeRow SubRecordDialog::addCodeRow(const QString &caption, const char *edit, const QString &column,
                                                     const char *button, const QString &description, bool upperCase)
{
    // The counter is shared with addRow(), so code rows and plain rows can be mixed without
    // landing on the same grid row.
    const int row = m_rowsAdded++;
    m_grid->addWidget(new QLabel(caption, workArea()), row, 0);
    // The order must follow CodeRow's fields. The first and last are both DBEdit, so swapping them
    // would still compile.
    CodeRow code{new DBEdit(workArea()), new QToolButton(workArea()), new DBEdit(workArea())};
    code.edit->setObjectName(QString::fromLatin1(edit));
    code.edit->setDataSource(m_rows);
    code.edit->setDataField(column);
    code.edit->setFixedWidth(80);
    // The edit is the validator's parent and deletes it.
    if (upperCase)
        code.edit->setValidator(new UpperCase(code.edit));
    code.button->setObjectName(QString::fromLatin1(button));
    code.button->setIcon(Glyphs::icon(QStringLiteral("pesquisa")));
    code.button->setToolTip(QStringLiteral("Pesquisa (F3)"));
    code.button->setAutoRaise(true);
    // A click leaves the focus where it was, and Tab goes past the button.
    code.button->setFocusPolicy(Qt::NoFocus);
    // Derived from the edit's name: "Edit1" gives "Edit1Descricao".
    code.description->setObjectName(QString::fromLatin1(edit) + QStringLiteral("Descricao"));
    code.description->setDataSource(m_rows);
    code.description->setDataField(description);
    code.description->setReadOnly(true);
    // Without frame, background or focus it looks like a label, yet it stays bound to the row and
    // follows its description column.
    code.description->setFrame(false);
    code.description->setFocusPolicy(Qt::NoFocus);
    code.description->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: navy; font-weight: bold; }"));
    auto *line = new QHBoxLayout;
    line->setSpacing(4);
    line->addWidget(code.edit);
    line->addWidget(code.button);
    line->addWidget(code.description, 1);
    m_grid->addLayout(line, row, 1);
    // Only the first control to get here is kept, so the order of the add calls decides where the
    // focus starts.
    if (!FirstTabField)
        FirstTabField = code.edit;
    return code;
}

DBEdit *SubRecordDialog::addText(const QString &caption, const char *name, const QString &column)
{
    auto *text = new DBEdit(workArea());
    text->setDataSource(m_rows);
    text->setDataField(column);
    text->setReadOnly(true);
    // Must be set before addRow(), which reads the focus policy to decide whether this control may
    // be the first one focused.
    text->setFocusPolicy(Qt::NoFocus);
    text->setFixedWidth(80);
    addRow(caption, text, name);
    return text;
}

DBNumEdit *SubRecordDialog::addNumber(const QString &caption, const char *name, const QString &column, int decimals)
{
    auto *number = new DBNumEdit(workArea());
    // The cast keeps eight bits, so `decimals` must lie between 0 and 255; 256 would become 0.
    number->setDecimals(quint8(decimals));
    number->setDataSource(m_rows);
    number->setDataField(column);
    number->setFixedWidth(100);
    addRow(caption, number, name);
    return number;
}

DBLookupComboBox *SubRecordDialog::addChoice(const QString &caption, const char *name, const QString &column,
                                             DataSource *list, const QString &key, const QString &shown)
{
    auto *choice = new DBLookupComboBox(workArea());
    choice->setDataSource(m_rows);
    choice->setDataField(column);
    // Two sources are at work: m_rows holds the column being edited, while `list` supplies the
    // entries to choose from.
    choice->setListSource(list);
    choice->setKeyField(key);
    choice->setListField(shown);
    choice->setFixedWidth(160);
    addRow(caption, choice, name);
    return choice;
}

void SubRecordDialog::addRow(const QString &caption, QWidget *control, const char *name)
{
    const int row = m_rowsAdded++;
    m_grid->addWidget(new QLabel(caption, workArea()), row, 0);
    control->setObjectName(QString::fromLatin1(name));
    // Left alignment keeps a control of fixed width beside its caption instead of centred in the
    // stretching column.
    m_grid->addWidget(control, row, 1, Qt::AlignLeft);
    if (!FirstTabField && control->focusPolicy() != Qt::NoFocus)
        FirstTabField = control;
}

// Meant to be called from verificaLinha(). It does not return, so a check needs no return after
// it, and the first failure is the only one reported.
void SubRecordDialog::recusa(const QWidget *field, const QString &message, Field *clears)
{
    // A null `field` means that no exit check has spoken, so the message is shown.
    if (!field || !field->hasFocus())
        MessageService::warning(message);
    if (clears)
        clears->clear();
    // Comes last, after the message and the clearing. It passes out of verificaLinha() and
    // beforePost, and so stops the post.
    throw Abort();
}
