// The carotid duplex window driven as the technician and the reader drive it: its findings and
// their Enter moves, its record round trip, its printed report and its fellow. Its save in the
// section database and its buttons are the exam contracts' (tests/exams/common/test_exam_contracts.cpp).
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>

#include "charging/request_save_test.h"
#include "exams/carotid/clsCarotidJorvel.h"
#include "exams/carotid/frmExamCarotid.h"
#include "exams/ecg/frmExamOthersJorvel.h"
#include "exams/exam_test.h"
#include "platform/ui/vbconst.h"
#include "platform/vb/vb.h"
#include "platform/widgets/maskedit.h"
#include "support/procedure_spy.h"
#include "support/program_log.h"

namespace {

using examstest::Control;
using examstest::kEmptyDate;
using examstest::kSaved;
using examstest::Messages;
using examstest::Script;
using examstest::Sign;

// Each field of the record and the control a user fills it through; unseen for the fields no
// control shows.

std::vector<Control> controls()
{
    // Each entry joins a record field, the control that fills it and the way it is filled.
    // RequestNum and ResultDate are left out because no test types them; they are checked on their
    // own. RFHypertension and RFFamilyHis are ticks, while Hypertension and FamilyHistory are
    // separate text fields.
    std::vector<Control> out{{"FileNum", "txtFileNum", Control::Text},       {"TapeNum", "txtTapeNum", Control::Text},
                             {"DOB", "txtDOB", Control::Text},               {"Referral", "txtReferral", Control::Text},
                             {"PrevRCE", "txtPrevRCE", Control::Text},       {"PrevLCE", "txtPrevLCE", Control::Text},
                             {"PrevRCEDate", "dtPreRCE", Control::Date},     {"PrevLCEDate", "dtPreLCE", Control::Date},
                             {"PrevStenosis", "txtPCS", Control::Text},      {"PrevStenosisDate", "dtPreCS", Control::Date},
                             {"PCSLeft", "txtPCSleft", Control::Text},       {"PCSRight", "txtPCSRight", Control::Text},
                             {"CATScan", "txtCATScan", Control::Text},       {"OtherData", "txtOtherData", Control::Text},
                             {"PrevScan", "txtPrevScan", Control::Text},     {"PrevScanDate", "dtPreScan", Control::Date},
                             {"CatNo", "txtCatNo", Control::Text},           {"RFSmoking", "chkSmoking", Control::Tick},
                             {"RFDiabetis", "chkDiabetes", Control::Tick},   {"RFHypercho", "chkHypercho", Control::Tick},
                             {"RFCopd", "chkCOPD", Control::Tick},           {"RFAngina", "chkAngina", Control::Tick},
                             {"RFHypertension", "chkHypertension", Control::Tick}, {"RFFamilyHis", "chkFamily", Control::Tick},
                             {"RBrachialBP", "txtRightBrachial", Control::Text}, {"RBruit", "txtRightBruit", Control::Text},
                             {"LBrachialBP", "txtLeftBrachial", Control::Text}, {"LBruit", "txtLeftBruit", Control::Text},
                             {"Hypertension", "txtHypertension", Control::Text}, {"FamilyHistory", "txtFamilyHistory", Control::Text},
                             {"RightConclusion", "txtInterpretationRight", Control::Lines},
                             {"LeftConclusion", "txtInterpretationLeft", Control::Lines}};
    // Record fields count from 1 and controls from 0, so Indication1 is chkIndication_0 and
    // IndiComment15 is txtIndication_14.
    for (int i = 0; i < 15; ++i) {
        out.push_back({QString("Indication%1").arg(i + 1), QString("chkIndication_%1").arg(i), Control::Tick});
        out.push_back({QString("IndiComment%1").arg(i + 1), QString("txtIndication_%1").arg(i), Control::Text});
    }
    for (int i = 0; i < 5; ++i)
        out.push_back({QString("Previous%1").arg(i + 1), QString("chkPrevious_%1").arg(i), Control::Tick});
    // Six columns of 13 rows give 78 fields. The four velocity columns have no box for their last
    // two rows, which makes eight unseen fields: RSystole12 is unseen, while RStenosis12 is filled
    // through txtRStenosis_11.
    for (const char* c : {"RSystole", "RDiastole", "RStenosis", "LSystole", "LDiastole", "LStenosis"})
        for (int i = 0; i < 13; ++i) {
            // Rows 12 and 13 show their %Stenosis box alone.
            const bool unseen = i >= 11 && !QString(c).endsWith("Stenosis");
            out.push_back({QString("%1%2").arg(c).arg(i + 1), QString("txt%1_%2").arg(c).arg(i), unseen ? Control::Unseen : Control::Text});
        }
    // 32 single fields, 30 for the indications, 5 previous and 78 findings make 145. With
    // RequestNum and ResultDate that is the record's 147, so a field added to the record needs an
    // entry here as well.
    return out;
}

// The two charging helpers differ only in the fifth argument: the ward one passes a request
// number, the section one passes none.
class ExamCarotid : public examstest::ExamFixture {
protected:
    // The ward's carotid duplex of 2400131 (RAMIREZ, WARD-6), requested by Dr. 1005.
    examstest::Charged chargeWardCarotid() { return charge("100290", "2400131", "I", "1005", "NR24-0312", "10"); }
    // One more carotid duplex of the same admission, charged at the section.
    examstest::Charged chargeCarotid() { return charge("100290", "2400131", "I", "1005", {}, "10"); }

    // The map is keyed by the record's field names, not by control names. It is a copy, so a test
    // must call this again after a later save.
    std::map<QString, QString> stored(const QString& request) { return storedFields<clsCarotidJorvel>(request); }
    // The verified carotid result of a first request: entered, verified by READER1, closed.
    examstest::Charged verifiedCarotid()
    {
        // The 120 is typed so that a test reopening the result has a known finding to look for.
        return verified<frmExamCarotid>(chargeCarotid(), "K", [](frmExamCarotid& f) { typeIn(f, "txtRSystole_0", "120"); });
    }
};

// Two requests go through the same window, one with every control filled and one saved as it
// opened. Their rows are then read back, and the filled one is opened and saved once more.
TEST_F(ExamCarotid, EveryFieldTypedIsSavedAndShownAgainAndAnUntouchedResultSavesItsEmptyForms)
{
    const std::vector<Control> all = controls();
    // A distinct value per control: a text with an apostrophe (two lines in the interpretations),
    // a full date, every other box ticked.
    std::map<QString, QString> typed = examstest::distinctValues(all, [](const Control& c, size_t i) -> std::optional<QString> {
        if (c.kind == Control::Lines)
            return "NORMAL " + c.field + ".\nNO PLAQUE.";
        // Month, day and year all come from the index: 15 gives 04/16/2015. The day stays within 1
        // to 28, so the date exists in every month, and the padding to two digits fills the whole
        // mask.
        if (c.kind == Control::Date)
            return QString("%1/%2/20%3").arg(i % 12 + 1, 2, 10, QChar('0')).arg(i % 28 + 1, 2, 10, QChar('0')).arg(i % 90, 2, 10, QChar('0'));
        // No value of its own here; the choice for the remaining kinds is left to distinctValues.
        return std::nullopt;
    });
    const examstest::Charged r = chargeWardCarotid();
    const examstest::Charged untouched = charge("100301", "O2400512", "O", "1004", {}, "10");
    // One script serves all the windows of this test, so the messages of the first two saves are
    // checked together after both.
    Script script;
    open<frmExamCarotid>(script, "K", first(r), [&](frmExamCarotid& f) {
        EXPECT_EQ(f.window()->windowTitle(), "Carotid Duplex Study");
        EXPECT_EQ(box<QTabWidget>(f, "SSTab1")->currentIndex(), 0);
        fillIn(f, all, typed);
        // The answer has to be ready before the click, because the save message comes up while the
        // click is still being handled.
        script.answer(vbOK);
        click(f, "cmdSave");
        EXPECT_FALSE(f.isLoaded());  // "&Save" closes after a good save
    });
    open<frmExamCarotid>(script, "K", first(untouched), [&](frmExamCarotid& f) {
        script.answer(vbOK);
        click(f, "cmdSave");
    });
    EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"}, {kSaved, "Message"}}));

    std::map<QString, QString> row = stored(r.request);
    // ASSERT, since the lookups below use operator[], which would quietly add an empty entry for a
    // missing field.
    ASSERT_EQ(row.size(), 147u);
    EXPECT_EQ(row["RequestNum"], r.request);
    EXPECT_EQ(row["ResultDate"], vb::Format(QDate::currentDate(), "mm/dd/yyyy") + " 12:00:00 AM");
    examstest::expectStored(row, all, typed);

    // Untouched: 27 "0", four empty masks, every other field empty.
    int zeros = 0, masks = 0;
    // The two skipped fields are filled by the program even when nobody types, so they would fit
    // neither the counts nor the check for emptiness.
    for (const auto& [field, value] : stored(untouched.request)) {
        if (field == "RequestNum" || field == "ResultDate")
            continue;
        zeros += value == "0";
        masks += value == kEmptyDate;
        if (value != "0" && value != kEmptyDate) {
            EXPECT_EQ(value, "") << field.toStdString();
        }
    }
    // The ticks are 7 risk factors, 15 indications and 5 previous boxes, 27 in all. An unticked
    // box is stored as "0", not as empty text.
    EXPECT_EQ(zeros, 27);
    // One mask for each date control: PrevRCEDate, PrevLCEDate, PrevStenosisDate and PrevScanDate.
    EXPECT_EQ(masks, 4);

    // Reopened, every control shows what was typed; saved again, the row is unchanged.
    const QStringList before = rows("SELECT * FROM Clinical_area..tbQuarn_ExamCarotidJorvel WHERE RequestNum = ?", {r.request});
    open<frmExamCarotid>(script, "K", saved(r.hospNum, r.idNum, r.request), [&](frmExamCarotid& f) {
        expectShown(f, all, typed);
        script.answer(vbOK);
        click(f, "cmdSave");
    });
    EXPECT_EQ(rows("SELECT * FROM Clinical_area..tbQuarn_ExamCarotidJorvel WHERE RequestNum = ?", {r.request}), before);
}

// Each case is typed, saved, altered in the table, reopened and saved again. The date text must
// survive both saves unchanged, even when it is no complete date.
TEST_F(ExamCarotid, ADateBoxKeepsWhatWasTypedAndACheckBoxLoadsTickedOnlyOnOne)
{
    struct Case {
        const char* name;
        QString typed;   // digits typed into the box
        QString stored;  // the record's text, and what a reopening shows and saves again
    };
    // The mask places digits from the left and keeps its separators. With "031" the month is 03,
    // the 1 takes the first place of the day, and the remaining places stay blank.
    const std::vector<Case> cases{
        {"in full", "03072004", "03/07/2004"},
        {"half typed", "031", "03/1 /    "},
        {"not typed", "", kEmptyDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new charge for each case gives it a row of its own, so no case sees what another one
        // saved.
        const examstest::Charged r = charge("100301", "O2400512", "O", "1004", {}, "10");
        Script script;
        open<frmExamCarotid>(script, "K", first(r), [&](frmExamCarotid& f) {
            // With nothing to type the box is not touched at all, and so shows the mask it opened
            // with.
            if (!c.typed.isEmpty())
                typeIn(f, "dtPreRCE", c.typed);
            EXPECT_EQ(box<widgets::MaskedEdit>(f, "dtPreRCE")->Text(), c.stored);
            tick(f, "chkAngina");
            script.answer(vbOK);
            click(f, "cmdSave");
        });
        EXPECT_EQ(stored(r.request)["PrevRCEDate"], c.stored);
        // A row whose boxes hold neither "0" nor "1", and whose result date is no date.
        conn().Execute("UPDATE Clinical_area..tbQuarn_ExamCarotidJorvel SET RFCopd = ?, RFSmoking = ?, ResultDate = ? WHERE RequestNum = ?",
                       {"2", "", "not a date", r.request});
        // Declared outside the callback so that the value can still be checked after the window is
        // done.
        QString date;
        open<frmExamCarotid>(script, "K", saved(r.hospNum, r.idNum, r.request), [&](frmExamCarotid& f) {
            EXPECT_EQ(box<widgets::MaskedEdit>(f, "dtPreRCE")->Text(), c.stored);
            EXPECT_TRUE(box<QCheckBox>(f, "chkAngina")->isChecked());
            EXPECT_FALSE(box<QCheckBox>(f, "chkHypertension")->isChecked());
            EXPECT_FALSE(box<QCheckBox>(f, "chkCOPD")->isChecked());
            EXPECT_FALSE(box<QCheckBox>(f, "chkSmoking")->isChecked());
            // The log book's result date stays.
            date = box<widgets::DateTimePicker>(f, "txtResultDate")->Value();
            script.answer(vbOK);
            click(f, "cmdSave");
        });
        // The row held "not a date" when the window opened, so today's date cannot have come from
        // the record.
        EXPECT_EQ(date, vb::Format(QDate::currentDate(), "mm/dd/yyyy") + " 12:00:00 AM");
        std::map<QString, QString> row = stored(r.request);
        EXPECT_EQ(row["PrevRCEDate"], c.stored);
        EXPECT_EQ(row["RFAngina"], "1");
        // The "2" loaded as unticked, and saving wrote that state back as "0".
        EXPECT_EQ(row["RFCopd"], "0");
        EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"}, {kSaved, "Message"}}));
    }
}

TEST_F(ExamCarotid, EnterMovesAlongTheTabOrderAndBringsUpTheTabOfItsTarget)
{
    // Each row gives the control where Enter is pressed, the one that must get the focus and the
    // index of the tab then showing. The velocity columns end at index 10 because their last two
    // rows have no boxes, while the stenosis columns run to 12. Leaving chkFamily for
    // txtRightBrachial has to change the tab from 0 to 1.
    const std::vector<EnterCase> cases{
        {"chkIndication_14", "txtIndication_0", 0},
        {"txtIndication_14", "txtPrevRCE", 0},
        {"txtPCSRight", "chkSmoking", 0},
        {"chkFamily", "txtRightBrachial", 1},
        {"txtLeftBruit", "txtRSystole_0", 1},
        {"txtRSystole_9", "txtRSystole_10", 1},
        {"txtRSystole_10", "txtRDiastole_0", 1},
        {"txtRDiastole_9", "txtRDiastole_10", 1},
        {"txtRDiastole_10", "txtRStenosis_0", 1},
        {"txtRStenosis_11", "txtRStenosis_12", 1},
        {"txtRStenosis_12", "txtLSystole_0", 1},
        {"txtLSystole_10", "txtLDiastole_0", 1, true},
        {"txtLStenosis_12", "txtInterpretationRight", 2},
        {"txtInterpretationRight", "", 2},
        {"txtCatNo", "chkPrevious_0", 0, true},
        {"txtFamilyHistory", "cmbCardioTitle", 0},
        {"dtPreScan", "txtResultDate", 0},
    };
    const examstest::Charged r = chargeWardCarotid();
    Script script;
    open<frmExamCarotid>(script, "K", first(r), [&](frmExamCarotid& f) {
        // The walk really presses Enter in txtInterpretationRight, the row with no target. That
        // key press leaves the single line break checked next.
        expectEnterWalk(f, cases);
        // Enter in an interpretation starts a new line.
        EXPECT_EQ(textOf(f, "txtInterpretationRight"), "\n");
        // A check box keeps its tick, and the covered "Vertebral flow" box comes up while focused.
        expectTickKeptByEnter(f, "chkSmoking");
        auto* covered = box(f, "txtRDiastole_10");
        // The tab must be showing first: a widget on a hidden page cannot be found by childAt.
        showTabOf(f, covered);
        covered->setFocus();
        // geometry is relative to the parent, so this point can be handed to the parent's childAt
        // as it is.
        const QPoint centre = covered->geometry().center();
        EXPECT_EQ(covered->parentWidget()->childAt(centre), covered);
        // Moving the focus away must put txtRSystole_10 back on top, since the two boxes overlap
        // at this point and childAt returns the upper one.
        box(f, "txtRStenosis_0")->setFocus();
        EXPECT_EQ(covered->parentWidget()->childAt(centre), box(f, "txtRSystole_10"));
    });
    EXPECT_TRUE(script.messages().empty());
}

// The report is checked as text: findings are typed, the reader is entered by id, the result is
// verified and printed, and the viewed text is searched.
TEST_F(ExamCarotid, ThePrintedReportShowsThePatientTheVelocitiesBothInterpretationsAndTheReader)
{
    const examstest::Charged r = chargeWardCarotid();
    Script script;
    // Filled inside the callback but read after it, so it has to live outside.
    examstest::Viewed viewed;
    open<frmExamCarotid>(script, "K", first(r), [&](frmExamCarotid& f) {
        typeIn(f, "txtRSystole_0", "123.5");
        // Index 11 is row 12, which has a stenosis box but no velocity boxes, so the report must
        // print that row too.
        typeIn(f, "txtLStenosis_11", "CALCIFIED");
        typeIn(f, "txtRightBrachial", "130/80");
        tick(f, "chkIndication_6");
        typeIn(f, "txtInterpretationRight", "MILD PLAQUE AT THE RIGHT BULB.");
        typeIn(f, "txtInterpretationLeft", "NO SIGNIFICANT STENOSIS ON THE LEFT.");
        typeIn(f, "txtReaderId", "1001");
        // Enter has to follow the typed id before the result is verified; the test never types the
        // reader's name.
        enter(f, "txtReaderId");
        verifyAndPrint(script, f, viewed);
    });
    // Several of these were never typed: the patient's name, the row label, the staff names, and
    // "Dizziness", expected after chkIndication_6 is ticked.
    for (const char* text : {"RAMIREZ, BENJAMIN OCAMPO", "Carotid", "Proximal ICA", "123.5", "CALCIFIED", "130/80", "Dizziness",
                             "MILD PLAQUE AT THE RIGHT BULB.", "NO SIGNIFICANT STENOSIS ON THE LEFT.", "DR. ROBERTO M. DELA CRUZ",
                             "VILLANUEVA, ANNA MARIE", "DELA CRUZ, ROBERTO"})
        EXPECT_TRUE(viewed.text.contains(text)) << text << " in " << viewed.text.toStdString();
    // Kept apart from the list because the request number is known only once the charge is made.
    EXPECT_TRUE(viewed.text.contains(r.request));
}

}  // namespace

namespace {

// The charge is an ordinary carotid one and only the letter differs, "Z" instead of "K", so it is
// the letter that decides which window opens.
TEST_F(ExamCarotid, AFirstResultOfALetterWithNoWindowOfItsOwnOpensTheOtherExamWindowNotThisOne)
{
    const examstest::Charged r = chargeCarotid();
    Script script;
    // Copied out of the window so that they can be compared once the callback has ended.
    QString caption, technician;
    open<frmExamOthersJorvel>(script, "Z", first(r), [&](frmExamOthersJorvel& f) {
        caption = f.window()->windowTitle();
        technician = textOf(f, "txtTechnician");
        EXPECT_EQ(textOf(f, "txtLname"), "RAMIREZ");
        EXPECT_EQ(textOf(f, "txtRoom"), "WARD-6");
    });
    EXPECT_EQ(caption, "Result Entry Other Exam");
    EXPECT_EQ(technician, "VILLANUEVA, ANNA MARIE");
    EXPECT_TRUE(script.messages().empty());
}

}  // namespace

namespace {

// Starts from a result already verified and closed, then looks up the reader and the fellow in the
// reopened window.
TEST_F(ExamCarotid, TheFellowIsLookedUpByItsOwnIdAndAReopenedVerifiedResultShowsItsVerifier)
{
    const examstest::Charged r = verifiedCarotid();
    Script script;
    open<frmExamCarotid>(script, "K", saved(r.hospNum, r.idNum, r.request), [&](frmExamCarotid& f) {
        // The box joins two names with a slash, the technician first and then the verifier.
        EXPECT_EQ(textOf(f, "txtTechnician"), "VILLANUEVA, ANNA MARIE CRUZ/DELA CRUZ, ROBERTO MANALO");
        EXPECT_EQ(textOf(f, "txtRSystole_0"), "120");
        // The reader's button gives the last name first and leaves the focus where it was.
        type(f, "txtReaderId", "1001");
        click(f, "cmdReader");
        EXPECT_EQ(textOf(f, "txtReader"), "DR. DELA CRUZ,ROBERTO MANALO");
        // The fellow by the fellow's id, whatever the reader's name.
        type(f, "txtCardioFellowID", "1002");
        enter(f, "txtCardioFellowID");
        EXPECT_EQ(textOf(f, "txtCardioFellow"), "DR. TERESITA LIM GONZAGA");
        EXPECT_EQ(textOf(f, "txtCardioFellowID"), "1002");
        // Enter in this box only looks the name up; unlike the moves along the tab order, it
        // leaves the focus where it is.
        EXPECT_EQ(QApplication::focusWidget(), box(f, "txtCardioFellowID"));
    });
    EXPECT_TRUE(script.messages().empty());
}

}  // namespace
