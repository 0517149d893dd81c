// The pending-result list in its two modes as the technician and the clerk use it: the searches by
// mode and choice, Process on a request no longer open, and the dispatch of a first result by its
// exam form type.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "assessment/frmCancel.h"
#include "common/pick_window_driver.h"
#include "platform/widgets/listgrid.h"
#include "results/frmResultEntry.h"
#include "results_test.h"
#include "support/procedure_spy.h"

using resultstest::Opened;
using resultstest::Script;
using results::ResultOpening;

namespace {

class ResultEntry : public resultstest::ResultsFixture {
protected:
    void TearDown() override
    {
        frmCancel::Default().Unload();
        frmResultEntry::Default().Unload();
        frmResultEntry::Cancellation().Unload();
        ResultsFixture::TearDown();
    }

    // Opened from the main window: Result Entry, or Request Cancellation.
    static frmResultEntry& of(bool cancellation) { return cancellation ? frmResultEntry::Cancellation() : frmResultEntry::Default(); }
    frmResultEntry& list(bool cancellation = false)
    {
        frmResultEntry& f = of(cancellation);
        if (!f.isLoaded()) {
            if (!mdiMainMenu::Default().isLoaded())
                load(patientstest::at(9, 5, 0));
            menu(cancellation ? "mnuRequestCancel" : "mnuResultEntry");
        }
        EXPECT_TRUE(f.isLoaded());
        return f;
    }

    QStringList requests(bool cancellation = false)
    {
        QStringList out;
        frmResultEntry& f = of(cancellation);
        for (int r = 1; r < f.mfgrdPatient->Rows(); ++r)
            out << f.mfgrdPatient->TextMatrix(r, 5);
        return out;
    }

    // Process on the row of the request, by the button or by Enter in the list.
    void process(const QString& request, bool enter = false, bool cancellation = false)
    {
        frmResultEntry& f = of(cancellation);
        int row = 1;
        while (row < f.mfgrdPatient->Rows() && f.mfgrdPatient->TextMatrix(row, 5) != request)
            ++row;
        ASSERT_LT(row, f.mfgrdPatient->Rows()) << request.toStdString();
        f.mfgrdPatient->setRow(row);
        if (enter)
            QTest::keyClick(f.mfgrdPatient, Qt::Key_Return);
        else
            f.cmdProcess->click();
    }
};

TEST_F(ResultEntry, EachModeListsItsRequestsAndEachSearchSendsItsValues)
{
    QStringList calls;
    testsupport::spyOnProcedures(
        {{"pending", "Clinical_area..sp_QuarnGetResultsEntry"},
         {"cancel", "Clinical_area..sp_QuarnGetCancelRequest"},
         {"last", "Clinical_area..sp_Quarngetpatientbylastname"},
         {"first", "Clinical_area..sp_Quarngetpatientbyfirstname"},
         {"id", "Clinical_area..sp_Quarngetpatientbyidnum"},
         {"hosp", "Clinical_area..sp_Quarngetpatientbyhospnum"},
         {"cancel last", "Clinical_area..sp_QuarnGetCancelByLastName"},
         {"cancel first", "Clinical_area..sp_QuarnGetCancelByFirstName"},
         {"cancel id", "Clinical_area..sp_QuarnGetCancelByIdNum"},
         {"cancel hosp", "Clinical_area..sp_QuarnGetCancelByHospNum"}},
        calls);
    struct Case {
        bool cancellation;
        int searchBy;
        const char* typed;
        const char* call;
        QStringList listed;  // empty: "No Patient Found."
    };
    const Case cases[] = {
        // The section's exams only; in cancellation mode a medicine and a supply too.
        {false, 0, "FERN", "last [FERN]", {"Q24-0120"}},
        {true, 0, "FERN", "cancel last [FERN]", {"Q24-0120", "Q24-0122", "Q24-0123"}},
        {false, 0, "DE LEON,CAR", "first [DE LEON],[CAR]", {"Q24-0121"}},
        {true, 0, "morales, gr", "cancel first [MORALES],[ GR]", {"Q24-0124"}},
        {false, 0, "FERNANDEZ,", "first [FERNANDEZ],[]", {"Q24-0120"}},
        {true, 0, ",ROSARIO", "cancel first [],[ROSARIO]", {"Q24-0120", "Q24-0122", "Q24-0123"}},
        {false, 1, "o2400512", "id [O2400512]", {"Q24-0121"}},
        {true, 1, "2400122", "cancel id [2400122]", {"Q24-0120", "Q24-0122", "Q24-0123"}},
        {false, 1, "2400,122", "id [2400,122]", {}},
        {false, 2, "W1022", "hosp [W1022]", {"Q24-0124"}},
        {true, 2, "100,245", "cancel hosp [100,245]", {}},
        {false, 2, "100231", "hosp [100231]", {}},  // his requests are resulted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        of(c.cancellation).Unload();
        calls.clear();
        frmResultEntry& f = list(c.cancellation);
        // The main window's look first (Result Entry's through the list procedure), then the list.
        EXPECT_EQ(calls, (c.cancellation ? QStringList{"cancel "} : QStringList{"pending ", "pending "}));
        calls.clear();
        Script script;
        if (c.listed.isEmpty())
            script.answer(vbOK);
        f.cboSearchBy->setCurrentIndex(c.searchBy);
        f.txtTextSearch->clear();
        QTest::keyClicks(f.txtTextSearch, c.typed);
        QTest::keyClick(f.txtTextSearch, Qt::Key_Return);
        EXPECT_EQ(calls, QStringList{c.call});
        if (c.listed.isEmpty()) {
            ASSERT_EQ(script.messages().size(), 1u);
            EXPECT_EQ(script.messages()[0].text, "No Patient Found.");
            EXPECT_EQ(script.messages()[0].title, "Message");
            EXPECT_EQ(f.txtTextSearch->text(), "");
            EXPECT_EQ(requests(c.cancellation), QStringList());  // no row of the earlier list stays
            EXPECT_FALSE(f.cmdProcess->isEnabled());
        } else {
            EXPECT_TRUE(script.messages().empty());
            EXPECT_EQ(requests(c.cancellation), c.listed);
        }
    }
    // The lists of the two modes, the oldest first: 2400117's electrodes of two days ago wait on
    // their stock card, revocable, with no result to enter.
    frmResultEntry::Cancellation().Unload();
    list(true);
    EXPECT_EQ(requests(true), (QStringList{"Q24-0103", "Q24-0120", "Q24-0121", "Q24-0122", "Q24-0123", "Q24-0124"}));
    frmResultEntry::Default().Unload();
    list(false);
    EXPECT_EQ(requests(), (QStringList{"Q24-0120", "Q24-0121", "Q24-0124"}));
    EXPECT_EQ(frmResultEntry::Default().Caption(), "List of Patients ");
    EXPECT_EQ(frmResultEntry::Default().cboSearchBy->count(), 3);
}

TEST_F(ResultEntry, ProcessOpensTheFormOfTheRequestsTypeAndNothingForARequestNoLongerOpen)
{
    recordOpenings();
    list(false);
    // The other-exam row for a lower-case letter with blanks around it (no window has it); the
    // protocol dialog for "E".
    conn().Execute("UPDATE Clinical_area..tbQuarnMaster SET FormType = ? WHERE requestnum = ?", {" k ", "Q24-0120"});
    conn().Execute("UPDATE Clinical_area..tbQuarnMaster SET FormType = ? WHERE requestnum = ?", {"E", "Q24-0124"});
    {
        Script script;
        process("Q24-0120");
        process("Q24-0124", true);
        EXPECT_TRUE(script.messages().empty());
    }
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].formType, "");
    EXPECT_EQ(opened[0].opening, (ResultOpening{false, "100245", "2400122", "Q24-0120", 0}));
    EXPECT_EQ(opened[1].formType, "E");
    EXPECT_EQ(results::ResultWindows::instance().find("E")->firstWindow, "frmExamTreadmillOptions");
    EXPECT_EQ(opened[1].opening, (ResultOpening{false, "W1022", "W1022", "Q24-0124", 0}));
    EXPECT_TRUE(frmResultEntry::Default().isLoaded());  // it stays behind the result form

    // Resulted meanwhile by another workstation: Process opens nothing, names it and drops its
    // row; a revoked one opens nothing either.
    conn().Execute("UPDATE Clinical_area..tbQuarnMaster SET requeststatus = ? WHERE requestnum = ?", {"W", "Q24-0121"});
    conn().Execute("UPDATE Clinical_area..tbQuarnMaster SET requeststatus = ? WHERE requestnum = ?", {"R", "Q24-0120"});
    opened.clear();
    Script script;
    script.answer(vbOK).answer(vbOK);
    process("Q24-0121");
    process("Q24-0120");
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(script.messages()[0].text, "Request Q24-0121 already has a result.");
    EXPECT_EQ(script.messages()[0].title, "Message");
    EXPECT_EQ(script.messages()[1].text, "No data found.");
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(requests(), (QStringList{"Q24-0120", "Q24-0124"}));
}

TEST_F(ResultEntry, AnUnbuiltFormSaysSoAndCancellationOpensTheRevocationWindowInstead)
{
    // A letter whose slot is empty, as before its window was built.
    results::ResultWindows::instance().find("J")->open = {};
    list(false);
    conn().Execute("UPDATE Clinical_area..tbQuarnMaster SET FormType = ? WHERE requestnum = ?", {"J", "Q24-0120"});
    {
        Script script;
        script.answer(vbOK);
        process("Q24-0120");
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.messages()[0].text, "The result form of this exam is not available yet.");
        EXPECT_EQ(script.messages()[0].title, "Message");
    }
    // Request Cancellation opens its own list beside it.
    menu("mnuRequestCancel");
    EXPECT_TRUE(modHeartStart::state().gCancelMode);
    EXPECT_EQ(requests(true), (QStringList{"Q24-0103", "Q24-0120", "Q24-0121", "Q24-0122", "Q24-0123", "Q24-0124"}));
    {
        Script script;
        process("Q24-0121", false, true);
        EXPECT_TRUE(script.messages().empty());
    }
    EXPECT_FALSE(frmResultEntry::Cancellation().isLoaded());
    EXPECT_TRUE(frmResultEntry::Default().isLoaded());
    frmCancel& c = frmCancel::Default();
    ASSERT_TRUE(c.isLoaded());
    EXPECT_EQ(c.PatHospNum, "100301");
    EXPECT_EQ(c.PatIdNum, "O2400512");
    EXPECT_EQ(c.PatRequestNum, "Q24-0121");
    EXPECT_EQ(c.txtLname->text(), "DE LEON");
    EXPECT_EQ(c.txtRoom->text(), "OPD");
    EXPECT_EQ(c.txtCslip->text(), "C10230W");
    EXPECT_EQ(c.txtPrice->text(), "400.00");
    EXPECT_EQ(c.txtNetAmount->text(), "320.00");
    EXPECT_EQ(c.txtDiscount->text(), "80");
    EXPECT_EQ(c.txtDiscountType->text(), "SM - ");
    // Cancel writes nothing and ends the mode.
    c.cmCancel->click();
    EXPECT_FALSE(c.isLoaded());
    EXPECT_FALSE(modHeartStart::state().gCancelMode);
    EXPECT_EQ(scalar("SELECT requeststatus FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", {"Q24-0121"}), "X");

    // A list that stayed empty: Process does nothing.
    frmResultEntry::Default().Unload();
    conn().Execute("UPDATE Clinical_area..tbQuarnMaster SET requeststatus = ? WHERE requeststatus = ?", {"W", "X"});
    modHeartStart::state().gCancelMode = false;
    Script script;
    script.answer(vbOK);
    frmResultEntry::Default().Show();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, "No patient found.");
    EXPECT_FALSE(frmResultEntry::Default().cmdProcess->isEnabled());
    frmResultEntry::Default().cmdProcess->click();
    QTest::keyClick(frmResultEntry::Default().mfgrdPatient, Qt::Key_Return);
}

TEST_F(ResultEntry, TheTwoListsOpenTogetherInEitherOrderAndEachOpensItsOwnWindow)
{
    recordOpenings();
    const QStringList pending{"Q24-0120", "Q24-0121", "Q24-0124"};
    const QStringList revocable{"Q24-0103", "Q24-0120", "Q24-0121", "Q24-0122", "Q24-0123", "Q24-0124"};
    for (const bool cancellationFirst : {false, true}) {
        SCOPED_TRACE(cancellationFirst ? "Request Cancellation first" : "Result Entry first");
        frmCancel::Default().Unload();
        frmResultEntry::Default().Unload();
        frmResultEntry::Cancellation().Unload();
        opened.clear();
        if (!mdiMainMenu::Default().isLoaded())
            load(patientstest::at(9, 5, 0));
        for (const bool cancellation : {cancellationFirst, !cancellationFirst})
            menu(cancellation ? "mnuRequestCancel" : "mnuResultEntry");
        frmResultEntry& results = frmResultEntry::Default();
        frmResultEntry& cancels = frmResultEntry::Cancellation();
        ASSERT_TRUE(results.isLoaded());
        ASSERT_TRUE(cancels.isLoaded());
        ASSERT_NE(results.window(), cancels.window());
        EXPECT_EQ(results.window()->windowTitle(), "List of Patients ");
        EXPECT_EQ(cancels.window()->windowTitle(), "List of Patients ");
        EXPECT_EQ(requests(false), pending);
        EXPECT_EQ(requests(true), revocable);

        // Each entry again brings its own list forward, rows kept.
        menu("mnuResultEntry");
        menu("mnuRequestCancel");
        EXPECT_EQ(requests(false), pending);
        EXPECT_EQ(requests(true), revocable);

        // A double-click in the result list opens a result, whatever mode was written last.
        {
            Script script;
            picktest::doubleClickCell(*results.mfgrdPatient, 1, 0);
            EXPECT_TRUE(script.messages().empty());
        }
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].opening.PatRequestNum, "Q24-0120");
        EXPECT_FALSE(frmCancel::Default().isLoaded());
        EXPECT_TRUE(cancels.isLoaded());

        // A double-click in the cancellation list opens the revocation window, even after Result
        // Entry wrote its mode.
        menu("mnuResultEntry");
        EXPECT_FALSE(modHeartStart::state().gCancelMode);
        {
            Script script;
            picktest::doubleClickCell(*cancels.mfgrdPatient, revocable.indexOf("Q24-0123") + 1, 0);
            EXPECT_TRUE(script.messages().empty());
        }
        EXPECT_EQ(opened.size(), 1u);
        ASSERT_TRUE(frmCancel::Default().isLoaded());
        EXPECT_EQ(frmCancel::Default().txtRequestNum->text(), "Q24-0123");
        EXPECT_FALSE(cancels.isLoaded());
        EXPECT_TRUE(results.isLoaded());
    }
}

}  // namespace
