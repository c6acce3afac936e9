// SPDX-License-Identifier: MIT
#include "C_Global_Form5.h"
#include "FormToolBar.h"
#include "FrameworkStyle.h"

#include <QVBoxLayout>

// Lays out the frame that screens derive from, with no margins or spacing, and gives all spare
// height to the work area.
TF_Global_Form5::TF_Global_Form5(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = std::make_unique<FormToolBar>(this, 37);
    m_workArea = new QWidget(this);
    m_workArea->setObjectName(QStringLiteral("workArea"));
    layout->addWidget(m_workArea, 1);
    FrameworkStyle::apply(this);
    resize(398, 210 + 37);
}

// Defined here, where FormToolBar is a complete type, as the unique_ptr must be able to delete it.
TF_Global_Form5::~TF_Global_Form5() = default;
