// The stress echo window: its controls and wall-motion grid back in their columns and boxes, the
// territory ticks kept whatever "Abnormal coronaries" holds, the date carried with a reopened row,
// its keys (Enter as a Tab), where the risk kinds and the numbers stand, the reader's two lookups,
// "M- Mode" and its report.
#include <QCheckBox>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>

#include "common/shared_routines.h"
#include "exams/echo/clsStressEcho.h"
#include "exams/echo/frmEchoMeasurement.h"
#include "exams/echo/frmExamStressEcho.h"
#include "exams/exam_test.h"
#include "platform/ui/vbconst.h"
#include "platform/widgets/gridentry.h"
#include "support/procedure_spy.h"

namespace {

using examstest::Messages;
using examstest::Script;
using widgets::GridEntry;

// Shared helpers for the tests below. Ticks go through click, texts through typeIn and cells
// through typeCell, and all three bring the control's tab up first, because a new result opens on
// the third tab and most controls lie on the others. What the window saved is read straight from
// the table with column, so a test can tell a fault in saving from a fault in loading.
class ExamStressEcho : public examstest::ExamFixture {
protected:
    // The stress echo of NAVARRO (100262, 2400125, room 410, born 01/29/1979), requested by Dr. 1005.
    examstest::Charged chargeStressEcho() { return charge("100262", "2400125", "I", "1005", {}, "11"); }

    static GridEntry* grid(ui::Form& f) { return box<GridEntry>(f, "gdEntry"); }
    static QCheckBox* tick(ui::Form& f, const char* name) { return box<QCheckBox>(f, name); }
    // A check box is clicked 4 pixels from its left edge, at half height, because a box wider than
    // its caption need not accept a click at its centre. A name that belongs to no check box is
    // looked up as another kind of button and clicked at the centre.
    static void click(ui::Form& f, const char* name)
    {
        if (auto* c = f.window()->findChild<QCheckBox*>(name)) {
            bringUp(f, c);
            QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(4, c->height() / 2));
            return;
        }
        auto* b = box<QAbstractButton>(f, name);
        bringUp(f, b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Selects the page that holds w. A control outside the tabs belongs to no page, so the current
    // tab stays and callers may pass one without checking.
    static void bringUp(ui::Form& f, QWidget* w)
    {
        auto* tabs = box<QTabWidget>(f, "SSTab1");
        for (int t = 0; t < tabs->count(); ++t)
            if (tabs->widget(t)->isAncestorOf(w))
                tabs->setCurrentIndex(t);
    }
    // Typed after the box is emptied, its tab brought up; a line break as Enter.
    static void typeIn(ui::Form& f, const char* name, const QString& text)
    {
        QWidget* w = f.window()->findChild<QWidget*>(name);
        bringUp(f, w);
        // Splitting yields at least one part even for an empty text, so lines[0] exists. "NORMAL
        // LV SIZE.\nEF 65%." gives two parts: the first goes through type, then come an Enter and
        // "EF 65%.".
        const QStringList lines = text.split('\n');
        type(f, name, lines[0]);
        // A text of one line sends no Enter here. Later lines are sent to w itself and not to the
        // focus, so they still reach the box when its Enter has moved the focus on, as it does
        // from txtResting2DEcho to the grid.
        for (const QString& line : lines.mid(1)) {
            QTest::keyClick(w, Qt::Key_Return);
            QTest::keyClicks(w, line);
        }
    }
    // A cell clicked and typed into, the edit taken with Enter.
    static void typeCell(ui::Form& f, int row, int col, const QString& text)
    {
        GridEntry* g = grid(f);
        bringUp(f, g);
        // visualRect answers in viewport coordinates, so the click goes to the viewport and not to
        // the grid widget itself.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, col)).center());
        // With no widget named, QTest sends each key to whatever holds the focus at that moment,
        // which lets the text follow the focus into a cell editor once one opens. The cast picks
        // the QWidget overload, as a bare nullptr would also fit the QWindow one. An empty text
        // sends only the Enter below.
        QTest::keyClicks(static_cast<QWidget*>(nullptr), text);
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    }
    // The clerk's whole entry: boxes, ticks and cells typed, the reader by Enter.
    static void enterAll(ui::Form& f);
    // col is pasted into the statement as it stands, so a caller may pass an expression such as
    // "Lad2 || LadMi1" to read several fields at once; the request number is bound. A missing row
    // answers "-", which keeps it distinct from a field stored empty.
    QString column(const QString& request, const QString& col)
    {
        const QStringList r = rows("SELECT " + col + " FROM Cardio..tbHrt_ExamStressEcho WHERE RequestNum = ?", {request});
        return r.isEmpty() ? QString("-") : r[0];
    }
    // This overload hides the fixture's own savePreview, so the call inside must be qualified or
    // it would not compile. It adds the check that the viewer opened under this report's caption.
    void savePreview(Script& script, ui::Form& f)
    {
        examstest::Viewed preview;
        ExamFixture::savePreview(script, f, preview);
        EXPECT_EQ(preview.caption, "Stress Echocardiography Report");
    }
};

// Boxes typed, with the column each goes to.
struct Typed {
    const char* box;
    const char* column;
    QString text;
};
// One table drives the typing, the check of the stored columns and the check of the reopened
// window, so a new box needs a single line here. Box suffixes count from 0 and columns from 1:
// txtConc_0 goes to Conc1 and txtConc_8 to Conc9. Some values hold apostrophes, commas, lower case
// or a line break, which must all come back unchanged.
const std::vector<Typed> kTyped{
    {"txtFileNum", "FileNum", "SE-0042"},
    {"txtTapeNum", "TapeNum", "T-9"},
    {"txtPhoneNum", "TelNum", "0917-555-0199"},
    {"txtRefferedBy", "RefferingPhysician", "DR. O'NEIL"},
    {"txtMedication", "Medications", "ATENOLOL 50MG OD"},
    {"txtProtocol", "Protocol", "BRUCE"},
    {"txtMets", "METS", "10.1"},
    {"txtPMHR", "PMHR", "92%"},
    {"txtDoubleProduct1", "DblProduct1", "8400"},
    {"txtDoubleProduct2", "DblProduct2", "25500"},
    {"txtStDep1", "STDepression1", "1 mm"},
    {"txtSTDep2", "STDepression2", "II, III, aVF"},
    {"txtPresent", "ArrPresent", "RARE PVC'S"},
    {"txtRestingBP", "RestingBP", "120/80"},
    {"txtPeakBP", "RestingBPPeak", "170/90"},
    {"txtRestingHR", "RestingHR", "72"},
    {"txtPeakHR", "RestingHRPeak", "158"},
    {"txtReasonForStop", "ReasonStopping", "FATIGUE"},
    {"txtEchocardiographic", "EchoCardiographic", "ADEQUATE"},
    {"txtResting2DEcho", "Resting2DEcho", "NORMAL LV SIZE.\nEF 65%."},
    {"txtComments", "Comments", "NO INDUCIBLE ISCHEMIA."},
    {"txtConc_0", "Conc1", "NEGATIVE STRESS ECHO"},
    {"txtConc_8", "Conc9", "FOR CLINICAL CORRELATION"},
};
// The boxes ticked; the rest of the window's check boxes stay unticked.
const std::vector<std::pair<const char*, const char*>> kTicked{
    {"chkChestPlan2", "ChestPlain2"}, {"chkArr1", "ArrHythmia1"}, {"chkArr2", "ArrHythmia2"}, {"chkBP1", "BPResponse1"},
    {"chkNormal", "Normal"},          {"chkAbnormal", "Abnormal"}, {"chkLowRisk", "LowRisk"},  {"Option3", "Option3"},
    {"Option2", "Option2"},           {"chkOthers", "Others"}};
// A sample of the boxes left alone, valid only where kTicked alone was clicked: enterAll also
// ticks chkLadIsche_2. chkHighRisk stays unticked although Option2, one of the two kinds on its
// line, is ticked, so the line and its kinds are shown to be stored independently.
const std::vector<std::pair<const char*, const char*>> kUnticked{
    {"chkChestPlan", "ChestPlain1"}, {"chkBP2", "BPResponse2"}, {"chkHR1", "HRResponse1"},   {"chkHR2", "HRResponse2"},
    {"chkHighRisk", "HighRisk"},     {"Option1", "Option1"},    {"Option4", "Option4"},      {"chkLad_1", "Lad2"},
    {"chkLadMi_0", "LadMi1"},        {"chkLadIsche_2", "LadIschemia3"}};
// Cells typed: row, column, text, field.
struct Cell {
    // row runs from 0 to 3, one for each view, and col from 1 to 8, because column 0 holds the
    // view's name. The number at the end of field equals col.
    int row, col;
    QString text;
    const char* field;
};
// Row 0 goes to LongAxis, 1 to ShortAxis, 2 to A4Chamber and 3 to A2Chamber, so "2" typed at row
// 2, column 5 is stored in A4Chamber5. The last entry visits a cell without typing, to show that
// it stays empty.
const std::vector<Cell> kCells{{0, 1, "3", "LongAxis1"},  {0, 8, "NT", "LongAxis8"}, {1, 4, "T", "ShortAxis4"},
                               {2, 5, "2", "A4Chamber5"}, {3, 7, "1", "A2Chamber7"}, {3, 8, "", "A2Chamber8"}};

void ExamStressEcho::enterAll(ui::Form& f)
{
    // Nothing is saved here; the caller presses cmdSave afterwards. Each entry brings its own tab
    // up, so the tables may mix controls of different tabs.
    for (const Typed& t : kTyped)
        typeIn(f, t.box, t.text);
    for (const auto& [name, field] : kTicked)
        click(f, name);
    // These two stand outside kTicked and are the only territory ticks made, so the report's "LCX
    // - Ischemia" comes from them while its RCA and first LAD lines must stay absent.
    for (const char* name : {"chkLad_2", "chkLadIsche_2"})
        click(f, name);
    for (const Cell& c : kCells)
        typeCell(f, c.row, c.col, c.text);
    type(f, "txtReaderId", "1001");
    // Typing the number alone does not fetch the reader; Enter runs the lookup that fills in the
    // name.
    enter(f, "txtReaderId");
}

TEST_F(ExamStressEcho, ANewResultOpensOnItsConclusionWithTheViewNamesInAColumnThatTakesNoTyping)
{
    const examstest::Charged r = chargeStressEcho();
    Script script;
    open<frmExamStressEcho>(script, "L", first(r), [&](frmExamStressEcho& f) {
        EXPECT_EQ(f.window()->windowTitle(), "Stress Echocardiography Report");
        auto* tabs = box<QTabWidget>(f, "SSTab1");
        // Index 2 is the third tab. Tests that use a control of the first two must therefore bring
        // its tab up before they send it input.
        EXPECT_EQ(tabs->currentIndex(), 2);
        QStringList captions;
        for (int t = 0; t < tabs->count(); ++t)
            captions << tabs->tabText(t);
        EXPECT_EQ(captions, (QStringList{"&DETAILS 1", "&Details 2", "Details 3"}));
        for (const Typed& t : kTyped)
            if (QString(t.box) != "txtPhoneNum")
                EXPECT_EQ(textOf(f, t.box), "") << t.box;
        // This walks every check box of the window, including the four risk kinds that sit inside
        // other check boxes, so a box added later is covered too.
        for (QCheckBox* c : f.window()->findChildren<QCheckBox*>())
            EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
        EXPECT_FALSE(tick(f, "chkChestPlan")->isVisibleTo(f.window()));
        // Typed, never saved, as on every result window; the phone is saved, so typed too.
        for (const char* header : {"txtHeight", "txtWeight", "txtBP"})
            EXPECT_FALSE(box(f, header)->isReadOnly()) << header;
        EXPECT_FALSE(box(f, "txtPhoneNum")->isReadOnly());

        GridEntry* g = grid(f);
        // The counts are asserted because the loops below index by them. A failed ASSERT leaves
        // only this lambda, so the check of the messages after it still runs.
        ASSERT_EQ(g->Rows(), 4);
        ASSERT_EQ(g->Cols(), 9);
        // With no fixed row, row 0 is already the first view and not a heading. The row numbers in
        // kCells rest on this.
        EXPECT_EQ(g->FixedRows(), 0);
        // 2900 and 625 twips, as whole pixels.
        EXPECT_EQ(g->ColWidth(0), ui::twips(2900) * 15);
        // Widths are set in twips but kept in whole pixels, 15 twips each. 625 / 15 is 41.67, so
        // the width reads back as a multiple of 15 and can't be 625 itself; the expected value
        // takes the same path through ui::twips.
        for (int c = 1; c <= 8; ++c)
            EXPECT_EQ(g->ColWidth(c), ui::twips(625) * 15) << c;
        const QStringList views{"Parasternal Long Axis", "Parasternal Short Axis", "Apical 4-Chamber", "Apical 2-Chamber"};
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(g->TextMatrix(row, 0), views[row]);
            for (int c = 1; c <= 8; ++c)
                EXPECT_EQ(g->TextMatrix(row, c), "");
        }
        // Every row and column shows without scrolling.
        EXPECT_LE(g->rowViewportPosition(3) + g->rowHeight(3), g->viewport()->height());
        EXPECT_LE(g->columnViewportPosition(8) + g->columnWidth(8), g->viewport()->width());
        typeCell(f, 1, 0, "X");
        EXPECT_EQ(g->TextMatrix(1, 0), "Parasternal Short Axis");
    });
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(ExamStressEcho, TypedBoxesTicksAndCellsGoToTheirColumnsAndComeBackInTheirPlaces)
{
    const examstest::Charged r = chargeStressEcho();
    Script script;
    open<frmExamStressEcho>(script, "L", first(r), [&](frmExamStressEcho& f) {
        for (const Typed& t : kTyped)
            typeIn(f, t.box, t.text);
        // A click toggles, so each name may stand in kTicked only once; a second entry would
        // untick the box again.
        for (const auto& [name, field] : kTicked)
            click(f, name);
        for (const Cell& c : kCells)
            typeCell(f, c.row, c.col, c.text);
        savePreview(script, f);
    });
    EXPECT_EQ(shown(script), (Messages{{"Data Successfully Saved.", "Message"}}));
    // The columns are checked on their own before the window is reopened. If saving and loading
    // swapped the same two fields, the reopened window would still look right and only this check
    // would show it.
    for (const Typed& t : kTyped)
        EXPECT_EQ(column(r.request, t.column), t.text) << t.column;
    for (const auto& [name, field] : kTicked)
        EXPECT_EQ(column(r.request, field), "1") << field;
    for (const auto& [name, field] : kUnticked)
        EXPECT_EQ(column(r.request, field), "0") << field;
    for (const Cell& c : kCells)
        EXPECT_EQ(column(r.request, c.field), c.text) << c.field;
    // Cells not typed are empty, not Null.
    EXPECT_EQ(column(r.request, "ShortAxis1 || '|' || A2Chamber1"), "|");
    // The header's age in completed years, the picker's date and time, the request; logged as "L".
    const QDate today = QDate::currentDate();
    // The age is worked out here without the program's own function. One year is taken off until
    // January 29 is reached: in 2030 that gives 2030 - 1979 - 1 = 50 on January 28 and 51 a day
    // later.
    EXPECT_EQ(column(r.request, "Age"), QString::number(today.year() - 1979 - (today < QDate(today.year(), 1, 29) ? 1 : 0)));
    // The date is stored as text with a time part, and that part is midnight, not the time of
    // saving.
    EXPECT_EQ(column(r.request, "DateExam"), QDate::currentDate().toString("MM/dd/yyyy") + " 12:00:00 AM");
    EXPECT_EQ(rows("SELECT FormType FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?", {r.request}), QStringList{"L"});

    // The second half takes the other direction, from the stored row into a newly opened window,
    // using the hospital, admission and request numbers of the charge.
    open<frmExamStressEcho>(script, "L", saved(r.hospNum, r.idNum, r.request), [&](frmExamStressEcho& f) {
        for (const Typed& t : kTyped)
            EXPECT_EQ(textOf(f, t.box), t.text) << t.box;
        for (const auto& [name, field] : kTicked)
            EXPECT_TRUE(tick(f, name)->isChecked()) << name;
        for (const auto& [name, field] : kUnticked)
            EXPECT_FALSE(tick(f, name)->isChecked()) << name;
        for (const Cell& c : kCells)
            EXPECT_EQ(grid(f)->TextMatrix(c.row, c.col), c.text) << c.field;
        EXPECT_EQ(grid(f)->TextMatrix(2, 0), "Apical 4-Chamber");
    });
}

TEST_F(ExamStressEcho, AWalkInIsFoundByTheCashPatientFinderOfTheConnectionAndStoredWithItsAge)
{
    QStringList calls;
    // The spy is in place before the charge is made, and the list is compared whole at the end. So
    // there must be exactly one finder call across charging, opening and saving, with the
    // walk-in's number as its only argument.
    testsupport::spyOnProcedures({{"cash", "sp_searchcashpatient"}}, calls);
    const examstest::Charged r = charge("W1021", "W1021", "O", "1004", {}, "11");
    Script script;
    open<frmExamStressEcho>(script, "L", first(r), [&](frmExamStressEcho& f) {
        EXPECT_EQ(textOf(f, "txtLname"), "AGUILAR");
        EXPECT_EQ(textOf(f, "txtRoom"), "OPD");
        savePreview(script, f);
    });
    EXPECT_EQ(calls, QStringList{"cash [W1021]"});
    // The expected age comes from the program's own Compute_Age, so this checks that the walk-in's
    // birth date reached the calculation and the result was stored, not the arithmetic.
    EXPECT_EQ(column(r.request, "Age"), QString::number(modHeartStart::Compute_Age("07/14/1971")));
}

TEST_F(ExamStressEcho, TerritoryTicksStoredWithoutAbnormalCoronariesSurviveReopeningAndSaving)
{
    const examstest::Charged r = chargeStressEcho();
    // One box of each of the three groups, each at a different index: suffix 0 is stored in field
    // 1, suffix 2 in field 3 and suffix 3 in field 4, so mixed-up groups or indexes would show.
    const std::vector<std::pair<const char*, const char*>> territories{
        {"chkLad_0", "Lad1"}, {"chkLadMi_2", "LadMi3"}, {"chkLadIsche_3", "LadIschemia4"}};
    Script script;
    open<frmExamStressEcho>(script, "L", first(r), [&](frmExamStressEcho& f) {
        for (const auto& [name, field] : territories)
            click(f, name);
        savePreview(script, f);
    });
    // An earlier program's save left the hidden " Chest Plan" box ticked.
    conn().Execute("UPDATE Cardio..tbHrt_ExamStressEcho SET ChestPlain1 = ? WHERE RequestNum = ?", {"1", r.request});
    open<frmExamStressEcho>(script, "L", saved(r.hospNum, r.idNum, r.request), [&](frmExamStressEcho& f) {
        EXPECT_FALSE(tick(f, "chkAbnormal")->isChecked());
        for (const auto& [name, field] : territories)
            EXPECT_TRUE(tick(f, name)->isChecked()) << name;
        // A changed comment marks the second save. Without it, the ticks read back below could
        // simply be those of the first save, and a second one that wrote nothing would pass.
        typeIn(f, "txtComments", "SAVED AGAIN.");
        savePreview(script, f);
    });
    EXPECT_EQ(column(r.request, "Abnormal"), "0");
    for (const auto& [name, field] : territories)
        EXPECT_EQ(column(r.request, field), "1") << field;
    // Four fields read as one text: the three territory boxes never ticked give "000", and the
    // tick set directly in the table gives the final "1". A save must neither add neighbouring
    // ticks nor drop one the user can't see.
    EXPECT_EQ(column(r.request, "Lad2 || LadMi1 || LadIschemia1 || ChestPlain1"), "0001");
    EXPECT_EQ(column(r.request, "Comments"), "SAVED AGAIN.");
}

TEST_F(ExamStressEcho, TheDateCarriedWithTheRowIsKeptOnAReopenedResultAndEmptyOnAFirstOne)
{
    enum class Opening { First, Reopened, FirstAfterReopened };
    struct Case {
        const char* name;
        Opening opening;
        QString dateUpdate;  // value 80 of the save
    };
    // The order counts, because the cases share one stored row: the first saves it, the second
    // puts a date text in it, and the third opens it before a new request. The text is no valid
    // date and holds an apostrophe, so it survives only if it is carried as plain text.
    const std::vector<Case> cases{{"a first result", Opening::First, ""},
                                  {"reopened", Opening::Reopened, "12/01/2026 O'CLOCK"},
                                  {"a first result after a reopened one", Opening::FirstAfterReopened, ""}};
    QStringList calls;
    // The spy notes each call as a label and its bracketed values, which lets the test see what
    // was passed to the procedure as well as what the table holds afterwards.
    testsupport::spyOnProcedures({{"stress", "Cardio..sp_HrtExamStressEcho"}}, calls);
    const examstest::Charged stored = chargeStressEcho();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Script script;
        examstest::Charged r = c.opening == Opening::First ? stored : chargeStressEcho();
        if (c.opening == Opening::Reopened) {
            r = stored;
            conn().Execute("UPDATE Cardio..tbHrt_ExamStressEcho SET DateUpdate = ? WHERE RequestNum = ?", {c.dateUpdate, r.request});
        }
        // The earlier result is opened and left unsaved, purely so that its date is loaded once.
        // That row still holds the text from the previous case, so a value left over from one
        // window to the next would turn up in the save below.
        if (c.opening == Opening::FirstAfterReopened)
            open<frmExamStressEcho>(script, "L", saved(stored.hospNum, stored.idNum, stored.request), [&](frmExamStressEcho& f) {
                EXPECT_EQ(textOf(f, "txtTapeNum"), "T-1");
            });
        // Calls noted by earlier cases are dropped, so the count of one below belongs to this
        // case's save alone.
        calls.clear();
        open<frmExamStressEcho>(script, "L", c.opening == Opening::Reopened ? saved(r.hospNum, r.idNum, r.request) : first(r),
                                [&](frmExamStressEcho& f) {
                                    // A reopened result is not typed into, so the "T-1" expected
                                    // among its saved values can only have come from the stored
                                    // row.
                                    if (c.opening != Opening::Reopened)
                                        typeIn(f, "txtTapeNum", "T-1");
                                    savePreview(script, f);
                                });
        ASSERT_EQ(calls.size(), 1);
        // A call reads "stress [a],[b],[c]". Cutting the opening label and bracket and the last
        // "]" leaves "a],[b],[c", which splits at "],[" into the bare values. No value used here
        // may contain that separator.
        const QStringList values = calls[0].mid(QString("stress [").size()).chopped(1).split("],[");
        // A lost or added value would shift the positions read below, so the count is settled
        // before anything is indexed.
        ASSERT_EQ(values.size(), 95);
        // Positions count from 0, so value 80 stands at index 79.
        EXPECT_EQ(values[79], c.dateUpdate);
        EXPECT_EQ(values[2], "T-1");
        EXPECT_EQ(column(r.request, "DateUpdate"), c.dateUpdate);
    }
}

TEST_F(ExamStressEcho, EnterMovesOnWhereItsBoxSaysAndTheMedicationTakesAtMost75Characters)
{
    struct Case {
        const char* box;
        const char* next;  // "" : the focus stays
        int tab;           // the tab shown after
    };
    // The rows pick the places where Enter does something particular: it stays put in txtPresent,
    // txtMedication and the last conclusion, crosses from the first tab to the second after
    // txtPeakHR, and leaves a multi-line box for the grid.
    const std::vector<Case> cases{{"txtRefferedBy", "txtMedication", 0}, {"chkChestPlan2", "txtStDep1", 0},
                                  {"chkArr2", "txtPresent", 0},          {"txtPresent", "", 0},
                                  {"txtPeakHR", "txtReasonForStop", 1},  {"txtEchocardiographic", "txtResting2DEcho", 1},
                                  {"txtResting2DEcho", "gdEntry", 1},    {"chkLadIsche_3", "chkHighRisk", 2},
                                  {"chkOthers", "txtConc_0", 2},         {"txtConc_3", "txtConc_4", 2},
                                  {"txtConc_8", "", 2},                  {"txtMedication", "", 0}};
    const examstest::Charged r = chargeStressEcho();
    Script script;
    open<frmExamStressEcho>(script, "L", first(r), [&](frmExamStressEcho& f) {
        auto* tabs = box<QTabWidget>(f, "SSTab1");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.box);
            QWidget* w = f.window()->findChild<QWidget*>(c.box);
            bringUp(f, w);
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Return);
            // An empty next has a zero as its first character, which selects w itself as the
            // expected holder of the focus.
            EXPECT_EQ(QApplication::focusWidget(), c.next[0] ? f.window()->findChild<QWidget*>(c.next) : w);
            EXPECT_EQ(tabs->currentIndex(), c.tab);
        }
        // An apostrophe stays as typed.
        typeIn(f, "txtConc_2", "PT'S");
        EXPECT_EQ(textOf(f, "txtConc_2"), "PT'S");
        // 80 characters are typed and 75 must remain, so the five beyond the limit are dropped
        // without a message.
        typeIn(f, "txtMedication", QString(80, 'M'));
        EXPECT_EQ(textOf(f, "txtMedication"), QString(75, 'M'));
        // None of the Enters above may have closed the window.
        EXPECT_TRUE(f.isLoaded());
    });
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(ExamStressEcho, EnterMovesOnAsATabDoesToTheNextControlOfItsTabWithItsTextChosen)
{
    // The controls whose Enter moves on, but for the never-shown " Chest Plan" box.
    const std::vector<const char*> moving{
        "txtRefferedBy", "txtProtocol",  "txtMets",       "txtPMHR",       "txtDoubleProduct1", "txtDoubleProduct2", "chkChestPlan2",
        "txtStDep1",     "txtSTDep2",    "chkArr1",       "chkArr2",       "chkBP1",            "chkBP2",            "txtRestingBP",
        "txtPeakBP",     "chkHR1",       "chkHR2",        "txtRestingHR",  "txtReasonForStop",  "txtEchocardiographic",
        "txtResting2DEcho", "chkNormal", "chkAbnormal",   "chkLad_0",      "chkLadMi_0",        "chkLadIsche_0",     "chkLad_1",
        "chkLadMi_1",    "chkLadIsche_1", "chkLad_2",     "chkLadMi_2",    "chkLadIsche_2",     "chkLad_3",          "chkLadMi_3",
        "chkLadIsche_3", "chkHighRisk",  "chkLowRisk",    "chkOthers"};
    // Where a Tab keystroke in w goes: the next control of the window's tab order in sight.
    const auto tabbedTo = [](QWidget* w) -> QWidget* {
        // The focus chain is a ring, so the walk ends when it is back at w. Skipped are widgets
        // that take no Tab, those that hand their focus to another, and those disabled or out of
        // sight; controls on the other tabs count as out of sight, which keeps the answer on the
        // current page.
        for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
            if ((n->focusPolicy() & Qt::TabFocus) && !n->focusProxy() && n->isVisible() && n->isEnabled())
                return n;
        return nullptr;
    };
    const examstest::Charged r = chargeStressEcho();
    Script script;
    open<frmExamStressEcho>(script, "L", first(r), [&](frmExamStressEcho& f) {
        // Every box holds a text, so a box that chooses its text when reached shows it.
        for (QLineEdit* e : box<QWidget>(f, "fraDetails")->findChildren<QLineEdit*>())
            if (!e->objectName().isEmpty())
                typeIn(f, e->objectName().toUtf8(), "SEEN");
        auto* tabs = box<QTabWidget>(f, "SSTab1");
        for (const char* name : moving) {
            SCOPED_TRACE(name);
            QWidget* w = f.window()->findChild<QWidget*>(name);
            bringUp(f, w);
            // The expected target is taken after the tab is up, since it depends on what is
            // visible, and before the Enter, which might change that.
            QWidget* tabbed = tabbedTo(w);
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Return);
            QWidget* reached = QApplication::focusWidget();
            // Asserted, because the next checks use the pointer and the failure text reads its
            // name.
            ASSERT_NE(reached, nullptr);
            EXPECT_NE(reached, w);
            EXPECT_TRUE(tabs->currentWidget()->isAncestorOf(reached));
            EXPECT_EQ(reached, tabbed) << reached->objectName().toStdString();
            // The selection is checked only where a line edit was reached; check boxes, the grid
            // and the multi-line boxes have no such text to compare.
            if (auto* e = qobject_cast<QLineEdit*>(reached)) {
                EXPECT_EQ(e->selectedText(), "SEEN");
            }
        }
        // The last box of a tab moves on to the first of the next one.
        bringUp(f, box(f, "txtPeakHR"));
        // txtPeakHR is left out of the list above because its Enter changes the tab, which the
        // check for staying on the current page would refuse.
        enter(f, "txtPeakHR");
        EXPECT_EQ(QApplication::focusWidget(), box(f, "txtReasonForStop"));
        EXPECT_EQ(tabs->currentIndex(), 1);
    });
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(ExamStressEcho, TheRiskKindsStandInTheGapOfTheirLineAndTheNumbersInTheHeadersFrame)
{
    const examstest::Charged r = chargeStressEcho();
    Script script;
    open<frmExamStressEcho>(script, "L", first(r), [&](frmExamStressEcho& f) {
        // Each entry names a risk line, its two kinds from left to right, and the words that open
        // its caption.
        const std::vector<std::tuple<const char*, const char*, const char*, QString>> lines{
            {"chkHighRisk", "Option1", "Option2", "High Risk for future"}, {"chkLowRisk", "Option3", "Option4", "Low Risk for future"}};
        for (const auto& [name, coronary, arrhythmic, lead] : lines) {
            SCOPED_TRACE(name);
            QCheckBox* line = tick(f, name);
            // The caption carries 45 spaces before "event", and that gap is where the two kinds
            // stand. Changing the number of spaces moves "event" and so alters the room measured
            // below.
            ASSERT_EQ(line->text(), lead + QString(45, ' ') + "event");
            // Where the line's caption is drawn, and where its "event" begins.
            const int text = line->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, line)
                             + line->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, line);
            const QFontMetrics fm(line->font());
            const int leadEnds = text + fm.horizontalAdvance(lead);
            // Cutting the five letters of "event" leaves the lead and the gap, and the width of
            // that is where the word begins.
            const int eventStarts = text + fm.horizontalAdvance(line->text().chopped(QString("event").size()));
            QCheckBox* first = tick(f, coronary);
            QCheckBox* second = tick(f, arrhythmic);
            EXPECT_EQ(first->text(), "Coronary");
            EXPECT_EQ(second->text(), "Arrhythmic");
            for (QCheckBox* kind : {first, second}) {
                // The kinds must be children of the line's own box: their x positions are then
                // measured from the same left edge as leadEnds and eventStarts, and can be
                // compared with them.
                EXPECT_EQ(kind->parentWidget(), line);
                EXPECT_TRUE(kind->isVisible());
                // A kind narrower than its size hint would have its caption cut off.
                EXPECT_GE(kind->width(), kind->sizeHint().width());
            }
            EXPECT_GT(first->x(), leadEnds);
            EXPECT_LT(first->geometry().right(), second->x());
            EXPECT_LT(second->geometry().right(), eventStarts);
        }
        // The file and tape numbers stand in the header's frame, the tabs in a frame of their own,
        // and the tall "M- Mode" left of the responses' frame.
        for (const char* name : {"txtFileNum", "txtTapeNum"})
            EXPECT_TRUE(box<QWidget>(f, "fraOther")->isAncestorOf(box(f, name))) << name;
        EXPECT_TRUE(box<QWidget>(f, "fraDetails")->isAncestorOf(box<QTabWidget>(f, "SSTab1")));
        auto* mMode = box<QAbstractButton>(f, "cmdForm2");
        auto* responses = box<QWidget>(f, "fraProtocol");
        bringUp(f, mMode);
        // The tab has just been changed, so pending layout events are worked off before positions
        // and heights are read.
        QApplication::processEvents();
        EXPECT_LT(mMode->geometry().right(), responses->x());
        EXPECT_EQ(mMode->height(), responses->height());
        EXPECT_EQ(mMode->text(), "M- Mode");
    });
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(ExamStressEcho, TheReaderByEnterReadsFirstNameFirstAndByTheButtonLastNameFirst)
{
    const examstest::Charged r = chargeStressEcho();
    Script script;
    open<frmExamStressEcho>(script, "L", first(r), [&](frmExamStressEcho& f) {
        type(f, "txtReaderId", "1001");
        enter(f, "txtReaderId");
        EXPECT_EQ(textOf(f, "txtReader"), "DR. ROBERTO DELA CRUZ");
        EXPECT_NE(QApplication::focusWidget(), box(f, "txtReaderId"));
        // A different reader is used for the button, so the name expected next can't be one left
        // over from the Enter lookup.
        type(f, "txtReaderId", "1002");
        click(f, "cmdReader");
        EXPECT_EQ(textOf(f, "txtReader"), "DR. GONZAGA,TERESITA LIM");
        EXPECT_EQ(textOf(f, "txtReaderId"), "1002");
    });
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(ExamStressEcho, MModeHandsTheDialogItsRequestAndTheVerifierAndAVerificationThereReachesTheWindow)
{
    struct Inputs {
        QString admit, hospNum, transDate, request, fileNum, tapeNum, verifiedBy;
        // The memberwise comparison lets a test check all seven values handed to the dialog in one
        // step.
        bool operator==(const Inputs&) const = default;
    };
    // Must be called before the click that opens the dialog, because a modal dialog holds that
    // click until it closes. The handler copies the values first, then runs the optional step, and
    // unloads the dialog only if that step has not already closed it. seen is held by reference
    // and has to outlive the dialog, while then is copied because the parameter is gone by that
    // time.
    const auto expectDialog = [](Script& script, Inputs& seen, std::function<void(frmEchoMeasurement&)> then = {}) {
        script.onModal<frmEchoMeasurement>([&seen, then](frmEchoMeasurement& d) {
            seen = {d.AdmitNumber, d.HospNumber, d.TransDate, d.RequestNum, d.FileNum, d.TapeNum, d.VerifiedBy};
            if (then)
                then(d);
            if (d.isLoaded())
                d.Unload();
        });
    };
    const examstest::Charged r = chargeStressEcho();
    const QString today = QDate::currentDate().toString("MM/dd/yyyy");
    Script script;
    Inputs seen;
    open<frmExamStressEcho>(script, "L", first(r), [&](frmExamStressEcho& f) {
        // The spaces around both numbers are typed on purpose: the dialog must receive "SE-7" and
        // "T-3".
        typeIn(f, "txtFileNum", " SE-7 ");
        typeIn(f, "txtTapeNum", " T-3 ");
        expectDialog(script, seen);
        click(f, "cmdForm2");
        EXPECT_EQ(seen, (Inputs{"2400125", "100262", today, r.request, "SE-7", "T-3", ""}));
        savePreview(script, f);
        expectSignature(script, "READER1", "reader1");
        click(f, "cmdVerify");
        // The dialog is expected anew for the second click. This time the window has been saved
        // and verified, so the verifier must be handed over as well.
        expectDialog(script, seen);
        click(f, "cmdForm2");
        EXPECT_EQ(seen.verifiedBy, "READER1");
    });

    // A verification made in the dialog verifies the window.
    const examstest::Charged other = chargeStressEcho();
    // A second request is needed because the first one is verified by now.
    open<frmExamStressEcho>(script, "L", first(other), [&](frmExamStressEcho& f) {
        savePreview(script, f);
        // Taken before the verification, which adds " / " and the verifier's name to whatever
        // stands in the box.
        const QString technician = textOf(f, "txtTechnician");
        expectDialog(script, seen, [&](frmEchoMeasurement& d) {
            expectSignature(script, "READER2", "reader2");
            QTest::mouseClick(d.window()->findChild<QPushButton*>("cmdVerify"), Qt::LeftButton);
        });
        click(f, "cmdForm2");
        // Still empty although the verification has taken place, because the values were copied
        // before the step that signs.
        EXPECT_EQ(seen.verifiedBy, "");
        EXPECT_EQ(textOf(f, "txtTechnician"), technician + " / GONZAGA, TERESITA LIM");
        // The answer is lined up for the message that the window's own button now brings. That
        // "already verified" message shows that the window knows of the verification made in the
        // dialog.
        script.answer(vbOK);
        click(f, "cmdVerify");
    });
    EXPECT_EQ(shown(script), (Messages{{"Data Successfully Saved.", "Message"},
                                       {"Data Successfully Saved.", "Message"},
                                       {"Result is already verified..", "Message"}}));
    EXPECT_EQ(rows("SELECT VerifyByID FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?", {other.request}), QStringList{"READER2"});
}

TEST_F(ExamStressEcho, TheReportPrintsThePatientTheExerciseTheWallMotionTheConclusionAndTheSignatures)
{
    const examstest::Charged r = chargeStressEcho();
    Script script;
    examstest::Viewed printed;
    open<frmExamStressEcho>(script, "L", first(r), [&](frmExamStressEcho& f) {
        enterAll(f);
        script.answer(vbOK);
        examstest::Viewed preview;
        expectViewer(script, preview);
        // A first save of an unverified result, so its preview must not be printable; the copy
        // obtained after the verification below must be.
        click(f, "cmdSave");
        EXPECT_FALSE(preview.printable);
        verifyAndPrint(script, f, printed, false);
    });
    // The press of cmdSave accounts for one message and verifyAndPrint for the other.
    EXPECT_EQ(shown(script), (Messages{{"Data Successfully Saved.", "Message"}, {"Data Successfully Saved.", "Message"}}));
    EXPECT_EQ(printed.caption, "Stress Echocardiography Report");
    EXPECT_TRUE(printed.printable);
    // Each text joins a label to what was entered beside it, so a value printed in the wrong place
    // fails even if it is on the page. "Parasternal Long Axis 3" ties the cell at row 0, column 1
    // to its view, and "Low Risk for future Coronary event" shows Option3 filling the gap in its
    // line.
    for (const QString& expected :
         {QString("Santa Quarnelle Medical Center"), QString("STRESS ECHOCARDIOGRAPHY REPORT"), QString("NAVARRO, MIGUEL TORRES"),
          r.request, QString("100262"), QString("2400125"), QString("STRESS ECHOCARDIOGRAM"), QString("File # SE-0042"),
          QString("Tape # T-9"), QString("Phone # 0917-555-0199"), QString("Referred By: DR. O'NEIL"),
          QString("Medication: ATENOLOL 50MG OD"), QString("Protocol BRUCE Mets 10.1 %PMHR 92% Double Product 8400 To 25500"),
          QString("1 mm ST Depression in II, III, aVF"), QString("Arrhythmia None Present RARE PVC'S"),
          QString("BP Response Normal Resting 120/80 Peak 170/90"), QString("HR Response Resting 72 Peak 158"),
          QString("Reason For Stopping Exercise FATIGUE"), QString("Echocardiographic Window ADEQUATE"), QString("NORMAL LV SIZE."),
          QString("RESTING POST EXERCISE"), QString("Parasternal Long Axis 3"), QString("NT"), QString("Apical 4-Chamber 2"),
          QString("NO INDUCIBLE ISCHEMIA."), QString("Normal coronaries"), QString("Abnormal coronaries"), QString("LCX - Ischemia"),
          QString("Low Risk for future Coronary event"), QString("Others"), QString("NEGATIVE STRESS ECHO"),
          QString("FOR CLINICAL CORRELATION"), QString("DR. ROBERTO M. DELA CRUZ"), QString("VILLANUEVA, ANNA MARIE Technician"),
          QString("GONZAGA, TERESITA Verified by")})
        EXPECT_TRUE(printed.text.contains(expected)) << expected.toStdString() << " in " << printed.text.toStdString();
    // Lines not ticked do not print.
    for (const QString& absent : {QString("High Risk"), QString("RCA - "), QString("LAD before 1st septal perforator")})
        EXPECT_FALSE(printed.text.contains(absent)) << absent.toStdString();
}

}  // namespace

namespace {

// Under Xvfb (QUARNELLE_TEST_PLATFORM=xcb, QUARNELLE_TEST_GRAB naming a PNG file): a charged
// stress echo entered with its grid filled, saved, verified and printed; the three tabs and the
// report page grabbed.
class ExamStressEchoScreen : public ExamStressEcho {};

// The separate fixture gives this run a suite name of its own, so it can be chosen or left out by
// a test filter.
TEST_F(ExamStressEchoScreen, AChargedStressEchoEnteredWithItsGridVerifiedAndPrinted)
{
    const examstest::Charged r = chargeStressEcho();
    Script script;
    examstest::Viewed printed;
    open<frmExamStressEcho>(script, "L", first(r), [&](frmExamStressEcho& f) {
        // The window is brought to a fixed size before the first picture, so the pictures can be
        // compared between runs.
        QWidget* w = fitted(f, 1024, 768);
        grabScreen(w, "opened");
        enterAll(f);
        auto* tabs = box<QTabWidget>(f, "SSTab1");
        // enterAll ends on whichever tab it last used, so each tab is selected explicitly; index t
        // is saved under the name details and t + 1.
        for (int t = 0; t < 3; ++t) {
            tabs->setCurrentIndex(t);
            grabScreen(w, "details" + QString::number(t + 1));
        }
        script.answer(vbOK);
        examstest::Viewed preview;
        expectViewer(script, preview);
        click(f, "cmdSave");
        verifyAndPrint(script, f, printed, false);
        // The report page is grabbed after the verification, so the picture shows the signed
        // result.
        grabReport("\\ResultStressEcho.rpt", r.request);
    });
    EXPECT_TRUE(printed.printable);
    EXPECT_EQ(rows("SELECT VerifyByID FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?", {r.request}), QStringList{"READER2"});
    // "NT" from row 0, column 8 and "2" from row 2, column 5 read together as "NT2", a short proof
    // that the grid was stored.
    EXPECT_EQ(column(r.request, "LongAxis8 || A4Chamber5"), "NT2");
}

}  // namespace
