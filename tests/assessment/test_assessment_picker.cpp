// The cash-assessment patient record, its pick window and the revenue code check, on the demo
// hospital.
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

#include "assessment/clsAssessInfo.h"
#include "assessment/clsRevenueCode.h"
#include "assessment/frmPatientList.h"
#include "common/frmSearch.h"
#include "common/pick_window_driver.h"
#include "platform/ui/script.h"
#include "platform/ui/vbconst.h"
#include "support/hospitaltest.h"
#include "support/procedure_spy.h"
#include "support/search_data.h"

using modHeartStart::gAssessInfo;
using modHeartStart::gRevenueCode;
using picktest::control;
using ui::testing::Script;
using widgets::ListGrid;

namespace {

// The helpers look up controls by name, so renaming one in the form breaks them. The fixture holds
// no state of its own: the last choice stays in frmPatientList::Default() and the patient record
// in gAssessInfo(), and the case tables below build on that.
class AssessmentPicker : public HospitalTest {
protected:
    static ListGrid* grid(ui::Form& f) { return control<ListGrid>(f, "flexMSHList"); }
    static QLineEdit* box(ui::Form& f) { return control<QLineEdit>(f, "txtSearch"); }
    static void click(ui::Form& f, const char* button) { QTest::mouseClick(control<QPushButton>(f, button), Qt::LeftButton); }

    // Opens the pick window as its callers do; drive() must close it.
    void pick(int option, const QString& text, const std::function<void(frmPatientList&)>& drive)
    {
        // The handler must be registered before ShowModal, because drive runs while that call is
        // still in progress. A drive that leaves the window loaded fails the check that follows
        // it.
        Script script;
        script.onModal<frmPatientList>([&](frmPatientList& f) {
            picktest::showActive(f);
            drive(f);
            EXPECT_FALSE(f.isLoaded());
        });
        // Default() is the shared instance, so a test can still read HospNumber and isCancel from
        // it after pick has returned. Option and text are set first because the list is filled
        // from them as the window opens.
        frmPatientList& f = frmPatientList::Default();
        f.ListOption = option;
        f.SearchString = text;
        f.ShowModal();
        EXPECT_TRUE(script.messages().empty());
    }
};

// All thirteen members are QStrings filled by position, so this order, the one in held() and the
// one in asList() must agree. Two swapped members would still compile.
struct Particulars {
    QString room, civil, born, sex, barangay, street, address, zip, middle, first, last, hosp, id;
};

// Copies the shared record into plain values, so a later search cannot change what a test has
// already read.
Particulars held()
{
    const clsAssessInfo& p = gAssessInfo();
    return {p.RoomID, p.CivilStatus, p.BirthDate, p.Sex, p.Barangay, p.HouseStreet, p.Address, p.ZipCode,
            p.MiddleName, p.FirstName, p.LastName, p.HospNumber, p.Idnumber};
}

// Flattens the record into a list, so that a step can write its expected fields as a brace list
// and an empty list can stand for "unchanged".
QStringList asList(const Particulars& p)
{
    return {p.room, p.civil, p.born, p.sex, p.barangay, p.street, p.address, p.zip, p.middle, p.first, p.last, p.hosp, p.id};
}

TEST_F(AssessmentPicker, OnePatientFillsTheThirteenFieldsAndTheRoomOnlyWhenConfined)
{
    // Born 7 March 1950, with no address at all.
    conn().Execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, BirthDate, Sex) VALUES (?, ?, ?, ?, ?)",
                   {"100500", "MARASIGAN", "PEDRO", QDateTime(QDate(1950, 3, 7), QTime(0, 0)), "M"});
    const Particulars santiago{"201", "M", "04/17/1952", "M", "SAN ROQUE", "23 MABINI ST.", "QUEZON CITY, METRO MANILA", "1109",
                               "LOPEZ", "ERNESTO", "SANTIAGO", "100231", "2400117"};
    // The steps share one record and must stay in this order. The third sets room 305; the regular
    // and walk-in searches after it fill the other twelve fields but leave 305 standing, and the
    // two failed searches at the end expect the record of the step before them.
    const struct {
        const char* what;
        int option;
        QString text;
        bool found;
        QStringList fields;  // after the search, RoomID first
    } steps[] = {
        {"a confined patient by admission number", 3, "2400117", true, asList(santiago)},
        {"a closed admission is no confined patient", 3, "2400089", false, asList(santiago)},
        {"a confined patient by hospital number", 3, "100245", true,
         {"305", "W", "11/02/1968", "F", "ERMITA", "7 P. BURGOS ST.", "MANILA, METRO MANILA", "1000", "DIAZ", "ROSARIO", "FERNANDEZ",
          "100245", "2400122"}},
        {"a regular patient keeps the last confined room", 2, "100301", true,
         {"305", "M", "03/05/1960", "F", "LOYOLA HEIGHTS", "88 KATIPUNAN AVE.", "QUEZON CITY, METRO MANILA", "1109", "VILLAR",
          "CARMELITA", "DE LEON", "100301", "CASH"}},
        {"born on 7 March 1950, month first; Null columns empty", 2, "100500", true,
         {"305", "", "03/07/1950", "M", "", "", "", "", "", "PEDRO", "MARASIGAN", "100500", "CASH"}},
        {"a walk-in", 2, "w1021", true, {"305", "", "07/14/1971", "M", "", "", "", "", "REYES", "DANILO", "AGUILAR", "W1021", "CASH"}},
        {"the start of the name", 2, "SANTIAGO, ERN", true,
         {"305", "M", "04/17/1952", "M", "SAN ROQUE", "23 MABINI ST.", "QUEZON CITY, METRO MANILA", "1109", "LOPEZ", "ERNESTO",
          "SANTIAGO", "100231", "CASH"}},
        {"an empty text is nobody", 2, "", false, {}},
        {"nobody changes nothing", 3, "ZZZ", false, {}},
    };
    // Starts empty, so the first step has to name its fields: an empty list would be compared with
    // thirteen strings.
    QStringList last;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(gAssessInfo().PatientInformationFound(s.option, 2, s.text), s.found);
        // No fields given means the search must have left the record exactly as the preceding step
        // did.
        const QStringList expected = s.fields.isEmpty() ? last : s.fields;
        EXPECT_EQ(asList(held()), expected);
        // Taken from the record and not from the expectation, so one failed step does not make the
        // following "unchanged" steps fail as well.
        last = asList(held());
    }
}

TEST_F(AssessmentPicker, TheListOfAnOptionIsTheProceduresRowsUnderTheFiveTitles)
{
    // Column 0 is the admission number under option 3, the word CASH under option 2 and the form's
    // number under option 4; column 1 is the hospital number or walk-in number. Empty titles mean
    // that the headings and widths are not checked for that case.
    const struct {
        int option;
        QString text;
        QStringList column0, column1;
        QStringList titles;
    } cases[] = {
        {3, "SANTIAGO", {"2400117"}, {"100231"},
         {"Admission No. ", "Hospital No. ", "Last Name", "First Name ", "Middle Name", "RoomID", "Address"}},
        {3, "", {"2400130", "2400122", "2400125", "2400131", "2400117"}, {"100278", "100245", "100262", "100290", "100231"}, {}},
        {2, "W10", {"CASH", "CASH"}, {"W1021", "W1022"}, {}},
        {4, "", {"1", "2"}, {"100231", "100245"}, {"Admission No. ", "Hospital No. ", "Last Name", "First Name ", "Middle Name"}},
        {4, "fern", {"2"}, {"100245"}, {}},
        {4, "ZZZ", {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("option %1 %2").arg(c.option).arg(c.text).toStdString());
        pick(c.option, c.text, [&](frmPatientList& f) {
            EXPECT_EQ(f.window()->windowTitle(), "Patient List ( IN-PATIENT )");
            EXPECT_EQ(box(f)->text(), c.text);  // as the caller gave it
            EXPECT_TRUE(control<QCheckBox>(f, "chkAuto")->isChecked());
            EXPECT_FALSE(control<QToolButton>(f, "cmdSearch")->isEnabled());
            QStringList col0 = picktest::column(*grid(f), 0), col1 = picktest::column(*grid(f), 1);
            if (c.option == 4) {  // the consent forms come in no order of their own
                // The columns are sorted as text, each by itself, so the expected lists for option
                // 4 are written in text order.
                col0.sort();
                col1.sort();
            }
            EXPECT_EQ(col0, c.column0);
            EXPECT_EQ(col1, c.column1);
            if (!c.titles.isEmpty()) {
                EXPECT_EQ(picktest::titles(*grid(f)), c.titles);
                // These are lower bounds for up to seven columns. Option 4 shows five, so the loop
                // stops at Cols() and leaves the last two unused; a list with more columns would
                // need more entries here.
                const int widths[] = {1292, 1292, 1392, 1392, 1392, 1292, 2292};
                for (int col = 0; col < grid(f)->Cols(); ++col)
                    EXPECT_GE(grid(f)->ColWidth(col), widths[col]) << col;  // scaled to the font, widened to the rows
            }
            click(f, "cmdCancel");
        });
    }
}

TEST_F(AssessmentPicker, AChoiceReturnsANumericFirstColumnElseTheSecondAndExitKeepsTheEarlierChoice)
{
    // Each case starts from the choice the previous one left, so the order matters. The first case
    // must confirm a row, because the second expects that number to survive its Exit.
    const struct {
        const char* how;
        int option;
        QString text;
        std::function<void(frmPatientList&)> leave;
        QString hospNumber;
        bool cancelled;
    } cases[] = {
        {"OK on the second admission", 3, "", [](frmPatientList& f) {
             // Rows count from 1 below the titles. With an empty text the admissions begin
             // 2400130, 2400122, 2400125, so row 2 gives 2400122.
             picktest::clickCell(*grid(f), 2, 2);
             click(f, "cmdOK");
         }, "2400122", false},
        {"Exit keeps the earlier choice", 3, "", [](frmPatientList& f) {
             // Row 3 is 2400125. Selecting it and leaving by Exit must still return 2400122 from
             // the case before.
             picktest::clickCell(*grid(f), 3, 2);
             click(f, "cmdCancel");
         }, "2400122", true},
        {"a double click on a regular patient gives the hospital number", 2, "FERNANDEZ",
         [](frmPatientList& f) { picktest::doubleClickCell(*grid(f), 1, 2); }, "100245", false},
        {"Esc", 2, "", [](frmPatientList& f) { QTest::keyClick(box(f), Qt::Key_Escape); }, "100245", true},
        {"Enter in the list on a walk-in", 2, "W102", [](frmPatientList& f) {
             // The first Down moves from the search box into the list on row 1, the second goes on
             // to row 2. Column 0 reads CASH there, which is not a number, so the result is W1022
             // from column 1.
             QTest::keyClick(box(f), Qt::Key_Down);
             QTest::keyClick(grid(f), Qt::Key_Down);
             QTest::keyClick(grid(f), Qt::Key_Return);
         }, "W1022", false},
        {"the close box", 3, "SANTIAGO", [](frmPatientList& f) { f.window()->close(); }, "W1022", true},
        {"OK on a consent form gives its number", 4, "SANTIAGO", [](frmPatientList& f) { click(f, "cmdOK"); }, "1", false},
        {"OK and Enter on an empty list choose nothing", 3, "ZZZ", [](frmPatientList& f) {
             // With no row to choose, neither OK nor Enter may close the window. Cancel then has
             // to close it, or ShowModal would not return.
             click(f, "cmdOK");
             QTest::keyClick(grid(f), Qt::Key_Return);
             EXPECT_TRUE(f.isLoaded());
             click(f, "cmdCancel");
         }, "1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        pick(c.option, c.text, c.leave);
        EXPECT_EQ(frmPatientList::Default().HospNumber, c.hospNumber);
        EXPECT_EQ(frmPatientList::Default().isCancel, c.cancelled);
    }
}

TEST_F(AssessmentPicker, TypedLettersAreCapitalsAndEachRefillsTheListWhileAutoSearchIsOn)
{
    // The spy appends one line per call to this list, in call order. It is declared before pick
    // because the first fill already happens while the window opens.
    QStringList calls;
    testsupport::spyOnProcedures({{"list", "Inventory..Pharma_CashAssessmentInfo"}}, calls);
    pick(3, "", [&](frmPatientList& f) {
        // Each fill counts the list and reads its first page.
        const auto fill = [](const QString& text) { return QStringList{"list [3],[3],[" + text + "]", "list [3],[1],[" + text + "],[0],[200]"}; };
        ASSERT_EQ(calls, fill(""));
        QTest::keyClicks(box(f), "sant");
        EXPECT_EQ(box(f)->text(), "SANT");
        // Two calls for the opening fill and two for each of four letters make ten, the number the
        // checks below count from.
        EXPECT_EQ(calls, fill("") + fill("S") + fill("SA") + fill("SAN") + fill("SANT"));
        EXPECT_EQ(picktest::column(*grid(f), 0), (QStringList{"2400117"}));
        // Without Auto search only the search button and Enter refill.
        QTest::mouseClick(control<QCheckBox>(f, "chkAuto"), Qt::LeftButton);
        EXPECT_TRUE(control<QToolButton>(f, "cmdSearch")->isEnabled());
        QTest::keyClick(box(f), Qt::Key_Backspace);
        // Still ten: with the box unchecked, the Backspace changed SANT to SAN without reading the
        // list.
        EXPECT_EQ(calls.size(), 10);
        QTest::keyClick(box(f), Qt::Key_Return);
        // Enter adds calls eleven and twelve for the shortened text, which shows that the edit was
        // kept although it caused no fill of its own.
        EXPECT_EQ(calls.mid(10), fill("SAN"));
        QTest::mouseClick(control<QToolButton>(f, "cmdSearch"), Qt::LeftButton);
        // The search button adds one more fill, so 12 + 2 = 14.
        EXPECT_EQ(calls.size(), 14);
        // Up on the first row, arrived at by the keys, goes back to the search box on the second press.
        QTest::keyClick(box(f), Qt::Key_Down);
        EXPECT_TRUE(grid(f)->hasFocus());
        // The first Up stays in the list and the second leaves it, so a single press here would
        // not return the focus.
        QTest::keyClick(grid(f), Qt::Key_Up);
        QTest::keyClick(grid(f), Qt::Key_Up);
        EXPECT_TRUE(box(f)->hasFocus());
        click(f, "cmdCancel");
    });
}

// A few hundred patients beside the demo hospital's, so that the lists run over more than one
// page; one patient admitted twice ties on the names and is ordered by the admission number.
class AssessmentPickerPaged : public AssessmentPicker {
protected:
    void SetUp() override
    {
        // The base must run first: the rows below are written through the connection and the
        // tables it prepares.
        AssessmentPicker::SetUp();
        testsupport::loadSearchFiller(conn(), 1, 300);
        // A second admission for filler patient F150 gives two rows with equal names, so the order
        // between them rests on the admission number.
        conn().Execute("INSERT INTO Patient_Data..tbpatient (IdNum, HospNum, AdmDate, RoomID) VALUES (?, ?, getdate(), ?)", {"A0150", "F150", "302"});
    }

    // Reading through TextMatrix makes the grid fetch the pages it still lacks, so walking the
    // rows with this helper also exercises the paging.
    static QStringList shown(const ListGrid& g, int row)
    {
        QStringList cells;
        for (int c = 0; c < g.Cols(); ++c)
            cells << g.TextMatrix(row, c);
        return cells;
    }
    // Reads the list without paging, straight from the record object, as rows joined by '|'. Grid
    // row r corresponds to entry r - 1, because grid row 0 holds the titles.
    static QStringList whole(int option, const QString& text)
    {
        QStringList rows;
        const db::Recordset rs = gAssessInfo().PatientList(option, 1, text);
        for (const auto& r : allRows(rs))
            rows << r;
        return rows;
    }
};

// The list is read a page at a time: the count and the first page when it opens, a page more when
// the clerk goes past it, the last one at Ctrl+End; read through, it is the whole list, row for row.
TEST_F(AssessmentPickerPaged, TheListReadInPagesIsTheWholeListInItsOrder)
{
    const struct {
        int option;
        QString text;
    } cases[] = {{3, ""}, {2, ""}, {2, "x1"}, {3, "x"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("option %1 '%2'").arg(c.option).arg(c.text).toStdString());
        const QStringList expected = whole(c.option, c.text);
        // A list that fitted into one page of 200 would make the page counts below meaningless, so
        // the test stops here if the filler is too small.
        ASSERT_GT(expected.size(), 200);  // more than a page
        pick(c.option, c.text, [&](frmPatientList& f) {
            ListGrid& g = *grid(f);
            EXPECT_EQ(g.Rows() - 1, expected.size());
            EXPECT_EQ(g.gridModel()->pagesRead(), 1);  // shown before the rest is read
            EXPECT_EQ(shown(g, 1).join('|'), expected.first());
            // Down to the first row, then Page Down past the first page.
            QTest::keyClick(box(f), Qt::Key_Down);
            // Starts on row 1 and pages down until the current row lies beyond row 200, the last
            // one of the first page. Its text can then come only from the second page.
            while (g.Row() <= 200)
                QTest::keyClick(&g, Qt::Key_PageDown);
            EXPECT_EQ(shown(g, g.Row()).join('|'), expected[g.Row() - 1]);
            EXPECT_EQ(g.gridModel()->pagesRead(), 2);
            QTest::keyClick(&g, Qt::Key_End, Qt::ControlModifier);
            EXPECT_EQ(g.Row(), g.Rows() - 1);
            EXPECT_EQ(shown(g, g.Row()).join('|'), expected.last());
            // Enter chooses the last row: the walk-in's or patient's number, or the admission.
            const QStringList last = expected.last().split('|');
            QTest::keyClick(&g, Qt::Key_Return);
            EXPECT_FALSE(f.isLoaded());
            // This repeats the form's rule for the result: 2400117 in column 0 is a number and is
            // returned itself, while CASH is not and gives way to column 1.
            bool numeric = false;
            last[0].toLongLong(&numeric);
            EXPECT_EQ(frmPatientList::Default().HospNumber, numeric ? last[0] : last[1]);
        });
        EXPECT_FALSE(frmPatientList::Default().isCancel);
        // Every row, read page by page.
        pick(c.option, c.text, [&](frmPatientList& f) {
            // A fresh window is used, closed by Cancel, so reading starts again from the first
            // page. Comparing the whole lists would show a row lost, doubled or out of order where
            // two pages meet.
            const ListGrid& g = *grid(f);
            QStringList rows;
            for (int r = 1; r < g.Rows(); ++r)
                rows << shown(g, r).join('|');
            EXPECT_EQ(rows, expected);
            click(f, "cmdCancel");
        });
    }
}

// Each page reads the list in the names' order from their index and the admissions by patient;
// the count reads an index whole, no table.
TEST_F(AssessmentPickerPaged, ThePagesAndTheCountReadIndexes)
{
    for (const int option : {3, 2}) {
        SCOPED_TRACE(option);
        std::vector<std::pair<QString, db::Params>> seen;
        // Records the statements with their values as the window issues them, so that the plans
        // below are taken for the real queries and not for copies of them.
        conn().setStatementObserver([&](const QString& sql, const db::Params& p) { seen.emplace_back(sql, p); });
        pick(option, "", [&](frmPatientList& f) {
            QTest::keyClick(grid(f), Qt::Key_End, Qt::ControlModifier);
            shown(*grid(f), grid(f)->Row());
            click(f, "cmdCancel");
        });
        // The observer must be gone before the loop below: plan queries run on the same connection
        // and must not be added to the vector while it is being walked.
        conn().setStatementObserver({});
        ASSERT_EQ(seen.size(), 3u);  // the count, the first page and the last
        for (const auto& [sql, values] : seen) {
            SCOPED_TRACE(sql.toStdString());
            // A page query carries a LIMIT and the count does not, which is how the two are told
            // apart from here on.
            const bool page = sql.contains("LIMIT");
            // The fixture is small: with sequential scans and sorts allowed PostgreSQL would rightly
            // read it whole and sort it, as it would not at 100,000 rows.
            if (conn().isPostgres())
                conn().executeDdl("SET enable_seqscan = off; SET enable_sort = off");
            // The planner switches are set just around this one query and reset straight after, so
            // the other statements on this connection run with the usual planning.
            const QStringList plan = testsupport::queryPlan(conn(), sql, values);
            if (conn().isPostgres())
                conn().executeDdl("RESET enable_seqscan; RESET enable_sort");
            const QString text = plan.join('\n');
            if (page) {
                EXPECT_TRUE(text.contains("ix_tbmaster_names", Qt::CaseInsensitive)) << text.toStdString();
                if (option == 2)
                    EXPECT_TRUE(text.contains("ix_tbcashpatient_names", Qt::CaseInsensitive)) << text.toStdString();
            } else if (option == 3) {
                EXPECT_TRUE(text.contains("ix_tbpatient_open", Qt::CaseInsensitive)) << text.toStdString();
            }
            int sorts = 0;
            for (const QString& line : plan) {
                const QString l = line.trimmed();
                // "Seq Scan" is PostgreSQL's wording for reading a whole table; in SQLite it is a
                // line starting with SCAN that names no index. The line "SCAN q" is let through.
                EXPECT_FALSE(l.contains("Seq Scan") || (l.startsWith("SCAN ") && !l.contains(" INDEX ") && l != "SCAN q")) << l.toStdString();
                // The page's own rows are put in order again, not the list's.
                if (l == "USE TEMP B-TREE FOR ORDER BY" || l.startsWith("Sort  (") || l.startsWith("->  Sort  ("))
                    ++sorts;
            }
            // The condition groups as (PostgreSQL or not a page) ? 0 : 1, so one sort is allowed
            // for a page on SQLite and none in the other cases.
            EXPECT_LE(sorts, conn().isPostgres() || !page ? 0 : 1) << text.toStdString();
        }
    }
}

class RevenueCodeCheck : public HospitalTest {};

// The defaulted comparison covers all six members, so a step fails if a single one was
// overwritten.
struct Accepted {
    QString id, name, withItems;
    bool searchInventory;
    QString location, invcode;
    bool operator==(const Accepted&) const = default;
};

// Reads the shared revenue object through its accessors, which lets the steps check what it still
// holds after a refused code as well as after an accepted one.
Accepted accepted()
{
    const clsRevenueCode& r = gRevenueCode();
    return {r.RevenueID(), r.Revenue(), r.WithItems(), r.SearchInventory(), r.LocationID(), r.InventoryCode()};
}

TEST_F(RevenueCodeCheck, AnExactCodeAPickACancelAndAnUnknownCode)
{
    const Accepted supplies{"QS", "CARDIOVASCULAR SUPPLIES", "1", true, "32", "CSR"};
    // The location is Null in the table and must arrive as empty text, replacing the "32" and
    // "CSR" left by the step before.
    const Accepted section{"QN", "NON-INVASIVE CARDIOVASCULAR", "1", false, "", ""};
    const Accepted medicines{"QM", "CARDIOVASCULAR MEDICINES", "1", true, "223", "MED"};
    // The row is captured by value, since the returned function runs later, inside the dialog,
    // when this parameter no longer exists.
    const auto choose = [](int row) {
        return [row](frmSearch& f) {
            auto* g = control<ListGrid>(f, "grdDispWindow");
            EXPECT_EQ(picktest::column(*g, 2), (QStringList{"QM", "QN", "QS"}));
            picktest::clickCell(*g, row, 1);
            QTest::mouseClick(control<QPushButton>(f, "cmdSelect"), Qt::LeftButton);
        };
    };
    // The steps share one object, so a refused or cancelled code expects the values of the last
    // accepted one: the four steps after the QM pick all keep medicines.
    const struct {
        const char* what;
        QString typed;
        std::function<void(frmSearch&)> pick;  // empty: no dialog
        bool result;
        Accepted after;
        QString message;
    } steps[] = {
        {"an exact code, without the dialog", "qs", {}, true, supplies, ""},
        {"a department without stock (Null location)", "QN", {}, true, section, ""},
        {"a partial code picked in the list", "Q", choose(1), true, medicines, ""},
        {"the list cancelled", "Q",
         [](frmSearch& f) { QTest::mouseClick(control<QPushButton>(f, "cmdCancel"), Qt::LeftButton); }, false, medicines, ""},
        {"a code no one has", "ZZ", {}, false, medicines, "Item does not exists."},
        {"an apostrophe is only text", "Q'", {}, false, medicines, "Item does not exists."},
        {"a pick the exact search no longer finds", "Q",
         [&](frmSearch& f) {
             // The dialog has already read its list, so QS still stands in row 3 after the delete.
             // The pick is then looked up again by exact code, finds nothing and is refused
             // without a message.
             conn().Execute("DELETE FROM Build_File..tbcorevenuecode WHERE RevenueID = ?", {"QS"});  // another workstation meanwhile
             choose(3)(f);
         },
         false, medicines, ""},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        Script script;
        // The answer must be queued before ValidateRevenue shows its message; steps without a
        // message queue none and check below that none came.
        if (!s.message.isEmpty())
            script.answer(vbOK);
        if (s.pick)
            script.onModal<frmSearch>([&](frmSearch& f) {
                EXPECT_EQ(f.window()->windowTitle(), "Revenue Codes");
                EXPECT_EQ(control<QLineEdit>(f, "txtSearchStr")->text(), s.typed);
                s.pick(f);
            });
        EXPECT_EQ(gRevenueCode().ValidateRevenue(s.typed), s.result);
        EXPECT_EQ(accepted(), s.after);
        if (s.message.isEmpty()) {
            EXPECT_TRUE(script.messages().empty());
        } else {
            ASSERT_EQ(script.messages().size(), 1u);
            EXPECT_EQ(script.messages()[0].text, s.message);
            EXPECT_EQ(script.messages()[0].title, "Quarnelle");
            EXPECT_EQ(script.messages()[0].icon, vbExclamation);
        }
    }
}

TEST_F(RevenueCodeCheck, TheCountOfTheListAndTheExactRow)
{
    const struct {
        QString text;
        QString count;
    } counts[] = {{"Q", "3"}, {"", "6"}, {"radio", "1"}, {"ZZ", "0"}, {"%", "0"}};
    // First argument 2 asks for the count. "radio" finds one entry, an empty text counts all six,
    // and "%" finds none because it is matched as a plain character and not as a wildcard.
    for (const auto& c : counts)
        EXPECT_EQ(conn().proc("CLINICAL_AREA..sp_QuarnSearchRevenue", {"2", c.text}).text(0, "recCount"), c.count) << c.text.toStdString();
    const db::Recordset rs = conn().proc("CLINICAL_AREA..sp_QuarnSearchRevenue", {"1", "QM"});
    EXPECT_EQ(rs.columns(), (QStringList{"RevenueID", "Revenue", "WithItems", "SearchInventory", "LocationID", "invcode"}));
}

}  // namespace
