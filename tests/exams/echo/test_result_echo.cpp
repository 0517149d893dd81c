// The echocardiogram window's own part: height and weight on the log book row, its record through
// the window, the "Others" study box, the tape number after each save, "Form 2" and its report.
#include <QCheckBox>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

#include "charging/request_save_test.h"
#include "exams/echo/clsECHO.h"
#include "exams/echo/frmEchoMeasurement.h"
#include "exams/echo/frmResultECHO.h"
#include "exams/exam_test.h"
#include "platform/ui/vbconst.h"
#include "support/procedure_spy.h"

namespace {

using examstest::Messages;
using examstest::Script;

// The demo's 2D echo of 2400117 (100231, SANTIAGO): on the log book, read by Dr. 1002, not
// verified.
const QString kEcho = "Q24-0102";

// The 23 columns in the class's order.
const QStringList kColumns{"OthersStudy", "Fair", "Good", "Poor", "RequestNum", "FileNum", "TapeNum", "DateExam", "BSA", "MMode",
                           "Dimensional2", "Combined", "ContrastStudy", "ClinicalImpression", "CardiacFindings", "RhythmSinus",
                           "RhythmFlb", "RhythmOthers", "HR", "BP", "InformationDesired", "PertinentFindings", "Interpretation"};

// Drives the echocardiogram window as a user would and then reads its rows back from the database.
// The window tests open it with first(...) for a newly charged request or saved(...) for one
// already on the log book, act inside the lambda while it is open, and check messages and rows
// there or afterwards. Answers, viewers and signatures are queued on the Script before the click
// that raises them. Tests on the demo's echo put its stored row into a known state with storeEcho,
// and echoColumn and logBook read the results.
class ResultECHO : public examstest::ExamFixture {
protected:
    // The ward's 2D echo of 2400131 (100290, WARD-6), requested by Dr. 1003, taken over.
    examstest::Charged chargeWardEcho() { return charge("100290", "2400131", "I", "1003", "NR24-0312", "2"); }

    // The stored echocardiogram row of the demo's echo, as an earlier save and tape update left it.
    void storeEcho(std::map<QString, QString> values)
    {
        // The map is taken by value, so forcing the request number here replaces one the caller
        // gave without touching the caller's map.
        values["RequestNum"] = kEcho;
        QStringList cols, marks;
        db::Params p;
        // One pass fills names, marks and parameters, so they stay in step: {Good: "1", Poor: "0"}
        // becomes "Good, Poor, RequestNum" with "?, ?, ?" and three values in that order.
        for (const auto& [c, v] : values) {
            cols << c;
            marks << "?";
            p << v;
        }
        // The old row goes first, so a test that stores several cases in turn carries nothing
        // over. Columns the map doesn't name are left out of the INSERT and take the table's
        // default.
        conn().Execute("DELETE FROM Cardio..tbHrt_ExamEchocardiogram WHERE RequestNum = ?", {kEcho});
        conn().Execute("INSERT INTO Cardio..tbHrt_ExamEchocardiogram (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")", p);
    }
    // The column text is pasted into the SELECT, so it may be a list; several values come back
    // joined by "|", as in "0|TRANSESOPHAGEAL|1|0". "-" means there is no row, which keeps that
    // apart from a column stored empty.
    QString echoColumn(const QString& request, const QString& col)
    {
        const QStringList r = rows("SELECT " + col + " FROM Cardio..tbHrt_ExamEchocardiogram WHERE RequestNum = ?", {request});
        return r.isEmpty() ? QString("-") : r[0];
    }
    // Works as echoColumn does, on the log book. Its "-" is how a test proves that a request was
    // never saved.
    QString logBook(const QString& request, const QString& cols)
    {
        const QStringList r = rows("SELECT " + cols + " FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?", {request});
        return r.isEmpty() ? QString("-") : r[0];
    }
    static QCheckBox* tick(ui::Form& f, const char* name) { return box<QCheckBox>(f, name); }
    // Save/Preview: the unprintable preview under the window's caption.
    void savePreview(Script& script, ui::Form& f)
    {
        // This method hides the fixture's own of the same name, so the qualified call is needed to
        // reach it. The preview is expected unprintable even for a verified result: the "Form 2"
        // test comes here after a verification.
        examstest::Viewed preview;
        ExamFixture::savePreview(script, f, preview);
        EXPECT_FALSE(preview.printable);
        EXPECT_EQ(preview.caption, "ECHOCARDIOGRAM");
    }
};

TEST_F(ResultECHO, HeightAndWeightStartEmptyOnAFirstResultGoToTheLogBookAndComeBackOnReopening)
{
    const examstest::Charged r = chargeWardEcho();
    Script script;
    // The request has no log book row yet, so the window has no earlier height or weight to show;
    // the save inside creates the row.
    open<frmResultECHO>(script, "A", first(r), [&](frmResultECHO& f) {
        EXPECT_EQ(f.window()->windowTitle(), "ECHOCARDIOGRAM");
        EXPECT_EQ(textOf(f, "txtHeight"), "");
        EXPECT_EQ(textOf(f, "txtWeight"), "");
        // On the details tab, not in the header; the header's blood pressure is hidden.
        EXPECT_TRUE(box<QWidget>(f, "tabDetails")->isAncestorOf(box(f, "txtHeight")));
        EXPECT_FALSE(box(f, "txtBP")->isVisible());
        type(f, "txtHeight", "165 cm");
        type(f, "txtWeight", "58 kg");
        type(f, "txtBSA", "1.63");
        savePreview(script, f);
    });
    EXPECT_EQ(logBook(r.request, "Height, Weight, FormType"), "165 cm|58 kg|A");
    // The result date without its time, in the record and on the log book.
    const QString today = QDate::currentDate().toString("MM/dd/yyyy");
    EXPECT_EQ(echoColumn(r.request, "DateExam"), today);
    // The log book gives the date back with a midnight time, so "03/05/2024" would read
    // "03/05/2024 12:00:00 AM". Any time of day saved with it would break the comparison.
    EXPECT_EQ(logBook(r.request, "ResultDate"), today + " 12:00:00 AM");

    // Reopening by the three numbers loads height and weight from the log book row and the body
    // surface area from the echocardiogram row.
    open<frmResultECHO>(script, "A", saved(r.hospNum, r.idNum, r.request), [&](frmResultECHO& f) {
        EXPECT_EQ(textOf(f, "txtHeight"), "165 cm");
        EXPECT_EQ(textOf(f, "txtWeight"), "58 kg");
        EXPECT_EQ(textOf(f, "txtBSA"), "1.63");
        // Changing them leaves the body surface area as typed.
        type(f, "txtHeight", "170 cm");
        EXPECT_EQ(textOf(f, "txtBSA"), "1.63");
        savePreview(script, f);
    });
    // Only the height was retyped. The weight was loaded into its box and must survive the second
    // save.
    EXPECT_EQ(logBook(r.request, "Height, Weight"), "170 cm|58 kg");
    EXPECT_EQ(shown(script), (Messages{{"Data Successfully Saved.", "Message"}, {"Data Successfully Saved.", "Message"}}));
}

// Guards against a save that loses or moves what the user didn't touch. It compares both the
// values handed to the procedure and the row afterwards.
TEST_F(ResultECHO, AReopenedResultSavedUntouchedSendsItsTwentyTwoValuesBackHiddenBoxesIncluded)
{
    std::map<QString, QString> stored;
    // Each column gets a text of its own, such as "BSA it's", so two swapped columns show up, and
    // the apostrophe shows whether the text passes through unchanged.
    for (const QString& c : kColumns)
        stored[c] = c + " it's";
    // Tick boxes can only give back "1" or "0", so the flags replace their texts. The two values
    // are mixed within the quality, study and rhythm groups so that a swap inside a group can be
    // noticed.
    for (const char* flag : {"Fair", "MMode", "Combined", "ContrastStudy", "RhythmFlb"})
        stored[flag] = "1";
    for (const char* flag : {"Good", "Poor", "Dimensional2", "RhythmSinus", "RhythmOthers"})
        stored[flag] = "0";
    // A fixed past date shows that saving a reopened result keeps its examination date instead of
    // putting today's.
    stored["DateExam"] = "03/05/2024";
    stored["TapeNum"] = "T-88";
    stored["RequestNum"] = kEcho;
    storeEcho(stored);
    QStringList calls;
    // The spy has to be in place before the save. It logs a call as its label and the bracketed
    // values, "save [..],[..]", which is the form the expected text is built in.
    testsupport::spyOnProcedures({{"save", "Cardio..sp_HrtExamEchoCardioGram"}}, calls);
    Script script;
    open<frmResultECHO>(script, "A", saved("100231", "2400117", kEcho), [&](frmResultECHO& f) { savePreview(script, f); });
    // The procedure's order, without the tape number.
    QStringList expected;
    for (const char* c : {"RequestNum", "FileNum", "DateExam", "BSA", "MMode", "Dimensional2", "Combined", "ContrastStudy",
                          "ClinicalImpression", "CardiacFindings", "RhythmSinus", "RhythmFlb", "RhythmOthers", "HR", "BP",
                          "InformationDesired", "PertinentFindings", "Interpretation", "Poor", "Fair", "Good", "OthersStudy"})
        expected << "[" + stored[c] + "]";
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0], "save " + expected.join(','));
    // This runs over all 23 columns, so it also covers "T-88", which isn't among the procedure's
    // values and still has to be there after the save.
    for (const QString& c : kColumns)
        EXPECT_EQ(echoColumn(kEcho, c), stored[c]) << c.toStdString();
}

TEST_F(ResultECHO, StoredBoxesOpenTickedAsTheirFieldsSayAndAStoredOthersEnablesItsBox)
{
    struct Case {
        const char* name;
        std::map<QString, QString> stored;
        std::map<QString, bool> ticked;
        bool othersEnabled;
        QString othersText;
    };
    // The "Others" box is enabled by the ContrastStudy flag and not by the presence of a name:
    // with "0" and "TEE" stored, the name is shown in a disabled box. Empty or unset flags open
    // unticked.
    const std::vector<Case> cases{
        {"empty quality and study fields", {{"Poor", ""}, {"Fair", ""}, {"Good", ""}},
         {{"chkPoor", false}, {"chkFair", false}, {"chkGood", false}, {"chkMode", false}, {"chkContrastStudy", false}}, false, ""},
        {"a stored Others", {{"ContrastStudy", "1"}, {"OthersStudy", "TEE"}, {"Good", "1"}, {"RhythmSinus", "1"}},
         {{"chkContrastStudy", true}, {"chkGood", true}, {"chkRhythmSinus", true}, {"chkPoor", false}}, true, "TEE"},
        {"a study name kept without Others", {{"ContrastStudy", "0"}, {"OthersStudy", "TEE"}, {"Poor", "1"}, {"Fair", "1"}},
         {{"chkContrastStudy", false}, {"chkPoor", true}, {"chkFair", true}}, false, "TEE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeEcho(c.stored);
        Script script;
        open<frmResultECHO>(script, "A", saved("100231", "2400117", kEcho), [&](frmResultECHO& f) {
            for (const auto& [name, on] : c.ticked)
                EXPECT_EQ(tick(f, name.toLatin1().constData())->isChecked(), on) << name.toStdString();
            EXPECT_EQ(box(f, "txtOthersStudy")->isEnabled(), c.othersEnabled);
            EXPECT_EQ(textOf(f, "txtOthersStudy"), c.othersText);
        });
        // Empty flags must load without an error message, and a window left unchanged must close
        // without a question.
        EXPECT_TRUE(script.messages().empty());
    }
}

TEST_F(ResultECHO, AStudyNameTypedUnderOthersIsSavedAfterOthersIsUnticked)
{
    const examstest::Charged r = chargeWardEcho();
    Script script;
    open<frmResultECHO>(script, "A", first(r), [&](frmResultECHO& f) {
        QCheckBox* others = tick(f, "chkContrastStudy");
        EXPECT_FALSE(box(f, "txtOthersStudy")->isEnabled());
        // The click lands 4 pixels from the left edge, on the tick mark itself. A click in the
        // middle of a wide check box could fall beside its label and do nothing.
        QTest::mouseClick(others, Qt::LeftButton, {}, QPoint(4, others->height() / 2));
        // The test stops here if the box stayed disabled, since a disabled box takes no typing and
        // the later checks would mean nothing.
        ASSERT_TRUE(box(f, "txtOthersStudy")->isEnabled());
        type(f, "txtOthersStudy", "TRANSESOPHAGEAL");
        // Unticking disables the box but leaves its text, and that text is what the save sends.
        QTest::mouseClick(others, Qt::LeftButton, {}, QPoint(4, others->height() / 2));
        EXPECT_FALSE(box(f, "txtOthersStudy")->isEnabled());
        EXPECT_EQ(textOf(f, "txtOthersStudy"), "TRANSESOPHAGEAL");
        QTest::mouseClick(tick(f, "chkMode"), Qt::LeftButton, {}, QPoint(4, 8));
        savePreview(script, f);
    });
    // The name is stored although its flag is "0", and the untouched Poor box is stored as "0",
    // not as an empty text.
    EXPECT_EQ(echoColumn(r.request, "ContrastStudy, OthersStudy, MMode, Poor"), "0|TRANSESOPHAGEAL|1|0");
}

// Runs the same two edits through each way of leaving or saving the window, then looks at the tape
// number and the verifier.
TEST_F(ResultECHO, TheTapeNumberIsWrittenAfterASaveThatCommittedAndOnlyThen)
{
    struct Case {
        const char* name;
        bool failingSave;
        QString button;     // cmdCancel, cmdSave or cmdVerify
        Messages messages;
        QString tape;       // TapeNum afterwards
        QString verifier;   // VerifyByID afterwards
    };
    // "T'9 " ends in a blank that has to reach the table untrimmed. A cancelled or failed save
    // keeps "T-OLD", and a failed one records no verifier.
    const std::vector<Case> cases{
        {"Cancel", false, "cmdCancel", {{"Changes will be ignored! Do you wish to exit?", "Warning"}}, "T-OLD", ""},
        {"Save/Preview", false, "cmdSave", {{"Data Successfully Saved.", "Message"}}, "T'9 ", ""},
        {"Verify", false, "cmdVerify", {{"Data Successfully Saved.", "Message"}}, "T'9 ", "READER1"},
        {"Verify whose save fails", true, "cmdVerify", {{"Data Not Successfully Saved.", "Message"}}, "T-OLD", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeEcho({{"TapeNum", "T-OLD"}, {"Interpretation", "NORMAL"}});
        // The Verify case leaves READER1 on this row, so without the reset the next case would
        // open a result that is already verified.
        conn().Execute("UPDATE Clinical_area..tbQuarnLogBook SET VerifyByID = NULL WHERE RequestNum = ?", {kEcho});
        Script script;
        open<frmResultECHO>(script, "A", saved("100231", "2400117", kEcho), [&](frmResultECHO& f) {
            // Typed as it is, apostrophe and blank included.
            type(f, "txtTapeNum", "T'9 ");
            type(f, "txtInterpretation", "MILD MR");
            // Held in an optional so that the failure can be lifted while the window is still
            // open, ahead of the second save.
            std::optional<requestsave::FailingProcedure> failing;
            if (c.failingSave)
                failing.emplace("Cardio..sp_HrtExamEchoCardioGram");
            examstest::Viewed preview;
            // Cancel raises a question, and Yes discards the edits; the other buttons raise a
            // message that takes OK.
            if (c.button == "cmdCancel")
                script.answer(vbYes);
            else
                script.answer(vbOK);
            if (c.button == "cmdSave")
                expectViewer(script, preview);
            if (c.button == "cmdVerify")
                expectSignature(script, "READER1", "reader1");
            click(f, c.button.toLatin1().constData());
            if (c.failingSave) {
                // A save after the failed one runs in full.
                failing.reset();
                // Checked before the second save, which would overwrite the row and hide a partial
                // write.
                EXPECT_EQ(echoColumn(kEcho, "Interpretation"), "NORMAL");
                ExamFixture::savePreview(script, f, preview);
                EXPECT_EQ(echoColumn(kEcho, "TapeNum, Interpretation"), "T'9 |MILD MR");
            }
        });
        Messages expected = c.messages;
        // The second save adds its own message after the failure.
        if (c.failingSave)
            expected.push_back({"Data Successfully Saved.", "Message"});
        EXPECT_EQ(shown(script), expected);
        // In the failed case the second save has already written "T'9 ", so the case's "T-OLD" no
        // longer describes the row and isn't compared.
        if (!c.failingSave)
            EXPECT_EQ(echoColumn(kEcho, "TapeNum"), c.tape);
        // The failed case still expects no verifier, so the plain Save/Preview that followed must
        // not complete the verification.
        EXPECT_EQ(logBook(kEcho, "VerifyByID"), c.verifier);
    }
}

TEST_F(ResultECHO, ATapeNumberTheServerRefusesRollsTheWholeSaveBack)
{
    storeEcho({{"TapeNum", "T-OLD"}, {"Interpretation", "NORMAL"}});
    // Read from the row and not assumed, so the check holds whatever height the demo data carries.
    const QString heightBefore = logBook(kEcho, "Height");
    Script script;
    open<frmResultECHO>(script, "A", saved("100231", "2400117", kEcho), [&](frmResultECHO& f) {
        type(f, "txtTapeNum", "T-10");
        type(f, "txtInterpretation", "MILD MR");
        type(f, "txtHeight", "165 cm");
        {
            // The refusal lasts until the closing brace, which lets the later save in the same
            // window succeed. No viewer is expected here, because a save that fails opens no
            // preview.
            examstest::RefusedUpdate refused(conn(), "Cardio", "tbHrt_ExamEchocardiogram", "TapeNum");
            script.answer(vbOK);
            click(f, "cmdSave");
        }
        // Nothing of the save is kept: not the record, not the log book's height.
        EXPECT_EQ(echoColumn(kEcho, "TapeNum, Interpretation"), "T-OLD|NORMAL");
        EXPECT_EQ(logBook(kEcho, "Height"), heightBefore);
        // Nothing is retyped: the boxes must still hold the edits after the failure, so this save
        // writes "T-10", "MILD MR" and "165 cm".
        savePreview(script, f);
    });
    EXPECT_EQ(shown(script), (Messages{{"Data Not Successfully Saved.", "Message"}, {"Data Successfully Saved.", "Message"}}));
    EXPECT_EQ(echoColumn(kEcho, "TapeNum, Interpretation"), "T-10|MILD MR");
    EXPECT_EQ(logBook(kEcho, "Height"), "165 cm");
}

TEST_F(ResultECHO, EnterMovesOnAndAnApostropheBecomesABackquoteInTheBoxesThatSaySo)
{
    // The second text is the control Enter should reach, empty where none is named, and the flag
    // tells whether an apostrophe is turned into a backquote: txtHeight goes to txtWeight and
    // filters, while txtTapeNum does neither.
    const std::vector<KeyCase> cases{
        {"txtLname", "chkMode", false},
        {"txtRhythmHR", "txtRhythmBP", true},
        {"txtRhythmBP", "txtHeight", true},
        {"txtHeight", "txtWeight", true},
        {"txtWeight", "txtBSA", true},
        {"txtBSA", "txtInterpretation", true, 1},
        {"txtDoctor", "", true},
        {"txtInterpretation", "", true, 1},
        {"txtTapeNum", "", false},
        {"txtFileNum", "", false},
    };
    const examstest::Charged r = chargeWardEcho();
    Script script;
    open<frmResultECHO>(script, "A", first(r), [&](frmResultECHO& f) {
        expectKeys(f, cases, "5", "txtInterpretation");
        // The other-study box, once enabled.
        QTest::mouseClick(tick(f, "chkContrastStudy"), Qt::LeftButton, {}, QPoint(4, 8));
        // Typing works only after the tick above has enabled the box; "5'" then shows as "5`".
        type(f, "txtOthersStudy", "5'");
        EXPECT_EQ(textOf(f, "txtOthersStudy"), "5`");
        enter(f, "txtOthersStudy");
        EXPECT_EQ(QApplication::focusWidget(), f.window()->findChild<QWidget*>("chkPoor"));
        // Height as typed with its apostrophe filtered, tape number as typed.
        type(f, "txtHeight", "5'4");
        type(f, "txtTapeNum", "T'4");
        savePreview(script, f);
    });
    // The backquote is what gets stored, not just shown: "5'4" reaches the log book as "5`4",
    // while the tape number keeps its apostrophe.
    EXPECT_EQ(logBook(r.request, "Height"), "5`4");
    EXPECT_EQ(echoColumn(r.request, "TapeNum"), "T'4");
}

TEST_F(ResultECHO, EnterInTheBSABoxPutsTheTabStripSecondInTheTabOrderAndTheHiddenBoxesTakeTheirLengths)
{
    const examstest::Charged r = chargeWardEcho();
    Script script;
    open<frmResultECHO>(script, "A", first(r), [&](frmResultECHO& f) {
        expectEnterPutsTheTabStripSecond(f, "txtBSA", "1.56");
        auto* tabs = box<QTabWidget>(f, "SSTab1");

        // The three boxes below the page's edge, brought into sight to be typed in.
        QWidget* below = f.window()->findChild<QWidget*>("fraBelow");
        // The frame is hidden in normal use, and hidden boxes can't take the keyboard, so it is
        // shown for the length of this check.
        below->setVisible(true);
        // Enter in the BSA box leads to the interpretation on the second page, so the first page
        // is brought back.
        tabs->setCurrentIndex(0);
        const std::vector<std::pair<const char*, int>> limits{
            {"txtClinicalFindings", 300}, {"txtCardiacFindings", 300}, {"txtInformationDesired", 100}};
        for (const auto& [name, limit] : limits) {
            SCOPED_TRACE(name);
            // Twenty characters too many are typed, and the surplus is dropped while the start is
            // kept: 120 typed into txtInformationDesired leave 100.
            type(f, name, QString(limit + 20, 'X'));
            EXPECT_EQ(textOf(f, name), QString(limit, 'X'));
        }
        below->setVisible(false);
    });
}

TEST_F(ResultECHO, FormTwoOpensTheMeasurementsOfTheRequestAndAVerificationThereVerifiesTheWindow)
{
    using Inputs = examstest::MModeInputs;
    const examstest::Charged r = chargeWardEcho();
    const QString today = QDate::currentDate().toString("MM/dd/yyyy");
    Script script;
    // Filled by expectMMode with what the window hands to the dialog on opening.
    Inputs seen;
    // A result never saved: nothing is saved before or after.
    open<frmResultECHO>(script, "A", first(r), [&](frmResultECHO& f) {
        type(f, "txtFileNum", " F-12 ");
        type(f, "txtTapeNum", " TP-3 ");
        // Queued before the click, because the dialog is modal and the click doesn't return until
        // it closes.
        expectMMode(script, seen);
        click(f, "cmdForm2");
    });
    // The file and tape numbers are handed over without their outer blanks, whereas a save keeps
    // the tape number as typed. The last value is the verifier, still empty.
    EXPECT_EQ(seen, (Inputs{"2400131", today, r.request, "F-12", "TP-3", ""}));
    EXPECT_EQ(logBook(r.request, "RequestNum"), "-");
    EXPECT_TRUE(script.messages().empty());

    // A saved result verified in the dialog: the window is verified, its next Save/Preview asks
    // the signature, its next "Form 2" hands the verifier.
    open<frmResultECHO>(script, "A", saved("100231", "2400117", kEcho), [&](frmResultECHO& f) {
        // Kept from before the dialog, since a verification there adds " / " and the verifier's
        // name to this box.
        const QString technician = textOf(f, "txtTechnician");
        expectMMode(script, seen, [&](frmEchoMeasurement& d) {
            expectSignature(script, "READER1", "reader1");
            QTest::mouseClick(d.window()->findChild<QPushButton*>("cmdVerify"), Qt::LeftButton);
        });
        click(f, "cmdForm2");
        // The inputs were taken as the dialog opened, before it was verified, so the verifier is
        // still empty although the result now has one.
        EXPECT_EQ(seen.verifiedBy, "");
        EXPECT_EQ(textOf(f, "txtTechnician"), technician + " / DELA CRUZ, ROBERTO MANALO");
        script.answer(vbOK);
        // A second Verify only reports that the result is verified, so no signature is queued for
        // it.
        click(f, "cmdVerify");
        // Another reader signs this save, yet the verifier handed to the next dialog and the one
        // on the log book stay READER1.
        expectSignature(script, "READER2", "reader2");
        savePreview(script, f);
        expectMMode(script, seen);
        click(f, "cmdForm2");
        EXPECT_EQ(seen.verifiedBy, "READER1");
        EXPECT_EQ(seen.admit, "2400117");
    });
    EXPECT_EQ(shown(script), (Messages{{"Result is already verified..", "Message"}, {"Data Successfully Saved.", "Message"}}));
    EXPECT_EQ(logBook(kEcho, "VerifyByID"), "READER1");
}

TEST_F(ResultECHO, TheReportPrintsThePatientMeasuresStudyRhythmInterpretationAndSignatures)
{
    const examstest::Charged r = chargeWardEcho();
    Script script;
    examstest::Viewed printed;
    open<frmResultECHO>(script, "A", first(r), [&](frmResultECHO& f) {
        type(f, "txtFileNum", "E-501");
        type(f, "txtTapeNum", "TP-12");
        QTest::mouseClick(tick(f, "chk2Dimensional"), Qt::LeftButton, {}, QPoint(4, 8));
        QTest::mouseClick(tick(f, "chkGood"), Qt::LeftButton, {}, QPoint(4, 8));
        QTest::mouseClick(tick(f, "chkRhythmSinus"), Qt::LeftButton, {}, QPoint(4, 8));
        type(f, "txtRhythmHR", "72");
        type(f, "txtRhythmBP", "120/80");
        type(f, "txtHeight", "160");
        type(f, "txtWeight", "55");
        type(f, "txtBSA", "1.56");
        // The interpretation and the reader are entered from the second page, so it is brought
        // forward first.
        box<QTabWidget>(f, "SSTab1")->setCurrentIndex(1);
        type(f, "txtInterpretation", "NORMAL LEFT VENTRICULAR SIZE AND FUNCTION.");
        type(f, "txtReaderId", "1001");
        // Enter completes the reader's id; the report is then expected to print the doctor's name.
        enter(f, "txtReaderId");
        verifyAndPrint(script, f, printed);
        EXPECT_EQ(echoColumn(r.request, "TapeNum"), "TP-12");
    });
    EXPECT_EQ(shown(script), (Messages{{"Data Successfully Saved.", "Message"}, {"Data Successfully Saved.", "Message"}}));
    // Printing after a verification gives a printable report, in contrast to the Save/Preview
    // case.
    EXPECT_TRUE(printed.printable);
    EXPECT_EQ(printed.caption, "ECHOCARDIOGRAM");
    // Label and value are searched as one text, such as "Tape # TP-12", so a value printed under
    // the wrong label fails. The order of the parts on the page isn't checked.
    for (const QString& expected :
         {QString("Santa Quarnelle Medical Center"), QString("ECHOCARDIOGRAM"), r.request, QString("100290"), QString("2400131"),
          QString("2D ECHO WITH DOPPLER"), QString("File # E-501"), QString("Tape # TP-12"), QString("Height 160"), QString("Weight 55"),
          QString("BSA: 1.56"), QString("HR: 72"), QString("BP: 120/80"), QString("Type of Study 2D Echo Doppler"),
          QString("Technical Quality Of Study Good"), QString("Rhythm Sinus"), QString("NORMAL LEFT VENTRICULAR SIZE AND FUNCTION."),
          QString("DR. ROBERTO M. DELA CRUZ"), QString("GONZAGA, TERESITA Verified by")})
        EXPECT_TRUE(printed.text.contains(expected)) << expected.toStdString() << " in " << printed.text.toStdString();
}

TEST_F(ResultECHO, TheRecordSendsTwentyTwoValuesWithoutTheTapeNumber)
{
    // The record is a shared one, reached by reference, so values set here would outlive the test
    // if the failed search at the end didn't empty them.
    clsECHO& e = modHeartStart::gECHO();
    ASSERT_EQ(e.count(), 23);
    for (int i = 0; i < e.count(); ++i)
        EXPECT_EQ(e.name(i), kColumns[i]);
    // Numbered values show which field went where: the list must start with "v4" (RequestNum), end
    // with "v0" (OthersStudy) and lack "v6" (TapeNum).
    for (int i = 0; i < e.count(); ++i)
        e.setValue(i, QString("v%1").arg(i));
    const QStringList sent = e.saveValues();
    ASSERT_EQ(sent.size(), 22);
    EXPECT_EQ(sent.first(), e.RequestNum());
    EXPECT_EQ(sent.last(), e.OthersStudy());
    EXPECT_FALSE(sent.contains(e.TapeNum()));
    // A search that finds nothing returns false and also empties all the fields, so values of the
    // record held before can't be taken for the one searched.
    EXPECT_FALSE(e.SearchECHO("Q24-0999"));
    for (int i = 0; i < e.count(); ++i)
        EXPECT_EQ(e.value(i), "") << e.name(i).toStdString();
}

}  // namespace

namespace {

// Under Xvfb (QUARNELLE_TEST_PLATFORM=xcb, QUARNELLE_TEST_GRAB naming a PNG file): the ward's 2D
// echo taken over and charged, opened as the pending list opens it, measurements typed through
// "Form 2", saved, verified and printed; the window, the dialog and the report page grabbed.
class ResultECHOScreen : public ResultECHO {};

TEST_F(ResultECHOScreen, AWardEchoEnteredWithItsMeasurementsVerifiedAndPrinted)
{
    const examstest::Charged r = chargeWardEcho();
    Script script;
    examstest::Viewed printed;
    open<frmResultECHO>(script, "A", first(r), [&](frmResultECHO& f) {
        // The window gets a fixed size so that the grabbed pictures have the same dimensions from
        // run to run.
        QWidget* w = fitted(f, 1024, 768);
        type(f, "txtFileNum", "E-501");
        type(f, "txtTapeNum", "TP-12");
        QTest::mouseClick(tick(f, "chk2Dimensional"), Qt::LeftButton, {}, QPoint(4, 8));
        QTest::mouseClick(tick(f, "chkGood"), Qt::LeftButton, {}, QPoint(4, 8));
        QTest::mouseClick(tick(f, "chkRhythmSinus"), Qt::LeftButton, {}, QPoint(4, 8));
        type(f, "txtRhythmHR", "72");
        type(f, "txtRhythmBP", "120/80");
        type(f, "txtHeight", "160");
        type(f, "txtWeight", "55");
        type(f, "txtBSA", "1.56");
        grabScreen(w, "details");
        // Registered before "Form 2" is clicked further down; the handler runs while the modal
        // dialog is open.
        script.onModal<frmEchoMeasurement>([&](frmEchoMeasurement& d) {
            picktest::showActive(d);
            box<QTabWidget>(d, "SSTab1")->setCurrentIndex(0);
            type(d, "txtRVWall_Dia", "0.6");
            type(d, "txtLV_Dia", "4.8");
            type(d, "txtLV_Sys", "3.1");
            type(d, "txtLV_EF", "64");
            grabScreen(d.window(), "form2");
            // The answer and the viewer are both queued before the dialog's save, which raises its
            // message and then shows the measurements.
            script.answer(vbOK);
            examstest::Viewed measurements;
            expectViewer(script, measurements);
            QTest::mouseClick(d.window()->findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
            EXPECT_TRUE(measurements.text.contains("4.8")) << measurements.text.toStdString();
            // Closes the dialog so that the click on "Form 2" can return and the test can go on in
            // the main window.
            d.Unload();
        });
        click(f, "cmdForm2");
        box<QTabWidget>(f, "SSTab1")->setCurrentIndex(1);
        type(f, "txtInterpretation", "NORMAL LEFT VENTRICULAR SIZE AND FUNCTION. EJECTION FRACTION 64%.");
        type(f, "txtReaderId", "1001");
        enter(f, "txtReaderId");
        grabScreen(w, "interpretation");
        verifyAndPrint(script, f, printed);
        grabReport("\\ResultECHO.rpt", r.request);
    });
    // The first message is the dialog's, with its own wording; the other two come from the
    // window's verify and print.
    EXPECT_EQ(shown(script), (Messages{{"Data was saved.", "Message"}, {"Data Successfully Saved.", "Message"},
                                       {"Data Successfully Saved.", "Message"}}));
    EXPECT_TRUE(printed.printable);
    // The dialog saved before the window did, so "TP-12" in the measurement row can only have come
    // from the window's unsaved tape box.
    EXPECT_EQ(rows("SELECT LVDiameter_Dia, TapeNum FROM Cardio..tbHrt_EchoPartnerMeasurement WHERE RequestNum = ?", {r.request}),
              QStringList{"4.8|TP-12"});
    EXPECT_EQ(logBook(r.request, "VerifyByID, Height"), "READER2|160");
}

}  // namespace
