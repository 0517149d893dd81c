/*
 * Tests ListGrid through two faces that must agree: its own calls, whose row and column numbers
 * include the fixed title row and fixed column, and its Qt model, headers and selection, which
 * leave them out. The tests therefore subtract the fixed counts when they go from one to the
 * other. Data comes from an in-memory recordset, a SQLite query or AddItem, and is mostly compared
 * as the text of the whole grid. Several tests run a table of cases; some build a new grid for
 * each case, while others carry one grid through, so the order of their entries matters.
 */
#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/widgets/listgrid.h"
#include "support/printers.h"

using widgets::ListGrid;

namespace {

// A value whose text is counted: it shows which cells the grid read.
struct Tally {
    int n = 0;
};
// Shared by the whole process, since the converter below has no object to keep it in. A test that
// uses it must set it to zero first.
int g_tallyReads = 0;

void registerTally()
{
    // Qt refuses a second converter for the same pair of types, so the static makes the
    // registration happen once however often this is called.
    static const bool done = QMetaType::registerConverter<Tally, QString>([](const Tally& t) {
        ++g_tallyReads;
        return QString::number(t.n);
    });
    (void)done;
}

// Reads every cell in grid numbering, so the first list holds the titles and, with a fixed column,
// each list starts with that column's text.
std::vector<QStringList> texts(const ListGrid& g)
{
    std::vector<QStringList> out;
    for (int r = 0; r < g.Rows(); ++r) {
        QStringList row;
        for (int c = 0; c < g.Cols(); ++c)
            row << g.TextMatrix(r, c);
        out.push_back(row);
    }
    return out;
}

QDateTime at(int y, int mo, int d, int h, int mi, int s) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); }

// The values cover the awkward text forms: a null name and a null date, midnight, a sum that is
// not exactly 0.3 in binary, and a quantity too large for 32 bits.
db::Recordset visits()
{
    return db::Recordset({"Code", "Name", "Amount", "Seen", "Qty"},
                         {{"P001", "DELA CRUZ, JUAN", 12.5, at(2024, 3, 5, 14, 7, 9), qlonglong(3)},
                          {"P002", QVariant(), 3.0, at(2024, 12, 31, 0, 0, 0), 0},
                          {"P003", "O'BRIEN", 0.1 + 0.2, QVariant(), qlonglong(1234567890123)}});
}

int align(Qt::Alignment h) { return int(h | Qt::AlignVCenter); }

// ASSERT_TRUE returns from the function it stands in, so this must return void, and a failure ends
// this helper, not the test that called it.
void showAndWait(ListGrid& g)
{
    g.resize(420, 300);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    QApplication::processEvents();
}

}  // namespace

TEST(ListGridFill, BoundRecordsetShowsTitlesAndTextForms)
{
    const std::vector<QStringList> data = {
        {"Code", "Name", "Amount", "Seen", "Qty"},
        {"P001", "DELA CRUZ, JUAN", "12.5", "03/05/2024 02:07:09 PM", "3"},
        {"P002", "", "3", "12/31/2024 12:00:00 AM", "0"},
        {"P003", "O'BRIEN", "0.3", "", "1234567890123"},
    };
    // The same records are bound with and without a fixed column. The fixed column shifts the
    // grid's column numbers by one but must leave the model's alone, which is why the model checks
    // below use the same indexes in both passes.
    for (const int fixedCols : {0, 1}) {
        SCOPED_TRACE(fixedCols);
        ListGrid g;
        g.setFixedCols(fixedCols);
        g.setDataSource(visits());

        EXPECT_EQ(g.Rows(), 3 + g.FixedRows());
        EXPECT_EQ(g.Cols(), 5 + fixedCols);
        std::vector<QStringList> expected = data;
        // The fixed column belongs to no field, so every row, the titles included, gains an empty
        // first text.
        for (QStringList& row : expected)
            if (fixedCols)
                row.prepend("");
        EXPECT_EQ(texts(g), expected);
        // The first data cell is current, as after binding VB's grid.
        EXPECT_EQ(g.Row(), 1);
        EXPECT_EQ(g.Col(), fixedCols);

        // What the view shows is the same text; numbers sit right, words left.
        const QAbstractItemModel* m = g.model();
        EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), "Amount");
        EXPECT_EQ(m->data(m->index(0, 3)).toString(), "03/05/2024 02:07:09 PM");
        EXPECT_EQ(m->data(m->index(0, 2), Qt::TextAlignmentRole).toInt(), align(Qt::AlignRight));
        EXPECT_EQ(m->data(m->index(0, 1), Qt::TextAlignmentRole).toInt(), align(Qt::AlignLeft));

        // The nearest positions outside the grid on each side: with three records and a title row
        // the last valid row is 3, so 4 must throw.
        for (const auto& [row, col] : std::vector<std::pair<int, int>>{{4, 0}, {0, 5 + fixedCols}, {-1, 0}, {0, -1}})
            EXPECT_THROW(g.TextMatrix(row, col), std::out_of_range) << row << ',' << col;
    }
}

TEST(ListGridFill, SqliteQueryFillsTheGrid)
{
    // Declared before the connection so that it is destroyed after it: the database is closed by
    // the time its folder is removed.
    QTemporaryDir dir;
    settings::Values v;
    v.backend = settings::Backend::SQLite;
    v.dataFolder = dir.path();
    const auto conn = db::Connection::open(v);
    conn->executeDdl("CREATE TABLE tbGridVisit (VisitNo INTEGER, Patient TEXT, Fee NUMERIC(19,4), Seen TIMESTAMP)");
    // The fees go in with trailing zeros and must come out without them: "12.5000" reads as "12.5"
    // and "0.0500" as "0.05". A null patient (2) and an empty one (4) both read as empty text.
    const std::vector<db::Params> inserted = {
        {1, "DELA CRUZ, JUAN", "12.5000", at(2024, 3, 5, 14, 7, 9)},
        {2, QVariant(), "100", at(2024, 12, 31, 0, 0, 0)},
        {3, "O'BRIEN", QVariant(), QVariant()},
        {4, "", "0.0500", at(2024, 1, 1, 12, 0, 0)},
    };
    for (const db::Params& p : inserted)
        conn->Execute("INSERT INTO tbGridVisit (VisitNo, Patient, Fee, Seen) VALUES (?, ?, ?, ?)", p);

    ListGrid g;
    g.setFixedCols(0);
    g.setDataSource(conn->query("SELECT VisitNo, Patient, Fee, Seen FROM tbGridVisit ORDER BY VisitNo"));

    EXPECT_EQ(g.Rows(), 4 + 1);
    EXPECT_EQ(texts(g), (std::vector<QStringList>{
                            {"VisitNo", "Patient", "Fee", "Seen"},
                            {"1", "DELA CRUZ, JUAN", "12.5", "03/05/2024 02:07:09 PM"},
                            {"2", "", "100", "12/31/2024 12:00:00 AM"},
                            {"3", "O'BRIEN", "", ""},
                            {"4", "", "0.05", "01/01/2024 12:00:00 PM"},
                        }));
}

// Guards the lazy reading of a bound recordset: filling the grid must not turn every record into
// text. Only the first column holds counted values, so the count follows the rows read, not all
// the cells.
TEST(ListGridFill, HundredThousandRowsAreReadOnlyWhereShown)
{
    registerTally();
    constexpr int kRecords = 100000;
    std::vector<db::Row> rows;
    rows.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i)
        rows.push_back({QVariant::fromValue(Tally{i}), QString("PATIENT %1").arg(i), at(2024, 1, 1, 8, 0, 0).addSecs(i)});

    ListGrid g;
    g.setFixedCols(0);
    showAndWait(g);
    // Reset before binding, so that reads made by the binding itself count as well as those made
    // by painting.
    g_tallyReads = 0;
    g.setDataSource(db::Recordset({"No", "Name", "Seen"}, std::move(rows)));
    // Lets the first page paint before the jump to the end, so the count takes in both pages.
    QApplication::processEvents();
    g.setTopRow(g.Rows() - 1);
    QApplication::processEvents();

    EXPECT_EQ(g.Rows(), kRecords + 1);
    EXPECT_GT(g.TopRow(), g.Rows() - 30);  // scrolled to the last page
    EXPECT_GT(g_tallyReads, 0);            // the screen was painted from the recordset
    EXPECT_LT(g_tallyReads, 1000);         // and nothing else of it was read
    // These reads come after the limits have been checked, so they cannot disturb the count. Row 0
    // is the title row, so grid row 100000 is record 99999.
    EXPECT_EQ(g.TextMatrix(kRecords, 0), QString::number(kRecords - 1));
    // 99999 seconds are 27:46:39; added to 08:00:00 on January 1 they give 11:46:39 the next day.
    EXPECT_EQ(g.TextMatrix(kRecords, 2), "01/02/2024 11:46:39 AM");
}

TEST(ListGridSelection, ClickKeyOrRowSelectsTheWholeRow)
{
    struct Case {
        const char* what;
        std::function<void(ListGrid&)> act;
        int row;
        int col;
        int clicks;
        int dblClicks;
    };
    // Turns a grid position into a point to click: with one title row and one fixed column, grid
    // cell (3, 2) is model cell (2, 1).
    const auto cellCentre = [](const ListGrid& g, int row, int col) {
        return g.visualRect(g.model()->index(row - g.FixedRows(), col - g.FixedCols())).center();
    };
    const std::vector<Case> cases = {
        {"click on a cell", [&](ListGrid& g) { QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellCentre(g, 3, 2)); },
         3, 2, 1, 0},
        {"Row set by the window", [](ListGrid& g) { g.setRow(4); }, 4, 1, 0, 0},
        {"arrow key down", [](ListGrid& g) { QTest::keyClick(&g, Qt::Key_Down); }, 2, 1, 0, 0},
        {"double click",
         [&](ListGrid& g) {
             // What the platform sends: a click, then the second press as a double click.
             const QPoint p = cellCentre(g, 5, 1);
             QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, p);
             QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, p);
             // Ends the second press. The whole sequence must give one Click and one DblClick, not
             // a second Click.
             QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, p);
         },
         5, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListGrid g;
        g.setSelectionMode(ListGrid::flexSelectionByRow);
        g.setFormatString("|<Code|<Name");
        // Setting the format leaves an empty data row; cutting back to the title row makes the
        // first AddItem land in row 1.
        g.setRows(1);
        for (int i = 1; i <= 6; ++i)
            g.AddItem(QString("%1\tP%1\tPATIENT %1").arg(i));
        // Every case starts from cell (1, 1), and the spies are made only after this and the
        // showing, so they count what the action alone causes.
        g.setRow(1);
        showAndWait(g);
        QSignalSpy clicks(&g, &ListGrid::Click);
        QSignalSpy dblClicks(&g, &ListGrid::DblClick);
        QSignalSpy selChanges(&g, &ListGrid::SelChange);
        QSignalSpy rowColChanges(&g, &ListGrid::RowColChange);

        c.act(g);

        EXPECT_EQ(g.Row(), c.row);
        EXPECT_EQ(g.Col(), c.col);
        EXPECT_EQ(g.RowSel(), c.row);
        EXPECT_EQ(g.TextMatrix(g.Row(), 1), QString("P%1").arg(c.row));
        const QModelIndexList selected = g.selectionModel()->selectedIndexes();
        // The model has no fixed column, so a whole row here is two selected cells, Code and Name.
        EXPECT_EQ(selected.size(), g.model()->columnCount());
        for (const QModelIndex& i : selected)
            EXPECT_EQ(i.row(), c.row - 1);
        EXPECT_EQ(clicks.count(), c.clicks);
        EXPECT_EQ(dblClicks.count(), c.dblClicks);
        // One action gives one signal even when the row and the column both change, as in the
        // click that goes from (1, 1) to (3, 2), or when a second press falls on the row already
        // selected.
        EXPECT_EQ(selChanges.count(), 1);
        EXPECT_EQ(rowColChanges.count(), 1);
    }
}

// Each expected KeyDown is a key code with a modifier mask, 1 for Shift and 2 for Ctrl. QTest
// presses the modifier key itself first, so Shift+A arrives as {16, 1} and then {65, 1}. The
// keypad modifier has no key of its own and adds nothing. Function and arrow keys give no
// KeyPress.
TEST(ListGridSelection, KeysReachHandlersAsVbCodes)
{
    struct Case {
        const char* what;
        std::function<void(QWidget*)> press;
        std::vector<std::pair<int, int>> keyDowns;  // a modifier key has its own KeyDown, as in VB
        int keyAscii;                               // -1: no KeyPress
    };
    const std::vector<Case> cases = {
        {"Enter", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }, {{13, 0}}, 13},
        {"keypad Enter", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Enter, Qt::KeypadModifier); }, {{13, 0}}, 13},
        {"Escape", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, {{27, 0}}, 27},
        {"shifted letter", [](QWidget* w) { QTest::keyClick(w, 'A', Qt::ShiftModifier); }, {{16, 1}, {65, 1}}, 65},
        {"Ctrl+F5", [](QWidget* w) { QTest::keyClick(w, Qt::Key_F5, Qt::ControlModifier); }, {{17, 2}, {116, 2}}, -1},
        {"arrow", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Down); }, {{40, 0}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListGrid g;
        std::vector<std::pair<int, int>> downs;
        std::vector<int> presses;
        QObject::connect(&g, &ListGrid::KeyDown, [&](int code, int shift) { downs.emplace_back(code, shift); });
        // The signal passes the code by reference, so the handler must take int&; this one only
        // records it.
        QObject::connect(&g, &ListGrid::KeyPress, [&](int& ascii) { presses.push_back(ascii); });

        c.press(&g);

        EXPECT_EQ(downs, c.keyDowns);
        EXPECT_EQ(presses, c.keyAscii < 0 ? std::vector<int>{} : std::vector<int>{c.keyAscii});
    }
}

// Each "|" starts a column, and a leading <, ^ or > sets its alignment without becoming part of
// the title; with no mark the column is left-aligned. Columns end at ";":
// "|<Name|>Age;|first|second" gives three, the first one empty. The format still reads back whole.
TEST(ListGridLayout, FormatStringSetsColsTitlesAndAlignments)
{
    using A = Qt::AlignmentFlag;
    struct Case {
        QString format;
        int fixedCols;
        QStringList titles;
        std::vector<Qt::Alignment> aligns;  // data columns
    };
    const std::vector<Case> cases = {
        {"<Code|^Name|>Amount", 0, {"Code", "Name", "Amount"}, {A::AlignLeft, A::AlignHCenter, A::AlignRight}},
        {"|<Name|>Age;|first|second", 1, {"", "Name", "Age"}, {A::AlignLeft, A::AlignRight}},
        {"Remarks", 0, {"Remarks"}, {A::AlignLeft}},
        {"<|>", 0, {"", ""}, {A::AlignLeft, A::AlignRight}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format.toStdString());
        ListGrid g;
        g.setFixedCols(c.fixedCols);
        g.setFormatString(c.format);

        EXPECT_EQ(g.FormatString(), c.format);
        EXPECT_EQ(g.Cols(), c.titles.size());
        EXPECT_EQ(texts(g).front(), c.titles);
        const QAbstractItemModel* m = g.model();
        // The fixed column is not in the model, so the second case has three titles but two
        // alignments.
        ASSERT_EQ(m->columnCount(), int(c.aligns.size()));
        for (int col = 0; col < m->columnCount(); ++col) {
            EXPECT_EQ(m->headerData(col, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), align(c.aligns[size_t(col)])) << col;
            // Relies on the empty data row that setting a format leaves; without a row there would
            // be no cell to ask.
            EXPECT_EQ(m->data(m->index(0, col), Qt::TextAlignmentRole).toInt(), align(c.aligns[size_t(col)])) << col;
        }
    }

    // Titles padded with spaces widen their columns, as the program's windows rely on.
    ListGrid g;
    g.setFixedCols(0);
    g.setFormatString("<Name|<Name                    ");
    // Twips are compared at 15 to a pixel, so the padded column must be more than 20 pixels wider.
    EXPECT_GT(g.ColWidth(1), g.ColWidth(0) + 20 * 15);
}

TEST(ListGridLayout, ColWidthAndRowHeightAreTwips)
{
    struct Case {
        bool isCol;
        int index;
        int twips;
        int expected;
        bool hidden;
    };
    // Run in order on one grid: a size of 0 hides a column or row, and a later size above 0 must
    // show it again, as column 3 does with 0 and then 900. Sizes snap to whole pixels of 15 twips:
    // 1000 is 66.67 pixels, rounded to 67, which reads back as 1005.
    const std::vector<Case> cases = {
        {true, 1, 1500, 1500, false},
        {true, 2, 1000, 1005, false},  // whole pixels, as VB rounds
        {true, 3, 0, 0, true},
        {true, 3, 900, 900, false},
        {true, 0, 300, 300, false},  // the fixed column
        {true, 0, 0, 0, true},
        {false, 1, 450, 450, false},
        {false, 2, 0, 0, true},
        {false, 2, 240, 240, false},
        {false, 0, 600, 600, false},  // the title row
        {false, 0, 0, 0, true},
    };
    ListGrid g;
    g.setCols(4);
    g.setRows(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.isCol ? "col " : "row ") << c.index << " = " << c.twips);
        if (c.isCol) {
            g.setColWidth(c.index, c.twips);
            EXPECT_EQ(g.ColWidth(c.index), c.expected);
            // Index 0 is drawn by a header, not by a column of the view, so hiding it means hiding
            // that header; the other indexes are one lower in the view.
            EXPECT_EQ(c.index == 0 ? g.verticalHeader()->isHidden() : g.isColumnHidden(c.index - 1), c.hidden);
        } else {
            g.setRowHeight(c.index, c.twips);
            EXPECT_EQ(g.RowHeight(c.index), c.expected);
            EXPECT_EQ(c.index == 0 ? g.horizontalHeader()->isHidden() : g.isRowHidden(c.index - 1), c.hidden);
        }
    }
    EXPECT_THROW(g.ColWidth(4), std::out_of_range);
    EXPECT_THROW(g.setRowHeight(3, 240), std::out_of_range);
}

TEST(ListGridEdit, TextsFollowAddRemoveClearAndBinding)
{
    using Rows = std::vector<QStringList>;
    struct Step {
        const char* what;
        std::function<void(ListGrid&)> act;
        Rows expected;
    };
    const db::Recordset patients({"Code", "Name"}, {{"P1", "ANN"}, {"P2", QVariant()}, {"P3", "CID"}});
    // One grid goes through all the steps, so each expected text depends on the steps before it; a
    // step added or moved changes what follows.
    const std::vector<Step> steps = {
        {"titles", [](ListGrid& g) { g.setFormatString("<Code|<Name"); }, {{"Code", "Name"}, {"", ""}}},
        {"Rows = FixedRows empties it", [](ListGrid& g) { g.setRows(g.FixedRows()); }, {{"Code", "Name"}}},
        {"AddItem appends tab-separated fields",
         [](ListGrid& g) {
             // Fields fill the row from the first column: missing ones stay empty, as after "B2",
             // and those past the last column are dropped.
             g.AddItem("A1\tANN");
             g.AddItem("B2");
             g.AddItem("C3\tCY\tfield beyond the last column");
         },
         {{"Code", "Name"}, {"A1", "ANN"}, {"B2", ""}, {"C3", "CY"}}},
        {"TextMatrix writes a cell", [](ListGrid& g) { g.setTextMatrix(2, 1, "BO"); },
         {{"Code", "Name"}, {"A1", "ANN"}, {"B2", "BO"}, {"C3", "CY"}}},
        {"RemoveItem", [](ListGrid& g) { g.RemoveItem(1); }, {{"Code", "Name"}, {"B2", "BO"}, {"C3", "CY"}}},
        {"Clear keeps the shape", [](ListGrid& g) { g.Clear(); }, {{"", ""}, {"", ""}, {"", ""}}},
        {"binding replaces everything", [&](ListGrid& g) { g.setDataSource(patients); },
         {{"Code", "Name"}, {"P1", "ANN"}, {"P2", ""}, {"P3", "CID"}}},
        {"TextMatrix over bound cells and titles",
         [](ListGrid& g) {
             // An edit lies over the bound record and must stay with its row: after record 1 is
             // removed, "DEE" is still beside P2, now in row 1.
             g.setTextMatrix(2, 1, "DEE");
             g.setTextMatrix(0, 1, "Patient");
         },
         {{"Code", "Patient"}, {"P1", "ANN"}, {"P2", "DEE"}, {"P3", "CID"}}},
        {"AddItem after the records", [](ListGrid& g) { g.AddItem("Q9\tEVE"); },
         {{"Code", "Patient"}, {"P1", "ANN"}, {"P2", "DEE"}, {"P3", "CID"}, {"Q9", "EVE"}}},
        {"RemoveItem of a record keeps the others and the edits", [](ListGrid& g) { g.RemoveItem(1); },
         {{"Code", "Patient"}, {"P2", "DEE"}, {"P3", "CID"}, {"Q9", "EVE"}}},
        {"Rows cuts from the end", [](ListGrid& g) { g.setRows(2); }, {{"Code", "Patient"}, {"P2", "DEE"}}},
        {"records cut off come back empty",
         [&](ListGrid& g) {
             // Binding again also brings back the title "Name" in place of the "Patient" written
             // earlier. Growing the grid after a cut must add an empty row, not uncover P2 again.
             g.setDataSource(patients);
             g.setRows(2);
             g.setRows(3);
         },
         {{"Code", "Name"}, {"P1", "ANN"}, {"", ""}}},
        {"columns cut off come back empty",
         [](ListGrid& g) {
             g.setCols(1);
             g.setCols(2);
         },
         {{"Code", ""}, {"P1", ""}, {"", ""}}},
    };
    ListGrid g;
    g.setFixedCols(0);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(g);
        EXPECT_EQ(texts(g), s.expected);
    }
    // The last step leaves three rows, 0 to 2, so row 3 is the first one out of range below.
    EXPECT_THROW(g.RemoveItem(0), std::out_of_range);  // the title row
    EXPECT_THROW(g.setTextMatrix(3, 0, "x"), std::out_of_range);
    EXPECT_THROW(g.setRow(3), std::out_of_range);
}

TEST(ListGridLayout, CellAndRowFormatsAreModelRoles)
{
    struct Expect {
        int row;
        int col;
        QColor back;
        QColor fore;
        bool bold;
    };
    // Takes positions in grid numbering and asks the model, one lower each way for the title row
    // and the fixed column.
    const auto check = [](const ListGrid& g, const std::vector<Expect>& cells) {
        const QAbstractItemModel* m = g.model();
        for (const Expect& e : cells) {
            SCOPED_TRACE(testing::Message() << e.row << ',' << e.col);
            const QModelIndex i = m->index(e.row - 1, e.col - 1);
            EXPECT_EQ(m->data(i, Qt::BackgroundRole).value<QColor>(), e.back);
            EXPECT_EQ(m->data(i, Qt::ForegroundRole).value<QColor>(), e.fore);
            EXPECT_EQ(m->data(i, Qt::FontRole).value<QFont>().bold(), e.bold);
        }
    };
    // An invalid colour, equal to what an empty model value converts to, so it stands for "no
    // colour set".
    const QColor none;
    ListGrid g;
    g.setDataSource(visits());
    // The Cell setters act on the current cell, so Row and Col must be set before them; the Row
    // setters take their row as an argument.
    g.setRow(2);
    g.setCol(2);
    g.setCellBackColor(Qt::red);
    g.setCellFontBold(true);
    g.setRowBackColor(3, Qt::yellow);
    g.setRowForeColor(3, Qt::blue);
    g.setRowBold(3, true);
    g.setRow(3);
    g.setCol(4);
    g.setCellBackColor(Qt::green);
    // False set on a cell differs from nothing set: cell (3, 4) must lose the row's bold, while
    // its text colour, never set on the cell, still comes from the row as blue.
    g.setCellFontBold(false);

    EXPECT_EQ(g.CellBackColor(), QColor(Qt::green));
    EXPECT_EQ(g.CellForeColor(), QColor(Qt::blue));
    EXPECT_FALSE(g.CellFontBold());
    check(g, {
                 {1, 1, none, none, false},
                 {2, 2, Qt::red, none, true},
                 {2, 3, none, none, false},
                 {3, 1, Qt::yellow, Qt::blue, true},
                 {3, 4, Qt::green, Qt::blue, false},
             });

    // Formats belong to their rows: they move up with them.
    g.RemoveItem(1);
    check(g, {
                 {1, 2, Qt::red, none, true},
                 {2, 1, Qt::yellow, Qt::blue, true},
                 {2, 4, Qt::green, Qt::blue, false},
             });

    // Clear drops the formats along with the texts, for the cell format and the row format alike.
    g.Clear();
    check(g, {{1, 2, none, none, false}, {2, 1, none, none, false}});
}
