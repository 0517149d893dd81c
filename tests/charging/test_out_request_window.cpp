// The out-patient request entry window as its openers show it, and its save, on the demo
// hospital: O2400512 (100301, DE LEON) a senior citizen of class B, O2400515 (100315, PANGANIBAN)
// charged to a fund, O2400388 (100245) social service class C1, the walk-in W1021 (JE: 50% on the
// section's exams), and an out-patient ward request NR24-0400 added here.
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "assessment/frmCancel.h"
#include "charging/charging_test.h"
#include "charging/frmRePrinting.h"
#include "charging/clsComputeDiscount.h"
#include "charging/frmOutRequest.h"
#include "charging/frmPDAF.h"
#include "components/dorvane/clsPatient.h"
#include "components/pellox100/KeyPress.h"
#include "components/sennavic/frmCodeSearch.h"
#include "components/varnex_user/clsCurrentUser.h"
#include "hospitaldb/hospitaldb.h"
#include "platform/vb/vb.h"
#include "platform/db/procedures.h"
#include "platform/report/frmReportViewer.h"
#include "platform/ui/script.h"
#include "platform/ui/vbconst.h"
#include "platform/widgets/entrygrid.h"
#include "platform/widgets/listgrid.h"
#include "common/report_routines.h"

using ui::testing::Script;
using widgets::EntryGrid;

namespace {

// The success text is also the yardstick for the return value: save() expects Save_Data to return
// true for exactly this message and false for any other.
const QString kSaved = "Data Successfully Saved!";
// Not the rows of the demo's own charged requests (their request numbers begin "Q24-").
const QString kNotDemo = "RefNum NOT IN (SELECT Refnum FROM Clinical_area..tbQuarnMaster WHERE requestnum LIKE ?)";
// This is what the clerk sees when a step of the save fails at the database. A save refused
// beforehand names its own reason instead, such as a missing reader, so the tests can tell a
// refusal from a failure.
const QString kNotSaved = "Data Not Successfully Saved.";

// A test opens the window, types lines with charge() or doctorLine(), calls save() and then
// compares whole table rows. The row helpers return one string per row with its columns joined by
// "|", so the column order of each SELECT is part of the expectations. Changing a SELECT means
// changing the expected strings with it.
class OutRequestWindow : public chargingtest::OutPatientWindowTest {
protected:
    void SetUp() override
    {
        // ASSERT_NO_FATAL_FAILURE is needed around the install helpers because a fatal failure
        // inside a helper returns only from that helper. Without the wrapper the set-up would
        // carry on with half its data.
        ChargingTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(installLookups());
        ASSERT_NO_FATAL_FAILURE(installOutPatients());
        signOnClerk();
        // The registration's first doctor becomes the requesting doctor when the window opens,
        // which is why 1005 stands in the DoctorID column of the registered patient's request rows
        // until another doctor is picked.
        conn().Execute("UPDATE Patient_Data..tboutpatient SET doctorid1 = ? WHERE IdNum = ?", {"1005", "O2400512"});
    }

    // The procedures a test replaced come back before the session goes.
    void TearDown() override
    {
        // The flag goes up before Unload, so a test that ends with unsaved lines closes the window
        // without the exit question, for which no answer is queued here.
        form().CloseWithoutAsking = true;
        form().Unload();
        hospitaldb::registerAll();
        ChargingTest::TearDown();
    }

    // A line looked up as the clerk does it: department and code, F1; then its reader, F1.
    void charge(int row, const QString& dept, const QString& code, const QString& reader = {})
    {
        // The keys need the grid to have the focus, and F1 looks up the cell that is current. That
        // is why the reader's lookup below first moves to column 11 of the same row.
        grid->setFocus();
        chargingtest::typedLine(*grid, row, dept, code, 2, 16);
        chargingtest::key(Qt::Key_F1);
        if (reader.isEmpty())
            return;
        // Column 11 takes the reader's code. When no reader is given the column stays blank, and
        // the saved request then has an empty ReaderID and a doctor's fee of 0.
        grid->SetCellText(row, 11, reader);
        grid->setRow(row);
        grid->setCol(11);
        chargingtest::key(Qt::Key_F1);
    }

    // A doctor's professional fee line, as the grid keeps it.
    // Room for n lines in the empty grid, as the grid adds rows while the clerk moves down.
    void roomFor(int n)
    {
        // Lines start at row 1, so n lines need more than n rows. With n = 4 the grid gets 6 rows
        // and the lines use rows 1 to 4; a freshly opened window has 3 rows, the same as n = 1.
        grid->setRows(n + 2);
        grid->RebuildGrid();
    }

    // The cells are written straight into columns 1 to 10 with no lookup, so this works even where
    // a lookup has nothing to find. The code lands in column 2, the quantity in 5, the amount of
    // 500 in 7 and the revenue code MD in 10. The rows must exist already, hence roomFor() before
    // a line further down.
    void doctorLine(int row)
    {
        const QStringList cells{"MD", "1003", "AQUINO,RAMON DIZON", "STATION", "1", "", "500", "", "", "MD"};
        for (int c = 0; c < cells.size(); ++c)
            grid->SetCellText(row, c + 1, cells.at(c));
    }

    // Save; the message it ends with.
    QString save()
    {
        // One answer is queued because each save attempted through this helper ends in exactly one
        // message, whether it succeeds, is refused or fails. A second message fails the size
        // check.
        Script script;
        script.answer(vbOK);
        const bool ok = form().Save_Data();
        EXPECT_EQ(script.messages().size(), 1u);
        const QString said = script.messages().empty() ? QString() : script.messages().back().text;
        // Ties the two results together: returning true with a refusal on screen, or false with
        // the success text, is an error even if the calling test looks only at the message.
        EXPECT_EQ(ok, said == kSaved) << said.toStdString();
        return said;
    }

    // Ordering by request number gives the order in which the lines were saved, since each line
    // draws the next number. The DoctorID is the fourth field, which the doctor box test picks out
    // by position.
    QStringList masterRows()
    {
        return allRows(conn().query("SELECT requestnum, ItemID, Amount, DoctorID, PatientType, Refnum, NurseRequestNum, Quantity, "
                                    "readerfee, ReaderID, DoctorsFee, DiscountType, NetAmount, RevenueID, requeststatus, Description "
                                    "FROM Clinical_area..tbQuarnMaster WHERE PatientType = ? AND requestnum NOT LIKE ? ORDER BY requestnum",
                                    {"O", "Q24-%"}));  // not the demo's own resulted requests
    }
    // Ordered by BillID, so the expectations also fix the order of posting: each exam, then its
    // reader's fee, and the discount line last. The shared kNotDemo condition carries its own
    // placeholder, so its pattern has to be the last parameter.
    QStringList billRows()
    {
        return allRows(conn().query("SELECT PatientType, IdNum, RefNum, ItemID, Amount, RevenueID, UserID, Quantity, OtherSectionID, "
                                    "DrCr, DiscountType, NetAmount FROM Billing..tbBillDetail WHERE IdNum NOT IN (?, ?) AND " + kNotDemo +
                                    " ORDER BY BillID",
                                    {"2400117", "2400122", "Q24-%"}));
    }
    // Ward requests keep their own number here while other lines carry the number drawn at the
    // save, so sorting is by request number and then item to keep the result stable.
    QStringList nurseLogRows()
    {
        return allRows(conn().query("SELECT RequestNum, IdNum, ItemID, Amount, referencenum, RecordStatus, processby "
                                    "FROM Clinical_area..tbQuarnNurseLogBook WHERE PatientType = ? AND RequestNum NOT LIKE ? "
                                    "ORDER BY RequestNum, ItemID",
                                    {"O", "Q24-%"}));
    }
    // This query has no ORDER BY, so the order of several rows is not fixed. The direct comparison
    // expects a single row; a test expecting more would need an order added.
    QStringList stockRows()
    {
        return allRows(conn().query("SELECT HospNum, IdNum, ItemID, RefNum, Quantity, Amount FROM Inventory..tbInvStockCard WHERE " + kNotDemo,
                                    {"Q24-%"}));
    }
    // Shows what was drawn from a fund: the allocation's number, the amount, the slip and the item
    // it paid for.
    QStringList paymentRows()
    {
        return allRows(conn().query("SELECT IdNum, SeqNum, Amount, RefNum, DrCr, RevenueID, ItemID FROM Billing..tbPDAFPayment "
                                    "ORDER BY PaymentID"));
    }
    // Each counter holds the next number to be given out, not the last one used. After slip
    // C10233W is drawn the ChargeSlip counter reads 10234.
    QStringList counters()
    {
        return allRows(conn().query("SELECT CounterName, n FROM Clinical_area..tbQuarnCounter ORDER BY CounterName"));
    }
    // Everything a save may write.
    QStringList written()
    {
        // Tests take this list before and after a save that must not happen and compare the two.
        // The counters are part of it, so a save that is undone must also give back the slip and
        // request numbers it drew. A table that a save newly writes to has to be added here, or
        // leftovers in it go unnoticed.
        QStringList all;
        all << masterRows() << billRows() << nurseLogRows() << stockRows() << paymentRows() << counters();
        all << allRows(conn().query("SELECT ORNum, ItemID, Used FROM Billing..tbCashReceiptItem ORDER BY ORNum, ItemID"));
        all << allRows(conn().query("SELECT RequestNum, ItemID, referencenum, RecordStatus FROM Clinical_area..tbQuarnNurseCommunication "
                                    "ORDER BY RequestNum, ItemID"));
        return all;
    }

    // An out-patient ward request of O2400512 for a 12-lead ECG, with the ward's log book row.
    void addWardRequest()
    {
        // The request needs a row in both tables. The amount of 450 is only in the log book row,
        // and a completed save marks both rows with the slip number and the status X.
        insert("Clinical_area..tbQuarnNurseCommunication",
               {"RequestNum", "IdNum", "HospNum", "PatientType", "RoomID", "StationID", "RevenueID", "ItemID", "Description", "Quantity",
                "RequestBy"},
               {"NR24-0400", "O2400512", "100301", "O", "OPD", "OPD CLINIC", "QN", "1", "12-LEAD ECG", 1, "SN. LORNA VALDEZ"});
        insert("Clinical_area..tbQuarnNurseLogBook",
               {"RequestNum", "IdNum", "HospNum", "PatientType", "RevenueID", "ItemID", "Description", "Amount", "Quantity",
                "RequestBy", "RecordStatus"},
               {"NR24-0400", "O2400512", "100301", "O", "QN", "1", "12-LEAD ECG", "450", 1, "SN. LORNA VALDEZ", "W"});
    }

    // A paid receipt of the walk-in W1021: a 12-lead ECG and a Holter.
    void addWalkInReceipt()
    {
        const QStringList cols{"ORNum", "HospNum", "IdNum", "PatientName", "RevenueID", "ItemID", "Description", "Quantity", "Amount",
                               "Used"};
        // Both items start with Used at 0, and the save turns them to 1. Together they come to 450
        // + 3800 = 4250, the gross the window shows on opening.
        insert("Billing..tbCashReceiptItem", cols, {"0459001", "W1021", "W1021", "AGUILAR, DANILO REYES", "QN", "1", "12-LEAD ECG", 1, "450", "0"});
        insert("Billing..tbCashReceiptItem", cols,
               {"0459001", "W1021", "W1021", "AGUILAR, DANILO REYES", "QN", "6", "24-HOUR HOLTER MONITORING", 1, "3800", "0"});
    }

};

// The senior's discount is 20% of each exam and supply: 450 becomes 360, 3500 becomes 2800 and 195
// becomes 156. The reader's fee of 300 and the doctor's line of 500 get none, so the single credit
// line is 829. In the request rows the ninth field is 1 only for the doctor's own line, which also
// has a net amount of 0.
TEST_F(OutRequestWindow, RegisteredOutPatientSavesEveryLineWithItsDiscountAndOneDiscountLine)
{
    open("O2400512");
    roomFor(4);
    EXPECT_EQ(text("txtLname") + "|" + text("txtHospNum") + "|" + text("txtRoom"), "DE LEON|100301|OPD");
    EXPECT_EQ(form().RequestDoctorID, "1005");
    {
        // The braces end this Script before save() sets up its own.
        Script script;
        charge(1, "QN", "1", "1002");  // 450, reader's fee 300 at the room's class A
        charge(2, "QN", "2");          // 3500, no reader
        charge(3, "QS", "20012");      // a supply of location 32: 195
    }
    doctorLine(4);
    EXPECT_EQ(save(), kSaved);
    EXPECT_EQ(form().ChargeSlip, "C10233W");

    EXPECT_EQ(masterRows(), (QStringList{
                                "500001|1|450|1005|O|C10233W|500001|1|0|1002|300|SM|360|QN|X|",
                                "500002|2|3500|1005|O|C10233W|500002|1|0||0|SM|2800|QN|X|",
                                "500003|20012|195|1005|O|C10233W|500003|1|0||0|SM|156|QS|X|",
                                "500004|1003|500|1005|O|C10233W|500004|1|1||0|SM|0|MD|X|",
                            }));
    // The exam without a reader posts no second doctor's row; the supply goes to its stock card.
    EXPECT_EQ(billRows(), (QStringList{
                              "O|O2400512|C10233W|1|450|QN|CLERK1|1||D|SM|360",
                              "O|O2400512|C10233W|1002|300|MD|CLERK1|1|QN|D|SM|",
                              "O|O2400512|C10233W|2|3500|QN|CLERK1|1||D|SM|2800",
                              "O|O2400512|C10233W|1003|500|MD|CLERK1|1|QN|P||",
                              // 90 + 700 + 39: the lines' own discounts.
                              "|O2400512|C10233W|QN|829|SM|CLERK1|1|QN|C|SM|829",
                          }));
    // Only the two exams enter the nurse log book. The supply and the doctor's line have request
    // rows but no log book row.
    EXPECT_EQ(nurseLogRows(), (QStringList{"500001|O2400512|1|450|C10233W|X|CLERK1", "500002|O2400512|2|3500|C10233W|X|CLERK1"}));
    EXPECT_EQ(stockRows(), QStringList{"100301|O2400512|20012|C10233W|1|195"});
    EXPECT_TRUE(paymentRows().isEmpty());
    // Four lines used request numbers 500001 to 500004, while the whole save drew just one slip
    // number.
    EXPECT_EQ(counters(), (QStringList{"ChargeSlip|10234", "RequestNum|500005"}));

    // Posted once: the buttons are off and another save writes nothing.
    EXPECT_FALSE(control<QPushButton>("cmdSave")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("cmdSavePrint")->isEnabled());
    const QStringList before = written();
    // Calling the save directly goes round the disabled buttons, which shows that the form itself
    // refuses to post the same lines twice.
    EXPECT_FALSE(form().Save_Data());
    EXPECT_EQ(written(), before);
}

// The same exam that gives the senior patient a net of 360 is billed here at its full 450, with no
// discount type and no credit line at the end.
TEST_F(OutRequestWindow, FundPatientDrawsEachLineFromTheFundWithoutDiscountAndSeesTheFundAfterTheSave)
{
    open("O2400515");
    EXPECT_FALSE(control<QPushButton>("cmdCDF")->isHidden());
    EXPECT_EQ(control<QLabel>("lblDiscount")->text(), "");
    EXPECT_EQ(control<QLabel>("lblCompany")->text(), "Company:CITY SOCIAL WELFARE OFFICE");
    {
        Script script;
        charge(1, "QN", "1", "1002");
    }
    // The answers are queued in the order the window asks for them, because the one click on Save
    // runs the whole chain: the success message, the fund window as a modal form, then the closing
    // question. Unloading the fund window inside its handler is what lets the chain go on.
    Script script;
    script.answer(vbOK);
    script.onModal<frmPDAF>([](frmPDAF& f) {
        EXPECT_EQ(f.IdNum, "O2400515");
        f.Unload();
    });
    script.answer(vbYes);  // the closing question
    QTest::mouseClick(control<QPushButton>("cmdSave"), Qt::LeftButton);
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(script.messages()[0].text, kSaved);
    EXPECT_EQ(script.messages()[1].text, "Are you sure you want to exit?");
    EXPECT_FALSE(form().isLoaded());
    // The exam from the registered account's allocation; the reader's fee finds no fund for doctors.
    EXPECT_EQ(paymentRows(), QStringList{"O2400515|PD24-0101|450|C10233W|C|QN|1"});
    EXPECT_EQ(billRows(), (QStringList{"O|O2400515|C10233W|1|450|QN|CLERK1|1||D||0",
                                       "O|O2400515|C10233W|1002|300|MD|CLERK1|1|QN|D||"}));
}

// The receipt is what the walk-in paid: its opening has no discount, though W1021's own type (JE)
// would give one on a registered visit.
TEST_F(OutRequestWindow, WalkInChargesThePaidReceiptUnderItsNumberWithoutADiscount)
{
    // The receipt has to be in the table before the window opens, since opening fills the grid
    // from it.
    addWalkInReceipt();
    open("W1021", true, "0459001");
    EXPECT_EQ(text("txtLname") + "|" + text("txtHospNum") + "|" + text("txtRoom") + "|" + text("txtOrNo"), "AGUILAR|W1021|OPD|0459001");
    EXPECT_EQ(text("txtBdate") + "|" + text("txtAdmDate"), "07/14/1971|" + QDate::currentDate().toString("MM/dd/yyyy"));
    EXPECT_EQ(control<QLabel>("lblDiscount")->text(), "NO DISCOUNT");
    // The form counts columns from the first fixed one, while isColumnHidden counts only the
    // columns after the fixed ones. Subtracting FixedCols turns the form's column 8 into the index
    // the view expects.
    EXPECT_TRUE(grid->isColumnHidden(8 - grid->FixedCols()));
    EXPECT_EQ(chargingtest::cellsOf(*grid, 1, 10), "QN|1|12-LEAD ECG|STATION|1||450|450.00|00.00|QN");
    EXPECT_EQ(text("txtGross") + " " + text("txtNetAmount") + " " + text("txtDiscount"), "4,250.00 4250.00 0.00");
    {
        SCOPED_TRACE("a line the receipt did not pay");
        // The snapshot is taken before the extra line is typed, so it also shows that looking up a
        // supply writes nothing to these tables.
        const QStringList before = written();
        {
            Script script;
            charge(3, "QS", "20012");
        }
        EXPECT_EQ(save(), "Item 20012 is not on official receipt 0459001.");
        EXPECT_EQ(written(), before);
        // All 16 columns of the row are blanked so that it no longer counts as a line. The next
        // save then finds only the two lines the receipt paid for.
        for (int c = 1; c <= 16; ++c)
            grid->SetCellText(3, c, QString());
    }
    EXPECT_EQ(save(), kSaved);
    EXPECT_EQ(form().ChargeSlip, "0459001");
    EXPECT_EQ(masterRows(), (QStringList{"500001|1|450||O|0459001||1|0||0||0|QN|X|",
                                         "500002|6|3800||O|0459001||1|0||0||0|QN|X|"}));
    // Nothing billed, no slip number drawn; the receipt's items are used by this charge.
    EXPECT_TRUE(billRows().isEmpty());
    EXPECT_TRUE(nurseLogRows().isEmpty());
    // The receipt number serves as the slip number, so the ChargeSlip counter stays at 10233,
    // while two request numbers are still drawn for the two lines.
    EXPECT_EQ(counters(), (QStringList{"ChargeSlip|10233", "RequestNum|500003"}));
    EXPECT_EQ(allRows(conn().query("SELECT ItemID, Used FROM Billing..tbCashReceiptItem WHERE ORNum = ? ORDER BY ItemID", {"0459001"})),
              (QStringList{"1|1", "6|1"}));
}

TEST_F(OutRequestWindow, WardRequestIsTakenOverWithTheWardsAmountOnceEveryLineHasItsReader)
{
    // Added before opening, because the window reads the request's exams as it loads.
    addWardRequest();
    open("O2400512", false, {}, true, "NR24-0400");
    // Column 8 is the net amount and column 9 the discount: 450 less 20% leaves 360 and gives 90.
    // The reader's fee of 300 is already in column 13 although the reader's column is still blank.
    EXPECT_EQ(chargingtest::cellsOf(*grid, 1, 13), "QN|1|12-LEAD ECG|STATION|1|450|450|360.00|90.00|QN|||300");
    EXPECT_EQ(form().NurseRequestNums, (QStringList{"", "NR24-0400"}));
    EXPECT_EQ(allRows(conn().query("SELECT RequestNum, Exam, Flag FROM Clinical_area..tbQuarnOpenTrans ORDER BY LogID")),
              QStringList{"NR24-0400|12-LEAD ECG|0"});
    const QStringList before = written();
    {
        SCOPED_TRACE("a paying patient's line without its reader");
        EXPECT_EQ(save(), "Please fill up the readers name of each exams.");
        EXPECT_EQ(written(), before);
    }
    {
        Script script;
        // Only the reader is filled in. charge() would type the department and code again over a
        // line that came from the ward.
        grid->SetCellText(1, 11, "1002");
        grid->setRow(1);
        grid->setCol(11);
        chargingtest::key(Qt::Key_F1);
    }
    EXPECT_EQ(save(), kSaved);
    // The line draws its own request number, 500001, and keeps the ward's number in
    // NurseRequestNum. A line without a ward request has its own number in both places.
    EXPECT_EQ(masterRows(), QStringList{"500001|1|450|1005|O|C10233W|NR24-0400|1|0|1002|300|SM|360|QN|X|"});
    EXPECT_EQ(allRows(conn().query("SELECT referencenum, RecordStatus FROM Clinical_area..tbQuarnNurseCommunication WHERE RequestNum = ?",
                                   {"NR24-0400"})),
              QStringList{"C10233W|X"});
    // The ward's own log book row is taken over; no new one is added.
    EXPECT_EQ(nurseLogRows(), QStringList{"NR24-0400|O2400512|1|450|C10233W|X|CLERK1"});

    // Closing releases the request, whichever way the window closes.
    form().CloseWithoutAsking = true;
    form().Unload();
    // Releasing adds a second row with an empty exam and Flag 1; the opening row keeps its Flag of
    // 0.
    EXPECT_EQ(allRows(conn().query("SELECT RequestNum, Exam, Flag FROM Clinical_area..tbQuarnOpenTrans ORDER BY LogID")),
              (QStringList{"NR24-0400|12-LEAD ECG|0", "NR24-0400||1"}));
}

// Each case lets one step of the save fail and expects every earlier write to be undone. The
// patient is chosen so that the save reaches that step: the two fund steps need the fund patient,
// the log book check needs the ward request, and the cash update needs the walk-in's receipt. A
// step added to the save should get a case here.
TEST_F(OutRequestWindow, AFailureAtAnyStepLeavesNothingBehind)
{
    const struct {
        const char* step;
        const char* idNumber;
        bool cash;
        bool nurse;
    } cases[] = {
        {"Clinical_area..sp_Quarngetrefnum", "O2400512", false, false},
        {"Clinical_area..sp_Quarnincrefnum", "O2400512", false, false},
        {"Clinical_area..sp_Quarngetrequestnum", "O2400512", false, false},
        {"Clinical_area..sp_Quarnincrequestnum", "O2400512", false, false},
        {"Clinical_area..sp_Quarnaddrequest", "O2400512", false, false},
        {"Clinical_area..sp_Quarnaddnurselogbook", "O2400512", false, false},
        {"Clinical_area..sp_addbillQuarn", "O2400512", false, false},
        {"stock card", "O2400512", false, false},
        {"Clinical_area..Quarn_AddBillDiscount", "O2400512", false, false},
        {"BILLING..sp_PARS_SaveCompanyPayment", "O2400515", false, false},
        {"BILLING..SP_PDAF_UpdateOPDRegistration", "O2400515", false, false},
        {"Clinical_area..sp_QuarnCheckNurseLogBook", "O2400512", false, true},
        {"Clinical_area..spQuarn_UpdateCash", "W1021", true, false},
    };
    // One ward request and one receipt serve all the cases. That works only because a failed save
    // leaves them unused; if one case did go through, later cases would start from changed rows.
    addWardRequest();
    addWalkInReceipt();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // Puts back the procedure that the previous case replaced. It has to come before the
        // window opens, so that the new case has just one failing step.
        hospitaldb::registerAll();
        open(c.idNumber, c.cash, c.cash ? "0459001" : "", c.nurse, c.nurse ? "NR24-0400" : "");
        // Receipt and ward lines fill themselves on opening, so only the other cases type any. The
        // exam with a reader leads to the billing and log book steps, and the supply leads to the
        // stock card.
        if (!c.cash && !c.nurse) {
            Script script;
            charge(1, "QN", "1", "1002");
            charge(2, "QS", "20012");
        } else if (c.nurse) {
            // The code alone, without the F1 lookup, is enough to get past the check for missing
            // readers, so the save goes on to the step that must fail.
            grid->SetCellText(1, 11, "1002");
        }
        // Taken after opening and typing but before the step is broken, so any difference
        // afterwards comes from the save alone.
        const QStringList before = written();
        if (QString(c.step) == "stock card") {
            // The stock card has no entry in the case table as a named procedure, so it is made to
            // fail by taking away the shared gDrug object.
            modHeartStart::state().gDrug.reset();
        } else {
            // Catches a misspelt or renamed procedure at once. Registering a replacement under a
            // name the save does not call would break nothing, and the case would then fail with a
            // misleading message.
            ASSERT_NE(db::findProcedure(c.step), nullptr);
            db::registerProcedure(c.step, [](db::Connection&, const db::Params&) -> db::Recordset { throw db::Error("test", "refused"); });
        }
        EXPECT_EQ(save(), kNotSaved);
        EXPECT_EQ(written(), before);
        // The window keeps its lines for another try.
        EXPECT_TRUE(control<QPushButton>("cmdSave")->isEnabled());
        // The flag must be down again after a failure as well as after a success, since the same
        // window is meant to be used for the next try.
        EXPECT_FALSE(form().SaveInProgress);
        // Sets up the shared lookups again after each case, because one of the cases clears gDrug.
        installLookups();
    }
}

// The clerk is told what she always was; why the save failed is in the program log, once.
TEST_F(OutRequestWindow, ASaveFailingAtTheDatabaseLeavesOneLogLineNamingTheStatementAndNoValue)
{
    // The log capture starts before anything can fail, so that it holds the line written during
    // the save.
    testsupport::ProgramLog log;
    requestNumberTaken();
    open("O2400512");
    {
        Script script;
        charge(1, "QN", "1", "1002");
    }
    const QStringList before = written();
    EXPECT_EQ(save(), kNotSaved);
    EXPECT_EQ(written(), before);
    // These are the values of this very charge: request number, hospital and registration numbers,
    // slip, item and reader. None of them may turn up in the log line, which names only the form
    // and the statement.
    expectMasterRowFailureLogged(log, "frmOutRequest", {"500001", "100301", "O2400512", "C10233W", "12-LEAD ECG", "1002"});
}

TEST_F(OutRequestWindow, DiscountLineAndHiddenColumnsFollowThePatientsOwnDiscount)
{
    // Makes a registration without any discount of its own. The row for the same hospital number
    // in the radiology discount table is removed too, so that no discount type is left to be found
    // there.
    conn().Execute("INSERT INTO Patient_Data..tboutpatient (IdNum, HospNum, AdmDate) VALUES (?, ?, getdate())", {"O2400520", "100231"});
    conn().Execute("DELETE FROM RADIOLOGY..tbRadioPatientDiscount WHERE HospNum = ?", {"100231"});
    const struct {
        const char* idNumber;
        const char* label;
        bool hidden;
    } cases[] = {
        {"O2400512", "SM - Senior Citizen Class: B", false},
        {"O2400388", "QF - Med.Social Service Discount Class: C1", false},
        {"O2400520", " -  Class: B", true},  // a class without a discount type is no discount
        {"O2400515", "", true},              // the fund pays: no discount is given
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idNumber);
        open(c.idNumber);
        EXPECT_EQ(control<QLabel>("lblDiscount")->text(), c.label);
        // Columns 8 and 9, the net amount and the discount, are hidden and shown together. Column
        // 7 holds the amount itself and stays visible in every case.
        EXPECT_EQ(grid->isColumnHidden(8 - grid->FixedCols()), c.hidden);
        EXPECT_EQ(grid->isColumnHidden(9 - grid->FixedCols()), c.hidden);
        EXPECT_FALSE(grid->isColumnHidden(7 - grid->FixedCols()));
    }
}

// Each refusal comes before anything is written. The counters are checked once at the end, still
// at 10233 and 500001, which shows that none of the three attempts drew a number.
TEST_F(OutRequestWindow, RefusesToSaveWhatIsNotThere)
{
    {
        SCOPED_TRACE("no line");
        open("O2400512");
        EXPECT_EQ(save(), "There is no item to save.");
    }
    {
        SCOPED_TRACE("a registration not on file");
        {
            // The message already comes while the window opens, so its answer has to be queued
            // before open() is called.
            Script script;
            script.answer(vbOK);
            open("O2400999");
            ASSERT_EQ(script.messages().size(), 1u);
            EXPECT_EQ(script.messages()[0].text, "No Existing Patient Found.");
        }
        // Without a line the save might stop at having no item. With one in the grid, the missing
        // registration is the reason that gets reported.
        doctorLine(1);
        EXPECT_EQ(save(), "No Existing Patient Found.");
    }
    {
        SCOPED_TRACE("a line whose item code does not exist");
        open("O2400512");
        charge(1, "QN", "1");
        {
            Script script;
            script.answer(vbOK);
            charge(2, "QN", "999");
            ASSERT_EQ(script.messages().size(), 1u);
            EXPECT_EQ(script.messages()[0].text, "Item Code does not exist.");
        }
        EXPECT_EQ(save(), "Item Code 999 on line 2 does not exist.");
    }
    EXPECT_TRUE(masterRows().isEmpty());
    EXPECT_EQ(counters(), (QStringList{"ChargeSlip|10233", "RequestNum|500001"}));
}

// The doctor box only ever shows a picked doctor: a typed key asks the doctor list with the box's
// text and the key (over the selected name, which the box selects when it gets the focus), and
// never goes into the box itself.
TEST_F(OutRequestWindow, DoctorBoxShowsOnlyAPickedDoctorAndThatDoctorIsSavedAndPrinted)
{
    open("O2400512");
    QLineEdit* box = control<QLineEdit>("txtDoctor");
    enum Pick { GiveUp, TakeFirst, NoList };
    // The cases run in order in one window, and each starts with the doctor the one before it
    // left. The first shows that giving up the list keeps doctor 1005 from the registration even
    // though the box is empty. Moving or removing a case changes what the later ones should
    // expect.
    const struct {
        const char* what;
        bool atEnd;  // the cursor put after the shown name instead of the focus selecting it
        Qt::Key key;
        const char* criteria;  // what the list is asked with
        Pick pick;
        const char* shown;
        const char* doctor;
    } cases[] = {
        {"a letter in the empty box, the list given up", false, Qt::Key_G, "G", GiveUp, "", "1005"},
        {"a letter in the empty box, a doctor picked", false, Qt::Key_A, "A", TakeFirst, "AQUINO,RAMON DIZON", "1003"},
        {"a letter over the shown doctor, another picked", false, Qt::Key_M, "M", TakeFirst, "MENDOZA,CECILIA TAN", "1004"},
        {"a letter over the shown doctor, the list given up", false, Qt::Key_S, "S", GiveUp, "MENDOZA,CECILIA TAN", "1004"},
        {"a letter after the shown name: no doctor is so named", true, Qt::Key_X, "", NoList, "MENDOZA,CECILIA TAN", "1004"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The focus first goes away to the grid so that the box truly gains it again and selects
        // its text. The events are processed so that this has happened before the key is sent.
        grid->setFocus();
        box->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        if (c.atEnd)
            box->end(false);
        Script script;
        // The last case sets no handler, because no list is expected to open when the typed key
        // follows the full name.
        if (c.pick != NoList)
            script.onModal<Sennavic::frmCodeSearch>([&](Sennavic::frmCodeSearch& f) {
                auto* search = f.window()->findChild<QLineEdit*>("txtSearch");
                EXPECT_EQ(search->text(), c.criteria);
                if (c.pick == TakeFirst)
                    QTest::keyClick(search, Qt::Key_Return);
                else
                    QTest::mouseClick(f.window()->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
            });
        QTest::keyClick(box, c.key);
        EXPECT_EQ(box->text(), c.shown);
        // The shown name and the stored code have to change together. When the list is given up,
        // both keep what they had.
        EXPECT_EQ(form().RequestDoctorID, c.doctor);
    }
    {
        SCOPED_TRACE("the doctor goes to the request rows and onto the slip");
        Script script;
        charge(1, "QN", "1");
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath("slip.pdf");
    Script script;
    script.answer(vbOK);
    // The report is drawn to a file inside the handler, while the viewer is open and the shared
    // report object still holds this slip.
    script.onModal<frmReportViewer>([&](frmReportViewer& f) {
        modHeartStart::gReport()->renderPdf(conn(), pdf);
        f.Unload();
    });
    QTest::mouseClick(control<QPushButton>("cmdSavePrint"), Qt::LeftButton);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, kSaved);
    EXPECT_EQ(masterRows().value(0).section('|', 3, 3), "1004");
    QPdfDocument doc;
    ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
    // Simplifying turns line breaks and runs of spaces into single spaces, so the search for the
    // label, the name and the next label does not depend on the page layout.
    const QString slip = doc.getAllText(0).text().simplified();
    EXPECT_TRUE(slip.contains("Doctor MENDOZA,CECILIA TAN Account")) << slip.toStdString();
}

TEST_F(OutRequestWindow, ClosingAsksAndNoKeepsTheWindowAndItsLog)
{
    addWardRequest();
    open("O2400512", false, {}, true, "NR24-0400");
    {
        Script script;
        script.answer(vbNo);
        QTest::mouseClick(control<QPushButton>("cmdClose"), Qt::LeftButton);
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.messages()[0].text, "Are you sure you want to exit?");
        EXPECT_EQ(script.messages()[0].icon, vbQuestion);
        EXPECT_TRUE(form().isLoaded());
    }
    // A refused exit must not release the ward request, so there is still only the opening row
    // with Flag 0.
    EXPECT_EQ(allRows(conn().query("SELECT Flag FROM Clinical_area..tbQuarnOpenTrans ORDER BY LogID")), QStringList{"0"});
    Script script;
    script.answer(vbYes);
    QTest::mouseClick(control<QPushButton>("cmdClose"), Qt::LeftButton);
    EXPECT_FALSE(form().isLoaded());
    EXPECT_EQ(allRows(conn().query("SELECT Exam, Flag FROM Clinical_area..tbQuarnOpenTrans ORDER BY LogID")),
              (QStringList{"12-LEAD ECG|0", "|1"}));
}

}  // namespace

namespace {

// The close box and Escape ask as Exit does while the grid holds a line not saved, and close
// without a word when it holds none or once its lines are saved.
TEST_F(OutRequestWindow, TheCloseBoxAndEscapeAskOnlyWhileALineIsNotSaved)
{
    const struct {
        const char* what;
        bool typed;
        bool saved;
        bool escape;
    } cases[] = {
        {"close box, a line typed", true, false, false},
        {"Escape, a line typed", true, false, true},
        {"close box, nothing typed", false, false, false},
        {"Escape, nothing typed", false, false, true},
        {"close box, the line saved", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open("O2400512");
        if (c.typed) {
            Script script;
            charge(1, "QN", "1");
            // Makes sure the lookup really filled the line. Otherwise the case would test an empty
            // grid, which closes without asking.
            ASSERT_EQ(grid->CellText(1, 3), "12-LEAD ECG");
        }
        if (c.saved)
            ASSERT_EQ(save(), kSaved);
        Script script;
        auto closeIt = [&] { chargingtest::closeByEscapeOrCloseBox(c.escape, grid, form().window()); };
        // The question depends only on a line that is not yet saved, not on which way the window
        // is closed.
        const bool asks = c.typed && !c.saved;
        if (asks) {
            // Answers No first and checks that the window and its line are still there, then
            // queues Yes for the second attempt below. Both attempts share one Script, which is
            // why an asking case ends with two messages and the others with none.
            script.answer(vbNo);
            closeIt();
            ASSERT_EQ(script.messages().size(), 1u);
            EXPECT_EQ(script.messages()[0].text, "Are you sure you want to exit?");
            EXPECT_EQ(script.messages()[0].icon, vbQuestion);
            ASSERT_TRUE(form().isLoaded());
            EXPECT_EQ(grid->CellText(1, 3), "12-LEAD ECG");
            script.answer(vbYes);
        }
        closeIt();
        EXPECT_EQ(script.messages().size(), asks ? 2u : 0u);
        EXPECT_FALSE(form().isLoaded());
    }
}

}  // namespace

namespace {

TEST_F(OutRequestWindow, ACheckAtOpeningLeavesTheWindowForViewingOnly)
{
    {
        SCOPED_TRACE("a fund company without a balance: only Exit is left");
        // Using up the whole allocation brings every balance to zero, and the check at opening
        // then hides both save buttons and the fund button.
        conn().Execute("UPDATE Billing..tbPDAFAllocation SET UtilizedFund = AllocatedFund");
        Script script;
        script.answer(vbOK);
        open("O2400515");
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.messages()[0].text, "Cannot post charges, CDF Balance is 0.00 or Cost Center is not applicable for the "
                                             "Fund.Contact Credit and Collection for Information");
        EXPECT_EQ(script.messages()[0].icon, vbExclamation);
        EXPECT_EQ(script.messages()[0].title, "Quarnelle");
        EXPECT_TRUE(control<QPushButton>("cmdSave")->isHidden());
        EXPECT_TRUE(control<QPushButton>("cmdSavePrint")->isHidden());
        EXPECT_FALSE(control<QPushButton>("cmdClose")->isHidden());
        EXPECT_TRUE(control<QPushButton>("cmdCDF")->isHidden());
    }
    {
        SCOPED_TRACE("an account cleared for discharge: told at load and at activation, then closed without asking");
        insert("Station..tbnursedischargenotice", {"Idnum", "NoticeDate", "QNClearDate"}, {"O2400512", QDateTime::currentDateTime(),
                                                                                            QDateTime::currentDateTime()});
        // The window from the first part is still loaded and has to go first, so that this one
        // goes through a real load. Its properties are set by hand here, before Show.
        form().CloseWithoutAsking = true;
        form().Unload();
        Script script;
        // Two answers are queued because the same message comes twice, once at load and once at
        // activation.
        script.answer(vbOK).answer(vbOK);
        form().Idnumber = "O2400512";
        form().CashBasis = false;
        form().NurseCommnunication = false;
        form().Show();
        form().window()->activateWindow();
        // Activation arrives through the event loop, so the test waits for the window to close
        // itself instead of checking straight after the call.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form().isLoaded(); }));
        ASSERT_EQ(script.messages().size(), 2u);
        for (const auto& m : script.messages())
            EXPECT_EQ(m.text, "Patient`s account is alreary cleared. Contact Billing for Information.");
    }
}

}  // namespace

namespace {

TEST_F(OutRequestWindow, TheFreeTextItemKeepsTheTypedDescriptionAndAmountOnItsOwnRow)
{
    open("O2400512");
    {
        Script script;
        charge(1, "QN", "36");
        // Tab from column 2 moves into the description and Tab from column 6 into the amount. Item
        // 36 lets the clerk type in both places.
        grid->setCol(2);
        chargingtest::key(Qt::Key_Tab);  // into its description, open for typing on item 36
        ASSERT_EQ(grid->Col(), 3);
        chargingtest::type("OUTSIDE FILM READING");
        grid->setCol(6);
        chargingtest::key(Qt::Key_Tab);
        ASSERT_EQ(grid->Col(), 7);
        chargingtest::type("1000");
        // Leaving the amount by Tab is what takes it over and works out the discount: 1000 gives a
        // net of 800 and a discount of 200.
        chargingtest::key(Qt::Key_Tab);
    }
    EXPECT_EQ(chargingtest::cellsOf(*grid, 1, 9).section('|', 6), "1000|800.00|200.00");
    EXPECT_EQ(save(), kSaved);
    // The typed description is stored in the last column, which stays empty for the ordinary items
    // in the other tests.
    EXPECT_EQ(masterRows(), QStringList{"500001|36|1000|1005|O|C10233W|500001|1|0||0|SM|800|QN|X|OUTSIDE FILM READING"});
}

}  // namespace

namespace {

// An opening with nothing to fill shows the totals as the window starts them; only the receipt's
// gross and amount take the receipt's pattern.
TEST_F(OutRequestWindow, AnOpeningWithoutLinesKeepsItsTotalsAtTheirStart)
{
    const struct {
        const char* what;
        const char* idNumber;
        bool cash;
        const char* orNum;
        bool nurse;
        const char* requestNum;
        const char* totals;  // Gross, Net, Discount, receipt Amount
    } cases[] = {
        {"a walk-in without a receipt", "W1021", true, "", false, "", ".00|0.00|0.00|.00"},
        {"a ward request without exams", "O2400512", false, "", true, "NR24-0499", "0.00|0.00|0.00|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.idNumber, c.cash, c.orNum, c.nurse, c.requestNum);
        EXPECT_EQ(text("txtGross") + "|" + text("txtNetAmount") + "|" + text("txtDiscount") + "|" + text("txtAmount"), c.totals);
        EXPECT_TRUE(control<QPushButton>("cmdSave")->isEnabled());
        EXPECT_TRUE(control<QPushButton>("cmdSavePrint")->isEnabled());
        // Three rows is the size of an empty grid, so nothing was added for a receipt or request
        // that brought no lines.
        EXPECT_EQ(grid->Rows(), 3);
    }
}

}  // namespace

namespace {

// The slip printed at the save, the same slip reprinted, and reprinted again after its lines are
// revoked one after the other.
class OutPatientSlip : public OutRequestWindow {
protected:
    void SetUp() override
    {
        OutRequestWindow::SetUp();
        // The reprinting and cancellation windows are used as well in these tests, beyond what the
        // request window needs.
        ASSERT_NO_FATAL_FAILURE(installAdmissions());
        modHeartStart::state().gCompanyName = "Santa Quarnelle Medical Center";
        modHeartStart::state().gCurrentUser->EmployeeName = "REYES, MARIA LOURDES";
    }
    void TearDown() override
    {
        // The extra windows are closed before the base class ends the session, so that none of
        // them outlives the connection it works on.
        frmCancel::Default().Unload();
        if (frmRePrinting::Default().isLoaded())
            frmRePrinting::Default().Unload();
        OutRequestWindow::TearDown();
    }

    // The PDF's pages, each simplified.
    QStringList pages(const QString& pdf)
    {
        QPdfDocument doc;
        // A function that returns a value cannot use ASSERT, so a PDF that fails to load is
        // reported and the result is an empty list. Callers that need a page must check for that.
        EXPECT_EQ(doc.load(pdf), QPdfDocument::Error::None);
        QStringList out;
        for (int p = 0; p < doc.pageCount(); ++p)
            out << doc.getAllText(p).text().simplified();
        return out;
    }
    // The slip's lines: what stands between the column titles and the total.
    static QString lines(const QString& text)
    {
        const qsizetype from = text.indexOf("Less Net");
        const qsizetype to = text.indexOf("TOTAL (");
        // The 8 is the length of "Less Net". If either mark is missing the result is empty, since
        // a missing total gives -1, which is smaller than any found position.
        return from < 0 || to < from ? QString() : text.mid(from + 8, to - from - 8).trimmed();
    }
    // Gives the first few words after a label. With "Doctor" and 2 it returns the two words that
    // follow, which is enough to compare a slip with its reprint.
    static QString after(const QString& text, const QString& label, int words)
    {
        const qsizetype at = text.indexOf(label);
        return at < 0 ? QString() : text.mid(at + label.size()).trimmed().section(' ', 0, words - 1);
    }

    // Re-Print of the slip from the reprinting window, found by the registration number.
    QString rePrint(const QString& slip)
    {
        frmRePrinting& r = frmRePrinting::Default();
        r.Show();
        auto* type = r.window()->findChild<QComboBox*>("cboPatientType");
        type->setCurrentIndex(1);
        // Setting the index from code does not send the activated signal, which Qt sends only for
        // a choice by the user, so it is sent by hand.
        emit type->activated(1);
        auto* number = r.window()->findChild<QLineEdit*>("txtRequestEntry_0");
        number->clear();
        QTest::keyClicks(number, "O2400512");
        QTest::keyClick(number, Qt::Key_Return);
        auto* list = r.window()->findChild<widgets::ListGrid*>("grdInput");
        int row = 1;
        // Looks for the slip number in column 1 below the heading row. If it is not found, row
        // ends equal to the number of rows and the check below reports it.
        while (row < list->Rows() && list->TextMatrix(row, 1) != slip)
            ++row;
        EXPECT_LT(row, list->Rows()) << slip.toStdString();
        list->setRow(row);
        emit list->Click();
        const QString pdf = dir.filePath("reprint.pdf");
        // Every reprint uses the same file name. Removing the old file makes sure that a viewer
        // that never opened cannot pass off the last reprint as this one.
        QFile::remove(pdf);
        Script script;
        script.onModal<frmReportViewer>([&](frmReportViewer& f) {
            reprintFile = modHeartStart::gReport()->fileName();
            modHeartStart::gReport()->renderPdf(conn(), pdf);
            f.Unload();
        });
        QTest::mouseClick(r.window()->findChild<QPushButton*>("cmdRePrint"), Qt::LeftButton);
        return pages(pdf).join('\n');
    }

    // Request Cancellation of one request of the slip, as the cancellation list hands it over.
    void revoke(const QString& request)
    {
        // The properties must be set before Show, as the cancellation list does when it opens this
        // window for a chosen request.
        frmCancel& w = frmCancel::Default();
        w.PatHospNum = "100301";
        w.PatIdNum = "O2400512";
        w.PatRequestNum = request;
        w.Show();
        Script script;
        script.answer(vbOK);
        QTest::mouseClick(w.cmdRevoke, Qt::LeftButton);
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.messages()[0].text, "Data Successfully Revoked.");
    }

    // The patient ledger's total of the slip: every billing row under its number, credits less.
    vb::Currency ledgerTotal(const QString& slip)
    {
        const db::Recordset rs = conn().query("SELECT Amount, DrCr FROM Billing..tbBillDetail WHERE RefNum = ?", {slip});
        vb::Currency total;
        // Only the code C is subtracted. The doctor's line is posted with the code P and still
        // counts as a charge, so the first slip comes to 450 + 300 + 500 - 90 = 1160.
        for (int r = 0; r < rs.RecordCount(); ++r)
            total += rs.text(r, "DrCr") == "C" ? -rs.toCurrency(r, "Amount") : rs.toCurrency(r, "Amount");
        return total;
    }
    static QString due(const vb::Currency& c) { return "NET AMOUNT DUE: " + vb::Format(c, "#,##0.00"); }

    QTemporaryDir dir;
    // Filled in by the viewer handler during rePrint(), so that a test can check that the reprint
    // uses the same report file as the first print.
    QString reprintFile;
};

TEST_F(OutPatientSlip, EveryBilledLineIsOnTheSlipItsDueIsTheLedgersAndTheReprintSaysWhatWasRevoked)
{
    // As typed and looked up: the 12-lead ECG at 450 with the reader's fee of 300, the senior's
    // 20% off the exam, and the doctor's line at 500.
    const vb::Currency exam = chargingtest::money("450"), fee = chargingtest::money("300"), doctor = chargingtest::money("500");
    const vb::Currency discount = exam * 20 / 100;
    open("O2400512");
    roomFor(2);
    {
        Script script;
        charge(1, "QN", "1", "1002");
    }
    doctorLine(2);
    const QString pdf = dir.filePath("slip.pdf");
    QString file;
    {
        Script script;
        script.answer(vbOK);
        script.onModal<frmReportViewer>([&](frmReportViewer& f) {
            file = modHeartStart::gReport()->fileName();
            modHeartStart::gReport()->renderPdf(conn(), pdf);
            f.Unload();
        });
        QTest::mouseClick(control<QPushButton>("cmdSavePrint"), Qt::LeftButton);
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.messages()[0].text, kSaved);
    }
    EXPECT_TRUE(file.endsWith("ChargeSlip_withPDAF.RPT", Qt::CaseInsensitive)) << file.toStdString();
    const QString slip = "C10233W";
    const QStringList first = pages(pdf);
    ASSERT_FALSE(first.isEmpty());
    chargingtest::expectSlipHeadingFirst(first[0], "Santa Quarnelle Medical Center", "QUARNELLE CC NO. " + slip, "12-LEAD ECG");
    const QString printed = first.join('\n');
    const QString printedLines = lines(printed);
    for (const char* shown : {"12-LEAD ECG", "READER'S FEE - DR.", "AQUINO", "LESS DISCOUNT:"})
        EXPECT_TRUE(printedLines.contains(shown)) << shown << " not in: " << printedLines.toStdString();
    // The total is worked out apart from both the slip and the ledger, as 450 - 90 + 300 + 500 =
    // 1160. The printed slip and the billing rows each have to match it.
    const vb::Currency owed = exam - discount + fee + doctor;
    EXPECT_TRUE(printed.contains(due(owed))) << printed.toStdString();
    EXPECT_EQ(ledgerTotal(slip), owed);

    // Reprinted: the same lines, amounts, classification and doctor.
    QString again = rePrint(slip);
    EXPECT_EQ(QFileInfo(reprintFile).fileName(), QFileInfo(file).fileName());
    chargingtest::expectSlipHeadingFirst(again, "Santa Quarnelle Medical Center", "QUARNELLE CC NO. " + slip, "12-LEAD ECG");
    EXPECT_EQ(lines(again), printedLines);
    EXPECT_TRUE(again.contains(due(owed))) << again.toStdString();
    EXPECT_EQ(after(again, "Classification", 1), after(printed, "Classification", 1));
    EXPECT_EQ(after(again, "Doctor", 2), after(printed, "Doctor", 2));
    EXPECT_FALSE(again.contains("REVOKED"));

    // The exam revoked: it and its reader's fee reprint marked, and only the doctor is due.
    revoke("500001");
    again = rePrint(slip);
    const QString partly = lines(again);
    EXPECT_EQ(partly.count("REVOKED"), 2) << partly.toStdString();
    EXPECT_FALSE(partly.contains("LESS DISCOUNT:")) << partly.toStdString();
    EXPECT_TRUE(again.contains(due(doctor))) << again.toStdString();
    EXPECT_FALSE(again.contains("EVERY CHARGE ON THIS SLIP IS REVOKED"));
    // Revoking the exam takes its reader's fee and its 90 discount with it in the ledger too,
    // which leaves 500.
    EXPECT_EQ(ledgerTotal(slip), doctor);

    // The doctor's line revoked too: the slip says so and nothing is due.
    revoke("500002");
    again = rePrint(slip);
    EXPECT_EQ(lines(again).count("REVOKED"), 3) << again.toStdString();
    EXPECT_TRUE(again.contains("EVERY CHARGE ON THIS SLIP IS REVOKED")) << again.toStdString();
    EXPECT_TRUE(again.contains(due(vb::Currency()))) << again.toStdString();
    EXPECT_EQ(ledgerTotal(slip), vb::Currency());
}

}  // namespace
