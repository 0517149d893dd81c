// The main window's openings of the patient finder, the nurse communication list and the cash
// link list.
#include <QMdiSubWindow>
#include <QToolButton>

#include "patients/finder_test.h"

using findertest::Script;
using mainwindowtest::at;

namespace {

// Each test starts from the base fixture with the main window already loaded, then works the
// window's own buttons and menus and reads the result from the forms' Default() instances. A form
// is reached through the same Default() before and after Unload, so a test that opens one twice
// unloads it in between; otherwise isLoaded() could still be reporting the earlier opening.
class MainWindowLists : public findertest::FinderFixture {
protected:
    void SetUp() override
    {
        // This override replaces the base SetUp, so the base one has to be called by hand, and
        // before load(), which puts the main window on top of it.
        FinderFixture::SetUp();
        load(at(9, 5, 0));
    }
    void click(const char* button) { control<QAbstractButton>(button)->click(); }

    // Clicks the button expecting one message, answered OK: its text ("" when none came).
    QString toldOnClick(const char* button)
    {
        // The answer is queued before the click because the message comes up inside click() and
        // must be answered for that call to return.
        Script script;
        script.answer(vbOK);
        click(button);
        // A gtest ASSERT can't be used in a function that returns a value, so a wrong count is
        // recorded and the run goes on; the next line therefore guards against an empty list.
        EXPECT_EQ(script.messages().size(), 1u);
        return script.messages().empty() ? QString() : script.messages()[0].text;
    }
};

TEST_F(MainWindowLists, RequestEntryOpeningsLockThePatientTypeAndHideAddCashPatient)
{
    struct Case {
        const char* what;
        std::function<void()> open;
        int before;  // the type chosen on an open finder, -1 when the finder is closed
        const char* type;
    };
    const Case cases[] = {
        {"toolbar, in-patients", [this] { click("tlbRequestEntry"); }, -1, "In-Patient"},
        {"menu, in-patients", [this] { menu("mnuInPatientRequestEntry"); }, -1, "In-Patient"},
        // The in-patient opening leaves the type as it was.
        {"menu, in-patients on an open finder", [this] { menu("mnuInPatientRequestEntry"); }, frmListPatient::WalkIn, "Walk-In"},
        {"toolbar, out-patients", [this] { click("tlbOutRequestEntry"); }, -1, "Out-Patient"},
        {"menu, out-patients", [this] { menu("mnuChargeEntry"); }, frmListPatient::WalkIn, "Out-Patient"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Closes what the previous case left open. Without it the rows marked -1 would find a
        // finder that still holds the last case's type.
        finder().Unload();
        // The value is both a flag and a combo index. From Walk-In, the in-patient menu must still
        // show Walk-In, while the out-patient menu must change it to Out-Patient.
        if (c.before >= 0) {
            finder().Show();
            in<QComboBox>(finder(), "cboPatientType")->setCurrentIndex(c.before);
        }
        c.open();
        ASSERT_TRUE(finder().isLoaded());
        EXPECT_EQ(in<QComboBox>(finder(), "cboPatientType")->currentText(), c.type);
        EXPECT_FALSE(in<QComboBox>(finder(), "cboPatientType")->isEnabled());
        // isVisibleTo() asks whether the button would show if the window did, so the check holds
        // even when the window itself isn't on screen.
        EXPECT_FALSE(in<QPushButton>(finder(), "cmdAddCashPatient")->isVisibleTo(finder().window()));
        EXPECT_EQ(finder().window()->parentWidget()->pos(), QPoint(0, 0));
    }
}

TEST_F(MainWindowLists, TheThreeListsOpenAtTheTopLeftWithoutMinimiseOrMaximise)
{
    // The lambdas spell out ui::Form& because a deduced return type would be a value, not a
    // reference to the live form.
    const std::pair<const char*, std::function<ui::Form&()>> cases[] = {
        {"patient finder", [this]() -> ui::Form& { click("tlbRequestEntry"); return finder(); }},
        {"nurse communication list", [this]() -> ui::Form& { click("cmdCommunication"); return frmCommunication::Default(); }},
        {"cash link list", [this]() -> ui::Form& { click("tlbCashLinkEntry"); return frmListCashComm::Default(); }},
    };
    for (const auto& [what, open] : cases) {
        SCOPED_TRACE(what);
        ui::Form& f = open();
        ASSERT_TRUE(f.isLoaded());
        // The flags and the position belong to the MDI frame around the form, not to the form's
        // own window. The cast gives null when the parent is some other widget.
        auto* frame = qobject_cast<QMdiSubWindow*>(f.window()->parentWidget());
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->pos(), QPoint(0, 0));
        // The two hints are joined into one mask, so either button being present fails the check.
        EXPECT_FALSE(frame->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(frame->windowFlags() & Qt::CustomizeWindowHint);
        EXPECT_TRUE(frame->windowFlags() & Qt::WindowCloseButtonHint);
        f.Unload();
    }
}

TEST_F(MainWindowLists, TheNurseButtonOpensTheListWhileARequestWaits)
{
    // The first opening shows that the fixture has something to list, so the refusal further down
    // can only come from the UPDATE. The list is unloaded in between, or the last isLoaded() check
    // would see this opening.
    click("cmdCommunication");
    ASSERT_TRUE(frmCommunication::Default().isLoaded());
    frmCommunication::Default().Unload();

    conn().Execute("UPDATE Clinical_area..tbQuarnNurseCommunication SET RecordStatus = ?", {"R"});
    EXPECT_EQ(toldOnClick("cmdCommunication"), "No data found.");
    EXPECT_FALSE(frmCommunication::Default().isLoaded());
}

TEST_F(MainWindowLists, CashRequestEntryOpensTheCashLinksWhileAReceiptWaits)
{
    click("tlbCashLinkEntry");
    ASSERT_TRUE(frmListCashComm::Default().isLoaded());
    EXPECT_EQ(in<widgets::ListGrid>(frmListCashComm::Default(), "mfgrdPatient")->Rows(), 3);
    frmListCashComm::Default().Unload();

    // There is no WHERE, so every receipt item is marked and nothing is left for the button to
    // offer.
    conn().Execute("UPDATE Billing..tbCashReceiptItem SET Used = ?", {"1"});
    EXPECT_EQ(toldOnClick("tlbCashLinkEntry"), "No Data to process.");
    EXPECT_FALSE(frmListCashComm::Default().isLoaded());
}

}  // namespace

namespace {

TEST_F(MainWindowLists, RequestEntryInTheMainWindowRefusesAPatientClearedForDischarge)
{
    // 2400122 is cleared for discharge; 2400125 is not.
    const std::pair<const char*, bool> cases[] = {{"2400122", true}, {"2400125", false}};
    for (const auto& [idNum, cleared] : cases) {
        SCOPED_TRACE(idNum);
        click("tlbRequestEntry");
        in<QComboBox>(finder(), "cboSearchBy")->setCurrentIndex(1);
        in<QLineEdit>(finder(), "txtTextSearch")->setText(idNum);
        in<QToolButton>(finder(), "tlbbtnSearch")->click();
        auto* grid = in<widgets::ListGrid>(finder(), "mfgrdPatient");
        ASSERT_EQ(grid->Rows(), 2);
        // Two rows stand for a single match: row 0 is no patient, and row 1 is the one that
        // cmdProcess takes.
        grid->setRow(1);
        Script script;
        if (cleared)
            script.answer(vbOK);
        in<QPushButton>(finder(), "cmdProcess")->click();
        if (cleared) {
            ASSERT_EQ(script.messages().size(), 1u);
            EXPECT_EQ(script.messages()[0].text, "Patient`s account is alreary cleared. Contact Billing for Information.");
        }
        // The two cases differ in the request form alone: it opens for 2400125 and stays closed
        // for 2400122. The finder goes away in both.
        EXPECT_EQ(frmRequest::Default().isLoaded(), !cleared);
        EXPECT_FALSE(finder().isLoaded());
        // The flag is set before Unload so that the form opened for 2400125 closes without a
        // question that no script would answer.
        frmRequest::Default().CloseWithoutAsking = true;
        frmRequest::Default().Unload();
    }
}

}  // namespace
