// The dobutamine stress echo window driven as the technician and the reader drive it: the stage
// grid typed cell by cell, the reasons and the conclusion with their enable rules and Enter moves,
// the record round trip, "M- Mode" and the report. Its save and buttons are the exam contracts'
// (tests/exams/common/test_exam_contracts.cpp).
#include <QCheckBox>
#include <QTabWidget>
#include <QTextEdit>

#include "charging/request_save_test.h"
#include "exams/dobutamine/clsDobutamine.h"
#include "exams/dobutamine/frmExamDobutamine.h"
#include "exams/echo/frmEchoMeasurement.h"
#include "exams/exam_test.h"
#include "platform/ui/vbconst.h"
#include "platform/vb/vb.h"
#include "platform/widgets/gridentry.h"
#include "results/frmResultEntry.h"
#include "support/procedure_spy.h"

namespace {

using examstest::Control;
using examstest::kSaved;
using examstest::Messages;
using examstest::Script;
using examstest::Sign;

const QString kNotSaved = "Data Not Successfully Saved.";
// In the order of the grid's columns from column 1, so a cell's field is kGroups[col - 1] followed
// by its row: row 3, column 6 is "BP3". The spellings are the record's and must match its field
// names.
const char* const kGroups[] = {"LADPrex", "LADDist", "LCX", "RCA", "IVRT", "BP", "HR", "STDep", "Arrhythma", "Remarks"};

// Each field a control shows, and how the clerk fills it.
std::vector<Control> controls()
{
    // Each entry is the record's field, the widget and the way it is filled. Order matters: a box
    // that opens another control has to come before that control, because the list is worked
    // through from the front.
    std::vector<Control> out{{"FileNum", "txtFileNum", Control::Text},
                             {"TapeNo", "txtTapeNum", Control::Text},
                             {"ReferringPhysician", "txtReferringPhysician", Control::Text},
                             {"PMHR100", "txtPmhr100", Control::Text},
                             {"PMHR85", "txtPmhr85", Control::Text},
                             {"PMHR70", "txtPMHR70", Control::Text},
                             {"Weight", "txtWeight", Control::Text},
                             {"MinsExtension", "txtMins", Control::Text},
                             {"Medication", "txtMedications", Control::Lines},
                             {"Resting2DEcho", "rtfResting2DEcho", Control::Lines},
                             {"ConcNormal", "chkConcNormal", Control::Tick},
                             {"ConcSubmaximal", "chkConcSubMax", Control::Tick},
                             {"ConcIschem", "chkConcIschem", Control::Tick},
                             {"ConcAbnormal", "chkConcAbnormal", Control::Tick}};
    // The fields count from 1 and the widgets from 0, so chkReason_3 belongs to ReasonForStop4.
    for (int i = 0; i < 9; ++i)
        out.push_back({QString("ReasonForStop%1").arg(i + 1), QString("chkReason_%1").arg(i), Control::Tick});
    // Their boxes open once their reasons are ticked, the comments once "COMMENTS" is.
    out.insert(out.end(), {{"Arrhythmia", "txtArrhythmia", Control::Text},
                           {"Others", "txtOthers", Control::Text},
                           {"SideEffects", "txtSideEffects", Control::Text},
                           {"Comments", "txtComments", Control::Lines}});
    // Three blocks of four territories share one run of twelve boxes. Box 5 gives blocks[5 / 4] =
    // "AbUnderMI" and 5 % 4 + 1 = 2, hence AbUnderMI2.
    const char* blocks[] = {"AbUnder", "AbUnderMI", "AbUnderIschemia"};
    for (int i = 0; i < 12; ++i)
        out.push_back({QString("%1%2").arg(blocks[i / 4]).arg(i % 4 + 1), QString("chkUnderAbnormal_%1").arg(i), Control::Tick});
    return out;
}

// The cases charge a request, drive the window through a script of expected dialogs, and then read
// the row through clsDobutamine or plain SQL rather than trusting what the window shows.
class ExamDobutamine : public examstest::ExamFixture {
protected:
    // The ward's dobutamine stress echo of 2400131 (RAMIREZ, WARD-6): the ward sends it (its
    // nurse rows) and the section charges it, requested by Dr. 1005.
    examstest::Charged chargeWardDobutamine()
    {
        sendFromWard({"NR24-0313", "2400131", "100290", "WARD-6", "STATION 6", "5", "DOBUTAMINE STRESS ECHO", "6000", "SN. JOY MERCADO",
                      "R/O ISCHEMIA", QTime(9, 5)});
        return charge("100290", "2400131", "I", "1005", "NR24-0313", "5");
    }
    // One more dobutamine stress echo of the same admission, charged at the section.
    examstest::Charged chargeDobutamine() { return charge("100290", "2400131", "I", "1005", {}, "5"); }

    // Gives the saved row by field name, or an empty map when the request has no row. Indexing
    // that map yields an empty text, so a case that must tell a missing row from a blank field
    // checks the size first.
    std::map<QString, QString> stored(const QString& request)
    {
        clsDobutamine r;
        std::map<QString, QString> out;
        if (!r.SearchDobutamine(request))
            return out;
        for (int i = 0; i < r.count(); ++i)
            out[r.name(i)] = r.value(i);
        return out;
    }
    examstest::Viewed preview;  // a report viewer the case does not look into

    // "-" stands for no log book row, which keeps it apart from a row whose columns are empty.
    // Several columns come back joined by "|", as in "F|READER2".
    QString logBook(const QString& request, const QString& cols)
    {
        const QStringList r = rows("SELECT " + cols + " FROM Cardio..tbHrtLogBook WHERE RequestNum = ?", {request});
        return r.isEmpty() ? QString("-") : r[0];
    }

    static bool ticked(ui::Form& f, const QString& name) { return f.window()->findChild<QCheckBox*>(name)->isChecked(); }
    static widgets::GridEntry* grid(ui::Form& f) { return box<widgets::GridEntry>(f, "gdTrans"); }
    // The user clicks a cell of the stage grid and types into it; Enter takes the text in.
    static void typeCell(ui::Form& f, int row, int col, const QString& text)
    {
        // The grid sits on one of the tab pages, so its page is brought up before the click; a
        // cell on a hidden page could not be clicked.
        widgets::GridEntry* g = grid(f);
        showTabOf(f, g);
        // A row too low to click on ("Atro 1.00") is reached from the one above it.
        ASSERT_TRUE(clickCell(g, row, col)) << row << "," << col;
        keys(text);
        // Sent to the focused widget and not to the grid, because by now the cell's editor has the
        // focus and Enter there is what commits the text.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Typed into whatever has the focus: the cell's editor once the first key has opened it.
    static void keys(const QString& text) { QTest::keyClicks(static_cast<QWidget*>(nullptr), text); }
    // The verified result of a first request: a stage typed, verified by READER1, closed.
    examstest::Charged verifiedDobutamine()
    {
        // One cell, BP1, is enough to give the result some content before it is verified.
        return verified<frmExamDobutamine>(chargeDobutamine(), "F", [](frmExamDobutamine& f) { typeCell(f, 1, 6, "120/80"); });
    }
};

// A full round trip: every saved field gets a value, the row is compared field by field, the
// reopened window is compared with the same map, and a second save has to leave the row as it was.
TEST_F(ExamDobutamine, EveryFieldTypedIsSavedAndShownAgainAndAResaveChangesNothing)
{
    const std::vector<Control> all = controls();
    // The map is the single source for typing, for checking the row and for checking the reopened
    // window. The lambda settles the values of memo boxes and ticks; for a plain text box it
    // returns nothing and leaves the value to distinctValues.
    std::map<QString, QString> typed = examstest::distinctValues(all, [](const Control& c, size_t i) -> std::optional<QString> {
        if (c.kind == Control::Lines)
            return "2 \"LINES\" OF " + c.field + ".\nSECOND LINE'S.";
        // Every box that opens another is ticked, and every other one of the rest.
        if (c.kind == Control::Tick)
            return c.field == "ConcAbnormal" || c.field == "ReasonForStop4" || c.field == "ReasonForStop5" || c.field == "ReasonForStop9" ||
                           i % 2
                       ? "1"
                       : "0";
        // Plain text boxes take the helper's own value for them.
        return std::nullopt;
    });
    // The grid: every findings cell its own text, and new labels for the three saved stages.
    for (int c = 1; c <= 10; ++c)
        for (int r = 1; r <= 12; ++r)
            typed[kGroups[c - 1] + QString::number(r)] = QString("%1'%2").arg(r).arg(c);
    // The apostrophes check that labels, like the cells, reach the database intact.
    typed["Stage1"] = "IMMED. POST'";
    typed["Stage2"] = "5' POST";
    typed["Stage3"] = "10' POST";

    const examstest::Charged r = chargeWardDobutamine();
    Script script;
    QString performed;
    open<frmExamDobutamine>(script, "F", first(r), [&](frmExamDobutamine& f) {
        EXPECT_EQ(f.window()->windowTitle(), "Dobutamine Echocardiography");
        EXPECT_EQ(box<QTabWidget>(f, "SSTab1")->currentIndex(), 2);
        EXPECT_EQ(f.window()->pos(), QPoint(0, 0));
        // The header's height and BP take typing as the weight does; only the weight is saved.
        EXPECT_FALSE(box(f, "txtHeight")->isReadOnly());
        EXPECT_FALSE(box(f, "txtBP")->isReadOnly());
        EXPECT_FALSE(box(f, "txtWeight")->isReadOnly());
        // This box has no field in the record, so controls() does not list it. Without the tick
        // here txtComments would stay closed when fillIn reaches it.
        tick(f, "chkComments");
        fillIn(f, all, typed);
        // Cell by cell, row by row: Enter moves on, past a label left as it is.
        widgets::GridEntry* g = grid(f);
        // Only the first cell is clicked. From here on the Enter key alone must bring the editor
        // to the next cell.
        typeCell(f, 1, 1, typed["LADPrex1"]);
        for (int row = 1; row <= 12; ++row)
            for (int col = row == 1 ? 2 : 0; col <= 10; ++col) {
                // The position is checked before typing, so a wrong move is reported at the cell
                // where it happens. After column 10 of row 4 the next pass expects row 5, column
                // 0.
                ASSERT_EQ(g->currentRow(), row);
                ASSERT_EQ(g->currentColumn(), col);
                // Rows 8, 11 and 12 carry the three saved labels Stage1, Stage2 and Stage3; 0
                // marks a row whose label is not saved.
                const int label = row == 8 ? 1 : row == 11 ? 2 : row == 12 ? 3 : 0;
                const QString text = col > 0 ? typed[kGroups[col - 1] + QString::number(row)] : label ? typed["Stage" + QString::number(label)] : "";
                // On a row without a saved label nothing is typed in column 0. Enter alone has to
                // pass over it and leave the label standing.
                if (!text.isEmpty())
                    keys(text);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
        // Read before the save, to be compared with DateExam and with the picker after reopening.
        performed = box<widgets::DateTimePicker>(f, "txtResultDate")->Value();
        // The replies are lined up before the click, because the message and the viewer come up
        // while the click is still being handled.
        script.answer(vbOK);
        expectViewer(script, preview);
        click(f, "cmdSave");
        EXPECT_TRUE(f.isLoaded());  // Save/Preview stays
    });
    EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"}}));

    std::map<QString, QString> row = stored(r.request);
    // Checked before the map is indexed, since a lookup by a wrong name would quietly add an
    // entry.
    ASSERT_EQ(row.size(), 165u);
    EXPECT_EQ(row["RequestNum"], r.request);
    EXPECT_EQ(row["DateExam"], performed);
    EXPECT_EQ(row["Height"], "");  // no control: a first result sends it empty
    for (const auto& [field, value] : typed)
        EXPECT_EQ(row[field], value) << field.toStdString();
    // The sum proves that no field of the record is left out of this case: 39 controls, 120 cells
    // and 3 labels make 162 typed values, and the three named here bring it to 165.
    int fields = 3;  // RequestNum, DateExam, Height
    fields += int(typed.size());
    EXPECT_EQ(fields, 165);

    // Reopened, every control and cell shows what was typed, the fixed labels stand; saved
    // again, the row is unchanged.
    const QStringList before = rows("SELECT * FROM Cardio..tbHrt_Dobutamine WHERE RequestNum = ?", {r.request});
    // Opened by the saved request this time, so the window has to fill itself from the row.
    open<frmExamDobutamine>(script, "F", saved(r.hospNum, r.idNum, r.request), [&](frmExamDobutamine& f) {
        expectShown(f, all, typed);
        widgets::GridEntry* g = grid(f);
        for (int col = 1; col <= 10; ++col)
            for (int rw = 1; rw <= 12; ++rw)
                EXPECT_EQ(g->TextMatrix(rw, col), typed[kGroups[col - 1] + QString::number(rw)]) << rw << "," << col;
        EXPECT_EQ(g->TextMatrix(8, 0), typed["Stage1"]);
        EXPECT_EQ(g->TextMatrix(11, 0), typed["Stage2"]);
        EXPECT_EQ(g->TextMatrix(12, 0), typed["Stage3"]);
        EXPECT_EQ(g->TextMatrix(1, 0), "Resting");
        EXPECT_EQ(g->TextMatrix(7, 0), "____mins Extension");
        EXPECT_EQ(box<widgets::DateTimePicker>(f, "txtResultDate")->Value(), performed);
        script.answer(vbOK);
        expectSignature(script, "READER1", "reader1");
        // The verification saves too, and here it is the resave: nothing was touched since the
        // window was loaded.
        click(f, "cmdVerify");
    });
    // The whole row is compared, so a value that was trimmed, reformatted or emptied on its way
    // through the window would show. The verification itself must leave no trace in this table.
    EXPECT_EQ(rows("SELECT * FROM Cardio..tbHrt_Dobutamine WHERE RequestNum = ?", {r.request}), before);
}

// One cell per request is typed, which isolates its field: the row must hold the text in that
// field and nowhere else.
TEST_F(ExamDobutamine, TheGridsCellsAreTheirFieldsAndOnlyThreeStageLabelsAreKept)
{
    // A null field means the typed text is not to be stored at all; shownAgain is then the label
    // the grid puts back.
    struct Case {
        int row, col;
        const char* field;
        QString shownAgain;  // the cell on reopening
    };
    const std::vector<Case> cases{
        {3, 6, "BP3", "T'YPED"},
        {12, 10, "Remarks12", "T'YPED"},
        {10, 3, "LCX10", "T'YPED"},  // the row ten twips high
        {1, 2, "LADDist1", "T'YPED"},  // the column headed "Diet"
        {8, 0, "Stage1", "T'YPED"},
        {11, 0, "Stage2", "T'YPED"},
        {12, 0, "Stage3", "T'YPED"},
        // Any other label is typed over and not kept.
        {3, 0, nullptr, "I"},
        {7, 0, nullptr, "____mins Extension"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1,%2").arg(c.row).arg(c.col).toStdString());
        // A new request for each cell, so text from an earlier case cannot be counted.
        const examstest::Charged r = chargeDobutamine();
        Script script;
        open<frmExamDobutamine>(script, "F", first(r), [&](frmExamDobutamine& f) {
            // The heading is picked by column number, from 0 for the stage labels. Column 2 reads
            // "Diet" although its cells are saved as LADDist.
            EXPECT_EQ(grid(f)->TextMatrix(0, c.col).trimmed(), QString(QStringList{"Stage", "Prex", "Diet", "LCX", "RCA", "IVRT", "BP", "HR",
                                                                                   "ST Dep.", "ARRHYTHMA", "REMARKS"}[c.col]));
            typeCell(f, c.row, c.col, "T'YPED");
            // The grid accepts the text even in a label that is not kept; the loss shows only
            // after reopening.
            EXPECT_EQ(grid(f)->TextMatrix(c.row, c.col), "T'YPED");
            script.answer(vbOK);
            expectViewer(script, preview);
            click(f, "cmdSave");
        });
        std::map<QString, QString> row = stored(r.request);
        // Counting the matches over the whole row catches a text stored twice or in a neighbouring
        // field, which a look at the expected field alone would miss.
        int typedFields = 0;
        for (const auto& [field, value] : row)
            typedFields += value == "T'YPED";
        EXPECT_EQ(typedFields, c.field ? 1 : 0);
        if (c.field) {
            EXPECT_EQ(row[c.field], "T'YPED");
        }
        // For the two unsaved labels this must show the fixed text again, "I" in row 3, not the
        // one typed.
        open<frmExamDobutamine>(script, "F", saved(r.hospNum, r.idNum, r.request),
                                [&](frmExamDobutamine& f) { EXPECT_EQ(grid(f)->TextMatrix(c.row, c.col), c.shownAgain); });
        EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"}}));
    }
}

// The stored text is set by hand to values the window itself does not write, then the window is
// opened and saved again to see how it reads them and what it leaves behind.
TEST_F(ExamDobutamine, ABoxTicksOnlyForAStoredOneAndTheNextSaveWritesZero)
{
    // Just the exact "1" counts as ticked. A blank before or after it is enough to make the box
    // come up clear, and so is "Y".
    const std::vector<QString> values{"0", "", "Y", " 1", "1 ", "1"};
    for (const QString& v : values) {
        SCOPED_TRACE(("[" + v + "]").toStdString());
        const examstest::Charged r = verifiedDobutamine();
        // Four fields stand for the kinds of boxes: a conclusion, a reason, the box that opens the
        // frame, and a territory. AbUnderMI2 is shown by chkUnderAbnormal_5.
        conn().Execute("UPDATE Cardio..tbHrt_Dobutamine SET ConcIschem = ?, ReasonForStop1 = ?, ConcAbnormal = ?, AbUnderMI2 = ? "
                       "WHERE RequestNum = ?",
                       {v, v, v, v, r.request});
        const bool on = v == "1";
        Script script;
        open<frmExamDobutamine>(script, "F", saved(r.hospNum, r.idNum, r.request), [&](frmExamDobutamine& f) {
            for (const char* c : {"chkConcIschem", "chkReason_0", "chkConcAbnormal", "chkUnderAbnormal_5"})
                EXPECT_EQ(ticked(f, c), on) << c;
            // Loading the row has to open or close the frame as well, although nobody clicked its
            // box.
            EXPECT_EQ(box<QWidget>(f, "fraAbnormal")->isEnabled(), on);
            script.answer(vbOK);
            // The result was verified by READER1 beforehand, so saving it again is expected to ask
            // for a signature, given here by another reader.
            expectSignature(script, "READER2", "reader2");
            expectViewer(script, preview);
            click(f, "cmdSave");
        });
        EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"}}));
        // The save writes what the boxes show, not what was loaded: "Y" and the empty text both
        // end up as "0", and "1" stays.
        for (const char* field : {"ConcIschem", "ReasonForStop1", "ConcAbnormal", "AbUnderMI2"})
            EXPECT_EQ(stored(r.request)[field], on ? "1" : "0") << field;
    }
}

// Each box is ticked, its control used, and the box unticked again before saving. Texts and
// territories then part ways: a text is saved empty, while a territory tick is saved as it stands.
TEST_F(ExamDobutamine, EachBoxOpensItsControlWhileTickedAndUntickedItsTextStaysButIsNotSaved)
{
    // tickField is null for chkComments, which has no field of its own in the record. field is
    // null for the frame, whose content is ticks and not a text.
    struct Case {
        const char* box;
        const char* opens;
        const char* field;  // the text's field; nullptr for the territories
        const char* tickField;
    };
    const std::vector<Case> cases{{"chkReason_3", "txtArrhythmia", "Arrhythmia", "ReasonForStop4"},
                                  {"chkReason_4", "txtOthers", "Others", "ReasonForStop5"},
                                  {"chkReason_8", "txtSideEffects", "SideEffects", "ReasonForStop9"},
                                  {"chkComments", "txtComments", "Comments", nullptr},
                                  {"chkConcAbnormal", "fraAbnormal", nullptr, "ConcAbnormal"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const examstest::Charged r = chargeDobutamine();
        Script script;
        open<frmExamDobutamine>(script, "F", first(r), [&](frmExamDobutamine& f) {
            QWidget* opened = box<QWidget>(f, c.opens);
            // On a first result the controls start closed, so the later change can be put down to
            // the tick.
            EXPECT_FALSE(opened->isEnabled());
            tick(f, c.box);
            EXPECT_TRUE(opened->isEnabled());
            if (c.field)
                typeIn(f, c.opens, "SEEN'");
            else
                tick(f, "chkUnderAbnormal_0");
            // The second click on the same box unticks it. The control must close at once, yet
            // keep showing the text typed into it.
            tick(f, c.box);
            EXPECT_FALSE(opened->isEnabled());
            if (c.field) {
                EXPECT_EQ(shownIn(f, c.opens), "SEEN'");
            }
            // A reason without a box of its own opens nothing.
            tick(f, "chkReason_0");
            EXPECT_FALSE(opened->isEnabled());
            script.answer(vbOK);
            expectViewer(script, preview);
            click(f, "cmdSave");
        });
        std::map<QString, QString> row = stored(r.request);
        // The text was still visible when the window was saved, so an empty field here shows that
        // the save looks at the box and not just at the control.
        if (c.field) {
            EXPECT_EQ(row[c.field], "");
        }
        if (c.tickField) {
            EXPECT_EQ(row[c.tickField], "0");
        }
        EXPECT_EQ(row["ReasonForStop1"], "1");
        // The territories stand as ticked, "Abnormal coronary artery" unticked: a reopening shows
        // them in the closed frame, and a resave keeps them.
        EXPECT_EQ(row["AbUnder1"], c.field ? "0" : "1");
        // The row now holds AbUnder1 = "1" beside ConcAbnormal = "0" in the frame's case. Loading
        // must show both as stored, without clearing the territory because its frame is closed.
        open<frmExamDobutamine>(script, "F", saved(r.hospNum, r.idNum, r.request), [&](frmExamDobutamine& f) {
            EXPECT_FALSE(box<QWidget>(f, c.opens)->isEnabled());
            EXPECT_EQ(ticked(f, "chkUnderAbnormal_0"), !c.field);
            EXPECT_FALSE(ticked(f, c.box));
            script.answer(vbOK);
            expectSignature(script, "READER1", "reader1");
            click(f, "cmdVerify");
        });
        // The verification has saved the window again, so this checks that the tick inside a
        // closed frame survives a second write.
        EXPECT_EQ(stored(r.request)["AbUnder1"], c.field ? "0" : "1");
        // One message comes from the save and one from the verification; reopening adds none.
        EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"}, {kSaved, "Message"}}));
    }
}

// Every case starts in a fresh window with the focus placed by hand, presses Enter once, and looks
// at three things: where the focus went, which page is up, and whether the box kept its state.
TEST_F(ExamDobutamine, EnterMovesAlongTheTabOrderAndBringsUpThePageOfItsTarget)
{
    struct Case {
        const char* box;
        const char* next;  // "" stays
        int tab;           // the page shown afterwards
        const char* before = nullptr;  // a box ticked first
    };
    // Boxes that open a control appear twice where the way forks: from chkReason_3 Enter goes on
    // to chkReason_4, but to txtArrhythmia once the box is ticked. Page numbers count from 0.
    const std::vector<Case> cases{
        {"txtLname", "txtReferringPhysician", 0},
        {"txtReferringPhysician", "txtPmhr100", 0},
        {"chkReason_0", "chkReason_1", 1},
        {"chkReason_3", "chkReason_4", 1},
        {"chkReason_3", "txtArrhythmia", 1, "chkReason_3"},
        {"txtArrhythmia", "chkReason_4", 1},
        {"txtOthers", "chkConcNormal", 2, "chkReason_4"},
        {"chkReason_7", "chkReason_8", 1},
        {"chkReason_8", "chkConcNormal", 2},
        {"txtSideEffects", "chkConcNormal", 2, "chkReason_8"},
        {"chkConcNormal", "chkConcSubMax", 2},
        {"chkConcAbnormal", "chkComments", 2},
        {"chkConcAbnormal", "chkUnderAbnormal_0", 2, "chkConcAbnormal"},
        {"chkUnderAbnormal_11", "chkComments", 2},
        {"chkComments", "txtComments", 2, "chkComments"},
        {"chkConcIschem", "", 2},
        {"txtMins", "", 0},
        {"txtPmhr100", "", 2},
        {"txtDoctorId", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const examstest::Charged r = chargeDobutamine();
        Script script;
        open<frmExamDobutamine>(script, "F", first(r), [&](frmExamDobutamine& f) {
            auto* tabs = box<QTabWidget>(f, "SSTab1");
            // Ticking comes before the focus is set, because the click would itself move the
            // focus.
            if (c.before)
                tick(f, c.before);
            QWidget* w = f.window()->findChild<QWidget*>(c.box);
            ASSERT_NE(w, nullptr);
            // A known starting page. showTabOf then brings up the page of the box under test; for
            // txtPmhr100, which lies outside the pages, page 2 simply stays up, and that is the 2
            // its case expects.
            tabs->setCurrentIndex(2);
            showTabOf(f, w);
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Return);
            // An empty name means that Enter must leave the focus where it is, so the box itself
            // is the expected widget. The name of the actual holder is printed to make a failure
            // readable.
            EXPECT_EQ(QApplication::focusWidget(), c.next[0] ? f.window()->findChild<QWidget*>(c.next) : w)
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
            EXPECT_EQ(tabs->currentIndex(), c.tab);
            // Enter ticks nothing.
            if (auto* box = qobject_cast<QCheckBox*>(w)) {
                // Checked is right only where the case ticked this very box beforehand, as for
                // chkComments; with txtArrhythmia the ticked box is another one and this check
                // does not apply.
                EXPECT_EQ(box->isChecked(), c.before && QString(c.before) == c.box);
            }
        });
        EXPECT_TRUE(script.messages().empty());
    }
}

// The dialog is opened three times: before any save, after the save when it verifies, and after
// that verification. The values seen at each opening tell what the window knew at that moment.
TEST_F(ExamDobutamine, MModeHandsItsSixValuesAndAVerificationThereVerifiesTheWindow)
{
    using Inputs = examstest::MModeInputs;
    const examstest::Charged r = chargeDobutamine();
    const QString today = QDate::currentDate().toString("MM/dd/yyyy");
    Script script;
    Inputs seen;
    open<frmExamDobutamine>(script, "F", first(r), [&](frmExamDobutamine& f) {
        // The blanks around both numbers must be gone when the dialog receives them, as "F-12" and
        // "TP-3".
        type(f, "txtFileNum", " F-12 ");
        type(f, "txtTapeNum", " TP-3 ");
        box<QTabWidget>(f, "SSTab1")->setCurrentIndex(2);
        // Expected before the click, since the dialog opens during it; the values it was handed
        // are left in seen.
        expectMMode(script, seen);
        click(f, "cmdForm2");
        EXPECT_EQ(seen, (Inputs{"2400131", today, r.request, "F-12", "TP-3", ""}));
        // Saved, then verified in the dialog: the window counts as verified.
        savePreview(script, f, preview);
        // Kept from before the verification, so that the check below can tell what was added to
        // the text.
        const QString technician = textOf(f, "txtTechnician");
        // The signature is given inside the dialog, not in the window. The window must take it
        // over once the dialog has closed.
        expectMMode(script, seen, [&](frmEchoMeasurement& d) {
            expectSignature(script, "READER1", "reader1");
            QTest::mouseClick(d.window()->findChild<QPushButton*>("cmdVerify"), Qt::LeftButton);
        });
        click(f, "cmdForm2");
        // Still empty, because the values were handed over on opening, before READER1 signed.
        EXPECT_EQ(seen.verifiedBy, "");
        EXPECT_EQ(textOf(f, "txtTechnician"), technician + " / DELA CRUZ, ROBERTO MANALO");
        // The window's own verify button must now answer with a message alone. No signature is
        // lined up, because none may be asked for.
        script.answer(vbOK);
        click(f, "cmdVerify");
        expectMMode(script, seen);
        click(f, "cmdForm2");
        // This third opening is where the verification made in the dialog reaches the values
        // handed to it.
        EXPECT_EQ(seen.verifiedBy, "READER1");
    });
    EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"}, {"Result is already verified..", "Message"}}));
    // The verification also has to be in the log book and not merely in the window's memory.
    EXPECT_EQ(logBook(r.request, "VerifyByID"), "READER1");
}

// What is typed is chosen so that the printed text shows each part of the report at least once,
// including the captions that the report puts in place of ticks.
TEST_F(ExamDobutamine, ThePrintedReportShowsThePatientTheStagesTheReasonsAndTheConclusion)
{
    const examstest::Charged r = chargeWardDobutamine();
    Script script;
    examstest::Viewed viewed;
    open<frmExamDobutamine>(script, "F", first(r), [&](frmExamDobutamine& f) {
        typeIn(f, "txtPmhr100", "160");
        typeIn(f, "txtReferringPhysician", "DR. SANTOS");
        // Four cells of row 5 are filled and the rest left empty. In the report's text the line
        // closes up to "III 3 150/90 128 MILD CHEST TIGHTNESS", with the row's label in front.
        typeCell(f, 5, 1, "3");
        typeCell(f, 5, 6, "150/90");
        typeCell(f, 5, 7, "128");
        typeCell(f, 5, 10, "MILD CHEST TIGHTNESS");
        typeIn(f, "txtMedications", "METOPROLOL 50MG");
        typeIn(f, "rtfResting2DEcho", "NORMAL LV WALL MOTION AT REST");
        tick(f, "chkReason_2");
        // Has to come before the side effects are typed, since their box is closed until then.
        tick(f, "chkReason_8");
        typeIn(f, "txtSideEffects", "NAUSEA");
        // Opens the frame first; the two territories inside it could not be ticked otherwise.
        tick(f, "chkConcAbnormal");
        tick(f, "chkUnderAbnormal_2");
        // Box 10 is AbUnderIschemia3, from 10 / 4 = 2 and 10 % 4 + 1 = 3, and prints as "LCx -
        // Ischemia".
        tick(f, "chkUnderAbnormal_10");
        tick(f, "chkComments");
        typeIn(f, "txtComments", "FOR CORONARY ANGIOGRAPHY");
        type(f, "txtReaderId", "1001");
        // The reader is entered by number, while the report is expected to carry the doctor's
        // name.
        enter(f, "txtReaderId");
        verifyAndPrint(script, f, viewed);
    });
    EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"}, {kSaved, "Message"}}));
    EXPECT_TRUE(viewed.printable);
    EXPECT_EQ(viewed.caption, "DOBUTAMINE ECHOCARDIOGRAPHY");
    // Each text is looked for on its own, so the order of the report's parts is not tested here. A
    // stretch such as the two reasons does fix the order within its line.
    for (const QString& text :
         {QString("RAMIREZ, BENJAMIN OCAMPO"), r.request, QString("DOBUTAMINE STRESS ECHO"), QString("100% 160"), QString("DR. SANTOS"),
          QString("METOPROLOL 50MG"), QString("NORMAL LV WALL MOTION AT REST"), QString("III 3 150/90 128 MILD CHEST TIGHTNESS"),
          QString("Immed. Post"), QString("10 min Post-Dobu"), QString("Legend : 3 - Normal"),
          QString("HR > 85% of predicted maximum; Side Effects: NAUSEA;"), QString("\u2611 Abnormal coronary artery"), QString("\u2611 LCx - Ischemia"),
          QString("FOR CORONARY ANGIOGRAPHY"), QString("DR. ROBERTO M. DELA CRUZ"), QString("VILLANUEVA, ANNA MARIE"),
          QString("GONZAGA, TERESITA Verified by")})
        EXPECT_TRUE(viewed.text.contains(text)) << text.toStdString() << " in " << viewed.text.toStdString();
}

// Text alone cannot show a layout, so this case measures where the captions stand on the rendered
// page.
TEST_F(ExamDobutamine, ThePrintedSignaturesStandOnOneLine)
{
    const examstest::Charged r = chargeWardDobutamine();
    Script script;
    examstest::Viewed viewed;
    open<frmExamDobutamine>(script, "F", first(r), [&](frmExamDobutamine& f) {
        type(f, "txtReaderId", "1001");
        enter(f, "txtReaderId");
        verifyAndPrint(script, f, viewed);
    });
    ASSERT_FALSE(viewed.pdf.isEmpty());
    const QRectF reader = examstest::lastPlaceOf(viewed.pdf, "Reader");
    const QRectF technician = examstest::lastPlaceOf(viewed.pdf, "Technician");
    const QRectF verifier = examstest::lastPlaceOf(viewed.pdf, "Verified by");
    const QRectF name = examstest::lastPlaceOf(viewed.pdf, "DR. ROBERTO M. DELA CRUZ");
    // An empty rectangle means the text was not found. Without this stop the comparisons below
    // would work on meaningless positions.
    for (const QRectF& at : {reader, technician, verifier, name})
        ASSERT_FALSE(at.isEmpty()) << viewed.text.toStdString();
    // The three captions on one line, left to right, under the reader's name.
    EXPECT_NEAR(reader.top(), technician.top(), 1.0) << reader.top() << " " << technician.top();
    // Both outer captions are measured against the technician's, with one unit of play for
    // rounding in the rendering.
    EXPECT_NEAR(verifier.top(), technician.top(), 1.0) << verifier.top() << " " << technician.top();
    EXPECT_LT(reader.left(), technician.left());
    EXPECT_LT(technician.left(), verifier.left());
    // Positions grow downwards, so a larger top means lower on the page: the caption begins
    // beneath the end of the name.
    EXPECT_GT(reader.top(), name.bottom());
}

}  // namespace

namespace {

// Under Xvfb (QUARNELLE_TEST_PLATFORM=xcb, QUARNELLE_TEST_GRAB naming a PNG file): the ward's
// dobutamine stress echo sent and charged, opened from the pending list, its stages typed,
// saved, verified and printed; the window's three pages and the report page grabbed.
class ExamDobutamineScreen : public ExamDobutamine {};

// The steps in the window are handed over first and run later, when the pending list opens it.
// That is why the body below stands before the code that brings the window up.
TEST_F(ExamDobutamineScreen, AWardDobutamineEchoFromThePendingListEnteredVerifiedAndPrinted)
{
    const examstest::Charged r = chargeWardDobutamine();
    Script script;
    examstest::Viewed printed;
    // Set when the window really comes up. Without it the case could pass although the steps were
    // not run.
    bool opened = false;
    onScreen<frmExamDobutamine>(script, opened, 1024, 768, [&](frmExamDobutamine& f, QWidget* w) {
        type(f, "txtWeight", "62");
        type(f, "txtFileNum", "D-301");
        type(f, "txtTapeNum", "TP-7");
        type(f, "txtPmhr100", "158");
        type(f, "txtPmhr85", "134");
        type(f, "txtPMHR70", "111");
        typeIn(f, "txtReferringPhysician", "DR. ALBERTO SANTOS");
        // Laid out like the grid, with an empty text in column 0 for the label, so the column
        // number can be used as it is; the row is shifted by one, and stages[4] goes into row 5.
        const char* stages[][11] = {{"", "3", "3", "3", "3", "80", "120/80", "72", "0", "NONE", "BASELINE"},
                                    {"", "3", "3", "3", "3", "78", "125/80", "84", "0", "NONE", "5 MCG"},
                                    {"", "3", "3", "3", "3", "75", "130/80", "98", "0", "NONE", "10 MCG"},
                                    {"", "3", "3", "2", "3", "70", "140/85", "112", "0.5", "PVC", "20 MCG"},
                                    {"", "3", "2", "2", "3", "66", "150/90", "128", "1.0", "PVC", "30 MCG, MILD CHEST TIGHTNESS"}};
        for (int row = 1; row <= 5; ++row)
            for (int col = 1; col <= 10; ++col)
                typeCell(f, row, col, stages[row - 1][col]);
        // Row 8 is the first stage whose label is saved, as Stage1; rows 6 and 7 stay empty.
        typeCell(f, 8, 6, "130/80");
        typeCell(f, 8, 7, "100");
        typeCell(f, 8, 10, "SYMPTOMS RESOLVED");
        grabScreen(w, "details");
        typeIn(f, "txtMedications", "METOPROLOL 50MG OD (HELD 48 HRS)");
        typeIn(f, "rtfResting2DEcho", "NORMAL LV SIZE AND WALL MOTION AT REST, EF 62%");
        tick(f, "chkReason_2");
        tick(f, "chkReason_8");
        typeIn(f, "txtSideEffects", "NAUSEA");
        grabScreen(w, "details2");
        // As elsewhere, the frame must be open before its territories can be ticked: boxes 1 and 2
        // are AbUnder2 and AbUnder3, boxes 9 and 10 AbUnderIschemia2 and AbUnderIschemia3.
        tick(f, "chkConcAbnormal");
        tick(f, "chkUnderAbnormal_1");
        tick(f, "chkUnderAbnormal_9");
        tick(f, "chkUnderAbnormal_2");
        tick(f, "chkUnderAbnormal_10");
        tick(f, "chkComments");
        typeIn(f, "txtComments", "INDUCIBLE ISCHEMIA IN THE LAD AND LCX TERRITORIES. FOR CORONARY ANGIOGRAPHY.");
        type(f, "txtReaderId", "1001");
        enter(f, "txtReaderId");
        grabScreen(w, "details3");
        verifyAndPrint(script, f, printed);
        grabReport("\\ResultDobutamine.rpt", r.request);
        // The window is closed from within its own steps, so that the click on the list's button
        // can come back.
        f.Unload();
    });
    // The pending list, opened from the main window, processes the request.
    ASSERT_TRUE(choosePending(r.request));
    frmResultEntry& list = frmResultEntry::Default();
    grabScreen(list.window(), "pending");
    // The whole entry, from the first typed field to the printed report, happens inside this
    // click.
    list.cmdProcess->click();
    EXPECT_TRUE(opened);
    // Resulted, the request leaves the pending list.
    list.Unload();
    menu("mnuResultEntry");
    // Row 0 holds the headings and column 5 the request number. The list was unloaded and opened
    // again from the menu, so it shows the present state and not the earlier one.
    for (int r2 = 1; r2 < list.mfgrdPatient->Rows(); ++r2)
        EXPECT_NE(list.mfgrdPatient->TextMatrix(r2, 5), r.request);
    // Guards the loop above, which would pass without checking anything if the list had come up
    // empty.
    EXPECT_GT(list.mfgrdPatient->Rows(), 1);
    list.Unload();
    EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"}, {kSaved, "Message"}}));
    EXPECT_TRUE(printed.printable);
    // The log book must name the form by its type "F" and READER2 as the one who verified.
    EXPECT_EQ(logBook(r.request, "FormType, VerifyByID"), "F|READER2");
    EXPECT_EQ(rows("SELECT requeststatus FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", {r.request}), QStringList{"W"});
}

}  // namespace
