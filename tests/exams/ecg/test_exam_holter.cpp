// The Holter window: its fields back in their columns on a first, a reopened and a later first
// result, the disconnect date kept empty and its report.
#include <QTabWidget>
#include <QTemporaryDir>

#include "charging/request_save_test.h"
#include "exams/ecg/clsHolter.h"
#include "exams/ecg/frmExamHolter.h"
#include "exams/exam_test.h"
#include "platform/ui/vbconst.h"
#include "platform/vb/vb.h"
#include "support/procedure_spy.h"

namespace {

using examstest::Messages;
using examstest::Script;
using widgets::DateTimePicker;

const QString kHolterRow =
    "SELECT RequestNum, FileNum, TapeNum, DateExam, DateHookUp, RefferedBy, TimeHook, Indications, Duration, Medications, "
    "Interpretation, DateUpdate, DateDisconnect FROM Cardio..tbHrt_ExamHolter WHERE RequestNum = ?";

class ExamHolter : public examstest::ExamFixture {
protected:
    // The Holter of NAVARRO (2400125, room 410), requested by Dr. 1005.
    examstest::Charged chargeHolter() { return charge("100262", "2400125", "I", "1005", {}, "6"); }

    // A date and time typed into a picker, section by section, as the clerk types it.
    static void pick(ui::Form& f, const char* name, const QString& value)
    {
        auto* p = box<DateTimePicker>(f, name);
        // Tabbed into, the first section is selected.
        p->setFocus(Qt::TabFocusReason);
        QString keys = value;
        keys.remove('/').remove(':').remove(' ');
        QTest::keyClicks(p, keys);
        EXPECT_EQ(p->Value(), value) << name;
    }
    static QString valueOf(ui::Form& f, const char* name) { return box<DateTimePicker>(f, name)->Value(); }

    static QString midnightToday() { return vb::Format(QDate::currentDate(), "mm/dd/yyyy") + " 12:00:00 AM"; }
};

TEST_F(ExamHolter, EachFieldGoesBackToItsColumnFirstReopenedAndAfter)
{
    enum class Opening { First, Reopened, ReopenedWithoutHolterRow, FirstAfterReopened };
    struct Case {
        const char* name;
        Opening opening;
        QString disconnectShown;  // at opening: "now" the time of opening, else the picker's value
        QString disconnectPicked; // "" leaves the picker
        QString indications, medications, dateUpdate;  // sent with the save
        QString disconnectSaved;
    };
    const QString hook = "12/20/2026 08:15:00 AM";
    const QString off = "12/21/2026 08:40:00 AM";
    const std::vector<Case> cases{
        {"a first result", Opening::First, "now", off, "", "", "", off},
        // The time of opening where no date is stored, and saving stores it.
        {"reopened, stored without a disconnect date", Opening::Reopened, "now", "", "CHEST PAIN", "ASPIRIN 80MG", "12/01/2026", "now"},
        {"reopened, a log book row without its Holter row", Opening::ReopenedWithoutHolterRow, "now", off, "", "", "", off},
        {"a first result after a reopened one", Opening::FirstAfterReopened, "now", off, "", "", "", off},
    };
    QStringList calls;
    testsupport::spyOnProcedures({{"holter", "Cardio..sp_HrtExamHolter"}}, calls);
    const examstest::Charged stored = chargeHolter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Script script;
        examstest::Viewed preview;
        examstest::Charged r = stored;
        if (c.opening == Opening::Reopened)
            // An earlier save stored the hidden boxes, a date carried with the row and no disconnect date.
            conn().Execute("UPDATE Cardio..tbHrt_ExamHolter SET Indications = ?, Medications = ?, DateUpdate = ?, DateDisconnect = ? "
                           "WHERE RequestNum = ?",
                           {"CHEST PAIN", "ASPIRIN 80MG", "12/01/2026", "", r.request});
        if (c.opening == Opening::ReopenedWithoutHolterRow) {
            r = chargeHolter();
            open<frmExamHolter>(script, "G", first(r), [&](frmExamHolter& f) { savePreview(script, f, preview); });
            conn().Execute("DELETE FROM Cardio..tbHrt_ExamHolter WHERE RequestNum = ?", {r.request});
        }
        if (c.opening == Opening::FirstAfterReopened) {
            open<frmExamHolter>(script, "G", saved(stored.hospNum, stored.idNum, stored.request), [&](frmExamHolter& f) {
                EXPECT_EQ(textOf(f, "txtIndications"), "CHEST PAIN");
            });
            r = chargeHolter();
        }
        const bool reopened = c.opening == Opening::Reopened || c.opening == Opening::ReopenedWithoutHolterRow;
        calls.clear();
        const QDateTime opened = QDateTime::currentDateTime();
        QString disconnectAtOpening;
        open<frmExamHolter>(script, "G", reopened ? saved(r.hospNum, r.idNum, r.request) : first(r), [&](frmExamHolter& f) {
            EXPECT_EQ(f.window()->windowTitle(), "HOLTER REPORT");
            const QString shown = valueOf(f, "dtDisconnectDate");
            disconnectAtOpening = shown;
            if (c.disconnectShown == "now")
                EXPECT_LE(std::abs(vb::DateTimeOf(shown).secsTo(opened)), 5) << shown.toStdString();
            else
                EXPECT_EQ(shown, c.disconnectShown);
            if (c.opening == Opening::Reopened) {
                EXPECT_EQ(textOf(f, "txtRoomNumber"), "410");
                EXPECT_EQ(textOf(f, "txtTapeNum"), "T-17");
                EXPECT_EQ(textOf(f, "txtRefferedBy"), "DR. O'NEIL");
                EXPECT_EQ(valueOf(f, "dtHookDate"), hook);
            } else {
                EXPECT_EQ(textOf(f, "txtTapeNum"), "");
                EXPECT_LE(std::abs(vb::DateTimeOf(valueOf(f, "dtHookDate")).secsTo(opened)), 5);
            }
            // The reader's name box takes typing; height, weight and BP take typing too; none is saved.
            for (const char* header : {"txtHeight", "txtWeight", "txtBP"})
                EXPECT_FALSE(box(f, header)->isReadOnly()) << header;
            if (c.opening != Opening::Reopened) {
                type(f, "txtTapeNum", "T-17");
                type(f, "txtFileNumber", "H-0042");
                type(f, "txtRefferedBy", "DR. O'NEIL");
                pick(f, "dtHookDate", hook);
            }
            if (!c.disconnectPicked.isEmpty())
                pick(f, "dtDisconnectDate", c.disconnectPicked);
            // The duration as typed, whatever the two dates say.
            type(f, "txtDuration", "24 hrs' 5 min");
            type(f, "txtInterpretation", "SINUS RHYTHM, RARE PVC'S.");
            savePreview(script, f, preview);
        });
        EXPECT_EQ(shown(script).back(), (std::pair<QString, QString>{"Data Successfully Saved.", "Message"}));
        EXPECT_EQ(preview.caption, "Holter Report");
        EXPECT_FALSE(preview.printable);
        // Thirteen values, the disconnect date last; the hook-up time is the hook-up date again.
        ASSERT_EQ(calls.size(), 1);
        const QString disconnectSaved = c.disconnectSaved == "now" ? disconnectAtOpening : c.disconnectSaved;
        EXPECT_FALSE(disconnectSaved.isEmpty());
        EXPECT_TRUE(calls[0].endsWith(",[" + disconnectSaved + "]")) << calls[0].toStdString();
        EXPECT_EQ(calls[0].count("],["), 12);
        // The result date of the master row, kept by the log book row.
        const QString resultDate = midnightToday();
        const QString row = QStringList{r.request, "H-0042", "T-17", resultDate, hook, "DR. O'NEIL", hook, c.indications,
                                        "24 hrs' 5 min", c.medications, "SINUS RHYTHM, RARE PVC'S.", c.dateUpdate, disconnectSaved}
                                .join('|');
        EXPECT_EQ(rows(kHolterRow, {r.request}), QStringList{row});
        EXPECT_EQ(rows("SELECT FormType FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?", {r.request}), QStringList{"G"});
    }
}

TEST_F(ExamHolter, TheMedicationTakesAtMost75CharactersThePhoneIsNeverShownAndAReaderNameTypedIsKeptNowhere)
{
    const examstest::Charged r = chargeHolter();
    Script script;
    examstest::Viewed preview;
    open<frmExamHolter>(script, "G", first(r), [&](frmExamHolter& f) {
        // The phone box and its caption lie out of sight.
        EXPECT_FALSE(box(f, "txtPhoneNum")->isVisibleTo(f.window()));
        EXPECT_FALSE(f.window()->findChild<QWidget*>("txtPhoneNum_Label")->isVisibleTo(f.window()));
        // The medication box, brought into sight to be typed in, takes 75 characters.
        box<QTabWidget>(f, "SSTab1")->setVisible(true);
        type(f, "txtMedication", QString(80, 'M'));
        EXPECT_EQ(textOf(f, "txtMedication"), QString(75, 'M'));
        box<QTabWidget>(f, "SSTab1")->setVisible(false);
        // The reader: his code looked up, then his name typed over.
        type(f, "txtReaderId", "1002");
        enter(f, "txtReaderId");
        EXPECT_EQ(textOf(f, "txtReader"), "DR. GONZAGA,TERESITA LIM");
        EXPECT_FALSE(box(f, "txtReader")->isReadOnly());
        type(f, "txtReader", "DR. TYPED OVER");
        EXPECT_EQ(textOf(f, "txtReader"), "DR. TYPED OVER");
        savePreview(script, f, preview);
    });
    EXPECT_EQ(shown(script).back(), (std::pair<QString, QString>{"Data Successfully Saved.", "Message"}));
    EXPECT_EQ(rows(kHolterRow, {r.request}).join('|').count("TYPED"), 0);
    EXPECT_EQ(rows("SELECT CardioId FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?", {r.request}), QStringList{"1002"});
    // Reopened, the reader's name is his own again.
    open<frmExamHolter>(script, "G", saved(r.hospNum, r.idNum, r.request), [&](frmExamHolter& f) {
        EXPECT_EQ(textOf(f, "txtReaderId"), "1002");
        EXPECT_NE(textOf(f, "txtReader"), "DR. TYPED OVER");
        EXPECT_TRUE(textOf(f, "txtReader").contains("GONZAGA")) << textOf(f, "txtReader").toStdString();
    });
}

TEST_F(ExamHolter, TheReportPrintsThePatientTheDatesTheDurationAndTheSignatures)
{
    const examstest::Charged r = chargeHolter();
    Script script;
    examstest::Viewed printed;
    open<frmExamHolter>(script, "G", first(r), [&](frmExamHolter& f) {
        type(f, "txtTapeNum", "T-17");
        type(f, "txtFileNumber", "H-0042");
        type(f, "txtRefferedBy", "DR. O'NEIL");
        pick(f, "dtHookDate", "12/20/2026 08:15:00 AM");
        pick(f, "dtDisconnectDate", "12/21/2026 08:40:00 AM");
        type(f, "txtDuration", "24 hrs' 25 min");
        type(f, "txtInterpretation", "SINUS RHYTHM, RARE PVC'S.");
        type(f, "txtReaderId", "1001");
        enter(f, "txtReaderId");
        verifyAndPrint(script, f, printed);
    });
    EXPECT_EQ(shown(script), (Messages{{"Data Successfully Saved.", "Message"}, {"Data Successfully Saved.", "Message"}}));
    EXPECT_EQ(printed.caption, "Holter Report");
    EXPECT_TRUE(printed.printable);
    for (const QString& expected :
         {QString("Santa Quarnelle Medical Center"), QString("HOLTER REPORT"), QString("NAVARRO, MIGUEL TORRES"), r.request,
          QString("100262"), QString("2400125"), QString("24-HOUR HOLTER MONITORING"), QString("Tape # T-17"), QString("File # H-0042"),
          QString("Referred By DR. O'NEIL"), QString("Hook Up Date/Time: 12/20/2026 08:15:00 AM"),
          QString("Disconnect Date/Time: 12/21/2026 08:40:00 AM"), QString("Duration: 24 hrs' 25 min"), QString("SINUS RHYTHM, RARE PVC'S."),
          QString("DR. ROBERTO M. DELA CRUZ"), QString("VILLANUEVA, ANNA MARIE Technician"), QString("GONZAGA, TERESITA Verified by")})
        EXPECT_TRUE(printed.text.contains(expected)) << expected.toStdString() << " in " << printed.text.toStdString();
}

}  // namespace
