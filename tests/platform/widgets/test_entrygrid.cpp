/*
 * Drives an EntryGrid with real key and mouse events in a shown window and compares the signals it
 * raises, in order, with an expected log. A test builds a Window, puts the cursor on a cell with
 * at(), which also clears the log, sends keys with press() and type(), then checks log, cell text
 * and cursor. Most cases get a new Window, because texts, locks and cell types stay in a grid from
 * one step to the next. Once a drop-down list has closed, listClosed() must run before more keys
 * are sent, or they may find no focused control.
 */
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/ui/form.h"
#include "platform/widgets/entrygrid.h"
#include "support/printers.h"

using widgets::EntryGrid;
using Log = std::vector<std::string>;

namespace {

// Titles of grid columns 1 to 11, so column c has index c - 1.
const QStringList kTitles = {"Dept.ID", "Code", "Description", "Type", "Quantity", "Amount",
                             "Amt/Item", "Revenue", "DoctorID", "Doctor", "Doctors Fee"};
// Indexed by grid column, unlike the titles: entry 0 is the fixed column. The 13 entries reach
// column 12, so columns 13 to 15 of the 16 have no width and are hidden.
const QList<int> kWidths = {400, 1000, 1000, 3000, 1500, 1000, 1500, 1500, 1000, 1300, 3000, 1500, 10};

// The request window's set-up of its grid, step by step as the window does it.
void layOutRequestGrid(EntryGrid& g, QWidget* save)
{
    // Keys are given to the grid as virtual key codes, not as Qt::Key values: 112 is F1, and the
    // exit key 27 below is Esc.
    g.setLookupKey(112);
    g.setNextControlHwnd(save);
    g.setExitKey(27);
    g.setAutoAddRow(true);
    g.setFixedCols(1);
    g.setFixedRows(0);
    g.setCols(16);
    g.setRows(1);
    g.RebuildGrid();
    g.setFixedRows(1);
    // The count includes the title row, so three rows leave two lines for input, and the model has
    // two rows.
    g.setRows(3);
    g.RebuildGrid();
    g.SetColumnWidths(kWidths);
    for (int c = 1; c <= 11; ++c)
        g.SetCellText(0, c, kTitles[c - 1]);
    g.SetCellType(1, 1, EntryGrid::egDropDown, "QN\r\nQM\r\nQS\r\n");
    g.SetCellType(1, 2, EntryGrid::egLookup);
    g.SetCellType(1, 4, EntryGrid::egDropDown, "STAT/BEDSIDE\r\nSTATION");
    g.SetCellType(1, 9, EntryGrid::egLookup);
    g.SetColumnType(5, EntryGrid::egNumeric);
    g.SetColumnType(6, EntryGrid::egNumeric);
    // Column 4 is both a drop-down and locked, which the lock tests rely on: typing is refused
    // there but a pick from the list is taken.
    for (const int c : {3, 4, 6, 8, 7, 10, 12, 14, 13})
        g.LockColumn(c);
}

// The keyboard: keys go where the focus is, into an open list first.
void press(Qt::Key key, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    // With a null widget QTest looks for the receiver at each key. When the first key opens an
    // editor, the next one therefore goes to that editor and not to the grid.
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, mod);
}

void type(const char* text) { QTest::keyClicks(static_cast<QWidget*>(nullptr), text); }

// A request window: the grid, then the Save button, then another control. Every grid event is
// logged with the current cell and its text as the handler sees them.
struct Window {
    // The layout makes grid, save and after children of w, which deletes them, so they need no
    // delete of their own.
    QWidget w;
    EntryGrid* grid = new EntryGrid;
    QPushButton* save = new QPushButton("Save");
    QLineEdit* after = new QLineEdit;
    Log log;

    Window()
    {
        auto* v = new QVBoxLayout(&w);
        grid->setObjectName("grdInput");
        v->addWidget(grid);
        v->addWidget(save);
        v->addWidget(after);
        layOutRequestGrid(*grid, save);
        // These slots are connected before those a test adds, and Qt calls slots in the order of
        // connection. An entry therefore shows the cell and text before the test's own handler
        // changes them.
        const auto at = [this](const QString& what) {
            log.push_back(QString("%1 %2,%3 '%4'").arg(what).arg(grid->Row()).arg(grid->Col()).arg(grid->Text()).toStdString());
        };
        // The key is passed by reference so that a handler can change it. The log keeps the number
        // as the grid first sent it.
        QObject::connect(grid, &EntryGrid::KeyPress, grid, [at](int& k) { at(QString("KeyPress(%1)").arg(k)); });
        QObject::connect(grid, &EntryGrid::CellChange, grid, [at] { at("CellChange"); });
        QObject::connect(grid, &EntryGrid::CellLookup, grid, [at] { at("CellLookup"); });
        QObject::connect(grid, &EntryGrid::EnterCell, grid, [at] { at("EnterCell"); });
        w.resize(1400, 300);
        w.show();
        w.activateWindow();
        // The window must be active before setFocus, since keys sent without a receiver follow the
        // application's focus widget.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        grid->setFocus();
    }

    // Puts the cursor on a cell as the window's code would: no event.
    void at(int row, int col)
    {
        // Clearing the log also drops whatever the set-up or an earlier step raised, so a test
        // compares only what its own keys cause.
        grid->setRow(row);
        grid->setCol(col);
        log.clear();
    }

    // The editor shown, if any: a closed one is only deleted later.
    template <class T> T* shown() const
    {
        // Searches the grid's children only, so the window's own line edit, after, is never taken
        // for an open editor.
        for (T* w : grid->findChildren<T*>())
            if (w->isVisible())
                return w;
        return nullptr;
    }
    QComboBox* openList() const { return shown<QComboBox>(); }

    // The offscreen platform leaves no window active once a list has closed; a desktop gives the
    // activation back to the window, and the focus to the control that had it last.
    void listClosed()
    {
        QApplication::processEvents();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    QPoint cellCentre(int row, int col) const
    {
        // The model leaves out the fixed row and column, so grid cell (2, 2) is model index (1,
        // 1). The point is in viewport coordinates, and clicks must be sent to the viewport.
        return grid->visualRect(grid->model()->index(row - grid->FixedRows(), col - grid->FixedCols())).center();
    }
};

}  // namespace

// A rebuild empties the lines and puts the cursor back on (1, 1), but what was laid out once must
// still hold for any new number of rows.
TEST(EntryGridSetUp, RebuildKeepsTitlesWidthsTypesAndLocks)
{
    const struct Case {
        const char* what;
        int rows;  // 0: as laid out
    } cases[] = {{"as laid out", 0}, {"rebuilt with more rows", 6}, {"rebuilt with fewer rows", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window win;
        EntryGrid& g = *win.grid;
        g.SetCellText(1, 3, "ECG 12 LEADS");
        if (c.rows) {
            // The new row count is followed by RebuildGrid, as in the set-up. The first case skips
            // both and so keeps its text.
            g.setRows(c.rows);
            g.RebuildGrid();
        }
        const int rows = c.rows ? c.rows : 3;
        ASSERT_EQ(g.Rows(), rows);
        EXPECT_EQ(g.Cols(), 16);
        EXPECT_EQ(g.model()->rowCount(), rows - 1);
        EXPECT_EQ(g.CellText(1, 3), c.rows ? "" : "ECG 12 LEADS");  // a rebuild empties the lines
        EXPECT_EQ(g.Row(), 1);
        EXPECT_EQ(g.Col(), 1);
        for (int col = 1; col <= 11; ++col) {
            EXPECT_EQ(g.CellText(0, col), kTitles[col - 1]);
            // A title can be read in two ways, as cell (0, col) and as the model's header section
            // col - 1, and both must agree.
            EXPECT_EQ(g.model()->headerData(col - 1, Qt::Horizontal).toString(), kTitles[col - 1]);
        }
        EXPECT_EQ(g.verticalHeader()->width(), ui::twips(400));
        for (int col = 1; col < 16; ++col) {
            const bool given = col < kWidths.size();
            EXPECT_EQ(g.isColumnHidden(col - 1), !given) << col;
            if (given) {
                // At least one pixel, so that a very small width such as the 10 of column 12 still
                // leaves the column visible. Only a missing or zero width hides it.
                EXPECT_EQ(g.columnWidth(col - 1), std::max(1, ui::twips(kWidths[col])));
            }
        }

        // The last line behaves as the first: lookup, locks, numbers and the Type list.
        const int last = rows - 1;
        win.at(last, 2);
        press(Qt::Key_F1);
        win.at(last, 3);
        type("X");
        win.at(last, 5);
        // The numeric column drops the x and keeps "2", while the X typed in locked column 3 above
        // leaves that cell empty.
        type("2x");
        press(Qt::Key_Return);
        EXPECT_EQ(g.CellText(last, 3), "");
        EXPECT_EQ(g.CellText(last, 5), "2");
        win.at(last, 4);
        press(Qt::Key_F4);
        ASSERT_NE(win.openList(), nullptr);
        EXPECT_EQ(win.openList()->count(), 2);
        press(Qt::Key_Return);  // the list opens on its first entry
        win.listClosed();
        EXPECT_EQ(g.CellText(last, 4), "STAT/BEDSIDE");
        // win.at cleared the log just before the list was opened, so the pick must account for the
        // single entry.
        EXPECT_EQ(win.log, (Log{"CellChange " + std::to_string(last) + ",4 'STAT/BEDSIDE'"}));
    }
}

// KeyPress comes before a typed key takes effect, so typing 3 logs an empty text. Enter first
// stores the edit, so KeyPress(13) already sees '3'. CellChange follows only if the text differs
// from the one before the edit, and EnterCell comes last, from the new cell.
TEST(EntryGridEvents, TypingThenLeavingTheCellRaisesKeyPressCellChangeThenEnterCell)
{
    // KeyPress numbers are character codes: 51 is '3', 8 Backspace, 13 Enter. Tab and the arrows
    // raise none. Column 12 is the last visible one, so Enter there goes on to (2, 1), and
    // Shift+Tab in (2, 1) goes back to (1, 12).
    const struct Case {
        const char* what;
        int row, col;
        QString before;
        std::function<void(Window&)> act;
        QString after;  // text of the cell typed in
        Log log;
    } cases[] = {
        {"typed then Enter", 1, 5, "", [](Window&) { type("3"); press(Qt::Key_Return); }, "3",
         {"KeyPress(51) 1,5 ''", "KeyPress(13) 1,5 '3'", "CellChange 1,5 '3'", "EnterCell 1,6 ''"}},
        {"the same text typed again", 1, 5, "1", [](Window&) { type("1"); press(Qt::Key_Return); }, "1",
         {"KeyPress(49) 1,5 '1'", "KeyPress(13) 1,5 '1'", "EnterCell 1,6 ''"}},
        {"Enter alone", 1, 5, "1", [](Window&) { press(Qt::Key_Return); }, "1",
         {"KeyPress(13) 1,5 '1'", "EnterCell 1,6 ''"}},
        {"typed then corrected", 1, 2, "", [](Window&) { type("37"); press(Qt::Key_Backspace); type("6"); press(Qt::Key_Return); }, "36",
         {"KeyPress(51) 1,2 ''", "KeyPress(55) 1,2 ''", "KeyPress(8) 1,2 ''", "KeyPress(54) 1,2 ''",
          "KeyPress(13) 1,2 '36'", "CellChange 1,2 '36'", "EnterCell 1,3 ''"}},
        {"typed then Tab", 1, 5, "", [](Window&) { type("3"); press(Qt::Key_Tab); }, "3",
         {"KeyPress(51) 1,5 ''", "CellChange 1,5 '3'", "EnterCell 1,6 ''"}},
        {"typed then Shift+Tab", 1, 5, "", [](Window&) { type("3"); press(Qt::Key_Backtab, Qt::ShiftModifier); }, "3",
         {"KeyPress(51) 1,5 ''", "CellChange 1,5 '3'", "EnterCell 1,4 ''"}},
        {"typed then Down", 1, 5, "", [](Window&) { type("3"); press(Qt::Key_Down); }, "3",
         {"KeyPress(51) 1,5 ''", "CellChange 1,5 '3'", "EnterCell 2,5 ''"}},
        {"typed then a click on another cell", 1, 5, "",
         [](Window& w) {
             type("3");
             QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.cellCentre(2, 2));
         },
         "3", {"KeyPress(51) 1,5 ''", "CellChange 1,5 '3'", "EnterCell 2,2 ''"}},
        {"typed then the focus leaves the grid", 1, 5, "",
         [](Window& w) {
             type("3");
             // Leaving the grid stores the edit but does not move the current cell, so CellChange
             // is raised without an EnterCell.
             QTest::mouseClick(w.after, Qt::LeftButton);
         },
         "3", {"KeyPress(51) 1,5 ''", "CellChange 1,5 '3'"}},
        {"a double click edits the text as it is", 1, 5, "1",
         [](Window& w) {
             // A double click opens the editor with the old text, so 5 makes "15". Typing straight
             // into a cell replaces the text: 1 typed over "1" gives "1" again and no CellChange.
             QTest::mouseDClick(w.grid->viewport(), Qt::LeftButton, {}, w.cellCentre(1, 5));
             type("5");
             press(Qt::Key_Return);
         },
         "15", {"KeyPress(53) 1,5 '1'", "KeyPress(13) 1,5 '15'", "CellChange 1,5 '15'", "EnterCell 1,6 ''"}},
        {"Enter past the last visible column", 1, 12, "", [](Window&) { press(Qt::Key_Return); }, "",
         {"KeyPress(13) 1,12 ''", "EnterCell 2,1 ''"}},
        {"Shift+Tab before the first column", 2, 1, "", [](Window&) { press(Qt::Key_Backtab, Qt::ShiftModifier); }, "",
         {"EnterCell 1,12 ''"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window win;
        win.grid->SetCellText(c.row, c.col, c.before);
        win.at(c.row, c.col);

        c.act(win);

        EXPECT_EQ(win.log, c.log);
        EXPECT_EQ(win.grid->CellText(c.row, c.col), c.after);
        // An editor left open would still hold the text, so the check on the cell alone is not
        // enough.
        EXPECT_EQ(win.shown<QLineEdit>(), nullptr);  // the edit was taken and closed
    }
}

// Enter goes to the next visible column. From column 7 with 8 and 9 hidden it lands on 10; with
// nothing visible after 7 it goes to the first column of the next line.
TEST(EntryGridSetUp, WidthZeroOrNotGivenHidesAColumnThatEnterSkips)
{
    const struct Case {
        const char* what;
        QList<int> widths;
        std::vector<int> hidden;  // grid columns
        int row, col;             // where Enter in (1, 7) goes
    } cases[] = {
        {"every width given", {400, 800, 800, 2500, 1300, 1000, 1000, 1000, 1000, 1000, 800, 1300}, {12, 13, 14, 15}, 1, 8},
        {"Net and Discount hidden", {400, 800, 800, 2500, 1300, 1000, 1000, 1000, 0, 0, 800, 1300}, {8, 9, 12, 13, 14, 15}, 1, 10},
        {"widths up to the cursor's column only", {400, 800, 800, 2500, 1300, 1000, 1000, 1000}, {8, 9, 10, 11, 12, 13, 14, 15}, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window win;
        // The new list replaces the whole earlier one: columns 8 to 12 had widths from the set-up,
        // and those beyond the end of a shorter list become hidden.
        win.grid->SetColumnWidths(c.widths);
        // A count of 1 means the column is in the hidden list, so columns that must stay visible
        // are checked too.
        for (int col = 1; col < 16; ++col)
            EXPECT_EQ(win.grid->isColumnHidden(col - 1), std::count(c.hidden.begin(), c.hidden.end(), col) == 1) << col;
        win.at(1, 7);
        press(Qt::Key_Return);
        EXPECT_EQ(win.grid->Row(), c.row);
        EXPECT_EQ(win.grid->Col(), c.col);
    }
}

// A handler may rewrite the key through its reference, and 0 means the key is eaten. An eaten
// Enter or Esc still stores the edit and closes the editor; only the move or the leaving is
// stopped.
TEST(EntryGridEvents, KeyPressHandlerChangesOrEatsTheKey)
{
    const struct Case {
        const char* what;
        std::function<void(int&)> handler;
        std::function<void()> keys;
        QString text;  // of cell (1,3), unlocked here
        int row, col;  // where the cursor ends
        bool focusInGrid;
    } cases[] = {
        {"letters upper-cased", [](int& k) { k = QChar(k).toUpper().unicode(); }, [] { type("ecg"); press(Qt::Key_Return); }, "ECG", 1, 4, true},
        {"digits eaten", [](int& k) { if (QChar(k).isDigit()) k = 0; }, [] { type("a1b2"); press(Qt::Key_Return); }, "ab", 1, 4, true},
        {"Enter eaten: taken, but no move", [](int& k) { if (k == 13) k = 0; }, [] { type("ab"); press(Qt::Key_Return); }, "ab", 1, 3, true},
        {"Esc eaten: stays in the grid", [](int& k) { if (k == 27) k = 0; }, [] { type("ab"); press(Qt::Key_Escape); }, "ab", 1, 3, true},
        {"Esc passed on: leaves", [](int&) {}, [] { type("ab"); press(Qt::Key_Escape); }, "ab", 1, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window win;
        // The set-up locks column 3, and a locked column would refuse the letters these cases
        // type.
        win.grid->UnlockColumn(3);
        QObject::connect(win.grid, &EntryGrid::KeyPress, win.grid, c.handler);
        win.at(1, 3);

        c.keys();

        EXPECT_EQ(win.grid->CellText(1, 3), c.text);
        EXPECT_EQ(win.grid->Row(), c.row);
        EXPECT_EQ(win.grid->Col(), c.col);
        EXPECT_EQ(win.grid->hasFocus(), c.focusInGrid);
        // Whatever the handler does, the edit is stored once: not lost when Enter or Esc is eaten,
        // and not reported again when the focus leaves.
        EXPECT_EQ(std::count_if(win.log.begin(), win.log.end(), [](const std::string& e) { return e.starts_with("CellChange"); }), 1);
    }
}

// The window's handlers move the cursor themselves, and read other cells by setting Col and
// putting it back.
TEST(EntryGridEvents, CursorPlacedByHandlersIsEnteredOnce)
{
    // After the KeyPress for Enter the grid looks at where the cursor is. If a handler left it on
    // another cell, that cell is entered and the grid makes no move of its own: 2 to 3, not on to
    // 4. If the handler put it back, the grid moves on, 5 to 6, and the short stay on 7 is not
    // reported.
    const struct Case {
        const char* what;
        int col;
        std::function<void(EntryGrid&)> onKeyPress;   // on Enter
        std::function<void(EntryGrid&)> onEnterCell;
        std::function<void()> keys;
        Log log;
    } cases[] = {
        {"lookup on Enter places the cursor on the description", 2,
         [](EntryGrid& g) { g.SetCellText(1, 3, "ECG"); g.setCol(3); }, {}, [] { press(Qt::Key_Return); },
         {"KeyPress(13) 1,2 ''", "EnterCell 1,3 'ECG'"}},
        {"cells read through Col and Text: the grid moves on", 5,
         [](EntryGrid& g) { const int col = g.Col(); g.setCol(7); (void)g.Text(); g.setCol(col); }, {}, [] { press(Qt::Key_Return); },
         {"KeyPress(13) 1,5 ''", "EnterCell 1,6 ''"}},
        {"the spacer column sends the cursor back to the first", 11,
         {}, [](EntryGrid& g) { if (g.Col() == 12) g.setCol(1); }, [] { press(Qt::Key_Return); },
         {"KeyPress(13) 1,11 ''", "EnterCell 1,12 ''", "EnterCell 1,1 ''"}},
        {"F1 whose handler moves the cursor", 2,
         {}, {}, [] { press(Qt::Key_F1); },
         {"CellLookup 1,2 ''", "EnterCell 1,3 ''"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window win;
        EntryGrid& g = *win.grid;
        if (c.onKeyPress)
            QObject::connect(&g, &EntryGrid::KeyPress, &g, [&](int& k) { if (k == 13) c.onKeyPress(g); });
        // A move made inside EnterCell raises a second EnterCell for the new cell. The handler
        // then finds column 1 and leaves it, so the chain ends there.
        if (c.onEnterCell)
            QObject::connect(&g, &EntryGrid::EnterCell, &g, [&] { c.onEnterCell(g); });
        // Connected in all cases, but only the F1 case raises CellLookup. The move to column 3 is
        // reported once, after the lookup.
        QObject::connect(&g, &EntryGrid::CellLookup, &g, [&] { g.setCol(3); });
        win.at(1, c.col);

        c.keys();

        EXPECT_EQ(win.log, c.log);
    }
}

// Loading a grid from code must not look like user input, or a window's handlers would run on its
// own writes.
TEST(EntryGridEvents, CodeMovesAndWritesRaiseNothing)
{
    Window win;
    win.log.clear();
    win.grid->setRow(2);
    win.grid->setCol(5);
    win.grid->SetCellText(2, 5, "3");
    win.grid->SetCellText(0, 5, "Qty");
    EXPECT_EQ(win.log, Log{});
    EXPECT_EQ(win.grid->Text(), "3");
    EXPECT_EQ(win.grid->model()->headerData(4, Qt::Horizontal).toString(), "Qty");
    // The current cell must be an input cell: with 3 rows and 16 columns that is rows 1 and 2,
    // columns 1 to 15. Row 0 and column 0 can be named as cells but cannot hold the cursor.
    EXPECT_THROW(win.grid->setCol(0), std::out_of_range);   // the fixed column is no current cell
    EXPECT_THROW(win.grid->setRow(3), std::out_of_range);
    EXPECT_THROW(win.grid->CellText(0, 16), std::out_of_range);
    // egLookup is refused as a type for a whole column; the set-up gives it through SetCellType
    // instead.
    EXPECT_THROW(win.grid->SetColumnType(5, EntryGrid::egLookup), std::invalid_argument);
}

// A lock stops typing but not the list. The three ways to open the list must lead to the same
// result.
TEST(EntryGridLocks, LockedColumnRefusesTypingButTakesPicks)
{
    const struct Case {
        const char* what;
        std::function<void(Window&)> open;
    } openers[] = {
        {"F4", [](Window&) { press(Qt::Key_F4); }},
        {"Alt+Down", [](Window&) { press(Qt::Key_Down, Qt::AltModifier); }},
        {"double click", [](Window& w) { QTest::mouseDClick(w.grid->viewport(), Qt::LeftButton, {}, w.cellCentre(1, 4)); }},
    };
    for (const Case& c : openers) {
        SCOPED_TRACE(c.what);
        Window win;
        EntryGrid& g = *win.grid;
        win.at(1, 4);

        type("ST");
        EXPECT_EQ(g.CellText(1, 4), "");
        EXPECT_EQ(win.shown<QLineEdit>(), nullptr);
        EXPECT_EQ(win.log, (Log{"KeyPress(83) 1,4 ''", "KeyPress(84) 1,4 ''"}));  // the keys still reach the window

        win.log.clear();
        c.open(win);
        QComboBox* box = win.openList();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->count(), 2);
        EXPECT_EQ(box->itemText(0), "STAT/BEDSIDE");
        EXPECT_EQ(box->itemText(1), "STATION");
        // The list has two entries and opens on the first. The first Down reaches STATION and the
        // second stays there, as the list does not wrap.
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        // Without this no window is active after the list closes, and the focus check and the next
        // F4 would fail.
        win.listClosed();
        EXPECT_EQ(g.CellText(1, 4), "STATION");
        EXPECT_EQ(win.log, (Log{"CellChange 1,4 'STATION'"}));
        EXPECT_TRUE(g.hasFocus());
        EXPECT_EQ(win.openList(), nullptr);

        // The same entry again changes nothing; Esc closes the list without a pick.
        win.log.clear();
        // The list opens on the cell's present entry, so Enter picks STATION again and nothing is
        // raised. In the second round Up moves to the other entry, but Esc drops it.
        press(Qt::Key_F4);
        press(Qt::Key_Return);
        win.listClosed();
        press(Qt::Key_F4);
        press(Qt::Key_Up);
        press(Qt::Key_Escape);
        win.listClosed();
        EXPECT_EQ(g.CellText(1, 4), "STATION");
        EXPECT_EQ(win.log, Log{});
        EXPECT_EQ(win.openList(), nullptr);
        EXPECT_TRUE(g.hasFocus());
    }
}

// A lock belongs to one column and the last call decides: unlocking 6 leaves 3 locked, and locking
// 3 again after an unlock refuses typing as before.
TEST(EntryGridLocks, LockAndUnlockDecideTyping)
{
    const struct Case {
        const char* what;
        std::function<void(EntryGrid&)> change;
        QString text;
    } cases[] = {
        {"locked at set-up", [](EntryGrid&) {}, ""},
        {"unlocked", [](EntryGrid& g) { g.UnlockColumn(3); }, "FREE TEXT"},
        {"unlocked and locked again", [](EntryGrid& g) { g.UnlockColumn(3); g.LockColumn(3); }, ""},
        {"another column unlocked", [](EntryGrid& g) { g.UnlockColumn(6); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window win;
        c.change(*win.grid);
        win.at(2, 3);
        type("FREE TEXT");
        press(Qt::Key_Return);
        EXPECT_EQ(win.grid->CellText(2, 3), c.text);
    }
}

// The lookup key acts on the cell's type and ignores the column's lock. It leaves the cursor in
// place unless a handler moves it. Function keys have no character code, so they raise no
// KeyPress.
TEST(EntryGridLookup, LookupKeyRaisesCellLookupOnLookupCellsOnly)
{
    const struct Case {
        const char* what;
        int row, col;
        int lookupKey;  // 0: as laid out (F1)
        std::function<void(EntryGrid&)> change;
        std::function<void()> keys;
        Log log;
    } cases[] = {
        {"F1 on a Code cell", 1, 2, 0, {}, [] { press(Qt::Key_F1); }, {"CellLookup 1,2 ''"}},
        {"F1 on a DoctorID cell of a row added by the grid", 3, 9, 0, {}, [] { press(Qt::Key_F1); }, {"CellLookup 3,9 ''"}},
        {"F1 on a Description cell", 1, 3, 0, {}, [] { press(Qt::Key_F1); }, {}},
        {"F1 on a drop-down cell", 1, 1, 0, {}, [] { press(Qt::Key_F1); }, {}},
        {"F1 in a locked lookup column", 1, 2, 0, [](EntryGrid& g) { g.LockColumn(2); }, [] { press(Qt::Key_F1); }, {"CellLookup 1,2 ''"}},
        {"F1 when the lookup key is F2", 1, 2, 113, {}, [] { press(Qt::Key_F1); }, {}},
        {"F2 when the lookup key is F2", 1, 2, 113, {}, [] { press(Qt::Key_F2); }, {"CellLookup 1,2 ''"}},
        {"a typed code, then F1: the lookup reads it", 1, 2, 0, {}, [] { type("36"); press(Qt::Key_F1); },
         {"KeyPress(51) 1,2 ''", "KeyPress(54) 1,2 ''", "CellLookup 1,2 '36'", "CellChange 1,2 '36'"}},
        {"a lookup cell given back to text", 1, 2, 0, [](EntryGrid& g) { g.SetCellType(1, 2, EntryGrid::egText); },
         [] { press(Qt::Key_F1); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window win;
        win.grid->setRows(4);
        win.grid->RebuildGrid();
        if (c.lookupKey)
            win.grid->setLookupKey(c.lookupKey);
        // Some cases leave their function empty, and calling an empty std::function throws.
        if (c.change)
            c.change(*win.grid);
        win.at(c.row, c.col);

        // When a code has been typed, the edit is stored before CellLookup, so the handler reads
        // '36' from the cell. CellChange comes after the lookup here.
        c.keys();

        EXPECT_EQ(win.log, c.log);
        EXPECT_EQ(win.grid->Row(), c.row);
        EXPECT_EQ(win.grid->Col(), c.col);
    }
}

// The exit key stores an open edit, then gives the focus to the next control. If that control is
// disabled the one after it gets the focus, and if none is set the tab order decides, which leads
// to Save.
TEST(EntryGridExit, ExitKeyLeavesToNextControl)
{
    const struct Case {
        const char* what;
        std::function<void(Window&)> change;
        std::function<void()> keys;
        int target;  // 0 the grid, 1 Save, 2 the control after it
        QString text;
        Log log;
    } cases[] = {
        {"Esc", {}, [] { press(Qt::Key_Escape); }, 1, "", {"KeyPress(27) 1,5 ''"}},
        {"Esc while typing: the text is kept", {}, [] { type("2"); press(Qt::Key_Escape); }, 1, "2",
         {"KeyPress(50) 1,5 ''", "KeyPress(27) 1,5 '2'", "CellChange 1,5 '2'"}},
        {"Esc when the exit key is F10", [](Window& w) { w.grid->setExitKey(121); }, [] { press(Qt::Key_Escape); }, 0, "",
         {"KeyPress(27) 1,5 ''"}},
        {"F10 when the exit key is F10", [](Window& w) { w.grid->setExitKey(121); }, [] { press(Qt::Key_F10); }, 1, "", {}},
        {"Esc while Save is disabled", [](Window& w) { w.save->setEnabled(false); }, [] { press(Qt::Key_Escape); }, 2, "",
         {"KeyPress(27) 1,5 ''"}},
        {"Esc with no next control", [](Window& w) { w.grid->setNextControlHwnd(nullptr); }, [] { press(Qt::Key_Escape); }, 1, "",
         {"KeyPress(27) 1,5 ''"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window win;
        if (c.change)
            c.change(win);
        win.at(1, 5);

        c.keys();

        const QWidget* targets[] = {win.grid, win.save, win.after};
        // Compares the widget that really has the focus, so an editor left open in the grid would
        // not pass for the grid itself.
        EXPECT_EQ(QApplication::focusWidget(), targets[c.target]);
        EXPECT_EQ(win.grid->CellText(1, 5), c.text);
        EXPECT_EQ(win.log, c.log);
    }
}

TEST(EntryGridRows, AutoAddRowAddsALineWhenTheCursorLeavesTheLast)
{
    const struct Case {
        const char* what;
        bool autoAddRow;
        int col;
        Qt::Key key;
        int rows, row, endCol;
    } cases[] = {
        {"Enter past the last column", true, 12, Qt::Key_Return, 4, 3, 1},
        {"Down", true, 5, Qt::Key_Down, 4, 3, 5},
        {"Enter past the last column, not adding", false, 12, Qt::Key_Return, 3, 2, 12},
        {"Down, not adding", false, 5, Qt::Key_Down, 3, 2, 5},
        {"Enter inside the line", true, 5, Qt::Key_Return, 3, 2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window win;
        EntryGrid& g = *win.grid;
        g.setAutoAddRow(c.autoAddRow);
        g.SetCellText(2, 2, "36");
        win.at(2, c.col);

        press(c.key);

        // Rows() counts the title row and the model does not, so after an addition they give 4 and
        // 3.
        EXPECT_EQ(g.Rows(), c.rows);
        EXPECT_EQ(g.model()->rowCount(), c.rows - 1);
        EXPECT_EQ(g.Row(), c.row);
        EXPECT_EQ(g.Col(), c.endCol);
        EXPECT_EQ(g.CellText(2, 2), "36");
        if (c.rows == 4) {
            EXPECT_EQ(g.CellText(3, 2), "");
            // The new line has the cell types of the first.
            win.at(3, 2);
            press(Qt::Key_F1);
            EXPECT_EQ(win.log, Log{"CellLookup 3,2 ''"});
            win.at(3, 4);
            press(Qt::Key_F4);
            ASSERT_NE(win.openList(), nullptr);
            EXPECT_EQ(win.openList()->count(), 2);
            press(Qt::Key_Escape);
            win.listClosed();
            EXPECT_EQ(win.openList(), nullptr);
        }
    }
}

// Keys are filtered one at a time, and a refused key does not end the typing: in "1.2.3" the
// second point is dropped and the 3 still goes in, giving "1.23". A minus counts only at the
// start, so "1-" stays "1".
TEST(EntryGridCells, NumericColumnTakesSignedDecimalsOnly)
{
    const struct {
        const char* typed;
        const char* text;
    } cases[] = {
        {"12.5", "12.5"}, {"-3", "-3"}, {".50", ".50"}, {"1a2", "12"}, {"1.2.3", "1.23"}, {"--1", "-1"}, {"1-", "1"}, {"x", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Window win;
        win.at(1, 5);
        type(c.typed);
        press(Qt::Key_Return);
        EXPECT_EQ(win.grid->CellText(1, 5), c.text);
    }
}

// Sums are compared in ticks of a ten-thousandth: 375 + 1500 + 0.5 = 1875.5 gives 18755000. A cell
// that is not a plain decimal is skipped whole: "12abc" does not add 12, and "1,000.00" and "1e3"
// add nothing, although vb::IsNumeric accepts such forms.
TEST(EntryGridSum, ColumnSumAddsPlainDecimalsOnly)
{
    const struct {
        const char* what;
        QStringList amounts;  // column 6 of rows 1 to 5
        int fromRow, toRow;
        qint64 ticks;
    } cases[] = {
        {"formatted amounts", {"375.00", "1500.00", ".50", "", ""}, 1, 5, 18755000},
        {"empty cells add nothing", {"", "", "", "", ""}, 1, 5, 0},
        {"words and numbers with words add nothing", {"10.25", "abc", "12abc", "1,000.00", "1e3"}, 1, 5, 102500},
        {"negative and padded", {"-2.5", " 7 ", "0.0001", "", ""}, 1, 5, 45001},
        {"rows outside the range", {"1", "2", "4", "8", "16"}, 2, 4, 140000},
        {"an empty range", {"1", "2", "4", "8", "16"}, 3, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EntryGrid g;
        g.setCols(16);
        g.setRows(6);
        g.RebuildGrid();
        for (int r = 1; r <= 5; ++r)
            g.SetCellText(r, 6, c.amounts[r - 1]);
        // Both ends of the range count: rows 2 to 4 give 2 + 4 + 8 = 14, or 140000 ticks. A first
        // row after the last gives 0 and no error.
        EXPECT_EQ(g.ColumnSum(6, c.fromRow, c.toRow).ticks(), c.ticks);
    }
    EntryGrid g;
    // This grid was never given a size. A column or row it does not have must throw, so that a
    // wrong index cannot pass for a sum of 0.
    EXPECT_THROW(g.ColumnSum(2, 1, 1), std::out_of_range);
    EXPECT_THROW(g.ColumnSum(1, 1, 2), std::out_of_range);
}
