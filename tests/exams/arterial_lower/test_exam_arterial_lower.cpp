// The lower-limb arterial duplex window driven as the technician and the reader drive it: its
// 171 fields through a save and a reopening, an untouched first result, Enter along its tab
// order and its printed report. Its save, a race with another workstation and its buttons are
// the exam contracts' (tests/exams/common/test_exam_contracts.cpp), as for every window.
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QTextEdit>

#include "charging/request_save_test.h"
#include "charging/request_window.h"
#include "exams/arterial_lower/clsArterialLower.h"
#include "exams/arterial_lower/frmExamArterialLower.h"
#include "exams/exam_test.h"
#include "platform/ui/vbconst.h"
#include "platform/vb/vb.h"
#include "platform/widgets/listgrid.h"
#include "platform/widgets/maskedit.h"
#include "results/clsHeartViewer.h"
#include "results/frmResultEntry.h"
#include "support/procedure_spy.h"

namespace {

using examstest::addRun;
using examstest::Control;
using examstest::kEmptyDate;
using examstest::kSaved;
using examstest::Messages;
using examstest::Script;
using examstest::Sign;

// Each field a user fills and the control he fills it through.

std::vector<Control> controls()
{
    std::vector<Control> out = examstest::duplexControls({{"RightResting", "txtRightResting", Control::Text},
                                                         {"RightPostStress", "txtRightPostStress", Control::Text},
                                                         {"LeftResting", "txtLeftResting", Control::Text},
                                                         {"LeftPostStress", "txtLeftPostStress", Control::Text},
                                                         {"ExerciseSymptoms", "txtExerciseSymptoms", Control::Text},
                                                         {"InterpretationR", "txtInterpretationR", Control::Lines},
                                                         {"InterpretationL", "txtInterpretationl", Control::Lines}});
    for (const char* side : {"Right", "Left"})
        for (int k = 0; k < 6; ++k)
            // The fourth pulse box is never shown.
            out.push_back({QString("Pulses%1%2").arg(side).arg(k + 1), QString("txtPulses%1_%2").arg(side).arg(k),
                           k == 3 ? Control::Unseen : Control::Text});
    for (const auto& [field, control] : {std::pair{"RAmplitude", "txtRightAmplitude"}, {"RNotch", "txtRightNotch"},
                                         {"RPressure", "txtRightPressure"}, {"LAmplitude", "txtLeftAmplitude"},
                                         {"LNotch", "txtLeftNotch"}, {"LPressure", "txtLeftPressure"}})
        addRun(out, field, control, 6, Control::Text);
    addRun(out, "Aorta", "txtAorta", 5, Control::Text);
    for (const auto& [field, control] : {std::pair{"RightVelocity", "txtRVelocity"}, {"RightReversal", "txtRReversal"},
                                         {"RightPlaque", "txtRPlaque"}, {"RightStenosis", "txtRStenosis"},
                                         {"LeftVelocity", "txtLVelocity"}, {"LeftReversal", "txtLReversal"},
                                         {"LeftPlaque", "txtLPlaque"}, {"LeftStenosis", "txtLStenosis"}})
        addRun(out, field, control, 8, Control::Text);
    return out;
}

// The duplex window the tests drive, opened by its letter as the result lists do.
struct DuplexWindow {
    const char* name;
    const char* letter;
    const char* item;      // the exam charged, and as the ward names it
    const char* itemName;
    const char* table;     // the record's table and save procedure
    const char* procedure;
    const char* report;
    const char* viewer;
    const char* box;       // a findings box both windows have, and its record field
    const char* field;
};

const DuplexWindow kLowerWindow{"Lower", "I", "8", "ARTERIAL DUPLEX SCAN, LOWER EXTREMITIES", "Cardio..tbHrt_ExamArterialLower",
                                "Cardio..sp_HrtExamArterialLower", "ResultArterialLower.rpt", "Lower Extremity Arterial Duplex Scan Report",
                                "txtRVelocity_0", "RightVelocity1"};

class ExamArterialLower : public examstest::ExamFixture {
protected:
    DuplexWindow window = kLowerWindow;

    // The ward's duplex scan of the window for 2400131 (RAMIREZ, WARD-6), requested by Dr. 1005:
    // the ward's request and its log book row as the ward sends them, taken over by the charge.
    examstest::Charged chargeWardLower()
    {
        sendFromWard({"NR24-0320", "2400131", "100290", "WARD-6", "STATION 6", window.item, window.itemName, "3400", "SN. JOY MERCADO",
                      "CLAUDICATION", QTime(8, 15)});
        return charge("100290", "2400131", "I", "1005", "NR24-0320", window.item);
    }
    // One of the out-patient 100301, charged at the section.
    examstest::Charged chargeLower() { return charge("100301", "O2400512", "O", "1004", {}, window.item); }

    std::map<QString, QString> stored(const QString& request) { return storedFields<clsArterialLower>(request); }
    QStringList storedRow(const QString& request) { return rows(QString("SELECT * FROM ") + window.table + " WHERE RequestNum = ?", {request}); }

    // The verified result of a first request: entered, verified by READER1, closed.
    examstest::Charged verifiedLower()
    {
        return verified<exams::frmExamDuplex>(chargeLower(), window.letter,
                                              [&](exams::frmExamDuplex& f) { typeIn(f, window.box, "120"); });
    }
};

TEST_F(ExamArterialLower, EveryFieldTypedIsSavedAndShownAgainAndAnUntouchedResultSavesItsEmptyForms)
{
    const std::vector<Control> all = controls();
    // A distinct value per control: a text with an apostrophe (two lines in the interpretations),
    // a full date, every other box ticked.
    std::map<QString, QString> typed = examstest::distinctValues(all);
    const examstest::Charged r = chargeWardLower();
    Script script;
    examstest::Viewed viewed;
    QString age;
    open<frmExamArterialLower>(script, "I", first(r), [&](frmExamArterialLower& f) {
        age = textOf(f, "txtAge");
        EXPECT_FALSE(age.isEmpty());
        EXPECT_EQ(f.window()->windowTitle(), "Lower Arterial Venous Duplex Scan Report");
        auto* tabs = box<QTabWidget>(f, "SSTab1");
        EXPECT_EQ(tabs->currentIndex(), 0);
        QStringList captions;
        for (int t = 0; t < tabs->count(); ++t)
            captions << tabs->tabText(t);
        EXPECT_EQ(captions, (QStringList{"&DETAILS 1", "&Details 2", "DETAILS 3", "Interpretation"}));
        auto* titles = box<QComboBox>(f, "cmbCardioTitle");
        EXPECT_EQ(titles->count(), 4);
        EXPECT_EQ(titles->itemText(1), "Vascular Surgeon");
        EXPECT_EQ(titles->currentText(), "");
        fillIn(f, all, typed);
        savePreview(script, f, viewed);
        EXPECT_TRUE(f.isLoaded());
    });
    EXPECT_EQ(viewed.caption, kLowerWindow.viewer);
    EXPECT_FALSE(viewed.printable);

    std::map<QString, QString> row = stored(r.request);
    ASSERT_EQ(row.size(), 174u);
    EXPECT_EQ(row["RequestNum"], r.request);
    EXPECT_EQ(row["DateExam"], vb::Format(QDate::currentDate(), "mm/dd/yyyy") + " 12:00:00 AM");
    EXPECT_EQ(row["DateOfBirth"], "09/30/1945");
    EXPECT_EQ(row["PatAge"], age);
    examstest::expectStored(row, all, typed);

    // An older row holds the unseen pulses, a referral source and the three fields no box shows:
    // reopened, every box shows its field; saved again, the row is unchanged.
    conn().Execute("UPDATE Cardio..tbHrt_ExamArterialLower SET PulsesRight4 = ?, PulsesLeft4 = ?, ReferralSource = ?, Results = ?, "
                   "DuplexFindings = ?, DateUpdate = ?, PatAge = ?, DateOfBirth = ? WHERE RequestNum = ?",
                   {"1+", "2+", "DR. SANTOS", "OLD RESULTS", "OLD FINDINGS", "01/02/2020", "78", "09/30/1945", r.request});
    typed["PulsesRight4"] = "1+";
    typed["PulsesLeft4"] = "2+";
    const QStringList before = storedRow(r.request);
    open<frmExamArterialLower>(script, "I", saved(r.hospNum, r.idNum, r.request), [&](frmExamArterialLower& f) {
        expectShown(f, all, typed);
        EXPECT_EQ(textOf(f, "txtCardioFellow"), "DR. SANTOS");
        EXPECT_EQ(textOf(f, "txtAge"), "78");
        savePreview(script, f, viewed);
    });
    EXPECT_EQ(storedRow(r.request), before);

    // Untouched, right after that reopening: seven "0", the empty mask, empty texts, and "" in the
    // three fields no box shows.
    const examstest::Charged untouched = chargeLower();
    open<frmExamArterialLower>(script, "I", first(untouched), [&](frmExamArterialLower& f) { savePreview(script, f, viewed); });
    EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"}, {kSaved, "Message"}, {kSaved, "Message"}}));
    int zeros = 0;
    for (const auto& [field, value] : stored(untouched.request)) {
        if (field == "RequestNum" || field == "DateExam" || field == "PatAge" || field == "DateOfBirth")
            continue;
        zeros += value == "0";
        if (field == "IndicationDate") {
            EXPECT_EQ(value, kEmptyDate);
        } else if (value != "0") {
            EXPECT_EQ(value, "") << field.toStdString();
        }
    }
    EXPECT_EQ(zeros, 7);
    EXPECT_EQ(stored(untouched.request)["RiskFactor7"], "0");
}

TEST_F(ExamArterialLower, EnterMovesAlongTheTabOrderAndBringsUpTheTabOfItsTarget)
{
    const std::vector<EnterCase> cases{
        {"txtRightIndic_11", "txtLeftIndic_0", 0},
        {"txtLeftIndic_11", "chkRiskFactor_0", 0},
        {"chkRiskFactor_6", "txtRiskRemarks_0", 0},
        {"txtRiskRemarks_6", "txtPulsesRight_0", 0},
        {"txtPulsesRight_2", "txtPulsesRight_4", 0},
        {"txtPulsesLeft_2", "txtPulsesLeft_4", 0, true},
        {"txtPulsesLeft_5", "txtIndicCatNo", 0},
        {"txtIndicCatNo", "txtRightResting", 1},
        {"txtRightResting", "txtLeftResting", 1},
        {"txtLeftPostStress", "txtRightAmplitude_0", 1},
        {"txtRightAmplitude_5", "txtRightNotch_0", 1},
        {"txtLeftPressure_5", "txtExerciseSymptoms", 1},
        {"txtExerciseSymptoms", "txtAorta_0", 2},
        {"txtAorta_4", "txtRVelocity_0", 2},
        {"txtRStenosis_7", "txtLStenosis_0", 2},
        {"txtLStenosis_7", "txtLReversal_0", 2},
        {"txtLPlaque_7", "txtLVelocity_0", 2},
        {"txtLVelocity_7", "cmbCardioTitle", 2},
        {"txtInterpretationR", "", 3},
        {"dtIndicDate", "", 0},
        {"txtWeight", "", 0},
        {"txtTown", "", 0},
    };
    const examstest::Charged r = chargeLower();
    Script script;
    open<frmExamArterialLower>(script, "I", first(r), [&](frmExamArterialLower& f) {
        expectEnterWalk(f, cases);
        // Enter in an interpretation starts a new line; a check box keeps its tick.
        EXPECT_EQ(shownIn(f, "txtInterpretationR"), "\n");
        expectTickKeptByEnter(f, "chkRiskFactor_2");
        EXPECT_EQ(QApplication::focusWidget(), box<QCheckBox>(f, "chkRiskFactor_3"));
    });
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(ExamArterialLower, AStoredResultDateOrABirthDateThatIsNoDateNeverStopsTheOpening)
{
    const examstest::Charged r = verifiedLower();
    conn().Execute("UPDATE Cardio..tbHrt_ExamArterialLower SET DateExam = ?, DateOfBirth = ?, RiskFactor2 = ? WHERE RequestNum = ?",
                   {"not a date", "31/02/1960", "2", r.request});
    Script script;
    open<frmExamArterialLower>(script, "I", saved(r.hospNum, r.idNum, r.request), [&](frmExamArterialLower& f) {
        // The log book's result date stays; the stored birth date is shown as stored.
        EXPECT_EQ(box<widgets::DateTimePicker>(f, "txtResultDate")->Value(), vb::Format(QDate::currentDate(), "mm/dd/yyyy") + " 12:00:00 AM");
        EXPECT_EQ(textOf(f, "txtBdate"), "31/02/1960");
        EXPECT_EQ(textOf(f, "txtRVelocity_0"), "120");
        EXPECT_TRUE(box<QCheckBox>(f, "chkRiskFactor_1")->isChecked());
    });
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(ExamArterialLower, ThePrintedReportShowsThePatientAnIndicationASegmentBothInterpretationsAndThePeople)
{
    const examstest::Charged r = chargeWardLower();
    Script script;
    examstest::Viewed viewed;
    open<frmExamArterialLower>(script, "I", first(r), [&](frmExamArterialLower& f) {
        typeIn(f, "txtRightIndic_0", "100 METERS");
        tick(f, "chkRiskFactor_0");
        typeIn(f, "txtRiskRemarks_0", "1 PACK A DAY");
        typeIn(f, "txtPulsesLeft_4", "ABSENT");
        typeIn(f, "txtRightResting", "130");
        typeIn(f, "txtLeftPressure_4", "0.62");
        typeIn(f, "txtExerciseSymptoms", "CALF PAIN AT 2 MIN");
        typeIn(f, "txtAorta_0", "2.1");
        typeIn(f, "txtRStenosis_3", "75");
        typeIn(f, "txtInterpretationR", "SEVERE SFA STENOSIS ON THE RIGHT.");
        typeIn(f, "txtInterpretationl", "OCCLUDED ANTERIOR TIBIAL ON THE LEFT.");
        readBy(f, "1001", 1);
        verifyAndPrint(script, f, viewed);
    });
    for (const char* text : {"RAMIREZ, BENJAMIN OCAMPO", "LOWER EXTREMITY ARTERIAL DUPLEX SCAN", "Claudication", "100 METERS",
                             "1 PACK A DAY", "ABSENT", "130 mmHg", "0.62", "CALF PAIN AT 2 MIN", "2.1", "SFA", "75",
                             "SEVERE SFA STENOSIS ON THE RIGHT.", "OCCLUDED ANTERIOR TIBIAL ON THE LEFT.", "DR. ROBERTO M. DELA CRUZ",
                             "Vascular Surgeon", "VILLANUEVA, ANNA MARIE", "GONZAGA, TERESITA"})
        EXPECT_TRUE(viewed.text.contains(text)) << text << " in " << viewed.text.toStdString();
    EXPECT_TRUE(viewed.text.contains(r.request));

    // The result viewer of the results inquiry shows the same report, printable.
    examstest::Viewed again;
    expectViewer(script, again);
    modHeartStart::gHeartViewer().ViewHeartResult(r.request);
    EXPECT_EQ(again.caption, kLowerWindow.viewer);
    EXPECT_TRUE(again.printable);
    EXPECT_EQ(again.text, viewed.text);
}

}  // namespace


namespace {

// Under Xvfb (QUARNELLE_TEST_PLATFORM=xcb, QUARNELLE_TEST_GRAB naming a PNG file): the ward's
// lower-limb arterial duplex charged, opened from the pending list, filled on its four tabs,
// verified and printed; each tab and the report's first page grabbed.
class ExamArterialLowerScreen : public ExamArterialLower {};

TEST_F(ExamArterialLowerScreen, AWardScanOpenedFromThePendingListFilledVerifiedAndPrinted)
{
    const examstest::Charged r = chargeWardLower();
    frmResultEntry& list = pendingListAt(r.request);

    Script script;
    examstest::Viewed printed;
    bool opened = false;
    onScreen<frmExamArterialLower>(script, opened, 1600, 1000, [&](frmExamArterialLower& f, QWidget* w) {
        type(f, "txtFileNum", "AL-0042");
        type(f, "txtTapeNum", "T-7");
        typeIn(f, "txtRightIndic_0", "100 M");
        typeIn(f, "txtLeftIndic_0", "50 M");
        typeIn(f, "txtLeftIndic_3", "HEEL");
        tick(f, "chkRiskFactor_0");
        typeIn(f, "txtRiskRemarks_0", "20 PACK-YEARS");
        tick(f, "chkRiskFactor_1");
        for (const auto& [box, value] : {std::pair{"txtPulsesRight_0", "2+"}, {"txtPulsesRight_1", "2+"}, {"txtPulsesRight_2", "1+"},
                                         {"txtPulsesLeft_0", "2+"}, {"txtPulsesLeft_1", "1+"}, {"txtPulsesLeft_4", "0"}})
            typeIn(f, box, value);
        grabScreen(w, "details1");
        for (const auto& [box, value] : {std::pair{"txtRightResting", "140"}, {"txtLeftResting", "138"}, {"txtRightPressure_0", "120"},
                                         {"txtLeftPressure_0", "80"}, {"txtRightPressure_4", "0.86"}, {"txtLeftPressure_4", "0.58"},
                                         {"txtExerciseSymptoms", "LEFT CALF PAIN AT 2 MINUTES"}})
            typeIn(f, box, value);
        grabScreen(w, "details2");
        for (const auto& [box, value] : {std::pair{"txtAorta_0", "2.0"}, {"txtRVelocity_3", "180"}, {"txtRStenosis_3", "50-69"},
                                         {"txtLVelocity_3", "40"}, {"txtLStenosis_3", "100"}, {"txtLPlaque_3", "CALCIFIED"}})
            typeIn(f, box, value);
        grabScreen(w, "details3");
        typeIn(f, "txtInterpretationR", "MODERATE STENOSIS OF THE RIGHT SUPERFICIAL FEMORAL ARTERY.");
        typeIn(f, "txtInterpretationl", "OCCLUSION OF THE LEFT SUPERFICIAL FEMORAL ARTERY\nWITH COLLATERAL FLOW.");
        type(f, "txtReaderId", "1001");
        enter(f, "txtReaderId");
        box<QComboBox>(f, "cmbCardioTitle")->setCurrentIndex(1);
        grabScreen(w, "interpretation");
        verifyAndPrint(script, f, printed);
        // The whole result on one page.
        EXPECT_EQ(grabReport("\\ResultArterialLower.rpt", r.request), 1);
        f.Unload();
    });
    list.cmdProcess->click();
    EXPECT_TRUE(opened);
    EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"}, {kSaved, "Message"}}));
    EXPECT_TRUE(printed.printable);
    EXPECT_TRUE(printed.text.contains("OCCLUSION OF THE LEFT SUPERFICIAL FEMORAL ARTERY")) << printed.text.toStdString();
    EXPECT_EQ(rows("SELECT FormType, VerifyByID FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?", {r.request}),
              QStringList{"I|READER2"});
}

}  // namespace
