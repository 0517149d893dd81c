#pragma once
// The discount of an out-patient or walk-in: the patient's discount type and MSS classification,
// and what one line costs under them. The rules are the RADIOLOGY database's; this object only
// asks them, on the session's connection.
//
//   auto& d = modHeartStart::gComputeDiscount();
//   d.setHospNum(hospNum);                    // at every opening, a walk-in's too
//   d.setIdNum(idNum);
//   d.getMSSClassification();
//   d.getDiscountType();
//   label = d.DiscountType() + " - " + d.DiscountName() + " " …;
//   d.setRevenueID("QN");                     // for every line
//   net = d.NetAmount(item, lineAmount);      // lineAmount: quantity × price, × 1.25 STAT/BEDSIDE
//   discount = d.DiscountAmount(item, lineAmount);
//
// Each answer is asked afresh: an amount query reads the patient's type and class again first.
// Changing the patient forgets everything read for the last one, and a revenue code holds for the
// item it was first used with only: another item priced without its own revenue code is priced
// with none, never with the code of the line before.
#include <QString>
#include <memory>
#include <optional>

#include "platform/db/connection.h"
#include "platform/session.h"
#include "platform/vb/currency.h"

class clsComputeDiscount {
public:
    // Write-only properties.
    void setConnection(std::shared_ptr<db::Connection> connection) { m_conn = std::move(connection); }
    void setHospNum(const QString& hospNum);
    void setIdNum(const QString& idNum);
    void setRevenueID(const QString& revenueId);

    // The discount type and MSS classification last read; "" when none.
    const QString& DiscountType() const { return m_discountType; }
    const QString& MSSClassification() const { return m_mssClassification; }

    // The line's net and discount amounts for the item under the patient's discount; 0 when the
    // rules know no price for it.
    vb::Currency NetAmount(const QString& strItemId, vb::Currency lineAmount);
    vb::Currency DiscountAmount(const QString& strItemId, vb::Currency lineAmount);
    // The item's price for one unit before the discount; 0 when the price file has none.
    vb::Currency ItemPrice(const QString& strItemId);

    void getDiscountType();
    void getMSSClassification();

    // The name of the patient's discount type, read afresh; "" for an unknown code.
    QString DiscountName();

private:
    // The name of a discount type code, compared exactly; "" for any other.
    static QString nameOfType(const QString& code);
    db::Connection& connection();
    void forgetPatient();
    // Refreshes type and class, then runs the discount procedure; no row gives nullopt.
    std::optional<db::Recordset> amounts(const QString& itemId, std::optional<vb::Currency> lineAmount);

    std::shared_ptr<db::Connection> m_conn;
    QString m_hospNum;
    QString m_idNum;
    QString m_revenueId;
    QString m_revenueItem;  // the item m_revenueId was first used for; "" while unused
    QString m_discountType;
    QString m_mssClassification;
    vb::Currency m_netAmount;
    vb::Currency m_discountAmount;
};

namespace modHeartStart {
// The program-wide discount object; Main gives it the connection.
inline clsComputeDiscount& gComputeDiscount() { return session::instance<clsComputeDiscount>(); }
}  // namespace modHeartStart
