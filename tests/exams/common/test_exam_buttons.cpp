// The four buttons of a result window, verified or not, with the reader's signature given,
// refused or withheld: the messages, the verifier stamp, the technician label and the report.
#include "charging/request_save_test.h"
#include "exams/ecg/frmResultECG.h"
#include "exams/exam_test.h"
#include "platform/ui/vbconst.h"

namespace {

using examstest::Messages;
using examstest::Script;

// Each case runs one pass through a real ECG result window: replies to the messages and password
// dialogs are queued on a Script, the buttons are clicked inside the handler that open runs, and
// the outcome is compared once the window is gone. Queuing comes first because a click does not
// return until the dialogs it raises are answered. What the window showed is copied into locals by
// the handler, while the log book stamp and the stored rate are read back from the database. The
// passes share one database, so a verified case starts by resetting its row.
enum class Sign { None, Reader1, Reader2, Withheld, NotAVerifier };

const QString kSaved = "Data Successfully Saved.";
const QString kTech = "VILLANUEVA, ANNA MARIE";
// The label of a reopened verified result joins fuller names with a bare slash. After a signature
// given in the open window it is joined by " / " instead, as in "VILLANUEVA, ANNA MARIE / DELA
// CRUZ, ROBERTO", so the two forms are not interchangeable.
const QString kVerifiedLabel = "VILLANUEVA, ANNA MARIE CRUZ/DELA CRUZ, ROBERTO MANALO";

class ExamButtons : public examstest::ExamFixture {
protected:
    // The signature the password dialog is given, and the answers of the messages it shows.
    void sign(Script& script, Sign s)
    {
        // Only queues what the next password dialog will be given; nothing is signed until a
        // button brings the dialog up. None queues nothing, for cases in which no dialog is
        // expected.
        switch (s) {
        case Sign::None:
            return;
        case Sign::Reader1:
            return expectSignature(script, "READER1", "reader1");
        case Sign::Reader2:
            return expectSignature(script, "READER2", "reader2");
        case Sign::Withheld:
            return expectSignature(script, "", "");
        case Sign::NotAVerifier:
            script.onModal<frmDeletePassword>([](frmDeletePassword& f) {
                QWidget* w = f.window();
                QTest::keyClicks(w->findChild<QLineEdit*>("txtUserID"), "TECH1");
                QTest::keyClicks(w->findChild<QLineEdit*>("txtPassword"), "tech1");
                QTest::mouseClick(w->findChild<QPushButton*>("cmdEnter"), Qt::LeftButton);
                // The refused sign-on leaves the dialog open, so Escape is needed to end it. That
                // is why this case expects two messages: the refusal of TECH1, then the window's
                // own.
                EXPECT_TRUE(f.isLoaded());
                QTest::keyClick(w->findChild<QLineEdit*>("txtPassword"), Qt::Key_Escape);
            });
            return;
        }
    }
};

// Every case types the rate 72 before clicking, so a save can be told from a refusal by what the
// record holds afterwards.
TEST_F(ExamButtons, EachButtonVerifiedOrNotWithOrWithoutTheReadersSignature)
{
    enum class Viewer { None, Preview, Printable };
    struct Case {
        const char* name;
        bool verified;  // the verified ECG of 2400117 reopened; else a first result
        const char* button;
        Sign signature;
        Messages messages;
        QString stamp;  // VerifyByID afterwards; "-" no log book row
        Viewer viewer;
        QString label;
        // Empty lets every procedure run. A named one is made to fail only after the request is
        // charged, so the setup is not affected.
        QString failing = {};  // a procedure that fails
        int clicks = 1;
        const char* then = nullptr;  // a second button, READER2 signing
    };
    const Messages done{{kSaved, "Message"}};
    // A refused signature leaves "-" on a first result but READER1 on a verified one. READER2
    // signing Save/Preview does not replace the stamp READER1, while signing Print/Save does.
    const std::vector<Case> cases{
        {"unverified: Save/Preview", false, "cmdSave", Sign::None, done, "", Viewer::Preview, kTech},
        {"unverified: Verify", false, "cmdVerify", Sign::Reader1, done, "READER1", Viewer::None, kTech + " / DELA CRUZ, ROBERTO"},
        {"unverified: Verify twice", false, "cmdVerify", Sign::Reader1, {{kSaved, "Message"}, {"Result is already verified..", "Message"}},
         "READER1", Viewer::None, kTech + " / DELA CRUZ, ROBERTO", {}, 2},
        {"unverified: Verify withheld", false, "cmdVerify", Sign::Withheld, {{"You are not allowed to verify result.", "Message"}}, "-",
         Viewer::None, kTech},
        {"unverified: Verify by one without the rights", false, "cmdVerify", Sign::NotAVerifier,
         {{"TECH1 may not verify results.", "Quarnelle"}, {"You are not allowed to verify result.", "Message"}}, "-", Viewer::None, kTech},
        {"unverified: Verify whose save fails", false, "cmdVerify", Sign::Reader1, {{"Data Not Successfully Saved.", "Message"}}, "-",
         Viewer::None, kTech, "Cardio..sp_HrtExamECG"},
        {"unverified: Print/Save", false, "cmdPrint", Sign::None, {{"Please verify before printing data...", "Message"}}, "-", Viewer::None,
         kTech},
        {"verified: Verify", true, "cmdVerify", Sign::None, {{"Result is already verified..", "Message"}}, "READER1", Viewer::None,
         kVerifiedLabel},
        {"verified: Save/Preview", true, "cmdSave", Sign::Reader2, done, "READER1", Viewer::Preview, kVerifiedLabel},
        {"verified: Save/Preview withheld", true, "cmdSave", Sign::Withheld, {{"You are not allowed to update result.", "Message"}},
         "READER1", Viewer::None, kVerifiedLabel},
        // The second reader's stamp shows on the window.
        {"verified: Print/Save", true, "cmdPrint", Sign::Reader2, done, "READER2", Viewer::Printable,
         "VILLANUEVA, ANNA MARIE CRUZ / GONZAGA, TERESITA"},
        {"verified: Print/Save by the verifier", true, "cmdPrint", Sign::Reader1, done, "READER1", Viewer::Printable, kVerifiedLabel},
        {"unverified: Verify, then Print/Save by another", false, "cmdVerify", Sign::Reader1, {{kSaved, "Message"}, {kSaved, "Message"}},
         "READER2", Viewer::Printable, kTech + " / GONZAGA, TERESITA", {}, 1, "cmdPrint"},
        {"verified: Print/Save withheld", true, "cmdPrint", Sign::Withheld, {{"You are not allowed to update result.", "Message"}},
         "READER1", Viewer::None, kVerifiedLabel},
        {"verified: Print/Save whose stamp fails after the commit", true, "cmdPrint", Sign::Reader2,
         {{kSaved, "Message"},
          {"Error : Cardio..spHrt_UpdateVerifyResultEntry: Clinical_area..spQuarn_UpdateVerifyResultEntry: injected failure", "Quarnelle"}}, "READER1",
         Viewer::None, kVerifiedLabel, "Clinical_area..spQuarn_UpdateVerifyResultEntry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The verified cases reopen the same request, and "verified: Print/Save" leaves READER2 in
        // its row. Without this reset the next verified case would not start from READER1.
        conn().Execute("UPDATE Clinical_area..tbQuarnLogBook SET VerifyByID = ? WHERE RequestNum = ?", {"READER1", "Q24-0101"});
        // An unverified case charges a request of its own, so no log book row from an earlier pass
        // can be mistaken for its result.
        const examstest::Charged r = c.verified ? examstest::Charged{"Q24-0101", "100231", "2400117"} : charge("100301", "O2400512", "O", "1004");
        // Held outside the if so that the failure lasts through the clicks and the checks, and
        // ends with this pass.
        std::optional<requestsave::FailingProcedure> failing;
        if (!c.failing.isEmpty())
            failing.emplace(c.failing);
        const QString rateSql = "SELECT Rate FROM Cardio..tbHrt_ExamECG WHERE RequestNum = ?";
        // For a newly charged request this is an empty list, so a refused save must leave no
        // record at all, not just an unchanged rate.
        const QStringList rateBefore = rows(rateSql, {r.request});
        Script script;
        examstest::Viewed viewed;
        QString label;
        open<frmResultECG>(script, "D", c.verified ? saved(r.hospNum, r.idNum, r.request) : first(r), [&](frmResultECG& f) {
            type(f, "txtRate", "72");
            // Only the number of expected messages matters here: one OK is queued for each. Their
            // texts are compared after the window closes.
            for (const auto& m : c.messages)
                (void)m, script.answer(vbOK);
            sign(script, c.signature);
            // Queued after the first signature, so READER1 answers cmdVerify and READER2 answers
            // the following cmdPrint.
            if (c.then)
                sign(script, Sign::Reader2);
            if (c.viewer != Viewer::None)
                expectViewer(script, viewed);
            for (int i = 0; i < c.clicks; ++i)
                click(f, c.button);
            if (c.then)
                click(f, c.then);
            // Read inside the handler because the text box belongs to the window, which is gone
            // once open returns.
            label = textOf(f, "txtTechnician");
            EXPECT_TRUE(f.isLoaded());
        });
        EXPECT_EQ(shown(script), c.messages);
        EXPECT_EQ(label, c.label);
        const QStringList stamp = rows("SELECT VerifyByID FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?", {r.request});
        // A missing row becomes "-", which keeps it apart from a row whose VerifyByID is empty, as
        // after "unverified: Save/Preview".
        EXPECT_EQ(stamp.isEmpty() ? QString("-") : stamp[0], c.stamp);
        if (c.viewer != Viewer::None) {
            EXPECT_EQ(viewed.caption, "ELECTROCARDIOGRAM");
            EXPECT_EQ(viewed.printable, c.viewer == Viewer::Printable);
            EXPECT_TRUE(viewed.text.contains(r.request)) << viewed.text.toStdString();
        }
        // Saved or not: the rate typed reached the record only with a save.
        const bool savedNow = c.messages.front().first == kSaved;
        // The first message decides. When the stamp fails after the commit, the messages are
        // kSaved and then the error, so the rate must be 72 although the stamp is still READER1.
        EXPECT_EQ(rows(rateSql, {r.request}), savedNow ? QStringList{"72"} : rateBefore) << "saved " << savedNow;
    }
}

TEST_F(ExamButtons, CancelAsksAndClosesUnlessTheAnswerIsNo)
{
    const examstest::Charged r = chargeWardEcg();
    Script script;
    // Both start at the opposite of what is expected, so a handler that never ran would fail the
    // checks below.
    bool afterNo = false, afterYes = true;
    open<frmResultECG>(script, "D", first(r), [&](frmResultECG& f) {
        type(f, "txtRate", "72");
        script.answer(vbNo);
        click(f, "cmdCancel");
        afterNo = f.isLoaded();
        EXPECT_EQ(textOf(f, "txtRate"), "72");
        script.answer(vbYes);
        click(f, "cmdCancel");
        afterYes = f.isLoaded();
    });
    EXPECT_TRUE(afterNo);
    EXPECT_FALSE(afterYes);
    // The No is not remembered: the second Cancel asks again.
    EXPECT_EQ(shown(script), (Messages{{"Changes will be ignored! Do you wish to exit?", "Warning"},
                                       {"Changes will be ignored! Do you wish to exit?", "Warning"}}));
    // Neither answer writes: the request has no log book row even though a rate was typed.
    EXPECT_TRUE(rows("SELECT RequestNum FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?", {r.request}).isEmpty());
}

}  // namespace
