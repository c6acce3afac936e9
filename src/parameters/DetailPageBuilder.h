// SPDX-License-Identifier: MIT
#pragma once

#include "DetailPageTable.h"

#include <QHash>
#include <QString>
#include <functional>

class DataSource;
class DBEdit;
class DBGrid;
class QGridLayout;
class QTabWidget;
class QToolButton;
class QWidget;

// The widgets of the parameters detail screen, built from its tables: the page controls and
// pages of DetailPageTable, the frames and their controls bound to the list screen's rows, and
// the grids and buttons of the lists of DetailQueryTable. What was built is found again by name;
// a name the tables do not have is refused naming it.
class DetailPageBuilder
{
public:
    // The screen's data source of a list by name.
    using DataSources = std::function<DataSource *(const QString &name)>;
    // Binds a button of the tables to the screen's command of the same name.
    using Commands = std::function<void(QToolButton *button)>;

    DetailPageBuilder(QWidget &screen, DataSource &mainRow, DataSource &integrationRow, DataSources dataSources,
                      Commands commands);
    DetailPageBuilder(const DetailPageBuilder &) = delete;
    DetailPageBuilder &operator=(const DetailPageBuilder &) = delete;

    // Builds every page control, page, frame, control and list grid of the tables on the screen.
    void build();

    QTabWidget *pageControl(const QString &name) const;
    QWidget *frame(const QString &name) const;
    DBGrid *grid(const QString &name) const;
    // The data edit bound to a column of the main row; null when the screen has none.
    DBEdit *editFor(const QString &column) const { return m_edits.value(column.toUpper()); }
    // The grids that take the screen's "Windows Standard" look.
    void styleGrids();

private:
    void buildControl(const DetailPageTable::Control &control, QGridLayout *grid);
    void buildList(const QString &query);

    QWidget &m_screen;
    DataSource &m_mainRow;
    DataSource &m_integrationRow;
    DataSources m_dataSources;
    Commands m_commands;
    QHash<QString, QTabWidget *> m_pageControls;
    QHash<QString, QWidget *> m_frames;
    QHash<QString, DBEdit *> m_edits;
};
