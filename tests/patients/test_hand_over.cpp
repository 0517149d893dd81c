// Hand-overs into request entry: the cash in-patient list, and a second hand-over onto a window
// that still holds the patient of the first, which changes nothing in it.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "finder_test.h"
#include "platform/ui/form.h"
#include "platform/widgets/entrygrid.h"

using findertest::OutOpening;
using findertest::Script;

namespace {

const QString kSantiago = "Request Entry is still open for SANTIAGO, ERNESTO (2400117)." "\r\n" "Please save or close it first.";

class HandOver : public findertest::FinderFixture {
protected:
    void SetUp() override
    {
        FinderFixture::SetUp();
        // The lists and request entry open in the main window, as in use.
        load(patientstest::at(9, 5, 0)).Show();
        // Paid at the cashier by an admitted patient before his exams.
        for (const auto& [item, exam, amount] : {std::tuple{"1", "12-LEAD ECG", "450"}, std::tuple{"10", "CAROTID DUPLEX SCAN", "3900"}})
            conn().Execute("INSERT INTO Billing..tbCashReceiptItem (ORNum, HospNum, IdNum, PatientName, RevenueID, ItemID, Description, "
                           "Quantity, Amount, PaidDate, Used) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           {"0460001", "100231", "2400117", "SANTIAGO, ERNESTO LOPEZ", "QN", item, exam, 1, amount,
                            QDateTime::currentDateTime().addDays(-1), "0"});
    }

    frmListCashInPatient& cashList() { return frmListCashInPatient::Default(); }
    widgets::ListGrid* cashGrid() { return in<widgets::ListGrid>(cashList(), "mfgrdPatient"); }

    // The finder as the main window's InPatient Request Entry opens it.
    void openFinder() { frmListPatient::ShowForRequestEntry(); }

    // Through the finder: the in-patient of the admission, processed.
    void fromFinder(const QString& idNum)
    {
        openFinder();
        search(frmListPatient::InPatient, 1, idNum);
        selectRow(finder(), 1, idNum);
        in<QPushButton>(finder(), "cmdProcess")->click();
    }
    // Through the nurse communication list: the ward request, chosen.
    void fromWard(const QString& requestNum)
    {
        frmCommunication::Default().Show();
        selectRow(frmCommunication::Default(), 10, requestNum);
        in<QPushButton>(frmCommunication::Default(), "cmdChoose")->click();
    }
    // Through the finder's in-patient cash button: the receipt, chosen.
    void fromCashList(const QString& orNum)
    {
        openFinder();
        in<QPushButton>(finder(), "cmdCashInPatient")->click();
        ASSERT_TRUE(cashList().isLoaded());
        selectRow(cashList(), 5, orNum);
        in<QPushButton>(cashList(), "cmdChoose")->click();
    }

    // What request entry was handed and shows.
    QStringList held()
    {
        frmRequest& r = frmRequest::Default();
        EXPECT_TRUE(r.isLoaded());
        if (!r.isLoaded())
            return {};
        auto* grid = in<widgets::EntryGrid>(r, "grdInput");
        QStringList lines;
        for (int row = 1; row < grid->Rows() && !grid->CellText(row, 2).isEmpty(); ++row)
            lines << grid->CellText(row, 2) + " " + grid->CellText(row, 6);
        return {r.PatIdNum, r.RequestNum, r.CashBasis ? "cash" : "charge", r.CashOrNum, QString::number(r.CashPrice),
                r.NurseCommnunication ? "nurse" : "direct", r.PatientType, in<QLineEdit>(r, "txtIdNum")->text(),
                in<QLineEdit>(r, "txtLname")->text(), in<QLineEdit>(r, "txtOrNo")->text(), in<QLineEdit>(r, "txtGross")->text(),
                lines.join("; ")};
    }

    QStringList openTransactions()
    {
        QStringList out;
        const db::Recordset rs = conn().query("SELECT RequestNum, Flag FROM Clinical_area..tbQuarnOpenTrans ORDER BY RequestNum, Flag");
        for (int i = 0; i < rs.RecordCount(); ++i)
            out << rs.text(i, 0) + "|" + rs.text(i, 1);
        return out;
    }

    void closeEverything()
    {
        frmRequest::Default().CloseWithoutAsking = true;
        frmRequest::Default().Unload();
        for (ui::Form* f : std::initializer_list<ui::Form*>{&frmListPatient::Default(), &frmCommunication::Default(), &cashList()})
            f->Unload();
        conn().Execute("DELETE FROM Clinical_area..tbQuarnOpenTrans");
    }
};

TEST_F(HandOver, TheCashInPatientListOpensRequestEntryOnCashBasisWithTheReceipt)
{
    openFinder();
    in<QPushButton>(finder(), "cmdCashInPatient")->click();
    ASSERT_TRUE(cashList().isLoaded());
    EXPECT_FALSE(finder().isLoaded());
    // The receipt of a billed admission, and of a walk-in, wait for no in-patient charge.
    EXPECT_EQ(picktest::column(*cashGrid(), 0), (QStringList{"2400117", "2400122"}));
    EXPECT_EQ(picktest::column(*cashGrid(), 5), (QStringList{"0460001", "0458812"}));
    EXPECT_EQ(picktest::column(*cashGrid(), 6), (QStringList{"4,350.00", "4,120.00"}));

    selectRow(cashList(), 5, "0460001");
    in<QPushButton>(cashList(), "cmdChoose")->click();
    EXPECT_FALSE(cashList().isLoaded());
    EXPECT_EQ(held(), (QStringList{"2400117", "", "cash", "0460001", "4350", "direct", "I", "2400117", "SANTIAGO", "0460001", "4,350.00",
                                   "1 450; 10 3900"}));

    // Saved on the receipt: the receipt is used, and the list no longer shows it.
    {
        Script script;
        script.answer(vbOK).answer(vbYes);
        in<QPushButton>(frmRequest::Default(), "cmdSave")->click();
        ASSERT_EQ(script.messages().size(), 2u);
        EXPECT_EQ(script.messages()[0].text, "Data Successfully Saved!");
        EXPECT_EQ(script.messages()[1].text, "Are you sure you want to exit?");
    }
    EXPECT_FALSE(frmRequest::Default().isLoaded());
    ASSERT_TRUE(finder().isLoaded());  // shown again on closing
    in<QPushButton>(finder(), "cmdCashInPatient")->click();
    ASSERT_TRUE(cashList().isLoaded());
    EXPECT_EQ(picktest::column(*cashGrid(), 5), QStringList{"0458812"});

    // The last receipt taken: the button says so and opens nothing.
    conn().Execute("UPDATE Billing..tbCashReceiptItem SET Used = ?", {"1"});
    cashList().Unload();
    openFinder();
    Script script;
    script.answer(vbOK);
    in<QPushButton>(finder(), "cmdCashInPatient")->click();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, "No Patient Found.");
    EXPECT_EQ(script.messages()[0].title, "Message");
    EXPECT_FALSE(cashList().isLoaded());
    EXPECT_TRUE(finder().isLoaded());
}

TEST_F(HandOver, TheInPatientCashButtonIsOffWhileRequestsAreRevoked)
{
    for (const bool cancelMode : {false, true}) {
        modHeartStart::state().gCancelMode = cancelMode;
        openFinder();
        EXPECT_EQ(in<QPushButton>(finder(), "cmdCashInPatient")->isEnabled(), !cancelMode);
        finder().Unload();
    }
}

TEST_F(HandOver, ASecondHandOverOntoOpenRequestEntryChangesNothingInIt)
{
    struct Opener {
        const char* name;
        std::function<void()> handOver;
        ui::Form* stays;  // the opener, which stays open when refused
    };
    const Opener openers[] = {
        {"finder", [this] { fromFinder("2400125"); }, &frmListPatient::Default()},
        {"nurse list", [this] { fromWard("NR24-0312"); }, &frmCommunication::Default()},
        {"cash in-patient list", [this] { fromCashList("0458812"); }, &frmListCashInPatient::Default()},
    };
    const struct {
        const char* first;
        std::function<void()> open;
        QString message;
    } firsts[] = {
        {"from the finder", [this] { fromFinder("2400117"); }, kSantiago},
        {"from the cash in-patient list", [this] { fromCashList("0460001"); }, kSantiago},
        {"from the nurse list", [this] { fromWard("NR24-0311"); },
         "Request Entry is still open for NAVARRO, MIGUEL (2400125)." "\r\n" "Please save or close it first."},
    };
    for (const auto& first : firsts) {
        for (const Opener& second : openers) {
            SCOPED_TRACE(std::string(first.first) + ", then the " + second.name);
            first.open();
            const QStringList before = held();
            const QStringList logged = openTransactions();
            ASSERT_FALSE(before.isEmpty());

            Script script;
            script.answer(vbOK);
            second.handOver();
            ASSERT_EQ(script.messages().size(), 1u);
            EXPECT_EQ(script.messages()[0].text, first.message);
            EXPECT_EQ(script.messages()[0].title, "Message");
            EXPECT_EQ(script.messages()[0].icon, vbExclamation);
            EXPECT_EQ(held(), before);
            EXPECT_EQ(openTransactions(), logged);
            EXPECT_TRUE(second.stays->isLoaded());
            // Request entry is the window in front.
            ASSERT_TRUE(ui::mdiArea() && ui::mdiArea()->activeSubWindow());
            EXPECT_EQ(ui::mdiArea()->activeSubWindow()->widget(), frmRequest::Default().window());
            closeEverything();
        }
    }
}

// The cash link list hands its receipt to the finder: while the finder still holds one, another
// receipt does not replace it.
TEST_F(HandOver, ASecondReceiptOntoTheFinderHoldingOneChangesNothingInIt)
{
    frmListCashComm& links = frmListCashComm::Default();
    links.Show();
    selectRow(links, 3, "0458830");
    in<QPushButton>(links, "cmdChoose")->click();
    ASSERT_TRUE(finder().isLoaded());
    in<QToolButton>(finder(), "tlbbtnSearch")->click();

    links.Show();
    selectRow(links, 3, "0458831");
    {
        Script script;
        script.answer(vbOK);
        in<QPushButton>(links, "cmdChoose")->click();
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.messages()[0].text,
                  "List of Patients is still open for AGUILAR, DANILO REYES (OR 0458830)." "\r\n" "Please save or close it first.");
        EXPECT_EQ(script.messages()[0].title, "Message");
    }
    EXPECT_TRUE(links.isLoaded());
    EXPECT_EQ(finder().CashOrNum, "0458830");
    EXPECT_DOUBLE_EQ(finder().CashPrice, 450);
    EXPECT_EQ(in<QLineEdit>(finder(), "txtTextSearch")->text(), "AGUILAR, DANILO REYES");
    EXPECT_EQ(picktest::column(*in<widgets::ListGrid>(finder(), "mfgrdPatient"), 0), QStringList{"W1021"});
    EXPECT_EQ(ui::mdiArea()->activeSubWindow()->widget(), finder().window());

    // The first receipt charged, the finder is free for the next one.
    in<widgets::ListGrid>(finder(), "mfgrdPatient")->setRow(1);
    EXPECT_EQ(outRequestOpenedBy(finder(), "cmdProcess").CashOrNum, "0458830");
    ASSERT_FALSE(finder().isLoaded());
    links.Show();
    selectRow(links, 3, "0458831");
    in<QPushButton>(links, "cmdChoose")->click();
    EXPECT_EQ(finder().CashOrNum, "0458831");
}

// Out-patient charge entry is modal, so only a hand-over from inside it can reach it: that one
// changes nothing in it either.
TEST_F(HandOver, AHandOverOntoOpenChargeEntryChangesNothingInIt)
{
    frmListCashComm::Default().Show();
    selectRow(frmListCashComm::Default(), 3, "0458830");
    in<QPushButton>(frmListCashComm::Default(), "cmdChoose")->click();
    in<QToolButton>(finder(), "tlbbtnSearch")->click();
    in<widgets::ListGrid>(finder(), "mfgrdPatient")->setRow(1);

    Script script;
    OutOpening before, after;
    script.onModal<frmOutRequest>([&](frmOutRequest& f) {
        before = {f.Idnumber, f.CashOrNum, f.RoomID, f.RequestNum, f.CashBasis, f.NurseCommnunication, f.CashPrice};
        const QString name = in<QLineEdit>(f, "txtLname")->text();
        script.answer(vbOK);
        in<QPushButton>(finder(), "cmdProcess")->click();
        after = {f.Idnumber, f.CashOrNum, f.RoomID, f.RequestNum, f.CashBasis, f.NurseCommnunication, f.CashPrice};
        EXPECT_EQ(in<QLineEdit>(f, "txtLname")->text(), name);
        f.CloseWithoutAsking = true;
        f.Unload();
    });
    in<QPushButton>(finder(), "cmdProcess")->click();
    EXPECT_EQ(after, before);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text,
              "OutPatient Request Entry is still open for AGUILAR, DANILO (W1021)." "\r\n" "Please save or close it first.");
}

// A ward request handed over from the nurse list is ready to save as soon as its lines are in:
// the clerk picks each exam's reader and saves, touching no Code cell.
TEST_F(HandOver, AWardRequestSavesOnceEachExamHasItsReaderWithoutACodeCellTouched)
{
    fromWard("NR24-0311");
    frmRequest& r = frmRequest::Default();
    ASSERT_TRUE(r.isLoaded());
    EXPECT_TRUE(in<QPushButton>(r, "cmdSave")->isEnabled());
    EXPECT_TRUE(in<QPushButton>(r, "cmdSavePrint")->isEnabled());
    auto* grid = in<widgets::EntryGrid>(r, "grdInput");
    ASSERT_EQ(grid->CellText(1, 2), "1");
    ASSERT_TRUE(grid->CellText(2, 2).isEmpty());
    r.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(r.window()));
    grid->setRow(1);
    grid->setCol(9);
    grid->setFocus();
    QTest::keyClicks(grid, "1001");
    QTest::keyClick(grid, Qt::Key_F1);
    EXPECT_EQ(grid->CellText(1, 9), "1001");
    Script script;
    script.answer(vbOK).answer(vbYes);
    QTest::mouseClick(in<QPushButton>(r, "cmdSave"), Qt::LeftButton);
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(script.messages()[0].text, "Data Successfully Saved!");
    EXPECT_EQ(script.messages()[1].text, "Are you sure you want to exit?");
    EXPECT_FALSE(r.isLoaded());
    EXPECT_EQ(scalar("SELECT ReaderID FROM Clinical_area..tbQuarnMaster WHERE NurseRequestNum = ?", {"NR24-0311"}), "1001");
}

}  // namespace
