// The patient fund: the Billing fund procedures, a charge drawn against a patient's allocations
// and its reversal, and the fund view.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <vector>

#include "charging/charging_test.h"
#include "charging/clsPDAF.h"
#include "charging/frmPDAF.h"
#include "platform/ui/script.h"
#include "platform/session_state.h"

using chargingtest::money;
using ui::testing::Script;
using vb::Currency;

namespace {

// One payment row as the tests compare it. The member-wise equality lets whole vectors be
// compared, so an expected list checks the number of payments, their order, their allocation and
// their amount in one go.
struct Payment {
    QString seqNum;
    Currency amount;
    bool operator==(const Payment&) const = default;
};

// GoogleTest finds this overload through the namespace of Payment and prints, say, R9:400 when a
// comparison fails; without it the message would show raw bytes.
void PrintTo(const Payment& p, std::ostream* os) { *os << p.seqNum.toStdString() << ':' << p.amount.toText().toStdString(); }

// An allocation of a case: its own fund under the account, the allocated and utilized amounts.
struct Alloc {
    QString seqNum;
    QString account;
    const char* allocated;
    // Most cases leave this out and start with nothing spent. A value above the allocated amount
    // makes an overdrawn allocation: "100" and "150" give a balance of -50.
    const char* utilized = "0";
};

class PatientFundTest : public chargingtest::ChargingTest {
protected:
    // The tests built on this fixture insert their own patients through patient(), while the later
    // fixtures use the base class's default data and read patient 100315 without inserting it.
    PatientFundTest() : ChargingTest("empty") {}

    // A patient registered under `registered`, with the allocations given, all of cost centre "QN".
    void patient(const QString& hospNum, const QString& idNum, const QString& registered, const std::vector<Alloc>& allocs)
    {
        insert("Billing..tbPDAFRegistration", {"IdNum", "HospNum", "AccountNum", "RegDate"},
               {idNum, hospNum, registered, QDateTime(QDate(2024, 5, 2), QTime(9, 0))});
        for (const Alloc& a : allocs) {
            // The fund's key is built from SeqNum, so a SeqNum must not be used twice within a
            // test. Loops that register several patients put the hospital number in front of it
            // for that reason.
            const QString fundId = "F-" + a.seqNum;
            insert("Billing..tbPDAFFund", {"FundID", "HospNum", "CompanyID", "AccountNum"}, {fundId, hospNum, "CO-" + a.account, a.account});
            insert("Billing..tbPDAFAllocation", {"SeqNum", "FundID", "DeptID", "AllocatedFund", "UtilizedFund"},
                   {a.seqNum, fundId, "QN", a.allocated, a.utilized});
        }
    }

    // Only fills in the fields. To draw on the fund the caller goes on with With_Fund() and then
    // Save_PDAF(); to reverse, it passes the amount as a negative and calls With_SavedPayment()
    // instead.
    clsPDAF charge(const QString& hospNum, const QString& idNum, Currency amount, const QString& item = "1")
    {
        clsPDAF f;
        f.AccountNum = "REG";
        f.DeptID = "QN";
        f.DrCr = "C";
        f.HospNum = hospNum;
        f.IdNum = idNum;
        f.ItemAmount = amount;
        f.ItemID = item;
        // Every charge made here is on the same slip, so within one registration only ItemID tells
        // two charges apart.
        f.RefNum = "C10233W";
        f.RevenueID = "QN";
        f.UserID = "CLERK1";
        return f;
    }

    // Payments (not reversals) of a registration, in order.
    std::vector<Payment> payments(const QString& idNum)
    {
        // PaymentID order is the order the rows were written in, so comparing the result with an
        // expected list also checks which allocation was drawn on first.
        const db::Recordset rs =
            conn().query("SELECT SeqNum, Amount FROM Billing..tbPDAFPayment WHERE IdNum = ? AND ReversalOf IS NULL ORDER BY PaymentID", {idNum});
        std::vector<Payment> out;
        for (int r = 0; r < rs.RecordCount(); ++r)
            out.push_back({rs.text(r, "SeqNum"), rs.toCurrency(r, "Amount")});
        return out;
    }

    // Allocated less utilized, which is negative for an overdrawn allocation. Row 0 is read
    // without a check, so the SeqNum must exist.
    Currency left(const QString& seqNum)
    {
        const db::Recordset rs = conn().query("SELECT AllocatedFund, UtilizedFund FROM Billing..tbPDAFAllocation WHERE SeqNum = ?", {seqNum});
        return rs.toCurrency(0, "AllocatedFund") - rs.toCurrency(0, "UtilizedFund");
    }

    // The running total kept on the registration row. It is stored apart from the payment rows, so
    // the tests check both and notice if one moves without the other.
    Currency fundPaid(const QString& idNum)
    {
        return conn().query("SELECT FundPaid FROM Billing..tbPDAFRegistration WHERE IdNum = ?", {idNum}).toCurrency(0, "FundPaid");
    }
};

// ---- a charge drawn against the allocations ---------------------------------------------------

class PatientFundSplit : public PatientFundTest {};

TEST_F(PatientFundSplit, DrawsTheRegisteredAccountFirstThenTheOthersInOrder)
{
    // The registered account's allocation is R9, last by number: it still comes first.
    const struct {
        const char* name;
        // Without a value no R9 row is inserted, although the registration still names account
        // REG. That differs from "0", which inserts an allocation with nothing in it.
        std::optional<const char*> registered;  // allocation of the registered account
        std::vector<Alloc> others;
        const char* amount;
        // False only for the patient with no allocations at all. A zero or negative amount still
        // expects true, and Save_PDAF() must then write no payment.
        bool withFund;
        // In "split over three" the 600 takes all 400 of R9, all 100 of S1 and the last 100 from
        // S2's 500. In "blank account ends it" S2 gets no payment although it holds 500, because
        // S1 before it has no account; a zero or overdrawn balance is merely skipped.
        std::vector<std::pair<const char*, const char*>> paid;  // allocation, amount
    } cases[] = {
        {"no allocation", std::nullopt, {}, "600", false, {}},
        {"registered covers it", "1000", {{"S1", "A", "500"}}, "600", true, {{"R9", "600"}}},
        {"registered exactly", "600", {{"S1", "A", "500"}}, "600", true, {{"R9", "600"}}},
        {"split over three", "400", {{"S1", "A", "100"}, {"S2", "B", "500"}}, "600", true, {{"R9", "400"}, {"S1", "100"}, {"S2", "100"}}},
        {"no registered allocation", std::nullopt, {{"S1", "A", "1000"}}, "600", true, {{"S1", "600"}}},
        {"registered empty", "0", {{"S1", "A", "300"}, {"S2", "B", "300"}}, "600", true, {{"S1", "300"}, {"S2", "300"}}},
        {"blank account ends it", "400", {{"S1", "", "500"}, {"S2", "B", "500"}}, "600", true, {{"R9", "400"}}},
        {"zero balance passed over", "100", {{"S1", "A", "0"}, {"S2", "B", "1000"}}, "600", true, {{"R9", "100"}, {"S2", "500"}}},
        {"overdrawn allocation gives nothing", "100", {{"S1", "A", "100", "150"}, {"S2", "B", "1000"}}, "600", true,
         {{"R9", "100"}, {"S2", "500"}}},
        {"balance runs out", "100", {{"S1", "A", "200"}}, "600", true, {{"R9", "100"}, {"S1", "200"}}},
        {"to the centavo", "100.25", {{"S1", "A", "50.10"}}, "150.35", true, {{"R9", "100.25"}, {"S1", "50.1"}}},
        {"nothing to draw", "1000", {}, "0", true, {}},
        {"negative amount", "1000", {}, "-50", true, {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Gives 900001, 900002 and so on. All cases run in one test against the same data, so each
        // needs a patient of its own.
        const QString hosp = QString("90%1").arg(++n, 4, 10, QChar('0'));
        const QString idNum = "O" + hosp;
        // Makes names such as 900001-R9. left() looks up by SeqNum alone, so a bare R9 would be
        // ambiguous from the second case on.
        const QString seq = hosp + '-';
        std::vector<Alloc> allocs;
        if (c.registered)
            allocs.push_back({seq + "R9", "REG", *c.registered});
        for (const Alloc& a : c.others)
            allocs.push_back({seq + a.seqNum, a.account, a.allocated, a.utilized});
        patient(hosp, idNum, "REG", allocs);
        // Balances of every allocation before the draw. The expected payments are taken off below
        // and the rest stay as they were, so a draw on an allocation that the case does not list
        // fails too.
        std::map<QString, Currency> before;
        for (const Alloc& a : allocs)
            before[a.seqNum] = left(a.seqNum);

        clsPDAF fund = charge(hosp, idNum, money(c.amount));
        // With_Fund() has to come first, since it reads the list of allocations that Save_PDAF()
        // then draws on. The assertion ends the whole test, so later cases do not run after a
        // failure here.
        ASSERT_EQ(fund.With_Fund(), c.withFund) << c.name;
        if (c.withFund)
            fund.Save_PDAF();

        std::vector<Payment> expected;
        Currency total;
        for (const auto& [s, a] : c.paid) {
            expected.push_back({seq + s, money(a)});
            total += money(a);
            before[seq + s] -= money(a);
        }
        EXPECT_EQ(payments(idNum), expected) << c.name;
        EXPECT_EQ(fundPaid(idNum), total) << c.name;
        // The fund must not pay more than the charge. The amount is raised to zero first, because
        // for the -50 case the total of 0 would otherwise be compared with -50 and fail.
        EXPECT_LE(total, std::max(money(c.amount), Currency())) << c.name;
        for (const auto& [s, balance] : before)
            EXPECT_EQ(left(s), balance) << c.name << ' ' << s.toStdString();
    }
}

// Covers the upper limit of the allocation list: 51 allocations exist, the list keeps R99 and S01
// to S49, and S50 falls outside it.
TEST_F(PatientFundSplit, FiftyEntriesAreWalkedOnce)
{
    // The registered account and fifty more allocations of 10 each: the list holds fifty.
    std::vector<Alloc> allocs{{"R99", "REG", "10"}};
    std::vector<QString> seqs;
    // Two digits with a leading zero make text order agree with number order; S2 would sort after
    // S10.
    for (int i = 1; i <= 50; ++i)
        seqs.push_back(QString("S%1").arg(i, 2, 10, QChar('0')));
    for (const QString& s : seqs)
        allocs.push_back({s, "A" + s, "10"});
    patient("900100", "O900100", "REG", allocs);

    // 1000 is more than the 510 in all the allocations together, so the walk cannot stop because
    // the charge is covered. It has to stop at the end of the list, after 50 draws of 10.
    clsPDAF fund = charge("900100", "O900100", Currency(1000));
    ASSERT_TRUE(fund.With_Fund());
    EXPECT_EQ(fund.allocations().back().SeqNum, "S49");
    fund.Save_PDAF();

    std::vector<Payment> expected{{"R99", Currency(10)}};
    // Stops at S49, the last entry of the list. With R99 that makes 50 payments, which is the 500
    // expected as the fund's total.
    for (int i = 0; i < 49; ++i)
        expected.push_back({seqs[size_t(i)], Currency(10)});
    EXPECT_EQ(payments("O900100"), expected);
    EXPECT_EQ(left("S50"), Currency(10));
    EXPECT_EQ(fundPaid("O900100"), Currency(500));
}

// The list read by With_Fund() can be out of date by the time Save_PDAF() runs. The 600 would be
// split into 400, 100 and 100, but S2 has only 50 left by then, so the third draw is refused after
// two have gone through.
TEST_F(PatientFundSplit, AllOrNothingWhenAnotherWorkstationDrewMeanwhile)
{
    patient("900200", "O900200", "REG", {{"R9", "REG", "400"}, {"S1", "A", "100"}, {"S2", "B", "500"}});
    clsPDAF fund = charge("900200", "O900200", Currency(600));
    ASSERT_TRUE(fund.With_Fund());

    // Another workstation takes 450 of S2's 500 after the list was read.
    {
        // A second connection plays the other workstation and calls the procedure directly, so the
        // first object's list knows nothing of the draw.
        auto other = database().open();
        other->proc("BILLING..sp_PARS_SaveCompanyPayment",
                    {"O900200", "900200", "B", "450", "C20001W", "C", "QN", "S2", "CLERK2", "4"});
    }

    // The caller opens the transaction, so that the draws on R9 and S1 can be undone when S2
    // refuses. Save_PDAF() is expected to throw with the transaction already ended, so a caller
    // that catches the error has nothing left to commit or roll back.
    conn().BeginTrans();
    EXPECT_THROW(fund.Save_PDAF(), db::Error);
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(left("R9"), Currency(400));
    EXPECT_EQ(left("S1"), Currency(100));
    // 500 less the other workstation's 450. That draw came before the transaction and stays, as
    // the single remaining payment shows.
    EXPECT_EQ(left("S2"), Currency(50));
    EXPECT_EQ(payments("O900200"), (std::vector<Payment>{{"S2", Currency(450)}}));
}

// ---- a revoked charge gives back what the fund paid -------------------------------------------

class PatientFundReversal : public PatientFundTest {};

TEST_F(PatientFundReversal, EveryAllocationGetsBackWhatItGave)
{
    const struct {
        const char* name;
        std::vector<Alloc> allocs;                 // R9 is the registered account's
        // Each entry is drawn separately but with the same slip and item, so the payments of two
        // lines cannot be told apart by those keys.
        std::vector<const char*> charges;          // lines of one item on one slip
        std::vector<const char*> revokes;          // ItemAmount of each reversal
        // Shows that the latest payments are undone first. In "one of two lines" the first 600
        // comes from R9, the second takes R9's last 400 and 200 of S1. Revoking 600 returns the
        // 200 and the 400, leaving R9 at 400 and S1 at 500.
        std::map<QString, const char*> leftAfter;  // allocation balances after the reversals
        // What the registration still counts as paid. Revoking more than the fund gave returns
        // only what it gave: in "balance had run out" 300 was paid for the 600, and the reversal
        // of 600 brings the total to 0, not below.
        const char* paidAfter;
    } cases[] = {
        {"split over three", {{"R9", "REG", "400"}, {"S1", "A", "100"}, {"S2", "B", "500"}}, {"600"}, {"-600"},
         {{"R9", "400"}, {"S1", "100"}, {"S2", "500"}}, "0"},
        {"balance had run out", {{"R9", "REG", "100"}, {"S1", "A", "200"}}, {"600"}, {"-600"}, {{"R9", "100"}, {"S1", "200"}}, "0"},
        {"one of two lines", {{"R9", "REG", "1000"}, {"S1", "A", "500"}}, {"600", "600"}, {"-600"}, {{"R9", "400"}, {"S1", "500"}}, "600"},
        {"revoked twice", {{"R9", "REG", "400"}, {"S1", "A", "500"}}, {"600"}, {"-600", "-600"}, {{"R9", "400"}, {"S1", "500"}}, "0"},
        {"centavos", {{"R9", "REG", "100.25"}, {"S1", "A", "50.10"}}, {"150.35"}, {"-150.35"}, {{"R9", "100.25"}, {"S1", "50.1"}}, "0"},
        {"no amount", {{"R9", "REG", "1000"}}, {"600"}, {"0"}, {{"R9", "400"}}, "600"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString hosp = QString("91%1").arg(++n, 4, 10, QChar('0'));
        const QString idNum = "O" + hosp;
        const QString seq = hosp + '-';
        std::vector<Alloc> allocs;
        for (const Alloc& a : c.allocs)
            allocs.push_back({seq + a.seqNum, a.account, a.allocated, a.utilized});
        patient(hosp, idNum, "REG", allocs);
        for (const char* amount : c.charges) {
            clsPDAF fund = charge(hosp, idNum, money(amount));
            ASSERT_TRUE(fund.With_Fund()) << c.name;
            fund.Save_PDAF();
        }
        // All reversals of a case share one transaction. In "revoked twice" the second must
        // therefore see what the first has reversed but not yet committed, and give nothing more
        // back.
        conn().BeginTrans();
        for (const char* amount : c.revokes) {
            // A new object without With_Fund(): the reversal finds the payments by registration,
            // slip and item in the database, not in anything kept from the draw.
            clsPDAF fund = charge(hosp, idNum, money(amount));
            fund.With_SavedPayment();
        }
        conn().CommitTrans();
        for (const auto& [s, balance] : c.leftAfter)
            EXPECT_EQ(left(seq + s), money(balance)) << c.name << ' ' << s.toStdString();
        EXPECT_EQ(fundPaid(idNum), money(c.paidAfter)) << c.name;
    }
}

TEST_F(PatientFundReversal, ReversesOnlyTheRevokedChargesPayments)
{
    patient("920001", "O920001", "REG", {{"R9", "REG", "2000"}});
    clsPDAF exam = charge("920001", "O920001", Currency(450), "1");
    ASSERT_TRUE(exam.With_Fund());
    exam.Save_PDAF();
    clsPDAF echo = charge("920001", "O920001", Currency(3500), "2");
    ASSERT_TRUE(echo.With_Fund());
    echo.Save_PDAF();  // 1550 left of R9: 1550 paid, 1950 to the patient
    EXPECT_EQ(left("R9"), Currency());

    // The charge was 3500 but the fund paid only 1550 of it, so only 1550 comes back. The 450 paid
    // for item 1 on the same slip must stay.
    clsPDAF revoke = charge("920001", "O920001", Currency(-3500), "2");
    revoke.With_SavedPayment();
    EXPECT_EQ(left("R9"), Currency(1550));
    EXPECT_EQ(fundPaid("O920001"), Currency(450));
    // Item 3 was never paid for. The amount equals the payment for item 1, so a reversal that
    // matched on amount alone would wrongly bring R9 to 2000.
    clsPDAF unknown = charge("920001", "O920001", Currency(-450), "3");
    unknown.With_SavedPayment();
    EXPECT_EQ(left("R9"), Currency(1550));
}

// ---- the procedures, values in and rows out ---------------------------------------------------

class PatientFundProcedures : public chargingtest::ChargingTest {
protected:
    // Calls the procedure without clsPDAF. The values go by position, so their order has to match
    // the procedure's parameters; the allocation is eighth, the place where a cancellation passes
    // the payment number.
    void draw(const QString& seqNum, const QString& account, const char* amount, const QString& item = "1")
    {
        conn().proc("BILLING..sp_PARS_SaveCompanyPayment", {"O2400515", "100315", account, amount, "C10233W", "C", "QN", seqNum, "CLERK1", item});
    }
    // Like patient() of the other fixture, but the registration number is always "O" and the
    // hospital number, and without a registered account no registration row is written.
    void addPatient(const QString& hospNum, const std::optional<QString>& registered, const std::vector<Alloc>& allocs)
    {
        if (registered)
            insert("Billing..tbPDAFRegistration", {"IdNum", "HospNum", "AccountNum", "RegDate"},
                   {"O" + hospNum, hospNum, *registered, QDateTime(QDate(2024, 5, 2), QTime(9, 0))});
        for (const Alloc& a : allocs) {
            insert("Billing..tbPDAFFund", {"FundID", "HospNum", "CompanyID", "AccountNum"}, {"F-" + a.seqNum, hospNum, "CO-" + a.account, a.account});
            // The first letter of SeqNum chooses the section: M1 goes to MD, S1 to QN. Alloc
            // therefore needs no field for it.
            insert("Billing..tbPDAFAllocation", {"SeqNum", "FundID", "DeptID", "AllocatedFund", "UtilizedFund"},
                   {a.seqNum, "F-" + a.seqNum, a.seqNum.startsWith("M") ? "MD" : "QN", a.allocated, a.utilized});
        }
    }
};

using Rows = std::vector<QStringList>;

// Takes only the named columns, in the given order, as text, so the expected values must be
// spelled as the recordset prints them: 1000.5, not 1000.50. No rows give an empty list.
Rows rowsOf(const db::Recordset& rs, const QStringList& columns)
{
    Rows out;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        QStringList row;
        for (const QString& c : columns)
            row << rs.text(r, c);
        out.push_back(row);
    }
    return out;
}

TEST_F(PatientFundProcedures, GetAllocationPutsTheRegisteredAccountFirst)
{
    addPatient("P1", "A1", {{"S1", "A1", "100"}, {"S2", "B1", "200"}});
    addPatient("P2", "B2", {{"S3", "A2", "100"}, {"S4", "B2", "200"}, {"S5", "C2", "300"}});
    addPatient("P3", "Z3", {{"S6", "A3", "100"}});
    addPatient("P4", std::nullopt, {{"S7", "A4", "100"}});
    addPatient("P5", "A5", {{"S8", "A5", "100", "150"}, {"M1", "D5", "700"}});
    // A later registration of P1 under another account.
    insert("Billing..tbPDAFRegistration", {"IdNum", "HospNum", "AccountNum", "RegDate"}, {"O-P1-2", "P1", "B1", QDateTime(QDate(2024, 6, 1), QTime(8, 0))});
    const QStringList columns{"AccountNum", "FundBalance", "CompanyID", "SeqNum"};
    // The latest registration decides: P1 gets B1 first although it was registered under A1
    // before. A registered account without an allocation in the section still gets a row, with
    // balance 0 and no SeqNum. P5's overdrawn A5 shows 0, not -50. A patient with nothing
    // allocated in the section gets no rows.
    const struct {
        QString hospNum, dept;
        Rows rows;
    } cases[] = {
        {"100315", "QN", {{"3002", "5000", "3002", "PD24-0101"}, {"2011", "3000", "2011", "PD24-0102"}}},  // the demo fund
        {"100315", "MD", {}},
        {"P1", "QN", {{"B1", "200", "CO-B1", "S2"}, {"A1", "100", "CO-A1", "S1"}}},
        {"P2", "QN", {{"B2", "200", "CO-B2", "S4"}, {"A2", "100", "CO-A2", "S3"}, {"C2", "300", "CO-C2", "S5"}}},
        {"P3", "QN", {{"Z3", "0", "", ""}, {"A3", "100", "CO-A3", "S6"}}},  // a stand-in for the account
        {"P4", "QN", {{"", "0", "", ""}, {"A4", "100", "CO-A4", "S7"}}},
        {"P5", "QN", {{"A5", "0", "CO-A5", "S8"}}},
        {"P5", "MD", {{"A5", "0", "", ""}, {"D5", "700", "CO-D5", "M1"}}},
        {"P9", "QN", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rowsOf(conn().proc("BILLING..sp_PDAF_GetAllocation", {c.hospNum, c.dept}), columns), c.rows)
            << c.hospNum.toStdString() << ' ' << c.dept.toStdString();
}

TEST_F(PatientFundProcedures, GetAllocationRegAccountIsTheRegistrationsAccount)
{
    const struct {
        QString hospNum, idNum, dept;
        // No value means that no row is expected, not a balance of zero. Patient and registration
        // must belong together, and the account must have an allocation in the section asked for.
        std::optional<const char*> balance;
    } cases[] = {
        {"100315", "O2400515", "QN", "5000"},
        {"100315", "O2400515", "MD", std::nullopt},
        {"100315", "O2400512", "QN", std::nullopt},  // another patient's registration
        {"100301", "O2400512", "QN", std::nullopt},  // no fund registration
    };
    for (const auto& c : cases) {
        const db::Recordset rs = conn().proc("BILLING..sp_PDAF_GetAllocation_RegAccount", {c.hospNum, c.idNum, c.dept});
        // Has to be an assertion, because row 0 is read next.
        ASSERT_EQ(rs.RecordCount(), c.balance ? 1 : 0) << c.idNum.toStdString() << ' ' << c.dept.toStdString();
        if (c.balance) {
            EXPECT_EQ(rs.toCurrency(0, "FundBalance"), money(*c.balance));
        }
    }
}

TEST_F(PatientFundProcedures, SaveCompanyPaymentDrawsOnlyWhatTheAllocationHolds)
{
    // The cases run in order against one allocation of 5000, so each balance builds on the one
    // before: 600 leaves 4400, the refused draws change nothing, and the last takes exactly what
    // is left.
    const struct {
        QString seqNum, account;
        const char* amount;
        bool accepted;
        const char* leftAfter;
    } cases[] = {
        {"PD24-0101", "3002", "600", true, "4400"},
        {"PD24-0101", "3002", "4400.01", false, "4400"},  // more than is left
        {"PD24-0101", "2011", "100", false, "4400"},      // not the allocation's account
        {"PD24-0101", "3002", "0", false, "4400"},
        {"PD24-0101", "3002", "-100", false, "4400"},
        {"PD24-9999", "3002", "100", false, "4400"},
        {"PD24-0101", "3002", "4400", true, "0"},
    };
    for (const auto& c : cases) {
        if (c.accepted)
            EXPECT_NO_THROW(draw(c.seqNum, c.account, c.amount)) << c.amount;
        else
            EXPECT_THROW(draw(c.seqNum, c.account, c.amount), db::Error) << c.amount;
        // Reads PD24-0101 in each case, even when the draw named another allocation, so leftAfter
        // is that one's balance throughout.
        const db::Recordset rs = conn().query("SELECT AllocatedFund, UtilizedFund FROM Billing..tbPDAFAllocation WHERE SeqNum = ?", {"PD24-0101"});
        EXPECT_EQ(rs.toCurrency(0, "AllocatedFund") - rs.toCurrency(0, "UtilizedFund"), money(c.leftAfter)) << c.amount;
    }
    EXPECT_THROW(conn().proc("BILLING..sp_PARS_SaveCompanyPayment",
                             {"O2400515", "100301", "3002", "10", "C10233W", "C", "QN", "PD24-0101", "CLERK1", "1"}),
                 db::Error);  // another patient

    // Two rows for the two accepted draws, so a refused draw leaves no trace. CompanyID is not
    // among the values passed to the procedure and still has to be filled in.
    const QStringList columns{"IdNum", "HospNum", "AccountNum", "CompanyID", "SeqNum", "Amount", "RefNum", "DrCr", "RevenueID", "ItemID", "UserID"};
    EXPECT_EQ(rowsOf(conn().query("SELECT * FROM Billing..tbPDAFPayment ORDER BY PaymentID"), columns),
              (Rows{{"O2400515", "100315", "3002", "3002", "PD24-0101", "600", "C10233W", "C", "QN", "1", "CLERK1"},
                    {"O2400515", "100315", "3002", "3002", "PD24-0101", "4400", "C10233W", "C", "QN", "1", "CLERK1"}}));

    conn().proc("BILLING..SP_PDAF_UpdateOPDRegistration", {"100315", "O2400515"});
    const db::Recordset reg = conn().query("SELECT FundPaid, LastPaymentDate FROM Billing..tbPDAFRegistration WHERE IdNum = ?", {"O2400515"});
    EXPECT_EQ(reg.toCurrency(0, "FundPaid"), Currency(5000));
    EXPECT_TRUE(reg.toDateTime(0, "LastPaymentDate").isValid());
}

TEST_F(PatientFundProcedures, BalanceAndRemainingBill)
{
    // S8 is overdrawn by 50 and must count as 0, not lower the sum. The balance is S9's 1000.5
    // less 0.25, which is 1000.25, while a plain 1100.5 less 150.25 would give 950.25.
    addPatient("P5", "A5", {{"S8", "A5", "100", "150"}, {"S9", "B5", "1000.5", "0.25"}});
    insert("Billing..tbPDAFCharge", {"IdNum", "DeptID", "RefNum", "ItemID", "Amount"}, {"O2400515", "QN", "C10233W", "1", "450"});
    insert("Billing..tbPDAFCharge", {"IdNum", "DeptID", "RefNum", "ItemID", "Amount"}, {"O2400515", "QN", "C10233W", "2", "3500"});
    // Same registration and slip but another section, so it must stay out of QN's bill: 450 and
    // 3500 make 3950, and the 600 drawn below leaves 3350 to pay.
    insert("Billing..tbPDAFCharge", {"IdNum", "DeptID", "RefNum", "ItemID", "Amount"}, {"O2400515", "MD", "C10233W", "1001", "300"});
    insert("Billing..tbPDAFCharge", {"IdNum", "DeptID", "RefNum", "ItemID", "Amount"}, {"OP6", "QN", "C10240W", "1", "100"});
    draw("PD24-0101", "3002", "600");
    const struct {
        // The first argument differs by procedure: GetBalance takes the hospital number,
        // GetRemBill the registration number.
        QString procedure, first, dept;
        QStringList columns;
        Rows rows;
    } cases[] = {
        {"BILLING..sp_PDAF_GetBalance", "100315", "QN", {"FundBalance", "UtilizedFund", "AllocatedFund"}, {{"7400", "600", "8000"}}},
        {"BILLING..sp_PDAF_GetBalance", "P5", "QN", {"FundBalance", "UtilizedFund", "AllocatedFund"}, {{"1000.25", "150.25", "1100.5"}}},
        {"BILLING..sp_PDAF_GetBalance", "100315", "MD", {"FundBalance"}, {}},
        {"BILLING..sp_PDAF_GetBalance", "100301", "QN", {"FundBalance"}, {}},
        {"BILLING..sp_PDAF_GetRemBill", "O2400515", "QN", {"Amount", "HospBill"}, {{"3350", "3950"}}},
        {"BILLING..sp_PDAF_GetRemBill", "O2400515", "MD", {"Amount", "HospBill"}, {{"300", "300"}}},
        {"BILLING..sp_PDAF_GetRemBill", "OP6", "QN", {"Amount", "HospBill"}, {{"100", "100"}}},
        {"BILLING..sp_PDAF_GetRemBill", "O2400512", "QN", {"Amount"}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rowsOf(conn().proc(c.procedure, {c.first, c.dept}), c.columns), c.rows) << c.procedure.toStdString() << ' ' << c.first.toStdString();

    // Paid beyond the charges: nothing is left to pay, never less.
    draw("PD24-0101", "3002", "4000", "5");
    EXPECT_EQ(rowsOf(conn().proc("BILLING..sp_PDAF_GetRemBill", {"O2400515", "QN"}), {"Amount", "HospBill"}), (Rows{{"0", "3950"}}));
}

TEST_F(PatientFundProcedures, SavedPaymentsAndTheirCancellation)
{
    // Two lines of item 1 on one slip, from two allocations.
    draw("PD24-0101", "3002", "4600");
    draw("PD24-0101", "3002", "400");
    draw("PD24-0102", "2011", "200");
    // Another item on the same slip, which must not turn up among item 1's payments.
    draw("PD24-0102", "2011", "999", "2");
    const auto saved = [&](const QString& item) {
        return rowsOf(conn().proc("BILLING..sp_PDAF_GetSavedPayment", {"O2400515", "C10233W", "QN", item}), {"RequestNum", "CompanyID", "Amount"});
    };
    const Rows first = saved("1");
    ASSERT_EQ(first.size(), 3u);
    // The payment number is generated, so it is left out of the comparison and picked up below for
    // the cancellations.
    EXPECT_EQ(first[0].mid(1), (QStringList{"2011", "200"}));  // the latest first
    EXPECT_EQ(first[1].mid(1), (QStringList{"3002", "400"}));
    EXPECT_EQ(first[2].mid(1), (QStringList{"3002", "4600"}));
    EXPECT_EQ(saved("9"), Rows{});
    EXPECT_EQ(rowsOf(conn().proc("BILLING..sp_PDAF_GetSavedPayment", {"O2400515", "C99999W", "QN", "1"}), {"RequestNum"}), Rows{});

    const QString latest = first[0][0];
    const QString middle = first[1][0];
    const auto cancel = [&](const QString& payment, const QString& company, const char* amount, const QString& item = "1") {
        conn().proc("BILLING..sp_PARS_CancelCompanyPayment",
                    {"O2400515", "100315", company, amount, "C10233W", "C", "QN", payment, "CLERK1", item});
    };
    // The order matters, as the cases use up the same payments. The latest one is 200: after -50
    // it has 150 left, so -150.01 is refused and -150 later finishes it.
    const struct {
        QString payment, company;
        const char* amount;
        QString item;
        bool accepted;
    } cases[] = {
        {latest, "2011", "-50", "1", true},      // some of a payment
        {latest, "2011", "-150.01", "1", false}, // more than is left of it
        {latest, "2011", "150", "1", false},     // a reversal is negative
        {latest, "2011", "-10", "2", false},     // not that charge's payment
        {latest, "3002", "-10", "1", false},     // nor that company's
        {"abc", "2011", "-10", "1", false},
        {latest, "2011", "-150", "1", true},
        {middle, "3002", "-400", "1", true},
    };
    for (const auto& c : cases) {
        if (c.accepted)
            EXPECT_NO_THROW(cancel(c.payment, c.company, c.amount, c.item)) << c.amount;
        else
            EXPECT_THROW(cancel(c.payment, c.company, c.amount, c.item), db::Error) << c.amount;
    }
    // Payments reversed in full are no longer listed; only the untouched 4600 is.
    EXPECT_EQ(rowsOf(conn().proc("BILLING..sp_PDAF_GetSavedPayment", {"O2400515", "C10233W", "QN", "1"}), {"CompanyID", "Amount"}),
              (Rows{{"3002", "4600"}}));
    // What remains utilized is 4600 and 999, so 5599 of the 8000.
    EXPECT_EQ(rowsOf(conn().proc("BILLING..sp_PDAF_GetBalance", {"100315", "QN"}), {"FundBalance", "UtilizedFund"}),
              (Rows{{"2401", "5599"}}));
    // The reversals are rows of their own, negative, pointing at the payment.
    EXPECT_EQ(rowsOf(conn().query("SELECT Amount, ReversalOf FROM Billing..tbPDAFPayment WHERE ReversalOf IS NOT NULL ORDER BY PaymentID"),
                     {"Amount", "ReversalOf"}),
              (Rows{{"-50", latest}, {"-150", latest}, {"-400", middle}}));
    EXPECT_EQ(conn().query("SELECT FundPaid FROM Billing..tbPDAFRegistration WHERE IdNum = ?", {"O2400515"}).toCurrency(0, "FundPaid"),
              Currency(5599));
}

// ---- the fund view ----------------------------------------------------------------------------

class PatientFundView : public chargingtest::ChargingTest {
protected:
    // What the four boxes show, read in the modal handler; Close or Esc closes the window.
    QStringList show(const QString& hospNum, const QString& idNum, bool byEscape = false)
    {
        // Default() hands out the form's shared instance, so both numbers are set anew on every
        // call before it is shown.
        frmPDAF& f = frmPDAF::Default();
        f.HospNum = hospNum;
        f.IdNum = idNum;
        QStringList shown;
        Script script;
        // Must be registered before ShowModal(), which does not return until the window closes.
        // The handler reads the boxes and then closes it itself.
        script.onModal<frmPDAF>([&](frmPDAF& form) {
            QWidget* w = form.window();
            EXPECT_EQ(w->windowTitle(), "Viewing");
            EXPECT_EQ(w->findChild<QLabel*>("lblTitle")->text(), "CDF Details");
            for (const char* box : {"txtHospBill", "txtTotalCDF", "txtCDFBalance", "txtNetHospBill"}) {
                auto* t = w->findChild<QLineEdit*>(box);
                EXPECT_TRUE(t->isReadOnly());
                shown << t->text();
            }
            // The key goes to a text box, not to the window, so this also checks that Esc works
            // while a read-only box has the focus.
            if (byEscape)
                QTest::keyClick(w->findChild<QLineEdit*>("txtCDFBalance"), Qt::Key_Escape);
            else
                QTest::mouseClick(w->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
        });
        f.ShowModal();
        // Either way of closing has to unload the form, not just hide it.
        EXPECT_FALSE(f.isLoaded());
        return shown;
    }
};

TEST_F(PatientFundView, ShowsTheSectionsChargesAgainstTheFund)
{
    // Amounts grouped, with two decimals.
    EXPECT_EQ(show("100315", "O2400515"), (QStringList{"0.00", "8,000.00", "8,000.00", "0.00"}));  // two allocations, no charge yet
    EXPECT_EQ(show("100301", "O2400512", true), (QStringList{"0.00", "0.00", "0.00", "0.00"}));   // no fund

    insert("Billing..tbPDAFCharge", {"IdNum", "DeptID", "RefNum", "ItemID", "Amount"}, {"O2400515", "QN", "C10233W", "1", "450"});
    insert("Billing..tbPDAFCharge", {"IdNum", "DeptID", "RefNum", "ItemID", "Amount"}, {"O2400515", "QN", "C10233W", "36", "1234.5"});
    // Belongs to MD and must not appear in the view, whose bill is 450 and 1234.50, together
    // 1,684.50.
    insert("Billing..tbPDAFCharge", {"IdNum", "DeptID", "RefNum", "ItemID", "Amount"}, {"O2400515", "MD", "C10233W", "1001", "300"});
    // Built by hand, since charge() belongs to another fixture. AccountNum is left unset, and
    // With_Fund() is still expected to find the fund.
    clsPDAF fund;
    fund.HospNum = "100315";
    fund.IdNum = "O2400515";
    fund.DeptID = "QN";
    fund.DrCr = "C";
    fund.RefNum = "C10233W";
    fund.RevenueID = "QN";
    fund.ItemID = "1";
    fund.UserID = "CLERK1";
    fund.ItemAmount = Currency(450);
    ASSERT_TRUE(fund.With_Fund());
    fund.Save_PDAF();
    // The section's 450 and 1,234.50 against the fund of 8,000, which paid the 450.
    EXPECT_EQ(show("100315", "O2400515", true), (QStringList{"1,684.50", "8,000.00", "7,550.00", "1,234.50"}));

    fund.Show_FundBalance();
    EXPECT_EQ(fund.OutputFundUtilized(), Currency(450));
}

}  // namespace
