// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>
#include <functional>
#include <optional>

// A single-line edit for numbers with a fixed number of decimal places. With the focus it is
// a plain edit showing the number without thousands separators and filters the keys so that
// only a well-formed number can be typed; without the focus it paints the number formatted
// with thousands separators. Leaving it checks the value against MinValue..MaxValue.
//
// Refused keys (and a refused exit without onOutOfRange) beep and emit inputRejected().
class TNumEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(quint8 decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(bool showSeparator READ showSeparator WRITE setShowSeparator)
    Q_PROPERTY(double value READ value WRITE setValue)
    Q_PROPERTY(double maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double minValue READ minValue WRITE setMinValue)

public:
    using Notify = std::function<void(TNumEdit *sender)>;

    explicit TNumEdit(QWidget *parent = nullptr);

    // Left, right (the default) or centre; vertical flags are ignored. Hides QLineEdit's
    // setter so that a focused control selects all again.
    void setAlignment(Qt::Alignment alignment);

    quint8 decimals() const { return m_decimals; }
    void setDecimals(quint8 decimals);

    bool showSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool show);

    // The number the text stands for: 0 for a text without digits, nothing for digits and
    // separators that make no number ("1.5" with a full stop for thousands). Such a text
    // cannot be left: leaving shows the field's message and keeps the focus.
    std::optional<double> number() const;
    // Reading never fails: a text that is no number reads as 0.
    double value() const;
    void setValue(double value);

    // Both 0: no range check.
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double value) { m_maxValue = value; }
    double minValue() const { return m_minValue; }
    void setMinValue(double value) { m_minValue = value; }

    // The text the control paints while it does not have the focus.
    QString paintedText() const;

    // Called instead of the beep when leaving with the value out of range.
    Notify onOutOfRange;
    // Called after the control was left with the range check passed (the exit event); when it
    // throws, the control keeps the focus.
    Notify onExit;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString formatted(double value, bool thousands) const;
    bool isInRange() const;
    void refuseExit();
    void reject();
    void toggleSign();
    void replaceText(const QString &text, int caret);
    int caretPosition() const;

    quint8 m_decimals = 2;
    bool m_showSeparator = true;
    double m_maxValue = 0;
    double m_minValue = 0;
    // Between entering and leaving; window switches and popup menus leave it set.
    bool m_entered = false;
    // The focus came with a mouse press, which selects all once it has been handled.
    bool m_selectOnPress = false;
};
