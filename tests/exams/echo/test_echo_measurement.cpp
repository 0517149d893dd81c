// The echo measurement record and its dialog: the record's save and search, the dialog's opening,
// its buttons verified or not, its keys, its hidden boxes and its printed report.
#include <QScreen>
#include <QTabWidget>

#include "charging/request_save_test.h"
#include "exams/echo/clsEchoMeasurement.h"
#include "exams/echo/frmEchoMeasurement.h"
#include "exams/exam_test.h"
#include "platform/ui/vbconst.h"
#include "support/procedure_spy.h"

namespace {

using examstest::Messages;
using examstest::Script;

// The demo's 2D echo of 2400117 (100231, VILLAFUERTE): on the log book, not verified.
const QString kEcho = "Q24-0102";

// The tests share two long-lived objects: the measurement record from modHeartStart and the
// dialog's default instance. Both outlast a single opening, so a test sets the values it depends
// on instead of counting on a fresh object.
class EchoMeasurement : public examstest::ExamFixture {
protected:
    // This is the same record the dialog works on: after a save through the dialog, a test can
    // read here what the boxes handed over, even for a field the save does not send.
    clsEchoMeasurement& record() { return modHeartStart::gEchoMeasurement(); }

    // A measurement row as an earlier save left it, with the tape number the dialog wrote and a
    // PR color flow from before.
    void storeMeasurements(const QString& request)
    {
        // The values are chosen to differ from what the dialog would write. ExamID is 1 while the
        // demo request's exam is 2, and the tape is T-5 while openDialog passes TP-77, so a test
        // can tell a kept value from a rewritten one.
        conn().Execute("INSERT INTO Cardio..tbHrt_EchoPartnerMeasurement (RequestNum, ExamID, RVWall_Dia, LVDiameter_EFsim, Spectral1, "
                       "OtherAbs8, Aortic_Lvet, Aortic_Lvpep, Aortic_HR, ColorFlow4, TapeNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {request, "1", "0.6", "61%", "1.2", "1.1 cm2", "280", "90", "72", "trace", "T-5"});
    }
    // The result is "-" when the request has no row and empty text when the row exists but the
    // column is blank, and the tests rely on that difference. col is joined into the statement as
    // it stands, so it may name several columns: "RVWall_Dia, TapeNum" gives "0.6|T-5".
    QString column(const QString& request, const QString& col)
    {
        const QStringList r = rows("SELECT " + col + " FROM Cardio..tbHrt_EchoPartnerMeasurement WHERE RequestNum = ?", {request});
        return r.isEmpty() ? QString("-") : r[0];
    }

    // The dialog opened as the echo windows open it; handler drives it.
    void openDialog(Script& script, const QString& request, const QString& verifiedBy, std::function<void(frmEchoMeasurement&)> handler)
    {
        // The handler has to be registered before ShowModal, which does not return until the
        // dialog has closed.
        script.onModal<frmEchoMeasurement>([handler](frmEchoMeasurement& f) {
            picktest::showActive(f);
            handler(f);
            // A handler may have closed the dialog itself, for example through cmdCancel. One
            // still loaded is unloaded here, so that ShowModal can return.
            if (f.isLoaded())
                f.Unload();
        });
        // The inputs belong to the shared default instance and are cleared when the dialog closes,
        // so they are set again for each opening and before ShowModal, because the opening already
        // uses them.
        frmEchoMeasurement& d = frmEchoMeasurement::Default();
        d.AdmitNumber = "2400117";
        d.TransDate = "03/07/2024";
        d.RequestNum = request;
        d.FileNum = "F-31";
        d.TapeNum = "TP-77";
        d.VerifiedBy = verifiedBy;
        d.ShowModal();
    }
    static void typeOn(frmEchoMeasurement& f, int tab, const char* name, const QString& text)
    {
        // The box's tab must be in front before typing, since a box on the other tab is not
        // visible. Tab 0 holds the M-mode boxes, tab 1 the Doppler ones.
        box<QTabWidget>(f, "SSTab1")->setCurrentIndex(tab);
        type(f, name, text);
    }
};

TEST_F(EchoMeasurement, TheRecordSendsItsSixtySixValuesAndASearchReadsEveryFieldBack)
{
    clsEchoMeasurement& r = record();
    ASSERT_EQ(r.count(), 68);
    // A distinct text in each field exposes two fields exchanged on the way to or from the table,
    // and the apostrophe in it exposes a value that is not passed as a parameter or quoted
    // properly.
    for (int i = 0; i < r.count(); ++i)
        r.setValue(i, QString("v%1 it's").arg(i));
    r.setRequestNum(" Q25-0001 ");
    // The two that head the class go last; the tape number and the PR color flow are not sent.
    const QStringList sent = r.saveValues();
    // 68 fields less the two that are not sent, TapeNum and ColorFlow4, make 66. The position in
    // this list is the parameter's position in the procedure call, so the checks below pin the
    // start and the end of the order.
    ASSERT_EQ(sent.size(), 66);
    // The number is sent with its blanks, yet the search further down expects the row under the
    // number without them.
    EXPECT_EQ(sent[0], " Q25-0001 ");
    EXPECT_EQ(sent[2], r.ResultDate());
    EXPECT_EQ(sent[64], r.LVDiameter_EFsim());
    EXPECT_EQ(sent[65], r.LPVW_PEPost());
    EXPECT_FALSE(sent.contains(r.TapeNum()));
    EXPECT_FALSE(sent.contains(r.ColorFlow4()));

    // A row the dialog's tape update and an earlier program wrote.
    conn().Execute("INSERT INTO Cardio..tbHrt_EchoPartnerMeasurement (RequestNum, TapeNum, ColorFlow4) VALUES (?, ?, ?)",
                   {"Q25-0001", "T-5", "trace"});
    // The values are copied before the save because the loop further down overwrites the record,
    // and the copy is what the search result is compared with.
    const std::vector<QString> before = [&] {
        std::vector<QString> v;
        for (int i = 0; i < r.count(); ++i)
            v.push_back(r.value(i));
        return v;
    }();
    Script script;
    // The row already exists, so this save has to update it and leave TapeNum and ColorFlow4
    // alone, as it does not send them.
    EXPECT_TRUE(r.SaveECHOMeasurement());
    // With a marker in each field, one that the search forgets to fill shows up as "stale" instead
    // of passing with its old value.
    for (int i = 0; i < r.count(); ++i)
        r.setValue(i, "stale");
    ASSERT_TRUE(r.SearchECHOMeasurement(" Q25-0001 "));
    for (int i = 0; i < r.count(); ++i) {
        const QString& name = r.name(i);
        // Three fields do not come back as they were set: RequestNum loses its blanks, and TapeNum
        // and ColorFlow4 come from the inserted row. The others must match the copy, so field 10,
        // if it is none of the three, reads "v10 it's".
        const QString expected = name == "RequestNum" ? "Q25-0001" : name == "TapeNum" ? "T-5" : name == "ColorFlow4" ? "trace" : before[i];
        EXPECT_EQ(r.value(i), expected) << name.toStdString();
    }
    EXPECT_TRUE(script.messages().empty());

    // No row: every field empty.
    EXPECT_FALSE(r.SearchECHOMeasurement("Q25-0002"));
    for (int i = 0; i < r.count(); ++i)
        EXPECT_EQ(r.value(i), "") << r.name(i).toStdString();
}

TEST_F(EchoMeasurement, AnEmptyRecordSavesEmptyValuesAndAFailingCallSaysSoAndGivesFalse)
{
    struct Case {
        const char* name;
        QString failing;  // a procedure that fails
        bool result;
        Messages messages;
        QString stored;   // RVWall_Dia afterwards; "-" no row
    };
    // An empty record still makes a row, so its stored column is empty text. The failing call must
    // leave no row, shown as "-", and must turn the error into a message and a false result
    // instead of letting it reach the caller.
    const std::vector<Case> cases{
        {"empty measurements", {}, true, {}, ""},
        {"the procedure fails", "Cardio..sp_HrtExamEchoMeasurement", false,
         {{"Error : Cardio..sp_HrtExamEchoMeasurement: Cardio..sp_HrtExamEchoMeasurement: injected failure", "Quarnelle"}}, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row saved by the previous case has the same request number, and would make a failed
        // save look like a successful one.
        conn().Execute("DELETE FROM Cardio..tbHrt_EchoPartnerMeasurement");
        QStringList calls;
        testsupport::spyOnProcedures({{"save", "Cardio..sp_HrtExamEchoMeasurement"}}, calls);
        // The optional injects a failure just for a case that names a procedure. Being declared
        // inside the loop, it is destroyed at the end of the pass and does not reach the next
        // case.
        std::optional<requestsave::FailingProcedure> failing;
        if (!c.failing.isEmpty())
            failing.emplace(c.failing);
        record().clear();
        record().setRequestNum("Q25-0003");
        Script script;
        // One OK is queued for each expected message before the save runs, because the message
        // waits for its answer inside the call. The cast keeps the unused loop variable from
        // raising a warning.
        for (const auto& m : c.messages)
            (void)m, script.answer(vbOK);
        EXPECT_EQ(record().SaveECHOMeasurement(), c.result);
        EXPECT_EQ(examstest::ExamFixture::shown(script), c.messages);
        EXPECT_EQ(column("Q25-0003", "RVWall_Dia"), c.stored);
        if (c.failing.isEmpty()) {
            ASSERT_EQ(calls.size(), 1);
            // The request number followed by 65 empty values makes the 66 parameters. Empty fields
            // are sent as empty text and not left out, which would shift the parameters after
            // them.
            EXPECT_EQ(calls[0], "save [Q25-0003]" + QString(",[]").repeated(65));
        }
    }
}

TEST_F(EchoMeasurement, OpeningShowsTheHeaderAndTheMeasurementsWithOrWithoutThePatientRow)
{
    struct Case {
        const char* name;
        bool patientRow;       // the request is on the request master
        bool measurementRow;
    };
    // The patient header and the measurements are looked up separately, so the four combinations
    // show that one missing row does not keep the other from being displayed.
    const std::vector<Case> cases{
        {"patient and measurements", true, true},
        {"patient, no measurements", true, false},
        {"no patient, measurements", false, true},
        {"neither", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        conn().Execute("DELETE FROM Cardio..tbHrt_EchoPartnerMeasurement");
        // Q25-0999 is not on the request master, so the patient search finds nothing, though a
        // measurement row can still be stored under that number.
        const QString request = c.patientRow ? kEcho : "Q25-0999";
        if (c.measurementRow)
            storeMeasurements(request);
        Script script;
        std::map<QString, QString> seen;
        int tab = -1;
        QString focus;
        openDialog(script, request, {}, [&](frmEchoMeasurement& f) {
            EXPECT_EQ(f.window()->windowTitle(), "ECHO - M-MODE MEASUREMENT");
            // The boxes are read while the dialog is open and compared after it has closed.
            // txtAoatic_LVET and txtColorFlow_3 are hidden, yet they must be filled like the
            // others, because a save takes its values from them.
            for (const char* name : {"txtIdNum", "txtFullName", "txtAge", "txtDate", "txtRVWall_Dia", "txtLV_EFsim", "txtSpectral_0",
                                     "txtAbOther_7", "txtAoatic_LVET", "txtColorFlow_3"})
                seen[name] = textOf(f, name);
            tab = box<QTabWidget>(f, "SSTab1")->currentIndex();
            // With no focused widget the name stays empty, so the check below fails with a
            // readable difference instead of following a null pointer.
            focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            EXPECT_TRUE(box(f, "txtIdNum")->isReadOnly());
        });
        EXPECT_TRUE(script.messages().empty());
        // With a patient, the name is entered here as the value just read, so the loop proves
        // nothing about it; the check that it is not empty follows below. The age is treated the
        // same way because it changes with the date of the run.
        const std::map<QString, QString> header = c.patientRow
            ? std::map<QString, QString>{{"txtIdNum", "2400117"}, {"txtFullName", seen["txtFullName"]}, {"txtDate", "03/07/2024"}}
            : std::map<QString, QString>{{"txtIdNum", ""}, {"txtFullName", ""}, {"txtAge", ""}, {"txtDate", ""}};
        for (const auto& [name, value] : header)
            EXPECT_EQ(seen[name], value) << name.toStdString();
        if (c.patientRow) {
            EXPECT_FALSE(seen["txtFullName"].isEmpty());
            EXPECT_FALSE(seen["txtAge"].isEmpty());
        }
        // The box numbers start at 0 and the column numbers at 1: Spectral1 fills txtSpectral_0,
        // OtherAbs8 fills txtAbOther_7 and ColorFlow4 fills txtColorFlow_3.
        const std::map<QString, QString> boxes = c.measurementRow
            ? std::map<QString, QString>{{"txtRVWall_Dia", "0.6"}, {"txtLV_EFsim", "61%"}, {"txtSpectral_0", "1.2"},
                                         {"txtAbOther_7", "1.1 cm2"}, {"txtAoatic_LVET", "280"}, {"txtColorFlow_3", "trace"}}
            : std::map<QString, QString>{{"txtRVWall_Dia", ""}, {"txtLV_EFsim", ""}, {"txtSpectral_0", ""},
                                         {"txtAbOther_7", ""}, {"txtAoatic_LVET", ""}, {"txtColorFlow_3", ""}};
        for (const auto& [name, value] : boxes)
            EXPECT_EQ(seen[name], value) << name.toStdString();
        EXPECT_EQ(tab, 0);
        EXPECT_EQ(focus, "txtRVWall_Dia");
    }
}

TEST_F(EchoMeasurement, ThePatientSearchGivesTheAgeInCompletedYearsAndTheExam)
{
    // The blanks around the number check that the procedure trims it before looking for the
    // request.
    const db::Recordset rs = conn().proc("Cardio..spHrt_SearchPatientResultExho", {" " + kEcho + " "});
    ASSERT_EQ(rs.RecordCount(), 1);
    const db::Recordset born = conn().query("SELECT BirthDate FROM Patient_Data..tbMaster WHERE HospNum = ?", {"100231"});
    const QDate b = born.value(0, "BirthDate").toDate();
    const QDate today = QDate::currentDate();
    // One year is taken off while this year's birthday is still ahead. Born on 20 June 1960, a
    // patient is 2024 - 1960 - 1 = 63 on 19 June 2024 and 64 a day later. The age is worked out
    // from today's date because a fixed number would stop being right.
    const int years = today.year() - b.year() - ((today.month() < b.month() || (today.month() == b.month() && today.day() < b.day())) ? 1 : 0);
    EXPECT_EQ(rs.text(0, "IdNum"), "2400117");
    EXPECT_EQ(rs.text(0, "Age"), QString::number(years));
    EXPECT_FALSE(rs.text(0, "FullName").isEmpty());
    EXPECT_FALSE(rs.text(0, "ItemID").isEmpty());
    EXPECT_EQ(conn().proc("Cardio..spHrt_SearchPatientResultExho", {"Q25-0999"}).RecordCount(), 0);
}

TEST_F(EchoMeasurement, EachButtonVerifiedOrNotWithOrWithoutTheReadersSignature)
{
    // None means that no signature is expected at all, while Withheld means that the signature is
    // asked for and answered with an empty name and password.
    enum class Sign { None, Reader1, Reader2, Withheld };
    // Preview is a report that opens but cannot be printed; Printable is one that can.
    enum class Viewer { None, Preview, Printable };
    struct Case {
        const char* name;
        QString verifiedBy;
        const char* button;
        Sign signature;
        Messages messages;
        QString saved;  // RVWall_Dia afterwards ("-" no row)
        QString tape;   // TapeNum afterwards ("-" no row)
        QString stamp;  // VerifyByID afterwards
        Viewer viewer;
        QString after;  // VerifiedBy afterwards, seen through a second Verify
        QString failing = {};
        bool logged = true;  // the request has its log book row
    };
    const Messages saved{{"Data was saved.", "Message"}};
    const Messages already{{"Result is already verified..", "Message"}};
    // An unverified result can be saved and previewed without a signature, but not printed. Once
    // verified, saving and printing need a signature. Save/Preview signed by READER2 leaves the
    // stamp at READER1, while Print/Save replaces it with READER2. A withheld signature or a
    // failed save must leave the row, the stamp and the viewer untouched. Verify alone creates no
    // measurement row, hence its "-" entries.
    const std::vector<Case> cases{
        {"unverified: Save/Preview", "", "cmdSave", Sign::None, saved, "0.7", "TP-77", "", Viewer::Preview, ""},
        {"unverified: Verify", "", "cmdVerify", Sign::Reader1, {}, "-", "-", "READER1", Viewer::None, "READER1"},
        {"unverified: Verify withheld", "", "cmdVerify", Sign::Withheld, {{"You are not allowed to verify result.", "Message"}}, "-", "-", "",
         Viewer::None, ""},
        {"unverified: Verify of a result not saved", "", "cmdVerify", Sign::None, {{"Please save before verifying data...", "Message"}},
         "-", "-", "-", Viewer::None, "", {}, false},
        {"unverified: Print/Save", "", "cmdPrint", Sign::None, {{"Please verify before printing data...", "Message"}}, "-", "-", "",
         Viewer::None, ""},
        {"verified: Save/Preview", "READER1", "cmdSave", Sign::Reader2, saved, "0.7", "TP-77", "READER1", Viewer::Preview, "READER1"},
        {"verified: Save/Preview withheld", "READER1", "cmdSave", Sign::Withheld, {{"You are not allowed to update result.", "Message"}}, "-",
         "-", "READER1", Viewer::None, "READER1"},
        {"verified: Verify", "READER1", "cmdVerify", Sign::None, already, "-", "-", "READER1", Viewer::None, "READER1"},
        {"verified: Print/Save", "READER1", "cmdPrint", Sign::Reader2, saved, "0.7", "TP-77", "READER2", Viewer::Printable, "READER1"},
        {"verified: Print/Save withheld", "READER1", "cmdPrint", Sign::Withheld, {{"You are not allowed to update/print result.", "Message"}},
         "-", "-", "READER1", Viewer::None, "READER1"},
        {"verified: Print/Save whose save fails", "READER1", "cmdPrint", Sign::Reader2,
         {{"Error : Cardio..sp_HrtExamEchoMeasurement: Cardio..sp_HrtExamEchoMeasurement: injected failure", "Quarnelle"}}, "-", "-", "READER1", Viewer::None, "READER1",
         "Cardio..sp_HrtExamEchoMeasurement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        conn().Execute("DELETE FROM Cardio..tbHrt_EchoPartnerMeasurement");
        // Earlier cases change the stamp, so it is set anew to agree with the verifier handed to
        // the dialog. No verifier is stored as Null and not as empty text.
        conn().Execute("UPDATE Clinical_area..tbQuarnLogBook SET VerifyByID = ? WHERE RequestNum = ?",
                       {c.verifiedBy.isEmpty() ? QVariant() : QVariant(c.verifiedBy), kEcho});
        // The request of a newly charged ECG stands in for one without a log book row, so its
        // stamp reads "-" before and after.
        const QString request = c.logged ? kEcho : chargeWardEcg().request;
        std::optional<requestsave::FailingProcedure> failing;
        if (!c.failing.isEmpty())
            failing.emplace(c.failing);
        Script script;
        examstest::Viewed viewed;
        Messages second;
        openDialog(script, request, c.verifiedBy, [&](frmEchoMeasurement& f) {
            // The table was emptied above, so a stored 0.7 can only come from the button pressed
            // in this case.
            type(f, "txtRVWall_Dia", "0.7");
            for (const auto& m : c.messages)
                (void)m, script.answer(vbOK);
            // Signature and viewer are queued before the click, because the click does not return
            // until the windows it opens have been dealt with.
            switch (c.signature) {
            case Sign::None: break;
            case Sign::Reader1: expectSignature(script, "READER1", "reader1"); break;
            case Sign::Reader2: expectSignature(script, "READER2", "reader2"); break;
            case Sign::Withheld: expectSignature(script, "", ""); break;
            }
            if (c.viewer != Viewer::None)
                expectViewer(script, viewed);
            click(f, c.button);
            EXPECT_TRUE(f.isLoaded());
            // This count marks where the messages of the button under test end and those of the
            // second Verify begin.
            const size_t before = script.messages().size();
            // Verify again: refused when the dialog holds a verifier, else the signature withheld.
            script.answer(vbOK);
            // The second Verify gets as far as asking for a signature only when the dialog has no
            // verifier and the request is logged. Otherwise it stops at a message, and a queued
            // signature would be left unused.
            if (c.after.isEmpty() && c.logged)
                expectSignature(script, "", "");
            click(f, "cmdVerify");
            const Messages all = shown(script);
            second.assign(all.begin() + before, all.end());
        });
        Messages all = shown(script);
        // The second Verify's messages are cut off the end. When the button and the second Verify
        // each gave one, the list of two shrinks to the first.
        all.resize(all.size() - second.size());
        EXPECT_EQ(all, c.messages);
        const Messages refused{{"You are not allowed to verify result.", "Message"}};
        const Messages saveFirst{{"Please save before verifying data...", "Message"}};
        // The missing log book row is tested first because it stops Verify before the verifier
        // matters. Of c.after just its being empty or not is used here, not the reader it names.
        EXPECT_EQ(second, !c.logged ? saveFirst : c.after.isEmpty() ? refused : already);
        EXPECT_EQ(column(request, "RVWall_Dia"), c.saved);
        EXPECT_EQ(column(request, "TapeNum"), c.tape);
        const QStringList stamp = rows("SELECT VerifyByID FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?", {request});
        // A request without a log book row gives "-", while a row that is not verified gives empty
        // text.
        EXPECT_EQ(stamp.isEmpty() ? QString("-") : stamp[0], c.stamp);
        if (c.viewer != Viewer::None) {
            EXPECT_EQ(viewed.caption, "ECHOCARDIOGRAM");
            EXPECT_EQ(viewed.printable, c.viewer == Viewer::Printable);
        }
    }
}

TEST_F(EchoMeasurement, VerifyWritesTheTapeNumberOnASavedRowAndCancelClosesAtOnce)
{
    storeMeasurements(kEcho);
    conn().Execute("UPDATE Clinical_area..tbQuarnLogBook SET VerifyByID = NULL WHERE RequestNum = ?", {kEcho});
    Script script;
    // Starting at true makes the check below fail if the handler never runs.
    bool open = true;
    openDialog(script, kEcho, {}, [&](frmEchoMeasurement& f) {
        // This value is typed and then abandoned: neither Verify nor Cancel may store it, so the
        // row must still hold 0.6 afterwards.
        type(f, "txtRVWall_Dia", "0.9");
        expectSignature(script, "READER1", "reader1");
        click(f, "cmdVerify");
        click(f, "cmdCancel");
        open = f.isLoaded();
    });
    EXPECT_FALSE(open);
    EXPECT_TRUE(script.messages().empty());
    // Verify saves no measurement.
    EXPECT_EQ(column(kEcho, "RVWall_Dia"), "0.6");
    // The tape number is written because the row already exists. In the table of button cases,
    // Verify without a row leaves none behind.
    EXPECT_EQ(column(kEcho, "TapeNum"), "TP-77");
    EXPECT_EQ(rows("SELECT VerifyByID FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?", {kEcho}), QStringList{"READER1"});
    // Closing clears the opening's inputs.
    EXPECT_EQ(frmEchoMeasurement::Default().RequestNum, "");
    EXPECT_EQ(frmEchoMeasurement::Default().VerifiedBy, "");
}

TEST_F(EchoMeasurement, ATapeNumberTheServerRefusesSavesNoMeasurementAndSaysSo)
{
    storeMeasurements(kEcho);
    Script script;
    openDialog(script, kEcho, {}, [&](frmEchoMeasurement& f) {
        type(f, "txtRVWall_Dia", "0.8");
        {
            // The refusal lasts until the closing brace of this block, so the first save meets it
            // and the second, in the same open dialog, does not.
            examstest::RefusedUpdate refused(conn(), "Cardio", "tbHrt_EchoPartnerMeasurement", "Tapenum");
            script.answer(vbOK);
            click(f, "cmdSave");
        }
        EXPECT_TRUE(f.isLoaded());
        // Both old values must still be there. A stored 0.8 beside T-5 would mean that the
        // measurements were kept although the tape number failed.
        EXPECT_EQ(column(kEcho, "RVWall_Dia, TapeNum"), "0.6|T-5");
        // Saved again: the measurements and the tape number together.
        examstest::Viewed viewed;
        script.answer(vbOK);
        // A viewer is expected for the second save alone; the refused one must not open a report.
        expectViewer(script, viewed);
        click(f, "cmdSave");
    });
    // The asserting form ends the test here if a message is missing, since the lines below index
    // the list directly.
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_TRUE(script.messages()[0].text.startsWith("Error : ")) << script.messages()[0].text.toStdString();
    EXPECT_TRUE(script.messages()[0].text.contains("injected failure")) << script.messages()[0].text.toStdString();
    EXPECT_EQ(script.messages()[1].text, "Data was saved.");
    EXPECT_EQ(column(kEcho, "RVWall_Dia, TapeNum"), "0.8|TP-77");
}

TEST_F(EchoMeasurement, EnterMovesThroughBothTabsInTheirOrderAndNotInTheHiddenAorticBoxes)
{
    // These 30 boxes are listed in the order Enter must follow, which runs across the groups of
    // the first tab. Moving a box in the dialog means moving its name here.
    const QStringList partI{"txtRVWall_Dia", "txtRVWall_Sys", "txtRVDia_Dia", "txtRVDia_Sys", "txtIvs_Dia", "txtIvs_Sys", "txtIvs_Frac",
                            "txtLV_Dia", "txtLV_Sys", "txtLV_Frac", "txtLV_DiaVol", "txtLV_SysVol", "txtLV_SV", "txtLV_EFTei", "txtLV_EF",
                            "txtLV_EFsim", "txtLV_CO", "txtLPVW_Dia", "txtLPVW_Sys", "txtLPVW_Dia_Frac", "txtLPVW_IVS", "txtLPVW_PE",
                            "txtLPVW_PEPost", "txtMITRAL_DE", "txtMITRAL_EF", "txtMITRAL_ESeptal", "txtAoatic_AoDia", "txtAoatic_LADia",
                            "txtAoatic_LAAo", "txtAoatic_AoCusp"};
    QStringList partII;
    for (int i = 0; i < 13; ++i)
        partII << QString("txtSpectral_%1").arg(i);
    for (int i = 0; i < 5; ++i)
        partII << QString("txtOthers_%1").arg(i);
    partII << "txtColorFlow_0" << "txtColorFlow_1" << "txtColorFlow_2";  // PR is hidden
    // The box numbers do not follow the path of the focus: number 7 comes after 3 and before 4.
    for (int i : {0, 1, 2, 3, 7, 4, 5, 6})
        partII << QString("txtAbOther_%1").arg(i);
    // 30 boxes on the first tab, 29 on the second and the Cancel button make 60 stops.
    const QStringList expected = partI + partII + QStringList{"cmdCancel"};
    Script script;
    QStringList visited;
    std::vector<int> tabs;
    openDialog(script, kEcho, {}, [&](frmEchoMeasurement& f) {
        auto* tab = box<QTabWidget>(f, "SSTab1");
        visited << QApplication::focusWidget()->objectName();
        // The loop is bounded by the expected length, so a focus that sticks or runs in a circle
        // ends in a failed comparison and not in an endless test.
        while (visited.size() < expected.size()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            visited << QApplication::focusWidget()->objectName();
            // The opening box has no entry here, so tabs[i] belongs to visited[i + 1]. tabs[28]
            // goes with the thirtieth box and must be 0; tabs[29] goes with txtSpectral_0 and must
            // be 1.
            tabs.push_back(tab->currentIndex());
        }
        // Enter in a hidden aortic box moves nothing.
        tab->setCurrentIndex(0);
        // The focus is put on a known visible box first, so that finding it there afterwards
        // proves that the key press in the hidden box moved nothing.
        box(f, "txtAoatic_AoCusp")->setFocus();
        for (const char* hidden : {"txtAoatic_LVET", "txtAoatic_LVPEP", "txtAoatic_HR"}) {
            EXPECT_FALSE(box(f, hidden)->isVisible());
            QTest::keyClick(box(f, hidden), Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), "txtAoatic_AoCusp") << hidden;
        }
        EXPECT_FALSE(box(f, "txtColorFlow_3")->isVisible());
    });
    EXPECT_EQ(visited, expected);
    // Part II shows from its first box on.
    for (size_t i = 0; i < tabs.size(); ++i)
        EXPECT_EQ(tabs[i], i + 1 < size_t(partI.size()) ? 0 : 1) << visited[int(i) + 1].toStdString();
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(EchoMeasurement, TheHiddenBoxesPassTheirStoredValuesThrough)
{
    storeMeasurements(kEcho);
    Script script;
    examstest::Viewed viewed;
    openDialog(script, kEcho, {}, [&](frmEchoMeasurement& f) {
        script.answer(vbOK);
        expectViewer(script, viewed);
        // A visible box on the second tab is changed, so the save has something new to store next
        // to the values it merely carries through.
        typeOn(f, 1, "txtSpectral_1", "80 ms");
        click(f, "cmdSave");
    });
    EXPECT_EQ(shown(script), (Messages{{"Data was saved.", "Message"}}));
    // The first four columns and Spectral1 return as they were stored. Spectral2 is the text typed
    // into txtSpectral_1, ExamID has gone from 1 to the patient row's 2, and the date and file
    // number are those openDialog passed in.
    EXPECT_EQ(rows("SELECT Aortic_Lvet, Aortic_Lvpep, Aortic_HR, ColorFlow4, Spectral1, Spectral2, RVWall_Dia, ExamID, ResultDate, FileNum "
                   "FROM Cardio..tbHrt_EchoPartnerMeasurement WHERE RequestNum = ?",
                   {kEcho}),
              QStringList{"280|90|72|trace|1.2|80 ms|0.6|2|03/07/2024|F-31"});
    // The PR box reached the record; the save did not send it.
    EXPECT_EQ(record().ColorFlow4(), "trace");
}

TEST_F(EchoMeasurement, WithoutThePatientRowASaveKeepsTheStoredExam)
{
    storeMeasurements("Q25-0999");
    Script script;
    examstest::Viewed viewed;
    openDialog(script, "Q25-0999", {}, [&](frmEchoMeasurement& f) {
        script.answer(vbOK);
        expectViewer(script, viewed);
        type(f, "txtRVWall_Sys", "it's 1.0");
        click(f, "cmdSave");
    });
    // Without a patient row there is no exam to write, and the stored 1 must stay instead of being
    // emptied. The tape number is still updated, and the typed apostrophe is stored unchanged.
    EXPECT_EQ(rows("SELECT ExamID, RVWall_Dia, RVWall_Sys, TapeNum FROM Cardio..tbHrt_EchoPartnerMeasurement WHERE RequestNum = ?",
                   {"Q25-0999"}),
              QStringList{"1|0.6|it's 1.0|TP-77"});
}

TEST_F(EchoMeasurement, AFailingPatientSearchIsToldAndTheDialogStaysUsable)
{
    storeMeasurements(kEcho);
    std::optional<requestsave::FailingProcedure> failing;
    // Just the patient search fails, and it does so until the end of the test, so the later save
    // runs under the same condition.
    failing.emplace("Cardio..spHrt_SearchPatientResultExho");
    Script script;
    // This answer is queued before the dialog opens because the error appears during the opening,
    // before the handler runs.
    script.answer(vbOK);
    examstest::Viewed viewed;
    QString header, loaded;
    openDialog(script, kEcho, {}, [&](frmEchoMeasurement& f) {
        header = textOf(f, "txtFullName");
        loaded = textOf(f, "txtRVWall_Dia");
        script.answer(vbOK);
        expectViewer(script, viewed);
        type(f, "txtRVWall_Sys", "1.1");
        click(f, "cmdSave");
    });
    EXPECT_EQ(shown(script), (Messages{{"Error : Cardio..spHrt_SearchPatientResultExho: Cardio..spHrt_SearchPatientResultExho: injected failure",
                                        "Quarnelle"},
                                       {"Data was saved.", "Message"}}));
    EXPECT_EQ(header, "");
    EXPECT_EQ(loaded, "0.6");
    // With the search failed, the save behaves as it does without a patient row: ExamID keeps its
    // 1, while the typed 1.1 is stored.
    EXPECT_EQ(rows("SELECT ExamID, RVWall_Dia, RVWall_Sys FROM Cardio..tbHrt_EchoPartnerMeasurement WHERE RequestNum = ?", {kEcho}),
              QStringList{"1|0.6|1.1"});
}

TEST_F(EchoMeasurement, TheReportPrintsThePatientTheMeasurementsWithTheirNormalValuesAndTheVerifier)
{
    // The log book and the dialog must both name a verifier, otherwise the Print button stops at
    // the request to verify first.
    conn().Execute("UPDATE Clinical_area..tbQuarnLogBook SET VerifyByID = ? WHERE RequestNum = ?", {"READER1", kEcho});
    Script script;
    examstest::Viewed printed;
    openDialog(script, kEcho, "READER1", [&](frmEchoMeasurement& f) {
        typeOn(f, 0, "txtRVWall_Dia", "0.6");
        typeOn(f, 0, "txtLV_EFsim", "62");
        // The measurements are free text, so a word must print as well as a number.
        typeOn(f, 0, "txtLPVW_PEPost", "none");
        typeOn(f, 0, "txtAoatic_LAAo", "0.95");
        typeOn(f, 1, "txtSpectral_0", "1.3");
        typeOn(f, 1, "txtOthers_4", "78");
        typeOn(f, 1, "txtColorFlow_0", "mild MR");
        typeOn(f, 1, "txtAbOther_7", "2.9 cm2");
        script.answer(vbOK);
        expectSignature(script, "READER2", "reader2");
        expectViewer(script, printed);
        click(f, "cmdPrint");
    });
    EXPECT_EQ(shown(script), (Messages{{"Data was saved.", "Message"}}));
    EXPECT_TRUE(printed.printable);
    // A measurement is looked for together with its label, normal range and unit: "DIA 0.6 0.5-0.8
    // cm" is the typed 0.6 followed by its range. A value printed on the wrong row would not
    // match.
    for (const QString& expected :
         {QString("Santa Quarnelle Medical Center"), QString("ECHOCARDIOGRAM"), kEcho, QString("100231"), QString("2400117"),
          QString("03/07/2024"), QString("N.V."), QString("RV WALL"), QString("DIA 0.6 0.5-0.8 cm"), QString("EF(simpsons) 62 15-90 %"),
          QString("PE Post. none"), QString("LA/AO 0.95 0.87-1.11"), QString("Spectral Doppler Measurement"), QString("MV E/A 1.3"),
          QString("Heart Rate: 78"), QString("MR: mild MR"), QString("AVA by Planimetry 2.9 cm2"), QString("GONZAGA, TERESITA Verified by"),
          QString("SANTIAGO, ERNESTO LOPEZ"), QString("2D ECHO WITH DOPPLER"), QString("Page 1 of 1")})
        EXPECT_TRUE(printed.text.contains(expected)) << expected.toStdString() << " in " << printed.text.toStdString();
    // The PR box was left empty and is hidden, so its label must not appear either.
    EXPECT_FALSE(printed.text.contains("PR:"));
}

// The dialog as the technician sees it, on both tabs with a request's measurements: every box but
// the four hidden ones shown, and the whole dialog on a 1024 x 768 screen. With
// QUARNELLE_TEST_GRAB naming a PNG file (and QUARNELLE_TEST_PLATFORM=xcb under Xvfb) the screen
// is grabbed on each tab, as file_1.png and file_2.png.
class EchoMeasurementScreen : public EchoMeasurement {};

TEST_F(EchoMeasurementScreen, BothTabsWithARequestsMeasurements)
{
    // Values and columns are matched by position, and the column list ends with OtherAbs8 before
    // OtherAbs7, so '3.2 cm2' belongs to the former and '6' to the latter.
    conn().Execute("INSERT INTO Cardio..tbHrt_EchoPartnerMeasurement (RequestNum, ExamID, RVWall_Dia, RVWall_Sys, RVDiameter_Dia, "
                   "IVSThickness_Dia, LVDiameter_Dia, LVDiameter_Sys, LVDiameter_Frac, LVDiameter_EF, LVDiameter_EFsim, LPVW_Dia, LPVW_PE, "
                   "LPVW_PEPost, Mitral_DE, Aortic_AoDia, Aortic_LaDia, Aortic_La, Spectral1, Spectral2, Spectral3, Spectral10, Others1, "
                   "Others5, ColorFlow1, ColorFlow3, OtherAbs1, OtherAbs8, OtherAbs7) "
                   "VALUES (?, '2', '0.6', '1.0', '2.5', '0.9', '4.8', '3.1', '35', '64', '62', '0.9', 'none', 'trace', '1.8', '3.1', "
                   "'3.4', '1.10', '1.2', '80', '190', '2.4', '2.2', '72', 'mild', 'trivial', '1.0', '3.2 cm2', '6')",
                   {kEcho});
    const QStringList hidden{"txtAoatic_LVET", "txtAoatic_LVPEP", "txtAoatic_HR", "txtColorFlow_3"};
    Script script;
    openDialog(script, kEcho, {}, [&](frmEchoMeasurement& f) {
        QWidget* w = f.window();
        // The frame geometry counts the title bar and borders too, which is what has to fit on the
        // screen.
        EXPECT_LE(w->frameGeometry().width(), 1024);
        EXPECT_LE(w->frameGeometry().height(), 768);
        auto* tabs = box<QTabWidget>(f, "SSTab1");
        for (int t = 0; t < 2; ++t) {
            tabs->setCurrentIndex(t);
            // The wait lets Qt process the layout and paint events of the tab just selected before
            // visibility is checked and the screen is grabbed.
            QTest::qWait(50);
            // isVisible is true only when the parents are shown as well, so the boxes of a tab can
            // be checked only while it is in front. Searching by type also catches a newly added
            // box that nobody listed here.
            for (QLineEdit* e : tabs->widget(t)->findChildren<QLineEdit*>())
                EXPECT_EQ(e->isVisible(), !hidden.contains(e->objectName())) << e->objectName().toStdString();
            grabScreen(w, QString::number(t + 1));
        }
    });
    EXPECT_TRUE(script.messages().empty());
}

}  // namespace
