// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class FormToolBar;

// The bare frame of every screen: the white tool bar on top and the work area below.
class TF_Global_Form5 : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);
    ~TF_Global_Form5() override;

    FormToolBar &toolBar() { return *m_toolBar; }
    // Where a screen puts its controls.
    QWidget *workArea() const { return m_workArea; }

private:
    std::unique_ptr<FormToolBar> m_toolBar;
    QWidget *m_workArea;
};
