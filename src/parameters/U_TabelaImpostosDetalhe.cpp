// SPDX-License-Identifier: MIT
#include "U_TabelaImpostosDetalhe.h"
#include "RateRange.h"
#include "MonthYear.h"
#include "U_TabelaImpostos.h"
#include "framework/Glyphs.h"
#include "session/U_KORVA.h"
#include "widgets/DBEdit.h"
#include "widgets/ExceptionGuard.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The band's numbers, in tab order, with their place in the screen's grid.
struct NumberEdit
{
    // The column name serves three purposes in the constructor: data field of the edit, suffix of
    // its object name and key in m_edits. It must be in capitals, because editFor upper-cases what
    // it looks up.
    const char *column;
    const char *caption;
    int row;
    // The caption goes to grid column 2 * pair and the edit to the one after it, so pair 1 fills
    // columns 2 and 3.
    int pair; // 0: left pair of columns, 1: right pair
};

// The order of the rows is the tab order after the tax type. Grid rows 0 and 1 are taken by the
// competence and the tax type, and row 7 is the stretch below the last edit, so a further grid row
// means moving that stretch too.
const NumberEdit numberEdits[] = {
    {"ALIQUOTA", "Alíquota", 2, 0},
    {"PERCENTUAL_BASE", "% Base Cálculo", 2, 1},
    {"BASE_PJ_DE", "Base Pessoa Jurídica: De", 3, 0},
    {"BASE_PJ_ATE", "Até", 3, 1},
    {"BASE_PF_DE", "Base Pessoa Física: De", 4, 0},
    {"BASE_PF_ATE", "Até", 4, 1},
    {"PARCELA_DEDUZIR", "Parcela Deduzir", 5, 0},
    {"TETO", "Teto", 5, 1},
    {"VALOR_MINIMO", "Valor Mínimo", 6, 0},
};

} // namespace

// Builds the whole screen in code. The data-bound edits share the owner's DS_MainTable, so they
// show and change the list's current row directly; owner is dereferenced at once and must not be
// null.
TF_TabelaImpostosDetalhe::TF_TabelaImpostosDetalhe(TF_TabelaImpostos *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_TabelaImpostosDetalhe"));
    setWindowTitle(QStringLiteral("Tabela de Impostos Detalhe"));
    DataSource *row = &owner->DS_MainTable;

    auto *grid = new QGridLayout(workArea());
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    auto label = [&](const QString &caption, int r, int c) {
        auto *l = new QLabel(caption, workArea());
        grid->addWidget(l, r, c, Qt::AlignRight | Qt::AlignVCenter);
    };

    label(QStringLiteral("Competência"), 0, 0);
    // A plain edit with no data source: nothing in the row reaches it until FormShow sets its
    // text.
    edtCompetencia = new QLineEdit(workArea());
    edtCompetencia->setObjectName(QStringLiteral("edtCompetencia"));
    edtCompetencia->setInputMask(MonthYear::inputMask());
    edtCompetencia->setFixedWidth(64);
    grid->addWidget(edtCompetencia, 0, 1, Qt::AlignLeft);

    label(QStringLiteral("Tipo Imposto"), 1, 0);
    DBEdit2 = new DBEdit(workArea());
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setDataSource(row);
    DBEdit2->setDataField(QStringLiteral("CODIGO_TIPO_IMPOSTO"));
    // Leaving the code edit refreshes the description; b_ImpostoClick calls the same method after
    // a search.
    DBEdit2->onExit = [this](QObject *) { DBEdit2Exit(); };
    DBEdit2->setFixedWidth(64);
    b_Imposto = new QToolButton(workArea());
    b_Imposto->setObjectName(QStringLiteral("b_Imposto"));
    b_Imposto->setIcon(Glyphs::icon(QStringLiteral("pesquisa")));
    b_Imposto->setToolTip(QStringLiteral("Pesquisa (F3)"));
    // Without a focus policy the button stays out of the tab chain, and clicking it does not by
    // itself pull the focus out of DBEdit2.
    b_Imposto->setFocusPolicy(Qt::NoFocus);
    DBEdit1 = new DBEdit(workArea());
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setDataSource(row);
    DBEdit1->setDataField(QStringLiteral("DESCRICAO"));
    // The description is derived from the code in DBEdit2Exit, so it can be neither typed nor
    // reached with Tab.
    DBEdit1->setReadOnly(true);
    DBEdit1->setFocusPolicy(Qt::NoFocus);
    // A description longer than the edit shows its beginning.
    connect(DBEdit1, &QLineEdit::textChanged, DBEdit1, [this] { DBEdit1->setCursorPosition(0); });
    auto *tipo = new QHBoxLayout;
    tipo->addWidget(DBEdit2);
    tipo->addWidget(b_Imposto);
    tipo->addWidget(DBEdit1, 1);
    // Code, button and description share one cell that spans columns 1 to 3, as wide as both pairs
    // below it.
    grid->addLayout(tipo, 1, 1, 1, 3);
    ExceptionGuard::connect(b_Imposto, &QToolButton::clicked, this, [this](bool) { b_ImpostoClick(); });
    TF_TabelaImpostos::bindSearchKey(DBEdit2, b_Imposto);
    m_edits.insert(QStringLiteral("CODIGO_TIPO_IMPOSTO"), DBEdit2);
    m_edits.insert(QStringLiteral("DESCRICAO"), DBEdit1);

    // Carries the tab chain through the loop: each new edit is linked after the one before it,
    // starting from the tax type.
    QWidget *previous = DBEdit2;
    setTabOrder(edtCompetencia, DBEdit2);
    for (const NumberEdit &n : numberEdits) {
        const QString column = QString::fromLatin1(n.column);
        // TETO, for example, has row 5 and pair 1: its caption lands in row 5, column 2 and its
        // edit in column 3.
        label(QString::fromUtf8(n.caption), n.row, 2 * n.pair);
        auto *edit = new DBEdit(workArea());
        edit->setObjectName(QStringLiteral("edt_") + column);
        edit->setDataSource(row);
        edit->setDataField(column);
        edit->setAlignment(Qt::AlignRight);
        grid->addWidget(edit, n.row, 2 * n.pair + 1);
        setTabOrder(previous, edit);
        previous = edit;
        m_edits.insert(column, edit);
    }
    // This has to come after the loop, which puts the ALIQUOTA edit into m_edits; before it the
    // lookup would give a null pointer.
    RateRange::install(m_edits.value(QStringLiteral("ALIQUOTA")), QStringLiteral("Alíquota"));
    // The two edit columns share the spare width equally, while the caption columns keep their
    // natural size.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // The empty row 7 takes the spare height, which keeps the edits together at the top.
    grid->setRowStretch(7, 1);
    // The competence precedes this edit in the tab order, yet the tax type is the one registered
    // as first field.
    FirstTabField = DBEdit2;
}

void TF_TabelaImpostosDetalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    // For an existing band the month and year are derived from the stored first day. A band being
    // inserted has no such date to show yet, so the edit is left as it is.
    if (MainTable && MainTable->state() != Query::State::Insert)
        edtCompetencia->setText(MonthYear::of(MainTable->fieldByName(QStringLiteral("COMPETENCIA_INICIAL")).asDateTime().date()));
}

void TF_TabelaImpostosDetalhe::b_ImpostoClick()
{
    DBEdit2->setFocus();
    const QVariant codigo = TF_TabelaImpostos::pesquisaTipoImposto();
    // A null code means that nothing was chosen; the row keeps its code and description.
    if (codigo.isNull())
        return;
    // The code is written to the field and not typed into the edit, so the description is looked
    // up by the explicit call below instead of waiting for the user to leave the edit.
    MainTable->fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).setValue(codigo);
    DBEdit2->setFocus();
    DBEdit2Exit();
}

void TF_TabelaImpostosDetalhe::DBEdit2Exit()
{
    // An empty code clears the description without a query. Otherwise DESCRICAO is read from the
    // tax type table by the code, and the result replaces whatever description the row had.
    Field &tipo = MainTable->fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"));
    const QVariant descricao = tipo.isNull() ? QVariant()
                                             : BuscaCampo(QStringLiteral("KORVA_FIS.TIPO_IMPOSTO"), QStringLiteral("DESCRICAO"),
                                                          QStringLiteral("CODIGO_TIPO_IMPOSTO"), QString(), tipo.value());
    MainTable->fieldByName(QStringLiteral("DESCRICAO")).setValue(descricao);
}
