// Leaving a result window: Cancel, the title bar's close box, Escape and the program closing its
// windows ask one question, and only when something was typed or picked since the window opened
// or last saved; the pending list that opened a window drops the request once it is resulted.
#include <QApplication>

#include "exams/ecg/frmResultECG.h"
#include "exams/exam_test.h"
#include "platform/ui/vbconst.h"

namespace {

using examstest::Messages;
using examstest::Script;

// The first test runs a table of cases, each bringing an ECG window to a given state, leaving it
// one way and comparing the messages, the window and the stored rate. The second keeps one pending
// list open and processes four requests from it, following which rows go. In both, replies and
// window handlers are queued on the Script before the click that needs them. These two pairs have
// the form in which shown returns messages, so they can be compared directly, caption included.
const std::pair<QString, QString> kAsked{"Changes will be ignored! Do you wish to exit?", "Warning"};
const std::pair<QString, QString> kDone{"Data Successfully Saved.", "Message"};

using ExamClosing = examstest::ExamFixture;

TEST_F(ExamClosing, EveryWayOfClosingAsksAsCancelDoesAndOnlyAfterAChangeSinceTheLastSave)
{
    // TypedAfterSave saves 70 and then types 72, so the stored rate and the one on screen differ.
    // LookedUp changes the reader and leaves the rate alone.
    enum class Before { Nothing, Typed, Saved, TypedAfterSave, LookedUp };
    struct Case {
        const char* name;
        Way way;
        Before before;
        // Doubles as a flag: vbYes and vbNo are both nonzero, so 0 can stand for no question.
        int answer;  // 0: not asked
        bool closed;
        bool reopened = false;  // the demo's saved ECG, else a first result
    };
    const std::vector<Case> cases{
        {"Cancel, nothing typed", Way::Cancel, Before::Nothing, 0, true},
        {"close box, nothing typed", Way::CloseBox, Before::Nothing, 0, true},
        {"Escape, nothing typed on a reopened result", Way::Escape, Before::Nothing, 0, true, true},
        {"Cancel after a save", Way::Cancel, Before::Saved, 0, true},
        {"close box after a save", Way::CloseBox, Before::Saved, 0, true},
        {"leaving the program after a save", Way::LeavingTheProgram, Before::Saved, 0, true},
        {"Cancel, typed, No", Way::Cancel, Before::Typed, vbNo, false},
        {"close box, typed, No", Way::CloseBox, Before::Typed, vbNo, false},
        {"close box, typed on a reopened result, No", Way::CloseBox, Before::Typed, vbNo, false, true},
        {"close box, typed, Yes", Way::CloseBox, Before::Typed, vbYes, true},
        {"Escape, typed after a save, No", Way::Escape, Before::TypedAfterSave, vbNo, false},
        {"Escape, typed, Yes", Way::Escape, Before::Typed, vbYes, true},
        {"leaving the program, typed after a save, No", Way::LeavingTheProgram, Before::TypedAfterSave, vbNo, false},
        {"leaving the program, typed, Yes", Way::LeavingTheProgram, Before::Typed, vbYes, true},
        {"close box, the reader looked up, No", Way::CloseBox, Before::LookedUp, vbNo, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const examstest::Charged r = charge("100301", "O2400512", "O", "1004");
        const QString request = c.reopened ? QString("Q24-0101") : r.request;
        // Joined to a string so that a request without a record gives an empty one, comparable
        // with "70" below.
        const QString rateBefore = rows("SELECT Rate FROM Cardio..tbHrt_ExamECG WHERE RequestNum = ?", {request}).join(',');
        Script script;
        bool closed = false;
        QString rateShown;
        examstest::Viewed preview;
        open<frmResultECG>(script, "D", c.reopened ? saved("100231", "2400117", request) : first(r), [&](frmResultECG& f) {
            if (c.before == Before::Saved || c.before == Before::TypedAfterSave) {
                type(f, "txtRate", "70");
                savePreview(script, f, preview);
            }
            if (c.before == Before::Typed || c.before == Before::TypedAfterSave)
                type(f, "txtRate", "72");
            // Checks that a change made outside the rate box also brings the question.
            if (c.before == Before::LookedUp) {
                type(f, "txtReaderId", "1001");
                enter(f, "txtReaderId");
            }
            // Queued only where the question is expected, and before leaving, since the question
            // has to be answered before the window can close or stay.
            if (c.answer)
                script.answer(c.answer);
            leave(f, c.way, box(f, "txtRate"));
            // Taken before the handler ends, so it tells what this way of leaving did and not what
            // happens to the window afterwards.
            closed = !f.isLoaded();
            if (!closed)
                rateShown = textOf(f, "txtRate");
        });
        EXPECT_EQ(closed, c.closed);
        Messages expected;
        // The save's message comes first. "Escape, typed after a save, No" therefore expects kDone
        // and then kAsked.
        if (c.before == Before::Saved || c.before == Before::TypedAfterSave)
            expected.push_back(kDone);
        if (c.answer)
            expected.push_back(kAsked);
        EXPECT_EQ(shown(script), expected);
        // LookedUp is left out because that case never types a rate.
        if (!closed && c.before != Before::LookedUp)
            EXPECT_EQ(rateShown, "72");
        // Only a save writes: what was typed after it is not stored.
        const QString rateAfter = rows("SELECT Rate FROM Cardio..tbHrt_ExamECG WHERE RequestNum = ?", {request}).join(',');
        // In "Escape, typed after a save, No" the window still shows 72 while the record holds 70.
        EXPECT_EQ(rateAfter, c.before == Before::Saved || c.before == Before::TypedAfterSave ? QString("70") : rateBefore);
    }
}

// Four requests of one patient take different courses, so rows can be told apart only by request
// number.
TEST_F(ExamClosing, ThePendingListDropsARequestOnceItsResultIsSavedAndNamesOneResultedMeanwhile)
{
    const examstest::Charged saved = charge("100301", "O2400512", "O", "1004");
    const examstest::Charged elsewhere = charge("100301", "O2400512", "O", "1004");
    const examstest::Charged revoked = charge("100301", "O2400512", "O", "1004");
    const examstest::Charged closedUnsaved = charge("100301", "O2400512", "O", "1004");
    // Opened after the four charges, so that all of them are in the list from the start.
    frmResultEntry& list = pendingListAt(saved.request);
    const auto listed = [&list] {
        QStringList out;
        // Row 0 is skipped as it holds no request; column 5 holds the request number.
        for (int row = 1; row < list.mfgrdPatient->Rows(); ++row)
            out << list.mfgrdPatient->TextMatrix(row, 5);
        return out;
    };
    // Looks the row up by number each time, because row positions shift once a request is dropped.
    // If the number is not listed, the current row stays as it was.
    const auto choose = [&list](const QString& request) {
        for (int row = 1; row < list.mfgrdPatient->Rows(); ++row)
            if (list.mfgrdPatient->TextMatrix(row, 5) == request)
                list.mfgrdPatient->setRow(row);
    };
    const QStringList before = listed();
    for (const examstest::Charged& r : {saved, elsewhere, revoked, closedUnsaved})
        EXPECT_TRUE(before.contains(r.request)) << r.request.toStdString();

    // One Script serves the whole test, so its messages accumulate: the last comparison begins
    // again with kDone.
    Script script;
    // Saved in the window it opened: the row goes. Closed unsaved: it stays.
    for (const examstest::Charged& r : {saved, closedUnsaved}) {
        bool opened = false;
        // Registered before cmdProcess is clicked, because the click runs the window and returns
        // only after it has closed.
        script.onModal<frmResultECG>([&](frmResultECG& f) {
            opened = true;
            picktest::showActive(f);
            if (r.request == saved.request) {
                type(f, "txtRate", "72");
                examstest::Viewed preview;
                savePreview(script, f, preview);
            }
            // No answer is queued for this Cancel: one window has just been saved and the other
            // was never changed, so neither asks.
            click(f, "cmdCancel");
        });
        choose(r.request);
        list.cmdProcess->click();
        EXPECT_TRUE(opened);
    }
    EXPECT_EQ(shown(script), Messages{kDone});
    QStringList expected = before;
    expected.removeAll(saved.request);
    // Comparing whole lists also shows that the other rows kept their order and that closedUnsaved
    // is still there.
    EXPECT_EQ(listed(), expected);

    // Resulted on another workstation meanwhile: nothing opens, the list names it and drops it. A
    // revoked one is no longer there to open.
    conn().Execute("UPDATE Clinical_area..tbQuarnMaster SET requeststatus = ? WHERE requestnum = ?", {"W", elsewhere.request});
    conn().Execute("UPDATE Clinical_area..tbQuarnMaster SET requeststatus = ? WHERE requestnum = ?", {"R", revoked.request});
    // No window handler is registered for these two, only one OK each for the message that takes
    // the window's place.
    for (const examstest::Charged& r : {elsewhere, revoked}) {
        script.answer(vbOK);
        choose(r.request);
        list.cmdProcess->click();
    }
    EXPECT_EQ(shown(script), (Messages{kDone, {"Request " + elsewhere.request + " already has a result.", "Message"}, {"No data found.", "Message"}}));
    // Only elsewhere is removed. The row of revoked is expected to remain after "No data found.",
    // as is that of closedUnsaved.
    expected.removeAll(elsewhere.request);
    EXPECT_EQ(listed(), expected);
}

}  // namespace
