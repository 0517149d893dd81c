// The treadmill window under each protocol: its tabs, the four stage grids as the protocols set
// them up, and the round trip of each protocol's result through the controls, its record and a
// fresh window, with the fields no control shows.
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QMimeData>
#include <QScrollBar>
#include <QTextEdit>

#include "exams/treadmill/treadmill_test.h"
#include "platform/vb/vb.h"
#include "exams/common/result_steps.h"
#include "exams/common/clsLogBook.h"
#include "support/screen_check.h"

namespace {

using examstest::Messages;
using treadmilltest::Script;

const QString kSaved = "Data Successfully Saved.";

class ExamTreadmill : public treadmilltest::TreadmillFixture {};

// --- the window under each protocol

TEST_F(ExamTreadmill, EachProtocolShowsTheDetailsItsOwnStageTabAndTheInterpretationWithTheOthersSummary)
{
    // The number is the value given to Options. The captions are compared exactly, with their &
    // shortcuts and the space that ends "Interpretation ".
    const std::vector<std::pair<int, QStringList>> cases{
        {1, {"&DETAILS", "&Bruce", "Interpretation "}},
        {2, {"&DETAILS", "Modified Bruce", "Interpretation "}},
        {3, {"&DETAILS", "Low Performance", "Interpretation "}},
        {4, {"&DETAILS", "For Elderly", "Interpretation "}},
    };
    // One charge serves all four openings, because none of them saves: the request still has no
    // result when the next protocol opens it.
    const examstest::Charged r = chargeTreadmill();
    for (const auto& [options, tabs] : cases) {
        SCOPED_TRACE(options);
        Script script;
        openTreadmill(script, options, first(r), [&](frmExamTreadmill& f) {
            EXPECT_EQ(f.window()->windowTitle(), "TREADMILL EXERCISE AND TEST PROVISIONAL REPORT FORM");
            EXPECT_LE(f.window()->frameGeometry().width(), 1024);
            EXPECT_LE(f.window()->frameGeometry().height(), 768);
            auto* tab = box<QTabWidget>(f, "SSTab1");
            // All eleven pages exist under each protocol and are hidden, not removed, so the page
            // numbers stay the same whichever protocol is shown.
            ASSERT_EQ(tab->count(), 11);
            EXPECT_EQ(tab->tabText(5), "     NIH     ");
            EXPECT_EQ(visibleTabs(tab), tabs);
            EXPECT_EQ(tab->currentIndex(), 0);
            // The one visible page is at index 1, so the current index must be 1 although the user
            // sees a single tab.
            auto* other = box<QTabWidget>(f, "sstabOther");
            EXPECT_EQ(visibleTabs(other), QStringList{"Others"});
            EXPECT_EQ(other->currentIndex(), 1);
            EXPECT_FALSE(box<QGroupBox>(f, "fraElderly")->isEnabled());
            EXPECT_TRUE(box<QGroupBox>(f, "fraOthers")->isEnabled());
            // Out of sight, and there all the same.
            for (const char* unseen : {"fraElderly", "txtPercentHR", "txtTapeNum", "txtCardioFellowID", "Picture2", "txtVO2Elderly"}) {
                // Found by name first, so that a control that has been removed fails instead of
                // passing as hidden. isVisibleTo asks about the control relative to the window and
                // does not depend on the window itself being on screen.
                QWidget* w = f.window()->findChild<QWidget*>(unseen);
                ASSERT_NE(w, nullptr) << unseen;
                EXPECT_FALSE(w->isVisibleTo(f.window())) << unseen;
            }
            // Unlike the controls above, this one must not exist at all.
            EXPECT_EQ(f.window()->findChild<QWidget*>("cmbCardioTitle"), nullptr);
        });
        // Opening and leaving the window without typing brings up no message.
        EXPECT_EQ(shown(script), Messages{});
    }
}

// Tab walks each page in the order the technician fills it: the details with the resting ECG and
// the target heart rates on their panel, the stage grid, then the summary and the interpretation.
TEST_F(ExamTreadmill, TabWalksEachPageInTheOrderItIsFilled)
{
    // Indexed by the protocol's number; the empty entry at 0 lets the protocols count from 1.
    const char* const kGrids[] = {"", "gdBruce", "gdModBruce", "gdLowPerf", "gdElderly"};
    const examstest::Charged r = chargeTreadmill();
    for (int options = 1; options <= 4; ++options) {
        SCOPED_TRACE(options);
        Script script;
        openTreadmill(script, options, first(r), [&](frmExamTreadmill& f) {
            // Returns the starting control and those reached, so 9 steps give 10 names. The page
            // is shown before the focus is set, because a control on a hidden page cannot take it,
            // and each Tab goes to whatever has the focus by then.
            const auto walk = [&](const char* from, int steps) {
                QWidget* w = f.window()->findChild<QWidget*>(from);
                showTabOf(f, w);
                w->setFocus();
                QStringList names{from};
                for (int i = 0; i < steps; ++i) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    names << QApplication::focusWidget()->objectName();
                }
                return names;
            };
            EXPECT_EQ(walk("txtMedications", 9), (QStringList{"txtMedications", "txtInfoDesired", "txtNonSpecific", "txtAbnormal", "chkNormal",
                                                             "chkNonSpecific", "chkAbnormal", "txtTargetHR", "txtTargetHR85", "txtTargetHR70"}));
            // From the file number: the tab strip, then the page shown.
            auto* tabs = box<QTabWidget>(f, "SSTab1");
            // The protocol's number is also the index of its stage tab, as the details page is at
            // 0.
            tabs->setCurrentIndex(options);
            box(f, "txtFileNum")->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), kGrids[options]);
            EXPECT_EQ(walk("txtWorkload", 6), (QStringList{"txtWorkload", "txtMaximum", "txtExerciseDuration", "txtExerMin", "txtPMHR",
                                                           "txtReasonForStopping", "txtInterpretation"}));
            // Enter moves on as Tab does: what is typed in the box it reaches replaces its text.
            QTest::keyClicks(box(f, "txtMaximum"), "180");
            // "180" is already in txtMaximum when Enter moves there from txtWorkload. Typing "175"
            // must leave "175", not the two run together, which shows that the text is selected on
            // arrival.
            box(f, "txtWorkload")->setFocus();
            QTest::keyClick(box(f, "txtWorkload"), Qt::Key_Return);
            QTest::keyClicks(QApplication::focusWidget(), "175");
            EXPECT_EQ(textOf(f, "txtMaximum"), "175");
        });
    }
}

// --- the window the protocol dialog opens

TEST_F(ExamTreadmill, TheProgramWideWindowStartsEachOpeningAfreshUnverifiedAndTakesEachFirstResultsRequest)
{
    // Charged in this order on purpose: the query at the end sorts by request number and expects
    // a's row before b's.
    const examstest::Charged a = chargeTreadmill();
    const examstest::Charged b = chargeTreadmill();
    frmExamTreadmill& f = frmExamTreadmill::Default();
    // Drives the shared instance as the protocol dialog would: the handler is registered, the
    // properties are set, and ShowModal runs the handler before it returns. All five properties
    // are assigned at each opening, since the same object still carries those of the one before.
    const auto openDefault = [&](Script& script, const results::ResultOpening& o, int options, const std::function<void()>& handler) {
        script.onModal<frmExamTreadmill>([&f, handler](frmExamTreadmill& shown) {
            EXPECT_EQ(&shown, &f);
            picktest::showActive(shown);
            handler();
            if (shown.isLoaded())
                shown.Unload();
        });
        f.Options = options;
        f.ShowRecord = o.ShowRecord;
        f.PatHospNum = o.PatHospNum;
        f.PatIdNum = o.PatIdNum;
        f.PatRequestNum = o.PatRequestNum;
        f.ShowModal();
    };
    Script script;
    openDefault(script, first(a), 1, [&] {
        // The answer to the "saved" message is lined up before the save, which shows that message
        // while it runs.
        script.answer(vbOK);
        EXPECT_TRUE(f.Save_Heart());
    });
    // Stamped straight into the database between two openings, so the window can know of it only
    // by reading the result again when it reopens.
    exams::stampVerifier(exams::kCardioStatements.verify, a.request, "READER1");
    // The verified result reopened: Verify refuses.
    openDefault(script, saved(a.hospNum, a.idNum, a.request), 1, [&] {
        script.answer(vbOK);
        click(f, "cmdVerify");
    });
    // The next first result: unverified, its own request waits no more once saved.
    openDefault(script, first(b), 2, [&] {
        // Unverified and not saved yet: Verify, which does not save, has nothing to stamp.
        script.answer(vbOK);
        // The window was last open on a verified result. Getting the "save before verifying"
        // message here, and not "already verified", shows that the verified state did not carry
        // over.
        click(f, "cmdVerify");
        script.answer(vbOK);
        EXPECT_TRUE(f.Save_Heart());
    });
    // One script spans the three openings, so the messages are compared as one sequence: the first
    // save, the refusal on the verified result, the refusal before saving, and the second save.
    EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"},
                                       {"Result is already verified..", "Message"},
                                       {"Please save before verifying data...", "Message"},
                                       {kSaved, "Message"}}));
    EXPECT_EQ(rows("SELECT requestnum, requeststatus FROM Clinical_area..tbQuarnMaster WHERE requestnum IN (?, ?) ORDER BY requestnum",
                   {a.request, b.request}),
              (QStringList{a.request + "|W", b.request + "|W"}));
}

// --- the stage grids

struct GridCase {
    const char* grid;
    // Rows below the heading; the grid has one more, and row 1 is "REST".
    int dataRows;
    int rowHeight;  // twips; 0: none set
    int blanks;     // after "Comments"
    // A selection of rows, not the whole table. The spaces inside a label line up the event, speed
    // and grade in one column, so they are part of what is compared.
    std::vector<std::pair<int, QString>> labels;
};

void PrintTo(const GridCase& c, std::ostream* os) { *os << c.grid; }

// The last four rows of each grid, from dataRows - 3 to dataRows: rows 9 to 12 for the 12 rows of
// gdBruce, rows 13 to 16 for the 16 of gdElderly.
const QStringList kLastRows = {"Stop Exercise @", "Recovery @2:00 min.", "Recovery @6:00 min.", "Recovery @10:00 min."};

TEST_F(ExamTreadmill, TheFourStageGridsTakeTheirProtocolsRowsHeadersAndLabelsAndTakeTypingInTheDataColumnsOnly)
{
    // The order follows the protocol numbers, because the grid to type into is picked as
    // cases[options - 1].
    const std::vector<GridCase> cases{
        {"gdBruce", 12, 0, 50, {{2, "Stage 1        1.75          10"}, {8, "Stage 7        6.0           22"}}},
        {"gdModBruce", 14, 245, 71,
         {{2, "Stage 1        1.7           0"}, {3, "Stage 2        1.7           5"}, {4, "Stage 3        1.7           10"},
          {10, "Stage 9        6.0           22"}}},
        {"gdLowPerf", 15, 233, 71, {{2, "Stage 1        1.1           1"}, {11, "Stage 10       4.5           10"}}},
        {"gdElderly", 16, 220, 71,
         {{6, "Stage 5        3.0           12.5"}, {9, "Stage 8        3.4           26.0"}, {10, "Stage 9        3.4           26.0"},
          {12, "Stage 11       6.0           22.0"}}},
    };
    // Taken from a fresh grid instead of written as a number, for the protocol that sets no height
    // of its own.
    const int ownHeight = widgets::GridEntry().RowHeight(1);
    const examstest::Charged r = chargeTreadmill();
    // Every opening sets up the four grids; each is typed into under its own protocol.
    for (int options = 1; options <= 4; ++options) {
        Script script;
        openTreadmill(script, options, first(r), [&](frmExamTreadmill& f) {
            for (const GridCase& c : cases) {
                SCOPED_TRACE(c.grid);
                widgets::GridEntry* g = grid(f, c.grid);
                ASSERT_EQ(g->Rows(), c.dataRows + 1);
                ASSERT_EQ(g->Cols(), 5);
                // The bars separate the columns, so four of them make the five expected above. The
                // first column carries three headings in one text, and the spaces that pad the
                // texts are part of the comparison; just the blanks after "Comments" differ
                // between protocols.
                const QString header = "EVENT" + QString(9, ' ') + "SPEED" + QString(9, ' ') + "GRADE" + QString(7, ' ') + "|HR (BPM)" +
                                       QString(10, ' ') + "|ST level (mm)" + QString(8, ' ') + "|BP  (mm Hg)" + QString(10, ' ') +
                                       "|Comments" + QString(c.blanks, ' ');
                EXPECT_EQ(g->FormatString(), header);
                EXPECT_EQ(g->TextMatrix(0, 4), "Comments" + QString(c.blanks, ' '));
                EXPECT_EQ(g->TextMatrix(1, 0), "REST");
                for (const auto& [row, label] : c.labels)
                    EXPECT_EQ(g->TextMatrix(row, 0), label) << row;
                for (int k = 0; k < 4; ++k)
                    EXPECT_EQ(g->TextMatrix(c.dataRows - 3 + k, 0), kLastRows[k]);
                // The rows take the protocol's height, as the control rounds it to its pixels.
                const int height = c.rowHeight ? ui::twips(c.rowHeight) * 15 : ownHeight;
                for (int row = 1; row <= c.dataRows; ++row)
                    EXPECT_EQ(g->RowHeight(row), height) << row;
                for (int col = 1; col < 5; ++col)
                    EXPECT_EQ(g->ColAlignment(col), 1) << col;
            }
            // The clerk types into a stage's label and into its heart rate.
            widgets::GridEntry* g = grid(f, cases[size_t(options - 1)].grid);
            showTabOf(f, g);
            // Kept before the attempt, so that the "X" typed into the label column can be shown to
            // have changed nothing, while column 1 takes its "88".
            const QString label = g->TextMatrix(2, 0);
            typeCell(g, 2, 0, "X");
            EXPECT_EQ(g->TextMatrix(2, 0), label);
            typeCell(g, 2, 1, "88");
            EXPECT_EQ(g->TextMatrix(2, 1), "88");
        });
        EXPECT_EQ(shown(script), Messages{});
    }
}

// --- the round trip of each protocol

struct ProtocolCase {
    const char* name;
    // Used three ways: as the window's Options, as the number that picks the stored table, and as
    // the test for the elderly protocol, 4.
    int options;
    const char* grid;
    int dataRows;
    // Row 9 is where the protocols part. With Bruce's 12 rows it is already the first closing row,
    // 12 - 3 = 9; under the others it is still a stage.
    QString row9;  // the event of data row 9
    // The summary fields the shared boxes feed.
    const char* workload;
    // The same text box feeds a differently named field in the elderly record: txtMaximum goes to
    // MAXPHR there and to MaxHR in the other three.
    const char* maxHR;
    const char* reason;
    // The fields no control shows, beside Rest1 and DateUpdate.
    QStringList unshown;
};

// GoogleTest finds this by the argument's type and prints the case's name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const ProtocolCase& c, std::ostream* os) { *os << c.name; }

const ProtocolCase kProtocols[] = {
    {"Bruce", 1, "gdBruce", 12, "Stop Exercise @", "Achieved", "MaxHR", "ReasonForStopping", {}},
    {"ModBruce", 2, "gdModBruce", 14, "Stage 8        5.5           20", "Achieved", "MaxHR", "ReasonForStopping", {}},
    {"LowPerf", 3, "gdLowPerf", 15, "Stage 8        3.5           10", "Achieved", "MaxHR", "ReasonForStopping", {}},
    {"Elderly", 4, "gdElderly", 16, "Stage 8        3.4           26.0", "Workload", "MAXPHR", "ReasonForStop",
     {"AMPHR", "ExerciseSec", "METS", "VO2"}},
};

// Runs its tests once for each entry of kProtocols, with the entry read through GetParam().
class TreadmillRoundTrip : public treadmilltest::TreadmillFixture, public ::testing::WithParamInterface<ProtocolCase> {
protected:
    // The boxes a clerk types into, with the fields they feed.
    std::vector<std::pair<QString, QString>> boxes() const
    {
        // Pairs each box with the field it feeds, so that typing, the stored row and the reopened
        // window are all checked from one list. Three of the fields come from the case, as their
        // names depend on the protocol.
        const ProtocolCase& p = GetParam();
        return {{"txtFileNum", "FileNum"},
                {"txtMedications", "Medications"},
                {"txtInfoDesired", "InfoDesired"},
                {"txtAbnormal", "Abnormal"},
                {"txtNonSpecific", "NonSpecific"},
                {"txtTargetHR", "TagetHR100"},
                {"txtTargetHR85", "TagetHR85"},
                {"txtTargetHR70", "TagetHR70"},
                {"txtWorkload", p.workload},
                {"txtMaximum", p.maxHR},
                {"txtExerciseDuration", "ExerciseDuration"},
                {"txtExerMin", "ExerciseMin"},
                {"txtPMHR", "PercentPMHR"},
                {"txtReasonForStopping", p.reason}};
    }
    // The field's name makes each text distinct, so crossed fields show up. The apostrophe would
    // break a statement that pastes values into its SQL, and the closing space is lost if a step
    // trims: FileNum gives "O'FileNum ".
    static QString typed(const QString& field) { return "O'" + field + " "; }

    // The interpretation pasted with its formatting.
    static void pasteInterpretation(ui::Form& f)
    {
        auto* e = box<QTextEdit>(f, "txtInterpretation");
        showTabOf(f, e);
        // Not deleted here, because the clipboard takes ownership of it. It carries the text both
        // formatted and plain, so the box itself chooses what it pastes.
        auto* m = new QMimeData;
        m->setHtml("<b>Negative</b> for <span style=\"color:red\">ischemia</span>.<br>Good <i>effort</i> tolerance.");
        m->setText("Negative for ischemia.\nGood effort tolerance.");
        QApplication::clipboard()->setMimeData(m);
        e->setFocus();
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        // Proves that the formatting did arrive in the box. Without this, the later check that the
        // reopened result has none would prove nothing.
        EXPECT_TRUE(e->toHtml().contains("font-weight:700")) << e->toHtml().toStdString();
    }
};

TEST_P(TreadmillRoundTrip, TheTypedResultIsStoredAndShownAgainAndTheFieldsNoControlShowsGoBackAsStoredOrEmptyOnAFirstResult)
{
    const ProtocolCase& p = GetParam();
    const examstest::Charged r = chargeTreadmill();
    // A second request, kept without a result until the last part, where it is opened right after
    // the first one's reopening.
    const examstest::Charged next = chargeTreadmill();
    const int last = p.dataRows;
    Script script;
    QString age, doctor, resultDate;
    openTreadmill(script, p.options, first(r), [&](frmExamTreadmill& f) {
        for (const auto& [control, field] : boxes())
            typeIn(f, control, typed(field));
        typeIn(f, "txtClinicalImpression", "Chest pain on exertion");
        typeIn(f, "txtClinicalFindings", "Atypical");
        tick(f, "chkNormal");
        tick(f, "chkAbnormal");
        pasteInterpretation(f);
        widgets::GridEntry* g = grid(f, p.grid);
        showTabOf(f, g);
        EXPECT_EQ(g->TextMatrix(9, 0), p.row9);
        // The first, ninth and last data rows are typed into, the last in all four columns, so
        // that both ends of the grid and a row between are stored. "row9 " again ends in a space.
        typeCell(g, 1, 1, "72");
        typeCell(g, 9, 1, "row9 ");
        for (int c = 1; c <= 4; ++c)
            typeCell(g, last, c, QString("r%1c%2").arg(last).arg(c));
        // Read from the window because these values come from the patient, the request and the
        // clock, not from the test.
        age = textOf(f, "txtAge");
        doctor = textOf(f, "txtDoctor");
        resultDate = box<widgets::DateTimePicker>(f, "txtResultDate")->Value();
        script.answer(vbOK);
        EXPECT_TRUE(f.Save_Heart());
    });
    EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"}}));
    EXPECT_FALSE(age.isEmpty());

    std::map<QString, QString> row = stored(p.options, r.request);
    // Must come before the comparisons: looking up a missing field in the map gives an empty text,
    // so an empty row would pass the checks that expect "".
    ASSERT_FALSE(row.empty());
    for (const auto& [control, field] : boxes())
        EXPECT_EQ(row[field], typed(field)) << field.toStdString();
    EXPECT_EQ(row["RequestNum"], r.request);
    EXPECT_EQ(row["DateExam"], resultDate);
    EXPECT_EQ(row["RefferedBy"], doctor);
    EXPECT_EQ(row["AgeTake"], age);
    EXPECT_EQ(row["ClinicalImpression"], "Chest pain on exertion");
    EXPECT_EQ(row["RestNormal"], "1");
    EXPECT_EQ(row["RestNonSpecify"], "0");
    EXPECT_EQ(row["RestAbnormal"], "1");
    // The bold and coloured paste is stored as plain text, with its line break as a newline.
    EXPECT_EQ(row["Interpretation"], "Negative for ischemia.\nGood effort tolerance.");
    EXPECT_EQ(row["HRBPM1"], "72");
    EXPECT_EQ(row["HRBPM9"], "row9 ");
    // The cell beside the one typed into in row 9 stays empty, so a value put in the wrong column
    // would be noticed.
    EXPECT_EQ(row["STLevel9"], "");
    // The field's name ends in the row number and its stem follows the column: for Bruce, HRBPM12
    // holds "r12c1" and Comments12 holds "r12c4". c counts from 0 here and from 1 in the grid.
    for (int c = 0; c < 4; ++c) {
        const char* fields[] = {"HRBPM", "STLevel", "BPmmhg", "Comments"};
        EXPECT_EQ(row[fields[c] + QString::number(last)], QString("r%1c%2").arg(last).arg(c + 1));
    }
    if (p.options == 4) {
        // The frame of the test type cannot be used: a first result stores both clear.
        EXPECT_EQ(row["TypeMaximal"], "0");
        EXPECT_EQ(row["TypeSubMaximal"], "0");
    }
    for (const QString& f : QStringList{"Rest1", "DateUpdate"} + p.unshown)
        EXPECT_EQ(row[f], "") << f.toStdString();

    // Stored since: values no control shows, a greyed box, an age the window never shows, the
    // elderly test type.
    const hospitaldb::ExamRecordTable& table = hospitaldb::treadmillTable(hospitaldb::TreadmillProtocol(p.options));
    // Each value differs from what the first save stored, so the second save shows whether it
    // carried the field through or rewrote it. "99" stands for an age that the window would not
    // work out itself.
    std::vector<std::pair<QString, QString>> since{{"Rest1", "r1"}, {"DateUpdate", "12/01/2026"}, {"RestNonSpecify", "2"}, {"AgeTake", "99"}};
    for (const QString& f : p.unshown)
        since.emplace_back(f, "s-" + f);
    if (p.options == 4)
        since.emplace_back("TypeMaximal", "1");
    // Table and field names cannot be bound as parameters, so they are joined into the statement;
    // the values are bound.
    for (const auto& [field, value] : since)
        conn().Execute("UPDATE Cardio.." + table.table + " SET " + field + " = ? WHERE RequestNum = ?", {value, r.request});

    openTreadmill(script, p.options, saved(r.hospNum, r.idNum, r.request), [&](frmExamTreadmill& f) {
        for (const auto& [control, field] : boxes())
            EXPECT_EQ(textOf(f, control.toUtf8()), typed(field)) << control.toStdString();
        EXPECT_EQ(textOf(f, "txtClinicalImpression"), "Chest pain on exertion");
        EXPECT_EQ(textOf(f, "txtRequestNum"), r.request);
        EXPECT_EQ(textOf(f, "txtAge"), age);
        EXPECT_EQ(box<QCheckBox>(f, "chkNormal")->checkState(), Qt::Checked);
        // The stored "2" shows as the greyed third state, next to "1" for ticked and "0" for
        // clear.
        EXPECT_EQ(box<QCheckBox>(f, "chkNonSpecific")->checkState(), Qt::PartiallyChecked);
        EXPECT_EQ(box<QCheckBox>(f, "chkAbnormal")->checkState(), Qt::Checked);
        if (p.options == 4) {
            EXPECT_EQ(box<QCheckBox>(f, "chkMaximal")->checkState(), Qt::Checked);
            EXPECT_EQ(box<QCheckBox>(f, "chkSubMaximal")->checkState(), Qt::Unchecked);
        }
        // The text is the same as pasted, while the bold and the red are gone, as the record holds
        // no formatting.
        auto* interpretation = box<QTextEdit>(f, "txtInterpretation");
        EXPECT_EQ(interpretation->toPlainText(), "Negative for ischemia.\nGood effort tolerance.");
        for (const char* formatting : {"font-weight:700", "color:#ff0000"})
            EXPECT_FALSE(interpretation->toHtml().contains(formatting)) << formatting;
        widgets::GridEntry* g = grid(f, p.grid);
        EXPECT_EQ(g->TextMatrix(1, 1), "72");
        EXPECT_EQ(g->TextMatrix(9, 1), "row9 ");
        EXPECT_EQ(g->TextMatrix(9, 0), p.row9);
        EXPECT_EQ(g->TextMatrix(last, 4), QString("r%1c4").arg(last));
        // The other protocols' grids keep their labels alone.
        for (const char* other : {"gdBruce", "gdModBruce", "gdLowPerf", "gdElderly"})
            if (QString(other) != p.grid)
                EXPECT_EQ(grid(f, other)->TextMatrix(1, 1), "") << other;
        // "99" is shown nowhere.
        for (QLineEdit* e : f.window()->findChildren<QLineEdit*>())
            EXPECT_NE(e->text(), "99") << e->objectName().toStdString();
        // Saved again with nothing changed by hand, so any difference in the row afterwards is the
        // window's own doing.
        script.answer(vbOK);
        EXPECT_TRUE(f.Save_Heart());
    });
    // The age is written anew from the window and replaces "99". The greyed box and the fields
    // without a control must come back as they were put in the table.
    row = stored(p.options, r.request);
    EXPECT_EQ(row["RestNonSpecify"], "2");
    EXPECT_EQ(row["AgeTake"], age);
    EXPECT_EQ(row["Rest1"], "r1");
    EXPECT_EQ(row["DateUpdate"], "12/01/2026");
    for (const QString& f : p.unshown)
        EXPECT_EQ(row[f], "s-" + f) << f.toStdString();
    if (p.options == 4)
        EXPECT_EQ(row["TypeMaximal"], "1");

    // A first result right after: nothing of the reopened one.
    openTreadmill(script, p.options, first(next), [&](frmExamTreadmill& f) {
        EXPECT_EQ(textOf(f, "txtFileNum"), "");
        script.answer(vbOK);
        EXPECT_TRUE(f.Save_Heart());
    });
    row = stored(p.options, next.request);
    ASSERT_FALSE(row.empty());
    // Goes through the whole stored row, so a field that kept something of the reopened result is
    // caught whichever it is. The four skipped fields are filled by the window even on an empty
    // form.
    for (const auto& [field, value] : row) {
        if (field == "RequestNum" || field == "DateExam" || field == "RefferedBy" || field == "AgeTake")
            continue;
        // Rest1 and Rest2 share the prefix of the tick boxes but are texts. A tick box stores "0"
        // when clear, so RestNormal must be "0" and Rest1 empty; the fields that begin with Type
        // follow the tick boxes.
        const bool box = field.startsWith("Rest") && field != "Rest1" && field != "Rest2";
        EXPECT_EQ(value, box || field.startsWith("Type") ? "0" : "") << field.toStdString();
    }
    EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"}, {kSaved, "Message"}, {kSaved, "Message"}}));
}

TEST_P(TreadmillRoundTrip, AReopenedResultsCloseBoxAsksOnlyOnceACellIsTypedSinceItOpened)
{
    const ProtocolCase& p = GetParam();
    const examstest::Charged r = chargeTreadmill();
    const std::pair<QString, QString> asked{"Changes will be ignored! Do you wish to exit?", "Warning"};
    Script script;
    // Set inside the handlers and checked after both openings, when the windows are gone.
    bool closedAfterSave = false, stayed = false, closed = false;
    openTreadmill(script, p.options, first(r), [&](frmExamTreadmill& f) {
        widgets::GridEntry* g = grid(f, p.grid);
        showTabOf(f, g);
        typeCell(g, 1, 1, "72");
        examstest::Viewed preview;
        // Saving after the cell was typed must clear the unsaved state: the close that follows has
        // no answer lined up and has to go through without a question.
        savePreview(script, f, preview);
        f.window()->close();
        closedAfterSave = !f.isLoaded();
    });
    openTreadmill(script, p.options, saved(r.hospNum, r.idNum, r.request), [&](frmExamTreadmill& f) {
        widgets::GridEntry* g = grid(f, p.grid);
        showTabOf(f, g);
        typeCell(g, 1, 1, "80");
        // The answer is lined up before the close that asks for it. After No the window is still
        // loaded and keeps the typed "80"; after Yes it goes.
        script.answer(vbNo);
        f.window()->close();
        stayed = f.isLoaded();
        EXPECT_EQ(g->TextMatrix(1, 1), "80");
        script.answer(vbYes);
        f.window()->close();
        closed = !f.isLoaded();
    });
    EXPECT_TRUE(closedAfterSave);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(closed);
    // Two questions for two attempts to close, both from the reopened window. The stored value is
    // still "72", so leaving with Yes did not write the "80".
    EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"}, asked, asked}));
    EXPECT_EQ(stored(p.options, r.request)["HRBPM1"], "72");
}

// The last argument names each run after its protocol, so a failure reads as Bruce or Elderly
// instead of an index. The names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Protocols, TreadmillRoundTrip, ::testing::ValuesIn(kProtocols),
                         [](const ::testing::TestParamInfo<ProtocolCase>& i) { return std::string(i.param.name); });

// --- stored texts the controls cannot take

TEST_F(ExamTreadmill, AStoredBoxOtherThanZeroOneOrTwoShowsClearAndADateExamThatIsNoDateLeavesTheLogBooksDateAndTheRestLoads)
{
    const examstest::Charged r = chargeTreadmill();
    Script script;
    openTreadmill(script, 3, first(r), [&](frmExamTreadmill& f) {
        typeIn(f, "txtFileNum", "TM-88");
        tick(f, "chkNormal");
        script.answer(vbOK);
        EXPECT_TRUE(f.Save_Heart());
    });
    // Puts in texts that neither a tick box nor a date control can show. HRBPM15 belongs to the
    // last row of this grid, so finding it loaded shows that the bad values did not cut the
    // loading short.
    conn().Execute("UPDATE Cardio..tbHrt_ExamTreadmill_LowPerf SET RestNormal = ?, RestAbnormal = ?, DateExam = ?, HRBPM15 = ? "
                   "WHERE RequestNum = ?",
                   {"x", "", "not a date", "90", r.request});
    // The log book is searched first, as its ResultDate is the one the window must fall back on.
    ASSERT_TRUE(modHeartStart::gLogBook().SearchHeartLogBook(r.request));
    const QString logged = modHeartStart::gLogBook().ResultDate;
    openTreadmill(script, 3, saved(r.hospNum, r.idNum, r.request), [&](frmExamTreadmill& f) {
        EXPECT_EQ(box<QCheckBox>(f, "chkNormal")->checkState(), Qt::Unchecked);
        EXPECT_EQ(box<QCheckBox>(f, "chkAbnormal")->checkState(), Qt::Unchecked);
        EXPECT_EQ(box<widgets::DateTimePicker>(f, "txtResultDate")->dateTime().toString("MM/dd/yyyy hh:mm"), logged);
        EXPECT_EQ(textOf(f, "txtFileNum"), "TM-88");
        EXPECT_EQ(grid(f, "gdLowPerf")->TextMatrix(15, 1), "90");
    });
    // The save gives the one message; reopening the damaged record adds none.
    EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"}}));
}

// --- under Xvfb

// The window under each protocol, filled: its details, its stage tab and its "Interpretation " tab
// each show every text whole, with no label over another. Under Xvfb (QUARNELLE_TEST_PLATFORM=xcb)
// with QUARNELLE_TEST_GRAB naming a PNG file, each is grabbed too (scripts/screenshots.sh).
TEST_F(ExamTreadmill, UnderEachProtocolTheStageTabAndTheInterpretationTab)
{
    // When the variable is empty the layout is still checked for problems, and just the pictures
    // are left out.
    const QString grab = qEnvironmentVariable("QUARNELLE_TEST_GRAB");
    const examstest::Charged r = chargeTreadmill();
    for (const ProtocolCase& p : kProtocols) {
        Script script;
        openTreadmill(script, p.options, first(r), [&](frmExamTreadmill& f) {
            // Checks the page as it stands, so it must be called after the page is brought up and
            // filled. When grabbing, it waits 400 ms first to let the window finish drawing.
            const auto save = [&](const QString& suffix) {
                EXPECT_EQ(screencheck::problems(f.window()), QStringList()) << suffix.toStdString();
                if (grab.isEmpty())
                    return;
                QTest::qWait(400);
                QString file = grab;
                // Gives each picture its own file: "shot.png" becomes "shot_Bruce_details.png",
                // then "shot_Bruce_stages.png" and "shot_Bruce_interpretation.png".
                file.replace(".png", QString("_%1_%2.png").arg(p.name, suffix));
                EXPECT_TRUE(f.window()->grab().save(file)) << file.toStdString();
            };
            typeIn(f, "txtClinicalImpression", "Chest pain on exertion");
            tick(f, "chkNormal");
            typeIn(f, "txtTargetHR", "170");
            typeIn(f, "txtTargetHR85", "145");
            typeIn(f, "txtTargetHR70", "119");
            save("details");
            widgets::GridEntry* g = grid(f, p.grid);
            showTabOf(f, g);
            typeCell(g, 1, 1, "78");
            typeCell(g, 1, 3, "120/80");
            typeCell(g, p.dataRows, 1, "84");
            typeCell(g, p.dataRows, 4, "Recovered");
            // Back to the first stage, the labels in sight.
            typeCell(g, 2, 1, "96");
            // Typing into the last row and the fourth column may have scrolled the grid, so both
            // directions are put back before the picture is taken.
            g->scrollToTop();
            g->horizontalScrollBar()->setValue(0);
            EXPECT_TRUE(g->isVisible());
            save("stages");
            typeIn(f, "txtWorkload", "10.1");
            typeIn(f, "txtReasonForStopping", "Fatigue");
            typeIn(f, "txtInterpretation", "Negative for ischemia.");
            save("interpretation");
        });
    }
}

}  // namespace
