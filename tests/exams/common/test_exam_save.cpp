// Saving an ECG result: the log book row, the exam record, the request master and nurse rows of a
// first result with the ward's doctor or an outside one, a reopened result saved as it was loaded,
// a second technician's save refused whole, a lost connection. The save's contracts on every
// window (a failure at each step, a request taken meanwhile) are in test_exam_contracts.cpp.
#include "charging/request_save_test.h"
#include "exams/ecg/clsECG.h"
#include "exams/ecg/frmResultECG.h"
#include "exams/exam_test.h"
#include "platform/ui/vbconst.h"
#include "platform/vb/vb.h"
#include "support/procedure_spy.h"
#include "support/program_log.h"

namespace {

using examstest::Messages;
using examstest::Script;

// The tests compare a whole row as one text joined by bars, so the order of columns here must
// match the order in which each test lists its expected values.
const QString kLogBookRow =
    "SELECT HospNum, IdNum, RequestNum, ItemID, TransDate, ResultDate, PatientType, UserID, DoctorID, FormType, CardioId, TreadmillType, "
    "ReaderTitle, OutsideDoctor, VerifyByID FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?";
// These columns stand in the order in which the save procedure takes its values. The second
// technician's test relies on it, using one list both as parameters and as the expected row.
const QString kEcgRow =
    "SELECT RequestNum, FileNum, DateExam, ClinicalImpression, Medication, Rate, RateP_R, RateQRS, RateQ_T, RateRange, Axis, AxisP, "
    "AxisQRS, AsisT, Description, Rhytm, Interpretation, Cardiologist FROM Cardio..tbHrt_ExamECG WHERE RequestNum = ?";

// Several tests share one set of typed values, so the figures they expect, such as rate 75 and
// reader 1001, come from enterResult.
class ExamSave : public examstest::ExamFixture {
protected:
    // The technician's result: the ECG number, the rates and axis, the interpretation and the reader.
    static void enterResult(frmResultECG& f)
    {
        type(f, "txtFileNum", "E-2291");
        type(f, "txtRate", "75");
        type(f, "txtRateP_R", "0.16");
        type(f, "txtRateQRS", "0.08");
        type(f, "txtRateQ_T", "0.38");
        type(f, "txtAxis", "+60");
        type(f, "txtInterpretation", "SINUS RHYTHM.");
        type(f, "txtReaderId", "1001");
        // The id has to be entered as well as typed; that is what brings the reader's name into
        // its box.
        enter(f, "txtReaderId");
    }
    // The picker is left alone on a first result, so the tests build the expected result date from
    // this day at midnight.
    QString today() const { return vb::Format(QDate::currentDate(), "mm/dd/yyyy"); }
};

TEST_F(ExamSave, AFirstResultsSaveWritesTheLogBookTheRecordTheMasterAndTheNurseRows)
{
    // What is typed and what is stored are kept apart because they differ: the outside doctor's
    // name loses its "DR." on the way to the log book, and the doctor id becomes 0.
    struct Case {
        const char* name;
        bool ward;
        QString doctorId;  // "" keeps the requesting doctor
        QString doctorName;
        QString storedDoctor, storedOutside;
    };
    const std::vector<Case> cases{
        {"the ward's request, its doctor", true, "", "", "1005", ""},
        {"an outside doctor typed with DR.", false, "0", "DR. JOSE RIZAL", "0", "JOSE RIZAL"},
        {"an outside doctor typed without", false, "0", "JOSE P. RIZAL", "0", "JOSE P. RIZAL"},
    };
    QStringList calls;
    // The spy notes each call of the log book procedure with its values in brackets, which shows
    // whether a save added or updated. The tables alone could not tell, as both leave one row.
    testsupport::spyOnProcedures({{"log", "Clinical_area..sp_Quarnaddlogbook"}}, calls);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const examstest::Charged r = c.ward ? chargeWardEcg() : charge("100301", "O2400512", "O", "1004");
        // The list is emptied for each case, so that the two calls counted below are this case's
        // two saves.
        calls.clear();
        Script script;
        examstest::Viewed preview, again;
        QString reader;
        open<frmResultECG>(script, "D", first(r), [&](frmResultECG& f) {
            enterResult(f);
            // Read while the window is open and compared after it has closed.
            reader = textOf(f, "txtReader");
            if (!c.doctorId.isEmpty()) {
                type(f, "txtDoctorId", c.doctorId);
                enter(f, "txtDoctorId");
                EXPECT_FALSE(box(f, "txtDoctor")->isReadOnly());
                // An outside doctor is not on the list, so there is nothing to browse for while
                // the id is 0.
                EXPECT_FALSE(box<QPushButton>(f, "cmdDoctor")->isEnabled());
                // The keys are added to whatever the box holds. The stored name therefore also
                // proves that the requesting doctor's name was cleared when 0 was entered.
                QTest::keyClicks(box(f, "txtDoctor"), c.doctorName);
            }
            savePreview(script, f, preview);
            // A second save of the same window updates the row and sets no status again.
            savePreview(script, f, again);
        });
        EXPECT_EQ(shown(script), (Messages{{"Data Successfully Saved.", "Message"}, {"Data Successfully Saved.", "Message"}}));
        EXPECT_EQ(reader, "DR. DELA CRUZ,ROBERTO MANALO");
        EXPECT_EQ(preview.caption, "ELECTROCARDIOGRAM");
        // The result is saved but not yet verified, so its preview may not be printed.
        EXPECT_FALSE(preview.printable);
        // The count is asserted because the next two lines read both entries. The first save must
        // send mode 0, to add, and the second mode 1, to update.
        ASSERT_EQ(calls.size(), 2);
        EXPECT_TRUE(calls[0].startsWith("log [0],")) << calls[0].toStdString();
        EXPECT_TRUE(calls[1].startsWith("log [1],")) << calls[1].toStdString();

        const QString midnight = today() + " 12:00:00 AM";
        // For the out-patient with "DR. JOSE RIZAL" this reads O, TECH1, 0, D, 1001 and, near the
        // end, JOSE RIZAL. The last column stays empty, since saving does not verify.
        const QString logBook = QStringList{r.hospNum, r.idNum, r.request, "1", midnight, midnight, c.ward ? "I" : "O", "TECH1",
                                            c.storedDoctor, "D", "1001", "", "", c.storedOutside, ""}
                                    .join('|');
        // One row is expected after two saves, so the second one must not have added another.
        EXPECT_EQ(rows(kLogBookRow, {r.request}), QStringList{logBook});
        // The boxes the technician left alone are stored empty, and the values typed must each
        // land in their own column.
        const QString ecg = QStringList{r.request, "E-2291", midnight, "", "", "75", "0.16", "0.08", "0.38", "", "+60", "", "", "", "", "",
                                        "SINUS RHYTHM.", ""}
                                .join('|');
        EXPECT_EQ(rows(kEcgRow, {r.request}), QStringList{ecg});
        EXPECT_EQ(rows("SELECT requeststatus FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", {r.request}), QStringList{"W"});
        // Only the ward's request began as a nurse's request, so only that case has nurse rows to
        // follow.
        if (c.ward) {
            // The nurse's request must point back to the charge made from it: its reference number
            // is read from the request master and is not known beforehand.
            EXPECT_EQ(rows("SELECT RecordStatus, referencenum FROM Clinical_area..tbQuarnNurseCommunication WHERE RequestNum = 'NR24-0311'"),
                      QStringList{"W|" + rows("SELECT Refnum FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", {r.request}).value(0)});
            EXPECT_EQ(rows("SELECT RecordStatus, ResultDate, resultby FROM Clinical_area..tbQuarnNurseLogBook WHERE RequestNum = 'NR24-0311'"),
                      QStringList{"W|" + midnight + "|TECH1"});
        }
    }
}

TEST_F(ExamSave, AReopenedResultSavesAsItWasLoadedAndChangesNoStatus)
{
    // What an earlier save stored, the hidden boxes and the cardiologist too.
    conn().proc("Cardio..sp_HrtExamECG", {"Q24-0110", "E-1001", "01/02/2024 9:10:00 AM", "OLD MI", "DIGOXIN", "80", "0.18", "0.10", "0.40",
                                          "60-100", "-30", "P60", "Q-30", "T45", "LVH PATTERN", "REGULAR", "LEFT AXIS DEVIATION.",
                                          "DR. GONZAGA"});
    // Taken after the earlier result is stored and before the window opens, so a difference later
    // can only come from the save.
    const QStringList nurseBefore = written("").mid(0);
    QStringList calls;
    testsupport::spyOnProcedures({{"log", "Clinical_area..sp_Quarnaddlogbook"}}, calls);
    Script script;
    examstest::Viewed preview;
    open<frmResultECG>(script, "D", saved("W1022", "W1022", "Q24-0110"), [&](frmResultECG& f) {
        // These checks come before the typing: if loading had already lost a value, the save would
        // be blamed for it.
        EXPECT_EQ(textOf(f, "txtRate"), "80");
        EXPECT_EQ(textOf(f, "txtInterpretation"), "LEFT AXIS DEVIATION.");
        EXPECT_EQ(box<widgets::DateTimePicker>(f, "txtResultDate")->Value(), "01/02/2024 09:10:00 AM");
        // Only the rate is changed, from 80 to 82. The other values must return as they were
        // loaded, those without a visible box included, because the save sends the whole record
        // and would blank whatever the window had forgotten.
        type(f, "txtRate", "82");
        savePreview(script, f, preview);
    });
    EXPECT_EQ(shown(script), (Messages{{"Data Successfully Saved.", "Message"}}));
    // The log book row exists, so even the window's first save sends mode 1. With mode 0 the
    // procedure would refuse the request as already logged.
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls[0].startsWith("log [1],[W1022],[W1022],[Q24-0110],[1],")) << calls[0].toStdString();
    EXPECT_EQ(rows(kEcgRow, {"Q24-0110"}),
              QStringList{"Q24-0110|E-1001|01/02/2024 09:10:00 AM|OLD MI|DIGOXIN|82|0.18|0.10|0.40|60-100|-30|P60|Q-30|T45|LVH PATTERN|"
                          "REGULAR|LEFT AXIS DEVIATION.|DR. GONZAGA"});
    // Saving again does not verify the result: the verifier stays empty.
    EXPECT_EQ(rows("SELECT VerifyByID, UserID, FormType FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = 'Q24-0110'"),
              QStringList{"|TECH1|D"});
    // No status change: the nurse rows as they were.
    EXPECT_EQ(written(""), nurseBefore);

    // A first result entered next sends no cardiologist of the reopened one.
    const examstest::Charged r = chargeWardEcg();
    open<frmResultECG>(script, "D", first(r), [&](frmResultECG& f) {
        enterResult(f);
        savePreview(script, f, preview);
    });
    // Two bars mean one row with three empty columns. The DR. GONZAGA, 60-100 and OLD MI of the
    // reopened result must not be carried into the next one.
    EXPECT_EQ(rows("SELECT Cardiologist, RateRange, ClinicalImpression FROM Cardio..tbHrt_ExamECG WHERE RequestNum = ?", {r.request}),
              QStringList{"||"});
}

TEST_F(ExamSave, TheSecondTechnicianSavingOneResultIsToldOnceAndOverwritesNothingOfTheFirst)
{
    const examstest::Charged r = chargeWardEcg();
    const QString midnight = today() + " 12:00:00 AM";
    // The first technician's whole result, saved on another workstation as this window saves it
    // (the log book, the record, the request taken), committed while the second one's save waits.
    const QStringList firstEcg{r.request, "E-1000", midnight, "", "", "60", "0.20", "0.10", "0.40", "", "+30", "", "", "", "", "",
                               "FIRST TECHNICIAN'S READING.", ""};
    Script script;
    open<frmResultECG>(script, "D", first(r), [&](frmResultECG& f) {
        enterResult(f);
        // The first function does the other workstation's work on the connection it is given; the
        // second presses Save in this window. The second save thus starts from a request that
        // looked free when the window was opened.
        const bool saved = heldMeanwhile(
            [&](db::Connection& c) {
                c.proc("Clinical_area..sp_Quarnaddlogbook", {"0", r.hospNum, r.idNum, r.request, "1", midnight, midnight, "I", "TECH2",
                                                             "1005", "D", "1002", "", "", ""});
                // The parameters are copied from the list that the stored row is compared with at
                // the end, so the two cannot drift apart.
                db::Params ecg;
                for (const QString& v : firstEcg)
                    ecg << v;
                c.proc("Cardio..sp_HrtExamECG", ecg);
                // The status goes from X to W only if it is still X. Whoever changes it first has
                // taken the request, and a later attempt finds no row to change.
                c.Execute("UPDATE Clinical_area..tbQuarnMaster SET requeststatus = ? WHERE requestnum = ? AND requeststatus = ?",
                          {"W", r.request, "X"});
            },
            [&] {
                // The answer is put ready before the click, as the click does not return until the
                // message is closed.
                script.answer(vbOK);
                click(f, "cmdSave");
            });
        ASSERT_TRUE(saved);
        // After the refusal the window stays open with the technician's own figures, so nothing
        // typed is lost.
        EXPECT_TRUE(f.isLoaded());
        EXPECT_EQ(textOf(f, "txtRate"), "75");
    });
    // One message and no more: the refusal is not followed by a general failure or a success
    // message.
    EXPECT_EQ(shown(script), (Messages{{examstest::kSavedElsewhere, "Message"}}));
    EXPECT_EQ(rows(kEcgRow, {r.request}), QStringList{firstEcg.join('|')});
    // The log book keeps the first technician and the first reader, so the refused save left no
    // trace in this table either.
    EXPECT_EQ(rows("SELECT UserID, CardioId FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?", {r.request}), QStringList{"TECH2|1002"});
}

TEST_F(ExamSave, ASaveCutOffByALostConnectionSaysSoAndTheNextSaveReconnects)
{
    // The test needs a server that can end a session, which a database kept in a file does not
    // have.
    if (!conn().isPostgres())
        GTEST_SKIP() << "a SQLite file cannot go away";
    const examstest::Charged r = chargeWardEcg();
    // Kept for comparison with the state after the failed save, which must have written nothing
    // for this request.
    const QStringList before = written(r.request);
    Script script;
    examstest::Viewed preview;
    open<frmResultECG>(script, "D", first(r), [&](frmResultECG& f) {
        enterResult(f);
        // The sessions are ended after the entry and before Save, so the save is the first to meet
        // the dead connection.
        database().endSessions();
        // Two answers, because two boxes follow each other: the lost connection and then the save
        // that failed.
        script.answer(vbOK).answer(vbOK);
        click(f, "cmdSave");
        EXPECT_EQ(written(r.request), before);
        // A transaction left open here would get in the way of the next save, which has to begin
        // its own.
        EXPECT_FALSE(conn().inTransaction());
        // Saved again: the connection opens again first, and the save is whole.
        savePreview(script, f, preview);
    });
    // Asserted and not just expected, since the lines below read the messages by position: the
    // loss, the failed save, then the good one.
    ASSERT_EQ(script.messages().size(), 3u);
    EXPECT_EQ(script.messages()[0].text,
              "The connection to the database was lost.\n"
              "FATAL:  terminating connection due to administrator command");
    EXPECT_EQ(script.messages()[0].title, "Quarnelle");
    EXPECT_EQ(shown(script)[1], (std::pair<QString, QString>{"Data Not Successfully Saved.", "Message"}));
    EXPECT_EQ(shown(script)[2], (std::pair<QString, QString>{"Data Successfully Saved.", "Message"}));
    // The status and the rate are read from two tables to show that the repeated save wrote all
    // its parts.
    EXPECT_EQ(rows("SELECT requeststatus FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", {r.request}), QStringList{"W"});
    EXPECT_EQ(rows("SELECT Rate FROM Cardio..tbHrt_ExamECG WHERE RequestNum = ?", {r.request}), QStringList{"75"});
}

}  // namespace
