#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/widgets/gridentry.h"
#include "support/printers.h"

using widgets::GridEntry;

namespace {

void press(Qt::Key key, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, mod);
}

void type(const char* text) { QTest::keyClicks(static_cast<QWidget*>(nullptr), text); }

// A result window's tab: a box before the grid, the grid, a box after it.
struct Tab {
    QWidget w;
    QLineEdit* before = new QLineEdit;
    GridEntry* grid = new GridEntry;
    QLineEdit* after = new QLineEdit;

    Tab()
    {
        auto* l = new QVBoxLayout(&w);
        l->addWidget(before);
        l->addWidget(grid);
        l->addWidget(after);
        w.resize(900, 400);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    std::pair<int, int> at() const { return {grid->currentRow(), grid->currentColumn()}; }
    void enterGrid()
    {
        grid->setFocus();
        QApplication::processEvents();
    }
};

// The wall-motion grid: four views by eight territories, the names in a column closed to typing.
void wallMotion(GridEntry& g)
{
    g.setRows(4);
    g.setCols(9);
    g.setColWidth(0, 2500);
    for (int c = 1; c < 9; ++c)
        g.setColWidth(c, 600);
    g.ColDisable(0, true);
    const char* views[] = {"Parasternal Long Axis", "Parasternal Short Axis", "Apical 4-Chamber", "Apical 2-Chamber"};
    for (int r = 0; r < 4; ++r)
        g.setTextMatrix(r, 0, views[r]);
}

// The findings grids: a label row and a label column around six rows of ten segments.
void findings(GridEntry& g)
{
    g.setRows(7);
    g.setCols(11);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setRowHeight(0, 270);
    g.setTextMatrix(0, 1, "CFV");
    g.setTextMatrix(1, 0, "Compressibility");
}

}  // namespace

TEST(GridEntryMembers, SetAndReadBack)
{
    GridEntry g;
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.FixedRows(), 0);
    EXPECT_EQ(g.FixedCols(), 0);

    struct Case {
        const char* member;
        std::function<void(GridEntry&)> set;
        std::function<int(const GridEntry&)> get;
        int expected;
    };
    const std::vector<Case> cases = {
        {"Rows", [](GridEntry& x) { x.setRows(13); }, [](const GridEntry& x) { return x.Rows(); }, 13},
        {"Cols", [](GridEntry& x) { x.setCols(11); }, [](const GridEntry& x) { return x.Cols(); }, 11},
        {"FixedRows", [](GridEntry& x) { x.setFixedRows(1); }, [](const GridEntry& x) { return x.FixedRows(); }, 1},
        {"FixedCols", [](GridEntry& x) { x.setFixedCols(1); }, [](const GridEntry& x) { return x.FixedCols(); }, 1},
        {"ColWidth", [](GridEntry& x) { x.setColWidth(0, 2900); }, [](const GridEntry& x) { return x.ColWidth(0); }, 2895},
        {"RowHeight", [](GridEntry& x) { x.setRowHeight(11, 700); }, [](const GridEntry& x) { return x.RowHeight(11); }, 705},
        {"a row of 10 twips stays", [](GridEntry& x) { x.setRowHeight(10, 10); }, [](const GridEntry& x) { return x.RowHeight(10); }, 15},
        {"ColAlignment", [](GridEntry& x) { x.setColAlignment(3, 1); }, [](const GridEntry& x) { return x.ColAlignment(3); }, 1},
        {"ColAlignment general", [](GridEntry&) {}, [](const GridEntry& x) { return x.ColAlignment(4); }, 9},
        {"ColDisable", [](GridEntry& x) { x.ColDisable(0, true); }, [](const GridEntry& x) { return int(x.ColDisabled(0)); }, 1},
        {"ColDisable off", [](GridEntry& x) { x.ColDisable(0, false); }, [](const GridEntry& x) { return int(x.ColDisabled(0)); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        c.set(g);
        EXPECT_EQ(c.get(g), c.expected);
    }
    g.setTextMatrix(12, 10, "Remarks");
    EXPECT_EQ(g.TextMatrix(12, 10), "Remarks");
    EXPECT_EQ(g.TextMatrix(12, 9), "");
    // A cell never written, or written empty, reads as empty text, never as a null one (which a
    // save would store as Null).
    EXPECT_FALSE(g.TextMatrix(12, 9).isNull());
    g.setTextMatrix(11, 10, QString());
    EXPECT_FALSE(g.TextMatrix(11, 10).isNull());

    EXPECT_THROW(g.TextMatrix(13, 0), std::out_of_range);
    EXPECT_THROW(g.setTextMatrix(0, 11, "x"), std::out_of_range);
    EXPECT_THROW(g.setColWidth(11, 100), std::out_of_range);
    EXPECT_THROW(g.setColAlignment(0, 10), std::out_of_range);
    EXPECT_THROW(g.setFixedRows(14), std::out_of_range);
}

TEST(GridEntryMembers, FormatStringGivesTitlesAlignmentsAndWidths)
{
    GridEntry g;
    g.setRows(13);
    g.setCols(2);
    const QString comments = "Comments" + QString(50, ' ');
    g.setFormatString("Stage|<HR (BPM)|^ST level (mm)|>BP  (mm Hg)|" + comments);
    EXPECT_EQ(g.Cols(), 5);
    EXPECT_EQ(g.FormatString(), "Stage|<HR (BPM)|^ST level (mm)|>BP  (mm Hg)|" + comments);
    EXPECT_EQ(g.TextMatrix(0, 0), "Stage");
    EXPECT_EQ(g.TextMatrix(0, 1), "HR (BPM)");
    EXPECT_EQ(g.TextMatrix(0, 4), comments);
    EXPECT_EQ(g.ColAlignment(0), GridEntry::flexAlignGeneral);
    EXPECT_EQ(g.ColAlignment(1), GridEntry::flexAlignLeftCenter);
    EXPECT_EQ(g.ColAlignment(2), GridEntry::flexAlignCenterCenter);
    EXPECT_EQ(g.ColAlignment(3), GridEntry::flexAlignRightCenter);
    // The blanks after a title widen its column.
    GridEntry bare;
    bare.setFormatString("Stage|HR (BPM)|ST level (mm)|BP  (mm Hg)|Comments");
    EXPECT_GT(g.ColWidth(4), bare.ColWidth(4) + 1000);
    EXPECT_EQ(g.ColWidth(1), bare.ColWidth(1));
}

TEST(GridEntryTyping, WallMotionGridWithoutFixedCells)
{
    Tab t;
    wallMotion(*t.grid);
    t.enterGrid();
    // Column 0 takes no typing, so the cursor comes in on the first score.
    EXPECT_EQ(t.at(), std::make_pair(0, 1));
    type("NT");
    press(Qt::Key_Return);
    EXPECT_EQ(t.grid->TextMatrix(0, 1), "NT");
    EXPECT_EQ(t.at(), std::make_pair(0, 2));
    type("3");
    press(Qt::Key_Tab);
    EXPECT_EQ(t.grid->TextMatrix(0, 2), "3");
    EXPECT_EQ(t.at(), std::make_pair(0, 3));

    // Enter past the row's last score goes to the next view's first, over the closed column.
    t.grid->setCurrentCell(0, 8);
    press(Qt::Key_Return);
    EXPECT_EQ(t.at(), std::make_pair(1, 1));

    // The closed column: an arrow reaches it, typing changes nothing.
    press(Qt::Key_Left);
    EXPECT_EQ(t.at(), std::make_pair(1, 0));
    type("x");
    press(Qt::Key_Return);
    EXPECT_EQ(t.grid->TextMatrix(1, 0), "Parasternal Short Axis");

    // An edit left by an arrow is kept; the focus leaving the grid keeps one too.
    t.grid->setCurrentCell(2, 5);
    type("2");
    press(Qt::Key_Down);
    EXPECT_EQ(t.grid->TextMatrix(2, 5), "2");
    EXPECT_EQ(t.at(), std::make_pair(3, 5));
    type("T");
    t.after->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(t.grid->TextMatrix(3, 5), "T");

    // A cell typed over again holds the last text; an emptied one reads "".
    t.grid->setFocus();
    t.grid->setCurrentCell(0, 1);
    press(Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Delete);
    press(Qt::Key_Return);
    EXPECT_EQ(t.grid->TextMatrix(0, 1), "");
}

TEST(GridEntryTyping, FindingsGridKeepsItsLabelsAndHandsTheFocusOn)
{
    Tab t;
    findings(*t.grid);
    t.enterGrid();
    EXPECT_EQ(t.at(), std::make_pair(1, 1));
    // Arrows stop at the labels.
    press(Qt::Key_Up);
    EXPECT_EQ(t.at(), std::make_pair(1, 1));
    press(Qt::Key_Left);
    EXPECT_EQ(t.at(), std::make_pair(1, 1));
    type("partial");
    press(Qt::Key_Return);
    EXPECT_EQ(t.grid->TextMatrix(1, 1), "partial");
    EXPECT_EQ(t.grid->TextMatrix(0, 1), "CFV");
    EXPECT_EQ(t.grid->TextMatrix(1, 0), "Compressibility");

    // Enter at the end of a row goes on to the next row's first segment.
    t.grid->setCurrentCell(1, 10);
    press(Qt::Key_Return);
    EXPECT_EQ(t.at(), std::make_pair(2, 1));

    // Tab from the last cell, with an edit open, keeps the edit and leaves the grid; Shift+Tab
    // from the first cell goes back before it.
    t.grid->setCurrentCell(6, 10);
    type("absent");
    press(Qt::Key_Tab);
    EXPECT_EQ(t.grid->TextMatrix(6, 10), "absent");
    EXPECT_EQ(QApplication::focusWidget(), t.after);
    t.grid->setFocus();
    t.grid->setCurrentCell(1, 1);
    press(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), t.before);
}

TEST(GridEntryTyping, TheLabelsStayInPlaceWhileTheCellsScroll)
{
    QWidget w;
    auto* g = new GridEntry(&w);
    findings(*g);
    g->setColWidth(0, 1500);
    for (int c = 1; c < 11; ++c)
        g->setColWidth(c, 1500);
    g->setTextMatrix(6, 0, "Flow");
    g->setTextMatrix(6, 10, "absent");
    g->setGeometry(0, 0, 300, 120);
    w.resize(300, 120);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    g->setFocus();
    g->setCurrentCell(6, 10);
    g->scrollTo(g->model()->index(6, 10));
    QApplication::processEvents();
    ASSERT_GT(g->horizontalScrollBar()->value(), 0);
    ASSERT_GT(g->verticalScrollBar()->value(), 0);

    // What the user sees at a point of the grid: the cell of whichever view shows there.
    const auto cellAt = [g](QPoint p) {
        QWidget* under = g->childAt(p);
        for (auto* v : g->findChildren<QTableView*>())
            if (v->isVisible() && (under == v->viewport() || v->viewport()->isAncestorOf(under)))
                return v->indexAt(v->viewport()->mapFrom(g, p));
        return g->indexAt(g->viewport()->mapFrom(g, p));
    };
    const int fw = g->frameWidth();
    const QModelIndex corner = cellAt({fw + 3, fw + 3});
    EXPECT_EQ(std::make_pair(corner.row(), corner.column()), std::make_pair(0, 0));
    // The label column shows the row the cursor is in; the label row the column.
    const QRect cur = g->visualRect(g->currentIndex());
    const QModelIndex rowLabel = cellAt({fw + 3, g->viewport()->geometry().top() + cur.center().y()});
    EXPECT_EQ(std::make_pair(rowLabel.row(), rowLabel.column()), std::make_pair(6, 0));
    const QModelIndex colLabel = cellAt({g->viewport()->geometry().left() + cur.center().x(), fw + 3});
    EXPECT_EQ(std::make_pair(colLabel.row(), colLabel.column()), std::make_pair(0, 10));
    // The cells beneath scroll: the cursor's cell is in view beside its labels.
    const QModelIndex shown = cellAt(g->viewport()->geometry().topLeft() + cur.center());
    EXPECT_EQ(std::make_pair(shown.row(), shown.column()), std::make_pair(6, 10));
    EXPECT_EQ(g->TextMatrix(6, 0), "Flow");
}
