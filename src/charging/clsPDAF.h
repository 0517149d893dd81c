#pragma once
// The patient fund ("CDF") of the out-patient side: the patient's allocations of one cost centre,
// a charge drawn against them, the fund balance with the patient's remaining bill, and the
// reversal of a revoked charge's payments. Every statement runs on the session's connection, in
// the caller's transaction; a charge split over several allocations, and its reversal, is
// all-or-nothing: a failure rolls the transaction back and reaches the caller.
//
//   clsPDAF fund;
//   fund.HospNum = …; fund.IdNum = …; fund.DeptID = "QN"; fund.ItemAmount = amount; …
//   if (fund.With_Fund() && fund.ItemAmount > vb::Currency()) fund.Save_PDAF();
//
// Each window that uses the fund keeps one instance of its own.
#include <QString>
#include <array>

#include "platform/vb/currency.h"

class clsPDAF {
public:
    // Inputs.
    QString HospNum;
    QString IdNum;
    QString DeptID;      // cost centre: "QN" the section's lines, "MD" doctors' fees
    QString RefNum;      // charge slip
    QString DrCr;        // "C", or "P" on a doctor line
    QString ItemID;
    vb::Currency ItemAmount;  // to draw; negative in a reversal
    QString AccountNum;  // kept for the callers; no operation reads it
    QString RevenueID;
    QString UserID;

    // Loads the allocation list; true when the patient has an allocation here.
    bool With_Fund();
    // Draws ItemAmount: the registered account (entry 1) first, then entries 2 to 50 in order.
    // What the allocations do not cover is left to the patient.
    void Save_PDAF();
    // One payment of dblAmount against the account, from the current allocation; nothing when
    // the amount is not above zero. strCompanyID is not sent: the allocation knows its company.
    void InsertPDAF(const QString& strAccount, const QString& strCompanyID, vb::Currency dblAmount);
    // Fills the five outputs; a missing balance or bill row leaves them at 0.
    void Show_FundBalance();
    vb::Currency OutputFundBalance() const { return m_fundBalance; }
    vb::Currency OutputFundUtilized() const { return m_fundUtilized; }
    vb::Currency OutputTotalFund() const { return m_totalFund; }
    vb::Currency OutputNetBill() const { return m_netBill; }
    vb::Currency OutputHospBill() const { return m_hospBill; }
    // Reverses what the fund paid on the charge (RefNum, RevenueID, ItemID), the latest payments
    // first, up to -ItemAmount: every allocation gets back what it gave.
    void With_SavedPayment();

    struct Allocation {
        QString AccountNum;
        vb::Currency FundBalance;
        QString CompanyID;
        QString SeqNum;
    };
    static constexpr int kAllocations = 50;
    // Entry n of the list is allocations()[n - 1].
    const std::array<Allocation, kAllocations>& allocations() const { return m_list; }

private:
    void Load_Allocation();
    bool With_RegAccountFund();

    std::array<Allocation, kAllocations> m_list{};
    bool m_found = false;
    vb::Currency m_owed;
    QString m_seqNum;
    vb::Currency m_fundBalance, m_fundUtilized, m_totalFund, m_netBill, m_hospBill;
};
