// SPDX-License-Identifier: MIT
#include "RowConflictDialog.h"
#include "ScreenText.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Builds the whole dialog in one pass: a sentence naming the other user, a read-only table with
// one row per conflict, and three buttons. Nothing is saved here; a button only records the answer
// in m_choice and closes the dialog, and the caller reads choice() afterwards. Both answers that
// go on with the save end in accept(), so the dialog's result code alone does not tell them apart.
// Cancel and Esc leave m_choice at its initial Cancel.
RowConflictDialog::RowConflictDialog(const QVector<Conflict> &conflicts, const QString &otherSave, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RowConflictDialog"));
    setWindowTitle(ScreenText::pick({"Registro alterado por outro usuário", "Registro modificado por otro usuario",
                                     "Record changed by another user"}));
    auto *layout = new QVBoxLayout(this);
    // The sentence is joined from two parts, which is why each text in the second part starts with
    // a space. With otherSave "X" it begins "Another user (X) saved this record"; when empty, the
    // brackets are left out altogether.
    const QString who = otherSave.isEmpty()
        ? ScreenText::pick({"Outro usuário", "Otro usuario", "Another user"})
        : ScreenText::pick({"Outro usuário (%1)", "Otro usuario (%1)", "Another user (%1)"}).arg(otherSave);
    auto *text = new QLabel(who + ScreenText::pick({" gravou este registro depois que ele foi lido e alterou os mesmos campos "
                                                    "que você. Nada foi gravado.",
                                                    " grabó este registro después de que fue leído y modificó los mismos "
                                                    "campos que usted. No se grabó nada.",
                                                    " saved this record after it was read and changed the same fields as "
                                                    "you. Nothing was saved."}),
                            this);
    text->setObjectName(QStringLiteral("lblTexto"));
    text->setWordWrap(true);
    layout->addWidget(text);

    table = new QTableWidget(int(conflicts.size()), 4, this);
    table->setObjectName(QStringLiteral("table"));
    table->setHorizontalHeaderLabels({ScreenText::pick({"Campo", "Campo", "Field"}),
                                      ScreenText::pick({"Valor lido", "Valor leído", "Value read"}),
                                      ScreenText::pick({"Valor do outro usuário", "Valor del otro usuario", "Other user's value"}),
                                      ScreenText::pick({"Seu valor", "Su valor", "Your value"})});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    for (int r = 0; r < conflicts.size(); ++r) {
        const Conflict &c = conflicts.at(r);
        // The order here must match the header labels above: caption, value read, other user's
        // value, own value. A new column also means changing the column count and the loop's
        // limit.
        const QString cells[] = {c.caption, c.read, c.other, c.mine};
        for (int col = 0; col < 4; ++col)
            table->setItem(r, col, new QTableWidgetItem(cells[col]));
    }
    // Comes after the rows are filled, because the widths are measured from the cells present; the
    // last column then takes the width left over.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table);

    auto *buttons = new QDialogButtonBox(this);
    // This button and the overwrite button share AcceptRole, so the box's accepted() signal could
    // not say which was pressed. Each button's own clicked() is connected instead.
    keepOther = buttons->addButton(
        ScreenText::pick({"Manter os valores do outro usuário", "Mantener los valores del otro usuario", "Keep the other user's values"}), QDialogButtonBox::AcceptRole);
    keepOther->setObjectName(QStringLiteral("keepOther"));
    overwrite = buttons->addButton(ScreenText::pick({"Gravar os meus valores", "Grabar mis valores", "Save my values"}), QDialogButtonBox::AcceptRole);
    overwrite->setObjectName(QStringLiteral("overwrite"));
    cancel = buttons->addButton(ScreenText::pick({"Cancelar", "Cancelar", "Cancel"}), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(keepOther, &QPushButton::clicked, this, [this] {
        // Set before accept(), which ends the dialog and lets the caller read the choice.
        m_choice = Choice::KeepOther;
        accept();
    });
    connect(overwrite, &QPushButton::clicked, this, [this] {
        m_choice = Choice::Overwrite;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Height grows by 30 pixels for each conflict: three conflicts ask for 640 by 210.
    resize(640, 120 + 30 * int(conflicts.size()));
}
