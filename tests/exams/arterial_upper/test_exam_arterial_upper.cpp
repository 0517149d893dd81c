// The upper-limb arterial duplex window driven as the technician and the reader drive it: the
// fistula window's tabs with the previous scan's date in a picker, its controls through a save and
// a reopening, a first result straight after a reopened one, Enter along its own order, its
// printed report, and a scan charged, resulted from the pending list, verified and printed. Its
// save, race and button tables are the lower-limb window's, run for each duplex window
// (tests/exams/arterial_lower).
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include "exams/arterial_upper/frmExamArterialUpper.h"
#include "exams/arterial_upper/upper_limb_record.h"
#include "exams/arterial_upper/upper_duplex_test.h"
#include "exams/exam_test.h"
#include "platform/ui/vbconst.h"
#include "platform/vb/vb.h"
#include "platform/widgets/datetimepicker.h"
#include "results/clsHeartViewer.h"

namespace {

using examstest::Messages;
using examstest::Script;

// The text of the box a save puts up. Tests compare the whole list from shown(script) with it, so
// one save too many or too few fails them.
const QString kSaved = "Data Successfully Saved.";
// The technician expected on a first result although no test types it; the log book row of the
// same save holds TECH1 as its user.
const QString kTech = "VILLANUEVA, ANNA MARIE";

// Both charges are for item "9" but for different patients and doctors, so a test can hold two
// results side by side and tell which one a value came from.
class ExamArterialUpper : public upperduplextest::UpperDuplexFixture {
protected:
    // The upper-limb arterial duplex scan (item 9) of 2400131 (RAMIREZ, WARD-6), charged at the
    // section by Dr. 1005.
    examstest::Charged chargeUpper() { return charge("100290", "2400131", "I", "1005", {}, "9"); }
    // One for the out-patient DE LEON, by Dr. 1004.
    examstest::Charged chargeOutUpper() { return charge("100301", "O2400512", "O", "1004", {}, "9"); }

    // Keyed by field name. Looking up a missing field with [] adds it as an empty text, so an
    // expected "" proves something only once the row is known to be complete.
    std::map<QString, QString> stored(const QString& request) { return storedFields<clsArterialUpper>(request); }

    // Fetched as the picker itself, since the tests need isBlank() and Value() and not only the
    // text on show.
    static widgets::DateTimePicker* indicDate(frmExamArterialUpper& f) { return box<widgets::DateTimePicker>(f, "dtIndicDate"); }
};

TEST_F(ExamArterialUpper, EachControlIsSavedInItsFieldAndShownAgainAFormattedConclusionAsItsText)
{
    // One row drives three steps: the typing, the check of the stored row and the check after
    // reopening. Controls count from 0 and fields from 1, so txtRStenosis_4 goes with RStenosis5.
    struct Case {
        const char* control;
        const char* caption;  // the check box's, or ""
        const char* field;
        QString typed;  // "" ticks a check box
        QString stored;
    };
    // The record keeps dates as text, so the expected date is built in the same mm/dd/yyyy form.
    const QString today = vb::Format(QDate::currentDate(), "mm/dd/yyyy");
    // The values are picked for their risks: the apostrophe in O'50 would end a quoted SQL text,
    // the left conclusion holds a line break, and the date is typed as bare digits, 11202023, to
    // be stored as 11/20/2023.
    const std::vector<Case> cases{
        {"txtRStenosis_4", "", "RStenosis5", "O'50", "O'50"},
        {"txtLVelocity_0", "", "LVelocity1", "112", "112"},
        {"chkRiskFactor_4", "Angina/MI", "RiskFactor5", "", "1"},
        {"txtRiskRemarks_4", "", "RiskRemarks5", "MI 2019, ON ASPIRIN", "MI 2019, ON ASPIRIN"},
        {"chkRiskFactor_0", "Smoking", "RiskFactor1", "", "1"},
        {"txtRightIndic_11", "", "RightIndic12", "SCAN 2023", "SCAN 2023"},
        {"txtPulsesLeft_2", "", "PulsesLeft3", "1+", "1+"},
        {"dtIndicDate", "", "IndicationDate", "11202023", "11/20/2023"},
        {"txtIndicCatNo", "", "IndicationCatNo", "C-2231", "C-2231"},
        {"txtLeftConclusion", "", "LeftConclusion", "NORMAL LEFT\nARTERIES.", "NORMAL LEFT\nARTERIES."},
    };
    const examstest::Charged r = chargeUpper();
    Script script;
    examstest::Viewed viewed;
    // "J" is the form type that the log book row holds for this window. first() opens a charge
    // that has no result yet; saved() reopens one that has.
    open<frmExamArterialUpper>(script, "J", first(r), [&](frmExamArterialUpper& f) {
        EXPECT_EQ(f.window()->windowTitle(), "Upper Extremity Arterial Duplex Scan Report");
        auto* tabs = box<QTabWidget>(f, "SSTab1");
        // A failed ASSERT leaves only this lambda, so the body of the test after open() still
        // runs.
        ASSERT_EQ(tabs->count(), 3);
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ((QStringList{tabs->tabText(0), tabs->tabText(1), tabs->tabText(2)}), (QStringList{"&DETAILS 1", "&Details 2", "Details 3"}));
        // The previous scan's date opens blank.
        EXPECT_TRUE(indicDate(f)->isBlank());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.control);
            // An empty caption has '\0' as its first character, which skips the check for controls
            // that are not check boxes.
            if (c.caption[0])
                EXPECT_EQ(box<QCheckBox>(f, c.control)->text(), c.caption);
            // An empty typed text stands for a tick, so this table cannot ask for a text box to be
            // cleared.
            if (c.typed.isEmpty())
                tick(f, c.control);
            else
                typeIn(f, c.control, c.typed);
        }
        // Read before the save, so that a date taken wrongly by the picker is told apart from one
        // stored wrongly.
        EXPECT_EQ(indicDate(f)->Value(), "11/20/2023");
        pasteFormatted(f, "txtRightConclusion", "<b>PATENT</b> <i>RADIAL ARTERY</i>");
        savePreview(script, f, viewed);
    });
    std::map<QString, QString> row = stored(r.request);
    // Stops here if the row is missing or short, because the [] lookups below would quietly add
    // empty fields in its place.
    ASSERT_EQ(row.size(), 96u);
    for (const Case& c : cases)
        EXPECT_EQ(row[c.field], c.stored) << c.field;
    // The tags pasted as formatting are gone and the words are kept with their single space.
    EXPECT_EQ(row["RightConclusion"], "PATENT RADIAL ARTERY");
    // A risk factor nobody ticked is stored as "0", not as an empty text.
    EXPECT_EQ(row["RiskFactor2"], "0");
    // The exam date carries a fixed midnight time, not the time of the save.
    EXPECT_EQ(row["DateExam"], today + " 12:00:00 AM");

    // The same table is read back from the reopened window. The picker is compared by its Value();
    // a ticked box reads "1", as it is stored.
    open<frmExamArterialUpper>(script, "J", saved(r.hospNum, r.idNum, r.request), [&](frmExamArterialUpper& f) {
        for (const Case& c : cases) {
            if (QString(c.control) == "dtIndicDate")
                EXPECT_EQ(indicDate(f)->Value(), c.stored);
            else
                EXPECT_EQ(shownIn(f, c.control), c.stored) << c.control;
        }
        // Qt writes bold text as font-weight:700 in toHtml(), so its absence shows that the
        // formatting did not come back with the text.
        EXPECT_FALSE(box<QTextEdit>(f, "txtRightConclusion")->toHtml().contains("font-weight:700"));
        EXPECT_EQ(shownIn(f, "txtRightConclusion"), "PATENT RADIAL ARTERY");
    });
    // One box for the one save; reopening the result puts up none.
    EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"}}));
}

TEST_F(ExamArterialUpper, AFirstResultAfterAReopenedOneSendsNothingOfItAndShowsNoneOfItsPeople)
{
    // A result read by Dr. 1001 as "Consultant", verified, then reopened: the record and the log
    // book header now hold it.
    const examstest::Charged done = chargeUpper();
    Script script;
    examstest::Viewed viewed;
    // The 3 is the place of the title in the list counted from 0, which gives "Consultant" below;
    // the screen test passes 1 and gets "Vascular Surgeon".
    open<frmExamArterialUpper>(script, "J", first(done), [&](frmExamArterialUpper& f) {
        typeIn(f, "txtRVelocity_3", "64");
        typeIn(f, "dtIndicDate", "03072024");
        typeIn(f, "txtIndicCatNo", "C-1187");
        readBy(f, "1001", 3);
        // The answer and the signature are lined up before the click, because verifying asks for
        // them while click() is still running.
        script.answer(vbOK);
        expectSignature(script, "READER1", "reader1");
        click(f, "cmdVerify");
    });
    // Puts a date in the row by hand, so that the reopened record holds an update date that could
    // leak into the next result.
    conn().Execute("UPDATE Cardio..tbHrt_ExamArterialUpper SET DateUpdate = ? WHERE RequestNum = ?", {"03/08/2024", done.request});
    open<frmExamArterialUpper>(script, "J", saved(done.hospNum, done.idNum, done.request), [&](frmExamArterialUpper& f) {
        EXPECT_EQ(textOf(f, "txtReader"), "DR. ROBERTO M. DELA CRUZ");
        EXPECT_EQ(box<QComboBox>(f, "cmbCardioTitle")->currentText(), "Consultant");
    });
    // The record object is shared and outlives the window. This proves it still holds the old
    // result; without that, the checks on the next one could pass with nothing there to leak.
    ASSERT_EQ(modHeartStart::gArterialUpper().DateUpdate(), "03/08/2024");

    const examstest::Charged next = chargeOutUpper();
    open<frmExamArterialUpper>(script, "J", first(next), [&](frmExamArterialUpper& f) {
        // The doctor of this charge, not 1005 of the one before.
        EXPECT_EQ(textOf(f, "txtDoctorId"), "1004");
        EXPECT_EQ(textOf(f, "txtReaderId"), "");
        EXPECT_EQ(textOf(f, "txtReader"), "");
        EXPECT_EQ(box<QComboBox>(f, "cmbCardioTitle")->currentText(), "");
        EXPECT_EQ(textOf(f, "txtTechnician"), kTech);
        EXPECT_TRUE(indicDate(f)->isBlank());
        // The reopened result had "64" in this box.
        EXPECT_EQ(textOf(f, "txtRVelocity_3"), "");
        savePreview(script, f, viewed);
    });
    // One box from verifying the first result and one from saving the second; the reopening
    // between them adds none.
    EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"}, {kSaved, "Message"}}));
    // Walks every stored field rather than a chosen few, so a leftover in any of them is caught.
    // The four skipped are filled for an untouched result too.
    for (const auto& [field, value] : stored(next.request)) {
        if (field == "RequestNum" || field == "DateExam" || field == "DateOfBirth" || field == "PatAge")
            continue;
        // Risk factors are the one group whose untouched form is "0"; the others must be empty.
        EXPECT_EQ(value, field.startsWith("RiskFactor") ? "0" : "") << field.toStdString();
    }
    // The row comes back as one text joined by "|": "J|||TECH1|" is form J, no reader, no title,
    // user TECH1 and no verifier.
    EXPECT_EQ(rows("SELECT FormType, CardioId, ReaderTitle, UserID, VerifyByID FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?",
                   {next.request}),
              QStringList{"J|||TECH1|"});
    // The reopened result is as it was.
    EXPECT_EQ(stored(done.request)["IndicationDate"], "03/07/2024");
    // The date set by hand is still there, so neither the reopening nor the other request's save
    // has changed this row.
    EXPECT_EQ(stored(done.request)["DateUpdate"], "03/08/2024");
}

TEST_F(ExamArterialUpper, ThePreviousScansDateStaysBlankUntilPickedAndStoredTextsTheControlsCannotTakeLeaveThemClear)
{
    // One request has its date left alone and the other has it picked, so the two stored forms can
    // be compared.
    const examstest::Charged untouched = chargeUpper();
    const examstest::Charged picked = chargeOutUpper();
    Script script;
    examstest::Viewed viewed;
    open<frmExamArterialUpper>(script, "J", first(untouched), [&](frmExamArterialUpper& f) { savePreview(script, f, viewed); });
    open<frmExamArterialUpper>(script, "J", first(picked), [&](frmExamArterialUpper& f) {
        auto* date = indicDate(f);
        // One Up on a blank picker must give today itself and not a day beside it, as the stored
        // date shows further down.
        date->setFocus();
        QTest::keyClick(date, Qt::Key_Up);  // the pick starts from today
        typeIn(f, "txtRVelocity_3", "88");
        savePreview(script, f, viewed);
    });
    EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"}, {kSaved, "Message"}}));
    const QString today = vb::Format(QDate::currentDate(), "mm/dd/yyyy");
    // The blank picker is stored as an empty text; today's date does not slip in.
    EXPECT_EQ(stored(untouched.request)["IndicationDate"], "");
    EXPECT_EQ(stored(picked.request)["IndicationDate"], today);
    EXPECT_EQ(stored(picked.request)["RVelocity4"], "88");
    // The fistula's record is not touched.
    EXPECT_TRUE(storedFields<clsArterioFistula>(picked.request).empty());

    open<frmExamArterialUpper>(script, "J", saved(picked.hospNum, picked.idNum, picked.request), [&](frmExamArterialUpper& f) {
        EXPECT_EQ(indicDate(f)->Value(), today);
        EXPECT_EQ(shownIn(f, "txtRVelocity_3"), "88");
    });
    // The empty text reads back as blank, not as today.
    open<frmExamArterialUpper>(script, "J", saved(untouched.hospNum, untouched.idNum, untouched.request),
                               [&](frmExamArterialUpper& f) { EXPECT_TRUE(indicDate(f)->isBlank()); });

    // Stored texts the controls cannot take: the date picker stays blank, the result date keeps
    // the log book's, a risk factor other than "0", "1", "2" shows clear, and the rest loads; a
    // greyed "2" is kept.
    conn().Execute("UPDATE Cardio..tbHrt_ExamArterialUpper SET IndicationDate = ?, DateExam = ?, RiskFactor2 = ?, RiskFactor3 = ? "
                   "WHERE RequestNum = ?",
                   {"31/02/2023", "not a date", "2", "7", picked.request});
    // "31/02/2023" is no date in mm/dd order, as there is no month 31. RiskFactor2 holds "2" and
    // shows in chkRiskFactor_1; RiskFactor3 holds "7" and shows in chkRiskFactor_2.
    open<frmExamArterialUpper>(script, "J", saved(picked.hospNum, picked.idNum, picked.request), [&](frmExamArterialUpper& f) {
        EXPECT_TRUE(indicDate(f)->isBlank());
        EXPECT_EQ(box<widgets::DateTimePicker>(f, "txtResultDate")->Value(), today + " 12:00:00 AM");
        // The stored numbers are not Qt's: here 1 is ticked and 2 greyed, while
        // Qt::PartiallyChecked is 1 and Qt::Checked is 2. A plain cast would swap the two.
        EXPECT_EQ(box<QCheckBox>(f, "chkRiskFactor_1")->checkState(), Qt::PartiallyChecked);
        EXPECT_EQ(box<QCheckBox>(f, "chkRiskFactor_2")->checkState(), Qt::Unchecked);
        EXPECT_EQ(shownIn(f, "txtRVelocity_3"), "88");
        // This save writes back what the controls show, so texts they could not take are replaced
        // in the row.
        savePreview(script, f, viewed);
    });
    EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"}, {kSaved, "Message"}, {kSaved, "Message"}}));
    // A const map has no [], and at() throws on a missing field, so an absent field cannot pass
    // for an empty one.
    const std::map<QString, QString> row = stored(picked.request);
    EXPECT_EQ(row.at("IndicationDate"), "");
    EXPECT_EQ(row.at("DateExam"), today + " 12:00:00 AM");
    // The greyed state survives the round trip, while the "7" beside it becomes "0".
    EXPECT_EQ(row.at("RiskFactor2"), "2");
    EXPECT_EQ(row.at("RiskFactor3"), "0");
}

TEST_F(ExamArterialUpper, EnterMovesAlongTheWindowsOrderAndBringsUpTheTabOfItsTarget)
{
    // Each row is the control Enter is pressed in, the one that should get the focus and the tab
    // then in front. An empty target is a control that Enter does not leave. After the last risk
    // remark this window goes to cmdVerify, where the fistula window goes to the reader title.
    const std::vector<EnterCase> cases{
        {"txtRightIndic_11", "txtLeftIndic_0", 0},   {"txtLeftIndic_11", "chkRiskFactor_0", 0},
        {"chkRiskFactor_6", "txtPulsesRight_0", 0},  {"txtPulsesLeft_2", "txtIndicCatNo", 0},
        {"txtIndicCatNo", "txtRVelocity_0", 1},       {"txtRVelocity_4", "txtRReversal_0", 1},
        {"txtRStenosis_4", "txtLVelocity_0", 1},     {"txtLStenosis_4", "txtRightConclusion", 2},
        {"txtRiskRemarks_0", "txtRiskRemarks_1", 0}, {"txtRiskRemarks_6", "cmdVerify", 0},
        {"txtRightConclusion", "", 2},                 {"dtIndicDate", "", 0},
        {"txtFileNum", "", 0},
    };
    const examstest::Charged r = chargeUpper();
    Script script;
    open<frmExamArterialUpper>(script, "J", first(r), [&](frmExamArterialUpper& f) {
        expectEnterWalk(f, cases);
        // Tab from Verify goes on to the reader title.
        box<QWidget>(f, "cmdVerify")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* title = box<QComboBox>(f, "cmbCardioTitle");
        // A combo box can hand the focus to a widget inside it, so either the box or one of its
        // children is accepted.
        EXPECT_TRUE(QApplication::focusWidget() == title || title->isAncestorOf(QApplication::focusWidget()));
        // On a check box Enter keeps the tick.
        expectTickKeptByEnter(f, "chkRiskFactor_4");
        // Enter has moved on to the next check box as well as keeping the tick.
        EXPECT_EQ(QApplication::focusWidget(), box<QWidget>(f, "chkRiskFactor_5"));
    });
    // Walking through the window neither saves nor puts up any box.
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(ExamArterialUpper, TheResultDateShowsNoSecondsTheHeaderBoxesTakeTheTooltipColourAndTabPassesOverTheLookupButtons)
{
    const examstest::Charged r = chargeUpper();
    Script script;
    open<frmExamArterialUpper>(script, "J", first(r), [&](frmExamArterialUpper& f) {
        auto* picker = box<widgets::DateTimePicker>(f, "txtResultDate");
        // The 42 seconds must vanish from the text but stay in the value: 15:05:42 is shown as
        // 03:05:PM and read as 03:05:42 PM.
        picker->setValue(QDateTime(QDate(2005, 5, 9), QTime(15, 5, 42)));
        EXPECT_EQ(picker->text(), "05/09/2005 03:05:PM");
        EXPECT_EQ(picker->Value(), "05/09/2005 03:05:42 PM");

        // Every box of the two header bands on the tool tips' colour.
        const QColor info = f.window()->palette().color(QPalette::ToolTipBase);
        for (const char* name : {"txtLname", "txtSex", "txtHospNum", "txtTransDate", "txtOccupation", "txtHeight", "txtWeight", "txtBP",
                                 "txtBarangay", "txtZipCode", "txtTown", "txtFileNum", "txtTapeNum", "txtDoctorId", "txtDoctor",
                                 "txtReaderId", "txtReader"})
            EXPECT_EQ(box(f, name)->palette().color(QPalette::Base), info) << name;
        // The counterpart of the loop above: were all boxes painted in this colour, the loop would
        // pass and only this line would fail.
        EXPECT_NE(box(f, "txtRightIndic_0")->palette().color(QPalette::Base), info);

        // Tab from each box to the next; the "..." buttons are passed over, the technician line is not.
        const std::vector<std::pair<const char*, const char*>> tabs{
            {"cmdCancel", "txtTechnician"}, {"txtZipCode", "txtBarangay"}, {"txtBarangay", "txtDoctor"}, {"txtOccupation", "txtReader"},
            {"txtReaderId", "txtTown"}};
        for (const auto& [from, to] : tabs) {
            SCOPED_TRACE(from);
            QWidget* w = f.window()->findChild<QWidget*>(from);
            w->setFocus();
            // A real key press is sent, so the window's own handling of Tab is part of what is
            // tested.
            QTest::keyClick(w, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), f.window()->findChild<QWidget*>(to));
        }
        // From the technician line on to the tab strip.
        box(f, "txtTechnician")->setFocus();
        QTest::keyClick(box(f, "txtTechnician"), Qt::Key_Tab);
        // QTabWidget passes its focus to its tab bar, so the bar and not the tab widget is the
        // focus widget.
        EXPECT_EQ(QApplication::focusWidget(), box<QTabWidget>(f, "SSTab1")->tabBar());
    });
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(ExamArterialUpper, ThePrintedReportShowsThePatientAVelocityUnderRadialBothConclusionsAndTheVerifier)
{
    const examstest::Charged r = chargeUpper();
    Script script;
    examstest::Viewed printed;
    open<frmExamArterialUpper>(script, "J", first(r), [&](frmExamArterialUpper& f) {
        // Five different numbers, so a swapped column shows in the print: the fourth, 64, belongs
        // under Radial, the fourth heading.
        const char* velocities[] = {"92", "85", "70", "64", "58"};
        for (int k = 0; k < 5; ++k)
            typeIn(f, QString("txtRVelocity_%1").arg(k), velocities[k]);
        typeIn(f, "txtRightConclusion", "NORMAL RIGHT UPPER EXTREMITY ARTERIES.");
        typeIn(f, "txtLeftConclusion", "OCCLUDED LEFT RADIAL ARTERY.");
        verifyAndPrint(script, f, printed);
    });
    EXPECT_EQ(printed.caption, "Upper Extremity Arterial Duplex Scan Report");
    EXPECT_TRUE(printed.printable);
    // Headings and values are matched as runs of words with single spaces, so their order is
    // checked as well as their presence.
    for (const char* text : {"UPPER EXTREMITY ARTERIAL DUPLEX SCAN", "RAMIREZ, BENJAMIN OCAMPO", "Subclavian Axillary Brachial Radial Ulnar",
                             "Velocity (cm/sec) : 92 85 70 64 58", "NORMAL RIGHT UPPER EXTREMITY ARTERIES.", "OCCLUDED LEFT RADIAL ARTERY.",
                             "GONZAGA, TERESITA Verified by"})
        EXPECT_TRUE(printed.text.contains(text)) << text << " in " << printed.text.toStdString();
    EXPECT_TRUE(printed.text.contains(r.request));

    // The result viewer of the results inquiry shows the same report, printable.
    examstest::Viewed again;
    // Must come before the call below, which brings up the viewer that this fills "again" from.
    expectViewer(script, again);
    // Only the request number is handed over; the viewer has to find the right report from it.
    modHeartStart::gHeartViewer().ViewHeartResult(r.request);
    EXPECT_EQ(again.caption, "Upper Extremity Arterial Duplex Scan Report");
    EXPECT_TRUE(again.printable);
    // The whole text is compared, so the viewer may not differ from the print in any word.
    EXPECT_EQ(again.text, printed.text);
}

}  // namespace

namespace {

// The clerk charges an upper-limb arterial scan for a demo patient; the technician opens it from
// the pending list and fills the three tabs; READER1 verifies and READER2 prints. Under Xvfb
// (QUARNELLE_TEST_PLATFORM=xcb, QUARNELLE_TEST_GRAB naming a PNG file) the window is grabbed on
// each tab and the report's page rendered.
class ExamArterialUpperScreen : public ExamArterialUpper {
protected:
    // Each side has four rows of five: velocity, reversal, plaque and stenosis, in the order of
    // the vessels. The left fourth column is the occluded radial artery, with velocity 0 and
    // stenosis 100. Risk remarks go by index from 0, so 4 prints as Angina/MI.
    const upperduplextest::Scan kScan{"AU-0107",
                                      "T-9",
                                      {{"txtRightIndic_5", "NUMBNESS"}, {"txtLeftIndic_0", "ARM CLAUDICATION"}, {"txtLeftIndic_11", "DUPLEX 2023"}},
                                      "11202023",
                                      "C-2231",
                                      {{0, "30 PACK-YEARS"}, {4, "MI 2019"}},
                                      {"2+", "2+", "2+"},
                                      {"1+", "1+", "0"},
                                      {{{"110", "95", "80", "65", "60"},
                                        {"NONE", "NONE", "NONE", "NONE", "NONE"},
                                        {"NONE", "NONE", "NONE", "NONE", "NONE"},
                                        {"0", "0", "0", "0", "0"}}},
                                      {{{"260", "45", "30", "0", "25"},
                                        {"NONE", "NONE", "PRESENT", "", "NONE"},
                                        {"CALCIFIED", "MILD", "NONE", "", "NONE"},
                                        {"70-99", "0", "0", "100", "0"}}},
                                      "NORMAL RIGHT UPPER EXTREMITY ARTERIES.",
                                      "SEVERE LEFT SUBCLAVIAN STENOSIS WITH REVERSED VERTEBRAL FLOW.\nOCCLUDED LEFT RADIAL ARTERY."};
};

TEST_F(ExamArterialUpperScreen, AnUpperLimbScanChargedIsResultedFromThePendingListVerifiedAndPrinted)
{
    const examstest::Charged r = chargeUpper();
    frmResultEntry& list = pendingListAt(r.request);

    Script script;
    examstest::Viewed printed;
    bool opened = false;
    // Only sets up what to do once the window opens; the click on cmdProcess below opens it.
    onScreen<frmExamArterialUpper>(script, opened, 1600, 1000, [&](frmExamArterialUpper& f, QWidget*) {
        EXPECT_EQ(textOf(f, "txtLname"), "RAMIREZ");
        EXPECT_EQ(box<QWidget>(f, "Picture2")->palette().color(QPalette::Window), QColor(62, 118, 210));
        typeScan(f, kScan);
        // The reader and title are set before verifying, so that the report and the log book row
        // carry them.
        readBy(f, "1001", 1);
        verifyAndPrint(script, f, printed);
        EXPECT_EQ(grabReport("\\ResultArterialUpper.rpt", r.request), 1);  // one page
        // Closes the window so that the click that opened it can return.
        f.Unload();
    });
    list.cmdProcess->click();
    // If the window never opened, none of the checks inside the handler would have run; this makes
    // that a failure.
    EXPECT_TRUE(opened);
    EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"}, {kSaved, "Message"}}));
    EXPECT_EQ(printed.caption, "Upper Extremity Arterial Duplex Scan Report");
    EXPECT_TRUE(printed.printable);
    // An "X" marks a ticked risk factor, with its remark after it. The line break in the left
    // conclusion reads as a single space here.
    for (const char* text : {"Santa Quarnelle Medical Center", "UPPER EXTREMITY ARTERIAL DUPLEX SCAN", "RAMIREZ, BENJAMIN OCAMPO", "AU-0107",
                             "NUMBNESS Paresthesia", "Previous Scan DUPLEX 2023", "Date: 11/20/2023", "Cat No: C-2231",
                             "X Smoking 30 PACK-YEARS", "X Angina/MI MI 2019", "Velocity (cm/sec) : 260 45 30 0 25",
                             "Stenosis (%) : 70-99 0 0 100 0", "SEVERE LEFT SUBCLAVIAN STENOSIS WITH REVERSED VERTEBRAL FLOW. OCCLUDED LEFT RADIAL ARTERY.",
                             "NORMAL RIGHT UPPER EXTREMITY ARTERIES.", "DR. ROBERTO M. DELA CRUZ Vascular Surgeon", "VILLANUEVA, ANNA MARIE",
                             "GONZAGA, TERESITA"})
        EXPECT_TRUE(printed.text.contains(text)) << text << " in " << printed.text.toStdString();
    // The verifier in the row is READER2, who signed for the print, and no longer READER1, who
    // verified first.
    EXPECT_EQ(rows("SELECT FormType, VerifyByID, ReaderTitle FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?", {r.request}),
              QStringList{"J|READER2|Vascular Surgeon"});
    EXPECT_EQ(rows("SELECT requeststatus FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", {r.request}), QStringList{"W"});
    // Stenosis is kept as text, so a range such as "70-99" is stored as typed.
    EXPECT_EQ(stored(r.request)["LStenosis1"], "70-99");
}

}  // namespace
