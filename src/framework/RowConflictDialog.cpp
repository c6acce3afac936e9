// SPDX-License-Identifier: MIT
#include "RowConflictDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

RowConflictDialog::RowConflictDialog(const QVector<Conflict> &conflicts, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RowConflictDialog"));
    setWindowTitle(QStringLiteral("Registro alterado por outro usuário"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(QStringLiteral("Outro usuário gravou este registro depois que ele foi lido e alterou os "
                                           "mesmos campos que você. Nada foi gravado."),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);

    table = new QTableWidget(int(conflicts.size()), 4, this);
    table->setObjectName(QStringLiteral("table"));
    table->setHorizontalHeaderLabels({QStringLiteral("Campo"), QStringLiteral("Valor lido"),
                                      QStringLiteral("Valor do outro usuário"), QStringLiteral("Seu valor")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    for (int r = 0; r < conflicts.size(); ++r) {
        const Conflict &c = conflicts.at(r);
        const QString cells[] = {c.caption, c.read, c.other, c.mine};
        for (int col = 0; col < 4; ++col)
            table->setItem(r, col, new QTableWidgetItem(cells[col]));
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table);

    auto *buttons = new QDialogButtonBox(this);
    keepOther = buttons->addButton(QStringLiteral("Manter os valores do outro usuário"), QDialogButtonBox::AcceptRole);
    keepOther->setObjectName(QStringLiteral("keepOther"));
    overwrite = buttons->addButton(QStringLiteral("Gravar os meus valores"), QDialogButtonBox::AcceptRole);
    overwrite->setObjectName(QStringLiteral("overwrite"));
    cancel = buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(keepOther, &QPushButton::clicked, this, [this] {
        m_choice = Choice::KeepOther;
        accept();
    });
    connect(overwrite, &QPushButton::clicked, this, [this] {
        m_choice = Choice::Overwrite;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 120 + 30 * int(conflicts.size()));
}
