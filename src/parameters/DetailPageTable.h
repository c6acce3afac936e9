// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

// The pages of the parameters detail screen as data: its page controls and pages, the frames
// on each page and the controls in each frame, each control with the column it edits. The
// screen builds its widgets from these tables, and the tests check them against the row's
// statements, so a setting is one line here and no column is bound twice or forgotten.
class DetailPageTable
{
public:
    // The list screen's dataset a control is bound to.
    enum class RowSet { Main, Integration };

    enum class Kind {
        Flag,         // check box storing "1" checked, "0" unchecked
        InvertedFlag, // check box storing "0" checked, "1" unchecked
        Text,         // data edit
        Password,     // data edit masked with "*"
        Digits,       // data edit of at most `width` digits (days, series, port)
        Number,       // numeric edit with `decimals` places
        Rate,         // data edit of a percent rate shown with `decimals` places
        Code,         // code field: data edit, search button and description
        Locked,       // read-only data edit: a column shown but never stored
        Memo,         // multi-line text
        Options,      // one line of choices (see options())
        Choice,       // drop-down list over one of the screen's queries
        Action,       // a button without a column
    };

    struct Page
    {
        const char *pageControl; // the page control the page belongs to
        const char *name;
        const char *caption;
    };

    // A page control and the page or frame it is placed on (empty: the screen itself).
    struct PageControl
    {
        const char *name;
        const char *host;
    };

    // A frame of a page; `column` 0 is the left column of the page, 1 the right one, -1 the
    // whole width below them.
    struct Frame
    {
        const char *page;
        const char *name;
        const char *caption; // empty: a panel without a border
        int column;
    };

    struct Control
    {
        const char *frame;
        const char *name;
        const char *caption; // Action: the button's caption
        const char *column;  // null for an Action
        RowSet set;
        Kind kind;
        int width;    // characters; 0 leaves it to the layout
        int decimals; // Number, Rate
        int row;      // position in the frame's grid
        int col;
        const char *suffix = nullptr; // text after the control ("dias")
        // Code: the search button, the description column, or without one the label that shows
        // the description, and the row column the code shown stands for.
        const char *button = nullptr;
        const char *description = nullptr;
        const char *descriptionLabel = nullptr;
        const char *stores = nullptr;
        // Choice: the screen's query of the choices, its field stored in `column`, its field shown.
        const char *listQuery = nullptr;
        const char *keyField = nullptr;
        const char *listField = nullptr;
        const char *hint = nullptr;      // Action: the button's hint
        const char *sideLabel = nullptr; // Flag: the label beside a box without a caption of its own
    };

    struct Option
    {
        const char *column;
        const char *value;
        const char *caption;
    };

    static const std::vector<Page> &pages();
    static const std::vector<PageControl> &pageControls();
    static const std::vector<Frame> &frames();
    static const std::vector<Control> &controls();
    static const std::vector<Option> &options();

    DetailPageTable() = delete;
};
