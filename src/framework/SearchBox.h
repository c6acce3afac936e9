// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>
#include <QVector>
#include <functional>

class QListWidget;
class QListWidgetItem;

// A "find" field: as the user types, a list of matches opens under it, drawn inside its window
// so the focus stays in the field. Up and Down move in the list, Enter or a click chooses,
// Esc closes the list (and only the list: the window's own Esc waits until it is closed).
class SearchBox : public QLineEdit
{
    Q_OBJECT
public:
    struct Match
    {
        QString text; // as the list shows it
        int id;       // the caller's own key, handed back by chosen()
    };
    using Finder = std::function<QVector<Match>(const QString &text)>;

    explicit SearchBox(QWidget *parent = nullptr);

    void setFinder(Finder finder) { m_finder = std::move(finder); }
    // The line the list shows when nothing matches.
    void setNothingFound(const QString &text) { m_nothingFound = text; }
    // The list of matches (hidden while there is nothing to show).
    QListWidget *matchList() const { return m_list; }

Q_SIGNALS:
    void chosen(int id);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh(const QString &text);
    void place();
    void choose(QListWidgetItem *item);
    bool listShown() const;

    Finder m_finder;
    QString m_nothingFound = QStringLiteral("Nada encontrado");
    QListWidget *m_list = nullptr;
};
