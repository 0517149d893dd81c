// Billing, what the section's charging reads of the patient's account: the paid official receipts
// that a cash-basis charge uses, the account's transactions that the fund balance routes, and the
// patient fund as the in-patient side sees it.
#include "hospitaldb/charging_values.h"
#include "hospitaldb/tables.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"

namespace hospitaldb::tables {

using db::schema::Index;
using db::schema::Table;
using db::schema::Type;
using vb::Currency;

namespace {

constexpr int kVersion = 6;

const QString kGetCash = "Clinical_area..sp_QuarnGetCashExam";
const QString kUpdateCash = "Clinical_area..spQuarn_UpdateCash";
const QString kSearch = "billing..sp_billing_search_for_patient_transactions_Jorvel";
const QString kSearchConsolidated = "billing..sp_billing_search_for_patient_transactions_Jorvel_Consolidated";
const QString kLoadAllocation = "Billing..sp_Pars_Load_CDF_Allocation";
const QString kUtilized = "Billing..sp_Pars_Get_UtilizedCDF";
const QString kCheckCompany = "Billing..sp_Pars_CheckCompany";

// Official receipt. Its paid items not used by a charge yet.
db::Recordset getCashExam(db::Connection& c, const db::Params& p)
{
    requireValues(kGetCash, p, 1);
    return c.query("SELECT ItemID, Description AS Exam, Quantity, Amount, RevenueID FROM Billing..tbCashReceiptItem "
                   "WHERE ORNum = ? AND Used = ? ORDER BY RevenueID, ItemID",
                   {p[0].toString().trimmed(), "0"});
}

// Official receipt, item, revenue code, (empty). Marks the receipt's item used, the one of that
// revenue code first. No receipt (a save that is not cash-basis) marks nothing; a receipt whose
// item is used already or was never paid refuses, so one payment never covers two charges.
db::Recordset updateCash(db::Connection& c, const db::Params& p)
{
    requireValues(kUpdateCash, p, 4);
    const QString orNum = p[0].toString().trimmed();
    if (orNum.isEmpty())
        return db::Recordset();
    const db::Recordset item = c.query(
        "SELECT RevenueID, ItemID FROM Billing..tbCashReceiptItem WHERE ORNum = ? AND TRIM(ItemID) = ? AND Used = ? "
        "ORDER BY CASE WHEN RevenueID = ? THEN 0 ELSE 1 END, RevenueID LIMIT 1",
        {orNum, p[1].toString().trimmed(), "0", p[2].toString().trimmed()});
    const int changed = item.RecordCount() == 0
                            ? 0
                            : c.Execute("UPDATE Billing..tbCashReceiptItem SET Used = ?, UsedDate = getdate() "
                                        "WHERE ORNum = ? AND RevenueID = ? AND ItemID = ? AND Used = ?",
                                        {"1", orNum, item.text(0, "RevenueID"), item.text(0, "ItemID"), "0"});
    if (changed == 0)
        throw db::Error(kUpdateCash, "the receipt holds no unused such item");
    return db::Recordset();
}

// The account's transactions in the order they were posted. A credit line (a discount, "C")
// is a deduction of the account's ledger (LGRP "D"); the location is the department's.
db::Recordset transactions(db::Connection& c, const QString& idNum)
{
    return c.query("SELECT b.RevenueID AS RevenueID, b.Amount AS Amount, '0' AS hemorequest, r.LocationID AS LocationID, "
                   "b.ItemID AS ItemID, b.DrCr AS DrCr, CASE WHEN b.DrCr = ? THEN ? ELSE '' END AS LGRP "
                   "FROM Billing..tbBillDetail b LEFT JOIN Build_File..tbcorevenuecode r ON r.RevenueID = b.RevenueID "
                   "WHERE b.IdNum = ? ORDER BY b.BillID",
                   {"C", "D", idNum.trimmed()});
}

}  // namespace

void addBillingCharges(db::schema::Schema& s)
{
    // One row per paid item of an official receipt of the section, until a charge uses it
    // (Used "1").
    s.add(Table{"Billing",
                "tbCashReceiptItem",
                {{"ORNum", Type::Text, kVersion, true},
                 {"HospNum", Type::Text, kVersion},
                 {"IdNum", Type::Text, kVersion},
                 {"PatientName", Type::Text, kVersion},
                 {"RevenueID", Type::Text, kVersion, true},
                 {"ItemID", Type::Text, kVersion, true},
                 {"Description", Type::Text, kVersion},
                 {"Quantity", Type::Real, kVersion},
                 {"Amount", Type::Money, kVersion},
                 {"PaidDate", Type::Timestamp, kVersion},
                 {"Used", Type::Text, kVersion, true, "'0'"},
                 {"UsedDate", Type::Timestamp, kVersion}},
                {"ORNum", "RevenueID", "ItemID"},
                {Index{"ix_tbCashReceiptItem_IdNum", {"IdNum"}, false, kVersion}},
                kVersion});
}

void registerBillingChargeProcedures()
{
    db::registerProcedure(kGetCash, getCashExam);
    db::registerProcedure(kUpdateCash, updateCash);

    // Admission, (empty).
    db::registerProcedure(kSearch, [](db::Connection& c, const db::Params& p) {
        requireValues(kSearch, p, 2);
        return transactions(c, p[0].toString());
    });
    // (empty), registration or other account number.
    db::registerProcedure(kSearchConsolidated, [](db::Connection& c, const db::Params& p) {
        requireValues(kSearchConsolidated, p, 2);
        return transactions(c, p[1].toString());
    });

    // Hospital number. Every allocation of the patient's funds, the section's first; Heart 1 on
    // the section's.
    db::registerProcedure(kLoadAllocation, [](db::Connection& c, const db::Params& p) {
        requireValues(kLoadAllocation, p, 1);
        return c.query("SELECT CASE WHEN a.DeptID = ? THEN 1 ELSE 0 END AS Heart, a.AllocatedFund AS NegotiatedCounterpart, "
                       "a.UtilizedFund AS UtilizedFund, a.DeptID AS DeptID, a.SeqNum AS SeqNum "
                       "FROM Billing..tbPDAFAllocation a JOIN Billing..tbPDAFFund f ON f.FundID = a.FundID "
                       "WHERE f.HospNum = ? ORDER BY 1 DESC, a.SeqNum",
                       {"QN", p[0].toString().trimmed()});
    });

    // Hospital number. What the patient's funds have paid, payments less reversals; always a row.
    db::registerProcedure(kUtilized, [](db::Connection& c, const db::Params& p) {
        requireValues(kUtilized, p, 1);
        const db::Recordset rs = c.query("SELECT Amount FROM Billing..tbPDAFPayment WHERE HospNum = ?", {p[0].toString().trimmed()});
        Currency paid;
        for (int r = 0; r < rs.RecordCount(); ++r)
            paid += rs.toCurrency(r, "Amount");
        return db::Recordset({"Amount"}, {{paid.toText()}});
    });

    // Admission or registration. A row when its charge account holds a fund for the patient.
    db::registerProcedure(kCheckCompany, [](db::Connection& c, const db::Params& p) {
        requireValues(kCheckCompany, p, 1);
        const QString idNum = p[0].toString().trimmed();
        return c.query("SELECT DISTINCT f.CompanyID AS CompanyID, f.AccountNum AS AccountNum FROM Billing..tbPDAFFund f "
                       "JOIN (SELECT HospNum, AccountNum FROM Patient_Data..tbpatient WHERE IdNum = ? "
                       "UNION SELECT HospNum, AccountNum FROM Billing..tbPDAFRegistration WHERE IdNum = ?) a "
                       "ON a.HospNum = f.HospNum AND a.AccountNum = f.AccountNum",
                       {idNum, idNum});
    });
}

}  // namespace hospitaldb::tables
