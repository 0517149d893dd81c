// Request revocation as the clerk does it: Request Cancellation, Process on the request, Revoke;
// asserted against every table a charge writes. Charges of the demo hospital and charges posted
// here through the charging procedures as the request windows post them.
#include <QLineEdit>
#include <QPushButton>
#include <atomic>
#include <chrono>
#include <thread>

#include "assessment/frmCancel.h"
#include "charging/clsPDAF.h"
#include "common/clsFunction.h"
#include "common/shared_routines.h"
#include "components/prjvolmar/clsDrug.h"
#include "platform/db/procedures.h"
#include "platform/widgets/listgrid.h"
#include "results/frmResultEntry.h"
#include "results/results_test.h"

using resultstest::Script;

namespace {

// Both texts are compared whole with what revoke() returns, so they must match the window's
// wording to the letter.
const QString kRevoked = "Data Successfully Revoked.";
const QString kNotRevoked = "Data Not Successfully Revoked.";

// A procedure that fails from its nth call on (counted from 1) while the object lives.
class FailingCall {
public:
    FailingCall(QString name, int from) : m_name(std::move(name))
    {
        // The original is copied before the name is registered again, since the wrapper passes
        // early calls on to it and the destructor puts it back. The name must already be
        // registered, because the result is dereferenced unchecked.
        m_original = *db::findProcedure(m_name);
        // The captures are by value, so the wrapper does not depend on this object's members. The
        // counter sits behind a shared pointer so that copies of the callable count together and
        // the lambda can raise it without being mutable.
        db::registerProcedure(m_name, [n = m_name, from, count = std::make_shared<int>(0), original = m_original](
                                          db::Connection& c, const db::Params& p) -> db::Recordset {
            // With from = 2 the first call goes through and the second and later ones throw.
            if (++*count >= from)
                throw db::Error(n, "injected failure");
            return original(c, p);
        });
    }
    ~FailingCall() { db::registerProcedure(m_name, m_original); }

private:
    QString m_name;
    db::Procedure m_original;
};

// The members are public because the charge callbacks reach them through a RequestRevoke&; from a
// derived test class, protected members would not be accessible that way.
class RequestRevoke : public resultstest::ResultsFixture {
public:
    void SetUp() override
    {
        ResultsFixture::SetUp();
        // Returning medicines and supplies to their store goes through this shared component, so
        // it is connected for each test. The failure test below removes it on purpose.
        auto drug = std::make_shared<prjVolmar::clsDrug>();
        ASSERT_TRUE(drug->InitConnect(modHeartStart::state().gConnection));
        modHeartStart::state().gDrug = drug;
    }
    void TearDown() override
    {
        // Both windows are shared instances that outlive a test. They are unloaded before the base
        // cleans up, so the next case does not start with a window still showing an old request.
        frmCancel::Default().Unload();
        frmResultEntry::Cancellation().Unload();
        ResultsFixture::TearDown();
    }

    db::Connection& db() { return conn(); }
    QStringList rows(const QString& sql, const db::Params& p = {}) { return testsupport::allRows(conn().query(sql, p)); }

    // What a revoke may write, table by table.
    QStringList snapshot()
    {
        // Each query orders its rows by key and the tables follow in a fixed sequence, so two
        // snapshots are equal exactly when the listed columns hold the same values.
        QStringList out;
        out << rows("SELECT requestnum, requeststatus, RevokedBy FROM Clinical_area..tbQuarnMaster ORDER BY requestnum");
        out << rows("SELECT RequestNum, ItemID, RecordStatus FROM Clinical_area..tbQuarnNurseLogBook ORDER BY RequestNum, ItemID");
        out << rows("SELECT RequestNum, ItemID, RecordStatus FROM Clinical_area..tbQuarnNurseCommunication ORDER BY RequestNum, ItemID");
        out << rows("SELECT BillID, RefNum, ItemID, Amount FROM Billing..tbBillDetail ORDER BY BillID");
        out << rows("SELECT StockCardID, RefNum, Quantity, Amount FROM Inventory..tbInvStockCard ORDER BY StockCardID");
        out << rows("SELECT PaymentID, Amount, ReversedAmount FROM Billing..tbPDAFPayment ORDER BY PaymentID");
        out << rows("SELECT SeqNum, UtilizedFund FROM Billing..tbPDAFAllocation ORDER BY SeqNum");
        return out;
    }

    // The rows a revoke wrote after the marks taken by mark().
    void mark()
    {
        // MAX over an empty table is Null; COALESCE turns it into 0, so the later "greater than"
        // test then takes in every new row.
        m_bill = conn().query("SELECT COALESCE(MAX(BillID), 0) AS n FROM Billing..tbBillDetail").text(0, "n");
        m_card = conn().query("SELECT COALESCE(MAX(StockCardID), 0) AS n FROM Inventory..tbInvStockCard").text(0, "n");
        m_pay = conn().query("SELECT COALESCE(MAX(PaymentID), 0) AS n FROM Billing..tbPDAFPayment").text(0, "n");
    }
    QStringList newBills()
    {
        // The expected texts follow this column order. In
        // "I|2400122|C10229W|2|-3000|QN|CLERK1|1||D||" the item is 2, the amount -3000 and the
        // quantity 1; the empty places are the other section, the discount type and the net
        // amount.
        return rows("SELECT PatientType, IdNum, RefNum, ItemID, Amount, RevenueID, UserID, Quantity, OtherSectionID, DrCr, DiscountType, "
                    "NetAmount FROM Billing..tbBillDetail WHERE BillID > ? ORDER BY BillID",
                    {m_bill});
    }
    QStringList newCards()
    {
        // A return keeps its quantity positive and carries the sign in the amount:
        // "10021|C10231W|10|-25" is ten pieces of item 10021 worth 25 put back.
        return rows("SELECT HospNum, IdNum, ItemID, RefNum, Quantity, Amount, LocationID, InvCode, MovementCode, UserID "
                    "FROM Inventory..tbInvStockCard WHERE StockCardID > ? ORDER BY StockCardID",
                    {m_card});
    }
    QStringList newPayments()
    {
        return rows("SELECT IdNum, RefNum, Amount, DrCr, RevenueID, ItemID, UserID FROM Billing..tbPDAFPayment WHERE PaymentID > ? "
                    "ORDER BY PaymentID",
                    {m_pay});
    }
    QString status(const QString& table, const QString& request, const QString& column = "RecordStatus")
    {
        // Table and column names cannot be bound as parameters, so they are joined into the text;
        // the request number is bound.
        return scalar("SELECT " + column + " FROM " + table + " WHERE RequestNum = ?", {request});
    }

    // Request Cancellation from the main window, Process on the request; the revocation window open.
    frmCancel& open(const QString& request)
    {
        // A test may call open more than once, so the main window is loaded just the first time
        // and the later calls work in the same session.
        if (!mdiMainMenu::Default().isLoaded())
            load(patientstest::at(9, 5, 0));
        menu("mnuRequestCancel");
        frmResultEntry& list = frmResultEntry::Cancellation();
        EXPECT_TRUE(list.isLoaded());
        // Row 0 holds the titles. Column 5 carries the request number, and a search that runs off
        // the end leaves row equal to Rows(), which the check below reports.
        int row = 1;
        while (row < list.mfgrdPatient->Rows() && list.mfgrdPatient->TextMatrix(row, 5) != request)
            ++row;
        EXPECT_LT(row, list.mfgrdPatient->Rows()) << request.toStdString();
        list.mfgrdPatient->setRow(row);
        list.cmdProcess->click();
        EXPECT_TRUE(frmCancel::Default().isLoaded());
        return frmCancel::Default();
    }

    // Revoke, the one message acknowledged; its text.
    QString revoke()
    {
        Script script;
        script.answer(vbOK);
        frmCancel::Default().cmdRevoke->click();
        // A count other than one is returned as a text such as "messages: 0", which matches no
        // expected message, so the caller's comparison fails and shows the count.
        if (script.messages().size() != 1u)
            return "messages: " + QString::number(script.messages().size());
        EXPECT_EQ(script.messages()[0].title, "Message");
        return script.messages()[0].text;
    }

    // A charge as the request windows post it, in one transaction.
    struct Charge {
        // Filled by position, with the members after quantity optional. In {"600001", "100245",
        // "2400122", "I", "C10240W", "1002", "MD", "500", "1", "1"} the last "1" is the reader
        // flag, and the fee stays "0".
        QString request, hosp, id, type, slip, item, dept, amount, quantity;
        QString readerFlag = "0";
        QString reader, fee = "0", discount, net;
    };
    void post(const Charge& ch, const std::function<void(db::Connection&)>& rows)
    {
        db::Connection& c = conn();
        // The request and the rows written by the callback share one transaction. Commit comes
        // last, so a procedure that throws does not leave a request half posted.
        db::TransactionGuard tx(c);
        // The procedure's argument order differs from the struct's: the request comes third, is
        // repeated after the user, and the department stands last.
        c.proc("Clinical_area..sp_Quarnaddrequest", {ch.hosp, ch.id, ch.request, ch.item, ch.amount, "1003", ch.type, ch.slip, "CLERK2",
                                                     ch.request, "", ch.quantity, ch.readerFlag, ch.reader, ch.fee, ch.discount, ch.net,
                                                     ch.dept});
        if (rows)
            rows(c);
        tx.commit();
    }
    void fundPayment(const QString& dept, const QString& drCr, const QString& amount, const QString& item, const QString& revenue,
                     const QString& slip)
    {
        clsPDAF f;
        // Account and patient are fixed, so this helper fits charges posted for 100315 under
        // O2400515. The amount must be readable as currency, because the result of fromText is
        // dereferenced directly.
        f.AccountNum = "3002";
        f.DeptID = dept;
        f.DrCr = drCr;
        f.HospNum = "100315";
        f.IdNum = "O2400515";
        f.ItemAmount = *vb::Currency::fromText(amount);
        f.ItemID = item;
        f.RefNum = slip;
        f.RevenueID = revenue;
        f.UserID = "CLERK2";
        // If the fund check fails, the assertion returns from this helper and nothing is saved.
        ASSERT_TRUE(f.With_Fund());
        f.Save_PDAF();
    }
    static QString today() { return QDate::currentDate().toString("MM/dd/yyyy") + " 10:00:00 AM"; }

    QString m_bill, m_card, m_pay;
};

TEST_F(RequestRevoke, EachChargeIsUndoneAsItWasPosted)
{
    // The lists hold the rows the revoke itself adds; an empty list demands that it writes none to
    // that table.
    struct Case {
        const char* what;
        QString request;
        std::function<void(RequestRevoke&)> charge;  // none: the demo's own charge
        QStringList bills;
        QStringList cards;
        QStringList payments;
        QString nurseLog;  // the nurse log book row's status after the revoke ("" none)
    };
    // Each expected row repeats the charge with its amount negated. For the discounted exam, 400
    // less 80 leaves 320, so the exam comes back as -400 with net -320 and the discount as a
    // separate row of -80.
    const std::vector<Case> cases{
        {"in-patient exam with the reader's fee",
         "Q24-0120",
         nullptr,
         {"I|2400122|C10229W|2|-3000|QN|CLERK1|1||D||", "I|2400122|C10229W|1001|-1000|MD|CLERK1|1|QN|D||"},
         {},
         {},
         "R"},
        {"discounted out-patient exam",
         "Q24-0121",
         nullptr,
         {"O|O2400512|C10230W|1|-400|QN|CLERK1|1||D|SM|-320", "|O2400512|C10230W|QN|-80|SM|CLERK1|1|QN|C|SM|-80"},
         {},
         {},
         "X"},  // an out-patient's nurse rows are not touched
        {"in-patient medicine back to its store", "Q24-0122", nullptr, {}, {"100245|2400122|10021|C10231W|10|-25|223|MED||CLERK1"}, {}, ""},
        {"in-patient supply back to its store", "Q24-0123", nullptr, {}, {"100245|2400122|20012|C10232W|1|-210|32|CSR||CLERK1"}, {}, ""},
        {"walk-in paid on an official receipt", "Q24-0124", nullptr, {}, {}, {}, ""},
        {"in-patient doctor's line",
         "600001",
         [](RequestRevoke& t) {
             // The reader flag is set but no reader or fee is given, so the doctor's line itself
             // is the single bill to reverse.
             t.post({"600001", "100245", "2400122", "I", "C10240W", "1002", "MD", "500", "1", "1"}, [](db::Connection& c) {
                 c.proc("Clinical_area..sp_addbillQuarn", {"I", "2400122", today(), "C10240W", "1002", "500", "MD", "CLERK2", "1", "QN", "P"});
             });
         },
         {"I|2400122|C10240W|1002|-500|MD|CLERK1|1|QN|P||"},
         {},
         {},
         ""},
        {"in-patient exam charged on an official receipt",
         "600002",
         [](RequestRevoke& t) {
             // The slip number here is the receipt's, and the callback writes no bill. The revoke
             // therefore has nothing to reverse in billing, yet it still marks the nurse log row
             // R.
             t.post({"600002", "100245", "2400122", "I", "0458812", "1", "QN", "420", "1"}, [](db::Connection& c) {
                 c.proc("Clinical_area..spQuarn_UpdateCash", {"0458812", "1", "QN", QString()});
                 c.proc("Clinical_area..sp_Quarnaddnurselogbook",
                        {"100245", "2400122", "1", "12-LEAD ECG", "420", "CLERK2", "CLERK2", "0458812", "QN", "I", "600002", "1"});
             });
         },
         {},
         {},
         {},
         "R"},
        {"fund patient's exam with its reader's fee",
         "600003",
         [](RequestRevoke& t) {
             t.post({"600003", "100315", "O2400515", "O", "C10241W", "2", "QN", "3000", "1", "0", "1001", "1500"}, [&](db::Connection& c) {
                 c.proc("Clinical_area..sp_addbillQuarn",
                        {"O", "O2400515", today(), "C10241W", "2", "3000", "QN", "CLERK2", "1", "", "D", "", "0"});
                 c.proc("Clinical_area..sp_addbillQuarn",
                        {"O", "O2400515", today(), "C10241W", "1001", "1500", "MD", "CLERK2", "1", "QN", "D", ""});
                 // Called inside post, so the fund payment belongs to the same transaction as the
                 // two bills it accompanies.
                 t.fundPayment("QN", "C", "3000", "2", "QN", "C10241W");
             });
         },
         {"O|O2400515|C10241W|2|-3000|QN|CLERK1|1||D||0", "O|O2400515|C10241W|1001|-1500|MD|CLERK1|1|QN|D||"},
         {},
         // The fund has no allocation for doctors' fees: the charge drew the exam alone.
         {"O2400515|C10241W|-3000|C|QN|2|CLERK1"},
         ""},
        {"fund patient's supply, its payment under the department",
         "600004",
         [](RequestRevoke& t) {
             t.post({"600004", "100315", "O2400515", "O", "C10242W", "20012", "QS", "195", "1"}, [&](db::Connection&) {
                 // The supply is charged through a stock card and not a bill, so the revoke
                 // answers with a card of -195 and a fund payment of -195, and no bill row.
                 modHeartStart::Save_StockCard("CSR", "100315", "O2400515", "20012", "C10242W", 1, vb::Currency(195), "", "32", "OPD", "I", 0);
                 t.fundPayment("QN", "C", "195", "20012", "QS", "C10242W");
             });
         },
         {},
         {"100315|O2400515|20012|C10242W|1|-195|32|CSR||CLERK1"},
         {"O2400515|C10242W|-195|C|QS|20012|CLERK1"},
         ""},
        {"a T registration: the status only",
         "600005",
         [](RequestRevoke& t) {
             // The registration has to be created here before the charge is posted on it. The
             // charge does write a bill, but the revoke is expected to leave that bill standing
             // without a reversal.
             t.db().Execute("INSERT INTO Patient_Data..tboutpatient (IdNum, HospNum, AdmDate) VALUES (?, ?, getdate())", {"T2400601", "100301"});
             t.post({"600005", "100301", "T2400601", "O", "C10243W", "1", "QN", "400", "1"}, [](db::Connection& c) {
                 c.proc("Clinical_area..sp_addbillQuarn", {"O", "T2400601", today(), "C10243W", "1", "400", "QN", "CLERK2", "1", "", "D", "", "0"});
             });
         },
         {},
         {},
         {},
         ""},
    };
    bool first = true;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case on a fresh demo hospital.
        if (!first) {
            // The framework has already run SetUp for the first case and will run TearDown after
            // the last, so the loop does both just between cases.
            TearDown();
            SetUp();
        }
        first = false;
        if (k.charge)
            k.charge(*this);
        // Taken after the charge and before the revoke, so the rows of the charge itself stay out
        // of the comparison.
        mark();
        open(k.request);
        EXPECT_EQ(revoke(), kRevoked);
        EXPECT_FALSE(frmCancel::Default().isLoaded());
        // The cancel mode is shared application state, so a finished revoke has to switch it off
        // as well as close its window.
        EXPECT_FALSE(modHeartStart::state().gCancelMode);
        EXPECT_EQ(rows("SELECT requeststatus, RevokedBy FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", {k.request}),
                  QStringList{"R|CLERK1"});
        EXPECT_FALSE(conn().query("SELECT RevokedDate FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", {k.request}).isNull(0, "RevokedDate"));
        EXPECT_EQ(newBills(), k.bills);
        EXPECT_EQ(newCards(), k.cards);
        EXPECT_EQ(newPayments(), k.payments);
        EXPECT_EQ(status("Clinical_area..tbQuarnNurseLogBook", k.request), k.nurseLog);
    }
}

TEST_F(RequestRevoke, ShownAgainForAnotherRequestItShowsAndRevokesThatOneOnly)
{
    // A, an in-patient exam, stays shown while the clerk processes B from the list again.
    frmCancel& w = open("Q24-0120");
    EXPECT_EQ(w.txtCslip->text(), "C10229W");
    EXPECT_EQ(w.txtRoom->text(), "305");
    mark();
    // The same shared window is filled again, so the reference w stays good and its boxes must now
    // show the second request.
    open("Q24-0121");
    ASSERT_TRUE(w.isLoaded());
    // The room and discount boxes matter most: the first request had room 305, while this
    // out-patient shows OPD and a discount, so a box left from the first would show here.
    const struct {
        QLineEdit* box;
        const char* shows;
    } boxes[] = {
        {w.txtRequestNum, "Q24-0121"}, {w.txtHospNum, "100301"},     {w.txtIdNum, "O2400512"},
        {w.txtLname, "DE LEON"},       {w.txtRoom, "OPD"},           {w.txtCslip, "C10230W"},
        {w.txtPrice, "400.00"},        {w.txtDiscountType, "SM - "}, {w.txtNetAmount, "320.00"},
    };
    for (const auto& b : boxes)
        EXPECT_EQ(b.box->text(), b.shows) << b.box->objectName().toStdString();
    EXPECT_EQ(revoke(), kRevoked);
    EXPECT_EQ(rows("SELECT requestnum, requeststatus FROM Clinical_area..tbQuarnMaster WHERE requestnum IN (?, ?) ORDER BY requestnum",
                   {"Q24-0120", "Q24-0121"}),
              (QStringList{"Q24-0120|X", "Q24-0121|R"}));
    // B's exam and discount reversed; nothing of A's.
    EXPECT_EQ(newBills(), (QStringList{"O|O2400512|C10230W|1|-400|QN|CLERK1|1||D|SM|-320", "|O2400512|C10230W|QN|-80|SM|CLERK1|1|QN|C|SM|-80"}));
    EXPECT_EQ(status("Clinical_area..tbQuarnNurseLogBook", "Q24-0120"), "X");

    // The other way round: B's walk-in boxes give way to an in-patient's, room and all.
    mark();
    open("Q24-0124");
    open("Q24-0120");
    EXPECT_EQ(w.txtRequestNum->text(), "Q24-0120");
    EXPECT_EQ(w.txtRoom->text(), "305");
    // An in-patient exam without discount must clear these boxes; text left from a request shown
    // earlier would otherwise stand beside the wrong charge.
    EXPECT_EQ(w.txtDiscountType->text(), "");
    EXPECT_EQ(w.txtNetAmount->text(), "");
    EXPECT_EQ(revoke(), kRevoked);
    EXPECT_EQ(newBills(), (QStringList{"I|2400122|C10229W|2|-3000|QN|CLERK1|1||D||", "I|2400122|C10229W|1001|-1000|MD|CLERK1|1|QN|D||"}));
    // The walk-in was opened but replaced before Revoke was pressed, so its status must still be
    // X.
    EXPECT_EQ(scalar("SELECT requeststatus FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", {"Q24-0124"}), "X");
}

TEST_F(RequestRevoke, AClosedAccountIsRefusedAndNothingIsWritten)
{
    // The charge is posted directly through the procedures, which accept it for this admission;
    // the refusal comes when the clerk tries to revoke it.
    post({"600010", "100231", "2400089", "I", "C10250W", "1", "QN", "450", "1"}, [](db::Connection& c) {
        c.proc("Clinical_area..sp_addbillQuarn", {"I", "2400089", today(), "C10250W", "1", "450", "QN", "CLERK2", "1", "", "D"});
    });
    open("600010");
    EXPECT_EQ(frmCancel::Default().txtRoom->text(), "202");
    const QStringList before = snapshot();
    EXPECT_EQ(revoke(), "Patient`s account has already been closed.\n"
                        "If you have charges to adjust, pls. notify the billing for further instructions.");
    EXPECT_EQ(snapshot(), before);
    // A refusal closes the window and ends the cancel mode, unlike a failed statement in the next
    // test, which leaves the window open for another try.
    EXPECT_FALSE(frmCancel::Default().isLoaded());
    EXPECT_FALSE(modHeartStart::state().gCancelMode);
}

TEST_F(RequestRevoke, AFailureAtAnyStatementLeavesEveryTableAsItWasAndTheWindowOpen)
{
    // The number is the call from which the procedure starts to fail. For sp_addbillQuarn, 1 stops
    // the exam's reversal and 2 the reader's fee, when the exam's row has already been written and
    // must be undone.
    const struct {
        const char* request;
        const char* step;  // "stock": the drug stock component gone
        int call;
    } cases[] = {
        {"Q24-0120", "Clinical_area..spQuarn_RevokeRequest", 1},
        {"Q24-0120", "Clinical_area..sp_QuarnCheckNurseCommunicationFile", 1},
        {"Q24-0120", "Clinical_area..sp_QuarnCheckNurseLogBook", 1},
        {"Q24-0120", "Clinical_area..sp_addbillQuarn", 1},
        {"Q24-0120", "Clinical_area..sp_addbillQuarn", 2},
        {"Q24-0120", "BILLING..sp_PDAF_GetSavedPayment", 2},
        {"Q24-0121", "Clinical_area..Quarn_AddBillDiscount", 1},
        {"Q24-0122", "stock", 1},
        {"600003", "BILLING..sp_PARS_CancelCompanyPayment", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.request, c.step).arg(c.call).toStdString());
        TearDown();
        SetUp();
        // The other requests come with the demo hospital; this one is posted so that there is a
        // fund payment to cancel.
        if (QString(c.request) == "600003")
            post({"600003", "100315", "O2400515", "O", "C10241W", "2", "QN", "3000", "1"}, [&](db::Connection&) {
                fundPayment("QN", "C", "3000", "2", "QN", "C10241W");
            });
        open(c.request);
        // Taken after the charge is posted and the window opened, so a difference can come only
        // from the failed revoke.
        const QStringList before = snapshot();
        {
            // The inner block limits the failure: at its end the destructor registers the original
            // procedure again, before the second revoke.
            std::unique_ptr<FailingCall> failing;
            if (QString(c.step) == "stock")
                modHeartStart::state().gDrug.reset();
            else
                failing = std::make_unique<FailingCall>(c.step, c.call);
            EXPECT_EQ(revoke(), kNotRevoked);
        }
        EXPECT_EQ(snapshot(), before);
        // A transaction left open would let the snapshot look right on this connection while the
        // next revoke ran inside the old transaction.
        EXPECT_FALSE(conn().inTransaction());
        EXPECT_TRUE(frmCancel::Default().isLoaded());
        // The same revoke goes through once the statement works again.
        if (QString(c.step) == "stock") {
            // Nothing restores the stock component by itself, so it is connected again by hand
            // before the second try.
            auto drug = std::make_shared<prjVolmar::clsDrug>();
            ASSERT_TRUE(drug->InitConnect(modHeartStart::state().gConnection));
            modHeartStart::state().gDrug = drug;
        }
        // Run without calling open again, which shows that the window kept its request through the
        // failure.
        EXPECT_EQ(revoke(), kRevoked);
    }
}

TEST_F(RequestRevoke, ARequestRevokedMeanwhileIsToldAndNothingIsReversed)
{
    // The window is opened while the request is still open; the update below then makes what it
    // shows out of date.
    open("Q24-0120");
    // Another workstation revoked it after the list was read.
    conn().Execute("UPDATE Clinical_area..tbQuarnMaster SET requeststatus = ? WHERE requestnum = ?", {"R", "Q24-0120"});
    const QStringList before = snapshot();
    EXPECT_EQ(revoke(), "No data found.");
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(frmCancel::Default().isLoaded());
}

TEST_F(RequestRevoke, TwoWorkstationsRevokingOneRequestReverseItOnce)
{
    if (!conn().isPostgres())
        GTEST_SKIP() << "one writer at a time on SQLite";
    open("Q24-0120");
    mark();
    // Both flags are atomic because the two threads share them. otherRows is a plain int and is
    // read only after the join.
    std::atomic<bool> holding{false};
    std::atomic<bool> failed{false};
    int otherRows = -1;
    std::thread other([&] {
        try {
            // The second workstation needs a connection of its own, since its transaction must be
            // separate from the one the window uses.
            auto c = db::Connection::open(settings::current());
            db::TransactionGuard tx(*c);
            // One row returned means that this revoke found the request open and took it.
            otherRows = c->proc("Clinical_area..spQuarn_RevokeRequest", {"Q24-0120", "CLERK2"}).RecordCount();
            c->proc("Clinical_area..sp_addbillQuarn", {"I", "2400122", today(), "C10229W", "2", "-3000", "QN", "CLERK2", "1", "", "D"});
            // Set after the writes and before the commit, so the window's revoke starts while this
            // transaction is still open. The pause then gives it time to run into the wait.
            holding = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            tx.commit();
        } catch (...) {
            failed = true;
            // Raised on failure too, or the waiting loop below would not end. The exception is
            // caught here because one leaving a thread function would end the program.
            holding = true;
        }
    });
    while (!holding)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // This workstation waits for the other's commit, then finds the request no longer open.
    EXPECT_EQ(revoke(), "No data found.");
    // Joined before the assertion: returning from the test with the thread still joinable would
    // end the program.
    other.join();
    ASSERT_FALSE(failed);
    EXPECT_EQ(otherRows, 1);
    EXPECT_EQ(rows("SELECT requeststatus, RevokedBy FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", {"Q24-0120"}),
              QStringList{"R|CLERK2"});
    // The one reversal is the other workstation's, under CLERK2. A row under CLERK1 would mean
    // that the charge had been reversed twice.
    EXPECT_EQ(newBills(), QStringList{"I|2400122|C10229W|2|-3000|QN|CLERK2|1||D||"});
    // The other thread wrote the status and one bill but did not touch the log book, so X shows
    // that the window's revoke stopped before its nurse steps.
    EXPECT_EQ(status("Clinical_area..tbQuarnNurseLogBook", "Q24-0120"), "X");
}

}  // namespace
