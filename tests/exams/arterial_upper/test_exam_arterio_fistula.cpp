// The arteriovenous fistula duplex window driven as the technician and the reader drive it: its
// three tabs and their Enter moves, its record round trip, its first save, and its printed report
// from the pending list. Its save, race and button tables are the lower-limb window's, run for each
// duplex window (tests/exams/arterial_lower).
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QTextEdit>

#include "charging/request_save_test.h"
#include "exams/arterial_upper/frmExamArterioFistula.h"
#include "exams/arterial_upper/upper_limb_record.h"
#include "exams/arterial_upper/upper_duplex_test.h"
#include "exams/exam_test.h"
#include "platform/ui/vbconst.h"
#include "platform/vb/vb.h"
#include "platform/widgets/maskedit.h"
#include "results/clsHeartViewer.h"
#include "support/procedure_spy.h"

namespace {

using examstest::addRun;
using examstest::Control;
using examstest::kEmptyDate;
using examstest::kSaved;
using examstest::Messages;
using examstest::Script;

// Each field the user fills and the control he fills it through.

std::vector<Control> controls()
{
    // Starts from the list the duplex tests share, with this window's two conclusions as its own
    // part; the runs that follow complete it.
    std::vector<Control> out = examstest::duplexControls({{"RightConclusion", "txtRightConclusion", Control::Lines},
                                                         {"LeftConclusion", "txtLeftConclusion", Control::Lines}});
    // A run pairs numbered fields with numbered controls, fields from 1 and controls from 0:
    // PulsesRight1 to PulsesRight3 go with txtPulsesRight_0 to txtPulsesRight_2.
    addRun(out, "PulsesRight", "txtPulsesRight", 3, Control::Text);
    addRun(out, "PulsesLeft", "txtPulsesLeft", 3, Control::Text);
    // Two sides by four rows by five vessels give 40 fields. The control is the field's name after
    // "txt", so RVelocity4 is typed in txtRVelocity_3.
    for (const char* side : {"R", "L"})
        for (const char* row : {"Velocity", "Reversal", "Plaque", "Stenosis"}) {
            const QString name = QString(side) + row;
            addRun(out, name.toUtf8(), ("txt" + name).toUtf8(), 5, Control::Text);
        }
    return out;
}

// Both charges are for item "12", for the same two patients as in the upper-limb tests, so a first
// result can follow a reopened one of somebody else.
class ExamArterioFistula : public upperduplextest::UpperDuplexFixture {
protected:
    // The AV fistula duplex scan (item 12) of 2400131 (RAMIREZ, WARD-6), charged at the section.
    examstest::Charged chargeFistula() { return charge("100290", "2400131", "I", "1005", {}, "12"); }
    // One for the out-patient DE LEON.
    examstest::Charged chargeOutFistula() { return charge("100301", "O2400512", "O", "1004", {}, "12"); }

    std::map<QString, QString> stored(const QString& request) { return storedFields<clsArterioFistula>(request); }
    // Takes all columns of the row as one text, so two readings can be compared without naming a
    // column, and a change in any of them shows.
    QStringList storedRow(const QString& request)
    {
        return rows("SELECT * FROM Cardio..tbHrt_ExamArterioFistula WHERE RequestNum = ?", {request});
    }
};

TEST_F(ExamArterioFistula, EveryFieldTypedIsSavedAndShownAgainAndAnUntouchedResultSavesItsEmptyForms)
{
    // The same list fills the window, checks the row and checks the reopened window, so a field
    // added to controls() is covered in all three.
    const std::vector<Control> all = controls();
    // Each field gets a value of its own, so two fields stored in each other's place are noticed.
    // The lambda sets the kinds that need a special form; returning nullopt leaves the value to
    // the helper.
    std::map<QString, QString> typed = examstest::distinctValues(all, [](const Control& c, size_t) -> std::optional<QString> {
        // The field's name keeps the two conclusions apart, and the line break tests that several
        // lines survive.
        if (c.kind == Control::Lines)
            return "PATENT " + c.field + ".\nNO STENOSIS.";
        // The date box needs a real date, so a made-up text would not do.
        if (c.kind == Control::Date)
            return "03/07/2024";
        return std::nullopt;
    });
    const examstest::Charged r = chargeFistula();
    Script script;
    examstest::Viewed viewed;
    open<frmExamArterioFistula>(script, "M", first(r), [&](frmExamArterioFistula& f) {
        EXPECT_EQ(f.window()->windowTitle(), "Arterio Venous Fistula Duplex Scan Report");
        auto* tabs = box<QTabWidget>(f, "SSTab1");
        EXPECT_EQ(tabs->currentIndex(), 0);
        ASSERT_EQ(tabs->count(), 3);
        EXPECT_EQ(tabs->tabText(0), "&DETAILS 1");
        EXPECT_EQ(tabs->tabText(1), "&Details 2");
        EXPECT_EQ(tabs->tabText(2), "Details 3");
        QStringList titles;
        for (int i = 0; i < box<QComboBox>(f, "cmbCardioTitle")->count(); ++i)
            titles << box<QComboBox>(f, "cmbCardioTitle")->itemText(i);
        // The order matters as well as the names: the tests choose a title by its place from 0, so
        // 1 is "Vascular Surgeon".
        EXPECT_EQ(titles, (QStringList{"Cardiologist", "Vascular Surgeon", "Vascular Specialist", "Consultant"}));
        for (const Control& c : all) {
            fillIn(f, c, typed[c.field]);
            // A tab widget hides the pages that are not in front, so being visible means that
            // filling the control brought up its tab.
            EXPECT_TRUE(box<QWidget>(f, c.control.toUtf8())->isVisible()) << c.control.toStdString();
        }
        savePreview(script, f, viewed);
    });
    std::map<QString, QString> row = stored(r.request);
    // Must hold before the lookups below, since [] on a missing field would add an empty one.
    ASSERT_EQ(row.size(), 96u);
    EXPECT_EQ(row["RequestNum"], r.request);
    EXPECT_EQ(row["DateExam"], vb::Format(QDate::currentDate(), "mm/dd/yyyy") + " 12:00:00 AM");
    // This field and those around it are not typed by the test: they come from the request, the
    // patient and the day of the save.
    EXPECT_EQ(row["DateOfBirth"], "09/30/1945");
    EXPECT_EQ(row["ReferralSource"], "");
    EXPECT_EQ(row["DateUpdate"], "");
    examstest::expectStored(row, all, typed);

    // What the header keeps of a saved result: its own age, birth date, referral and date.
    conn().Execute("UPDATE Cardio..tbHrt_ExamArterioFistula SET PatAge = ?, DateOfBirth = ?, ReferralSource = ?, DateExam = ?, "
                   "DateUpdate = ? WHERE RequestNum = ?",
                   {"78", "09/30/1946", "DR. SANTOS", "03/07/2024 10:15:00 AM", "03/08/2024", r.request});
    // Taken after the update, so it holds the values set by hand. They differ from what the first
    // save wrote, for instance 1946 against 1945 as birth year.
    const QStringList before = storedRow(r.request);
    open<frmExamArterioFistula>(script, "M", saved(r.hospNum, r.idNum, r.request), [&](frmExamArterioFistula& f) {
        expectShown(f, all, typed);
        // The header must show the saved row's values; an age or birth date taken afresh from the
        // patient would differ.
        EXPECT_EQ(textOf(f, "txtAge"), "78");
        EXPECT_EQ(textOf(f, "txtBdate"), "09/30/1946");
        EXPECT_EQ(textOf(f, "txtCardioFellow"), "DR. SANTOS");
        // The saved time, 10:15, comes back too, where a first save writes midnight.
        EXPECT_EQ(box<widgets::DateTimePicker>(f, "txtResultDate")->Value(), "03/07/2024 10:15:00 AM");
        // Saves without touching anything; filling in today's date or the patient's present data
        // here would change the row compared next.
        savePreview(script, f, viewed);
    });
    // Saved again untouched: the row as it was, its update date too.
    EXPECT_EQ(storedRow(r.request), before);

    // A first result straight after: nothing of the reopened one; seven "0", the empty mask.
    const examstest::Charged untouched = chargeOutFistula();
    // Another patient's charge, opened while the shared record could still hold the full result
    // above.
    open<frmExamArterioFistula>(script, "M", first(untouched), [&](frmExamArterioFistula& f) { savePreview(script, f, viewed); });
    EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"}, {kSaved, "Message"}, {kSaved, "Message"}}));
    // Counted rather than only compared, so a missing risk factor field fails as well as one that
    // is not "0".
    int zeros = 0;
    for (const auto& [field, value] : stored(untouched.request)) {
        if (field == "RequestNum" || field == "DateExam" || field == "DateOfBirth" || field == "PatAge")
            continue;
        // Matches the flags only; the RiskRemarks fields go on to the check for empty text.
        if (field.startsWith("RiskFactor")) {
            zeros += value == "0";
            continue;
        }
        // This window's date is a masked box whose empty form is stored as it stands, unlike the
        // upper-limb window, where a blank picker is stored as "".
        EXPECT_EQ(value, field == "IndicationDate" ? kEmptyDate : "") << field.toStdString();
    }
    EXPECT_EQ(zeros, 7);

    // A stored empty date shows the empty box.
    conn().Execute("UPDATE Cardio..tbHrt_ExamArterioFistula SET IndicationDate = ? WHERE RequestNum = ?", {"", untouched.request});
    // Two stored forms, the empty text and the empty mask, must look the same to the user.
    open<frmExamArterioFistula>(script, "M", saved(untouched.hospNum, untouched.idNum, untouched.request),
                                [&](frmExamArterioFistula& f) { EXPECT_EQ(shownIn(f, "dtIndicDate"), kEmptyDate); });
}

TEST_F(ExamArterioFistula, EnterMovesAlongTheTabOrderAndBringsUpTheTabOfItsTarget)
{
    // Enter finishes a row of five before starting the next: txtLPlaque_4 leads to txtLStenosis_0.
    // The last box of a tab leads to the first of the following tab, as txtLStenosis_4 does to the
    // right conclusion on tab 2.
    const std::vector<EnterCase> cases{
        {"txtRightIndic_0", "txtRightIndic_1", 0},     {"txtRightIndic_11", "txtLeftIndic_0", 0},
        {"txtLeftIndic_11", "chkRiskFactor_0", 0},     {"chkRiskFactor_6", "txtPulsesRight_0", 0},
        {"txtPulsesRight_2", "txtPulsesLeft_0", 0},    {"txtPulsesLeft_2", "txtIndicCatNo", 0},
        {"txtIndicCatNo", "txtRVelocity_0", 1},         {"txtRVelocity_4", "txtRReversal_0", 1},
        {"txtRStenosis_4", "txtLVelocity_0", 1},       {"txtLPlaque_4", "txtLStenosis_0", 1},
        {"txtLStenosis_4", "txtRightConclusion", 2},    {"txtRightConclusion", "", 2},
        {"txtRiskRemarks_0", "txtRiskRemarks_1", 0},   {"txtRiskRemarks_6", "cmbCardioTitle", 0},
        {"dtIndicDate", "", 0},                          {"txtWeight", "", 0},
    };
    const examstest::Charged r = chargeFistula();
    Script script;
    open<frmExamArterioFistula>(script, "M", first(r), [&](frmExamArterioFistula& f) {
        // The walk really presses Enter in the right conclusion and so leaves one line break
        // there, which the next check reads; it has to come first.
        expectEnterWalk(f, cases);
        // Enter in a conclusion starts a new line; on a check box it keeps the tick.
        EXPECT_EQ(shownIn(f, "txtRightConclusion"), "\n");
        expectTickKeptByEnter(f, "chkRiskFactor_3");
        // Enter went on to the next check box instead of toggling the one it was pressed in.
        EXPECT_EQ(QApplication::focusWidget(), box<QWidget>(f, "chkRiskFactor_4"));
    });
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(ExamArterioFistula, AFormattedConclusionIsSavedAsItsPlainText)
{
    const examstest::Charged r = chargeFistula();
    Script script;
    examstest::Viewed viewed;
    open<frmExamArterioFistula>(script, "M", first(r), [&](frmExamArterioFistula& f) {
        // Bold and italic are pasted as formatting, so the box holds more than the plain text that
        // may be stored.
        pasteFormatted(f, "txtLeftConclusion", "<b>PATENT</b> <i>FISTULA</i>");
        savePreview(script, f, viewed);
    });
    EXPECT_EQ(stored(r.request)["LeftConclusion"], "PATENT FISTULA");
    open<frmExamArterioFistula>(script, "M", saved(r.hospNum, r.idNum, r.request), [&](frmExamArterioFistula& f) {
        // Bold would read font-weight:700 in Qt's HTML; the reopened box is filled from plain text
        // and has none.
        EXPECT_FALSE(box<QTextEdit>(f, "txtLeftConclusion")->toHtml().contains("font-weight:700"));
        EXPECT_EQ(shownIn(f, "txtLeftConclusion"), "PATENT FISTULA");
    });
    EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"}}));
}

}  // namespace

namespace {

// The clerk charges a fistula scan; the technician opens it from the pending list, fills the
// three tabs; READER1 verifies and READER2 prints the report. Under Xvfb (QUARNELLE_TEST_PLATFORM=xcb,
// QUARNELLE_TEST_GRAB naming a PNG file) the window is grabbed on each tab and the report's page
// rendered.
class ExamArterioFistulaScreen : public ExamArterioFistula {
protected:
    // The fistula is on the right side: the fourth velocity there, 620, stands out from its
    // neighbours and is the one looked up in the stored row at the end. Risk indexes count from 0,
    // so 1 is Diabetes and 5 is Hypertension in the print.
    const upperduplextest::Scan kScan{"AVF-0042",
                                      "T-7",
                                      {{"txtRightIndic_5", "TINGLING"}, {"txtLeftIndic_11", "AVF 2023"}},
                                      "11202023",
                                      "C-1187",
                                      {{1, "TYPE 2, ON INSULIN"}, {5, "20 YEARS"}},
                                      {"2+", "2+", "2+"},
                                      {"2+", "2+", "1+"},
                                      {{{"95", "110", "240", "620", "85"},
                                        {"NONE", "NONE", "NONE", "NONE", "NONE"},
                                        {"NONE", "NONE", "NONE", "MILD", "NONE"},
                                        {"0", "0", "0", "30", "0"}}},
                                      {{{"90", "85", "70", "55", "50"},
                                        {"NONE", "NONE", "NONE", "NONE", "NONE"},
                                        {"NONE", "NONE", "NONE", "NONE", "NONE"},
                                        {"0", "0", "0", "0", "0"}}},
                                      "PATENT RADIOCEPHALIC FISTULA WITH HIGH FLOW.\nMILD PLAQUE AT THE ANASTOMOSIS, 30% STENOSIS.",
                                      "NORMAL LEFT UPPER EXTREMITY ARTERIES."};
};

TEST_F(ExamArterioFistulaScreen, AFistulaScanChargedIsOpenedFromThePendingListFilledVerifiedAndPrinted)
{
    const examstest::Charged r = chargeFistula();
    frmResultEntry& list = pendingListAt(r.request);

    Script script;
    examstest::Viewed printed;
    // Registered before the click below, because the window is modal and the click does not return
    // until it closes.
    script.onModal<frmExamArterioFistula>([&](frmExamArterioFistula& f) {
        picktest::showActive(f);
        // Given its full size before any typing, so that the whole scan is entered at that size.
        fitted(f, 1600, 1000);
        EXPECT_EQ(textOf(f, "txtLname"), "RAMIREZ");
        typeScan(f, kScan);
        readBy(f, "1001", 1);
        verifyAndPrint(script, f, printed);
        EXPECT_EQ(grabReport("\\ResultArterioFistula.rpt", r.request), 1);  // one page
        // Ends the modal window; without it the click on cmdProcess would not come back.
        f.Unload();
    });
    list.cmdProcess->click();
    EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"}, {kSaved, "Message"}}));
    // Also shows that the window did open: had the handler not run, the caption would still be
    // empty.
    EXPECT_EQ(printed.caption, "Arterio Venous Fistula Duplex Scan Report");
    EXPECT_TRUE(printed.printable);
    // The line break typed in the right conclusion reads as one space, and each row of numbers
    // must keep the order in which it was typed.
    for (const char* text : {"Santa Quarnelle Medical Center", "ARTERIO VENOUS FISTULA DUPLEX SCAN", "RAMIREZ, BENJAMIN OCAMPO", "AVF-0042",
                             "TINGLING Paresthesia", "Previous Scan AVF 2023", "Date: 11/20/2023", "Cat No: C-1187",
                             "X Diabetes TYPE 2, ON INSULIN", "X Hypertension 20 YEARS", "Post.", "1+", "Radial Ulnar",
                             "Velocity (cm/sec) : 95 110 240 620 85", "Stenosis (%) : 0 0 0 30 0",
                             "PATENT RADIOCEPHALIC FISTULA WITH HIGH FLOW. MILD PLAQUE AT THE ANASTOMOSIS, 30% STENOSIS.",
                             "NORMAL LEFT UPPER EXTREMITY ARTERIES.", "DR. ROBERTO M. DELA CRUZ Vascular Surgeon",
                             "VILLANUEVA, ANNA MARIE", "GONZAGA, TERESITA"})
        EXPECT_TRUE(printed.text.contains(text)) << text << " in " << printed.text.toStdString();
    EXPECT_TRUE(printed.text.contains(r.request));

    // The result viewer of the results inquiry shows the same report, printable.
    examstest::Viewed again;
    // Lined up before the viewer is called, as the viewer comes up during that call.
    expectViewer(script, again);
    modHeartStart::gHeartViewer().ViewHeartResult(r.request);
    EXPECT_EQ(again.caption, "Arterio Venous Fistula Duplex Scan Report");
    EXPECT_TRUE(again.printable);
    // Compared in full with the printed text, so the viewer must build the same report from the
    // request number alone.
    EXPECT_EQ(again.text, printed.text);
    // READER2, who signed for the print, stands as verifier in place of READER1; the title is the
    // one chosen by place 1.
    EXPECT_EQ(rows("SELECT FormType, VerifyByID, ReaderTitle FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?", {r.request}),
              QStringList{"M|READER2|Vascular Surgeon"});
    EXPECT_EQ(rows("SELECT requeststatus FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", {r.request}), QStringList{"W"});
    // The fourth vessel's velocity, typed in txtRVelocity_3, has reached the field numbered 4.
    EXPECT_EQ(stored(r.request)["RVelocity4"], "620");
}

}  // namespace
