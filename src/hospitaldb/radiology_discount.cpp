// RADIOLOGY: the discount rules of out-patient and walk-in charging. Which discount type a patient
// has, and what each type takes off an item, by revenue code and MSS classification.
#include "hospitaldb/charging_values.h"
#include "hospitaldb/tables.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"

namespace hospitaldb::tables {

using db::schema::Table;
using db::schema::Type;
using vb::Currency;

namespace {

constexpr int kVersion = 4;

// The item's price for one unit at the out-patient rate: section items at class "A", supplies of
// the CSR (location 32) and drugs of location 116 at their out-patient selling price.
std::optional<Currency> unitPrice(db::Connection& c, const QString& revenueId, const QString& itemId)
{
    db::Recordset rs;
    if (revenueId == "QN")
        rs = c.query("SELECT RateA AS Price FROM Build_File..tbCoOtherRevenue WHERE OtherRevenueid = ? AND othersectionid = ?",
                     {itemId, "QN"});
    else if (revenueId == "HP" || revenueId == "HM")
        rs = c.query("SELECT SellingPriceOut AS Price FROM Inventory..tbInvent WHERE LocationID = ? AND ItemID = ?",
                     {revenueId == "HP" ? "32" : "116", itemId});
    if (rs.RecordCount() == 0)
        return std::nullopt;
    return rs.toCurrency(0, "Price");
}

// The rate in percent: the rule of the type that names the revenue code wins over one for any
// revenue code, then one that names the classification over one for any class. No rule: none.
Currency discountRate(db::Connection& c, const QString& discType, const QString& revenueId, const QString& mss)
{
    if (discType.isEmpty())
        return Currency();
    const db::Recordset rs = c.query(
        "SELECT DiscountRate FROM RADIOLOGY..tbRadioDiscountRule "
        "WHERE DiscType = ? AND (RevenueID = ? OR RevenueID = '') AND (MSSClassification = ? OR MSSClassification = '') "
        "ORDER BY CASE WHEN RevenueID = '' THEN 1 ELSE 0 END, CASE WHEN MSSClassification = '' THEN 1 ELSE 0 END LIMIT 1",
        {discType, revenueId, mss});
    if (rs.RecordCount() == 0)
        return Currency();
    return std::clamp(rs.toCurrency(0, "DiscountRate"), Currency(), Currency(100));
}

}  // namespace

void addRadiologyDiscount(db::schema::Schema& s)
{
    // A patient's discount type. IdNum "" holds for every registration of the patient; a row for
    // one registration wins over it.
    s.add(Table{"RADIOLOGY",
                "tbRadioPatientDiscount",
                {{"HospNum", Type::Text, kVersion, true},
                 {"IdNum", Type::Text, kVersion, true, "''"},
                 {"DiscType", Type::Text, kVersion, true}},
                {"HospNum", "IdNum"},
                {},
                kVersion});

    // What a discount type takes off, in percent of the line's amount. RevenueID and
    // MSSClassification "" match any.
    s.add(Table{"RADIOLOGY",
                "tbRadioDiscountRule",
                {{"DiscType", Type::Text, kVersion, true},
                 {"RevenueID", Type::Text, kVersion, true, "''"},
                 {"MSSClassification", Type::Text, kVersion, true, "''"},
                 {"DiscountRate", Type::Money, kVersion, true, "0"}},
                {"DiscType", "RevenueID", "MSSClassification"},
                {},
                kVersion});
}

void registerRadiologyDiscountProcedures()
{
    // Hospital number, registration number. DiscType of the registration's row, else of the
    // patient's; no row when the patient has none. Numbers are compared exactly as given.
    db::registerProcedure("RADIOLOGY..spRadio_GetDiscountType", [](db::Connection& c, const db::Params& p) {
        const QString name = "RADIOLOGY..spRadio_GetDiscountType";
        requireValues(name, p, 2);
        const QString hospNum = p[0].toString();
        if (hospNum.isEmpty())
            return db::Recordset({"DiscType"}, {});
        return c.query("SELECT DiscType FROM RADIOLOGY..tbRadioPatientDiscount WHERE HospNum = ? AND (IdNum = ? OR IdNum = '') "
                       "ORDER BY CASE WHEN IdNum = '' THEN 1 ELSE 0 END LIMIT 1",
                       {hospNum, p[1].toString()});
    });

    // Revenue code, item code, discount type, MSS classification and, fifth, the line's amount
    // (its quantity and service rate already in it). Without an amount the item's unit price
    // from the price file is taken; an item with neither gives no row. Price is the amount to the
    // centavo, Discount the rate's share of it to the centavo (half away from zero), NetAmount
    // what is left.
    db::registerProcedure("RADIOLOGY..spRadio_GetDiscount", [](db::Connection& c, const db::Params& p) {
        const QString name = "RADIOLOGY..spRadio_GetDiscount";
        if (p.size() != 4 && p.size() != 5)
            throw db::Error(name, "takes four or five values");
        const QString revenueId = p[0].toString();
        const QString itemId = p[1].toString();
        std::optional<Currency> price;
        if (p.size() == 5 && !blank(p[4]))
            price = money(name, p[4]);
        else
            price = unitPrice(c, revenueId, itemId);
        const QStringList columns{"NetAmount", "Discount", "Price"};
        if (!price)
            return db::Recordset(columns, {});
        const Currency amount = price->round(2);
        const Currency discount = percentOf(amount, discountRate(c, p[2].toString(), revenueId, p[3].toString()));
        return db::Recordset(columns, {{(amount - discount).toText(), discount.toText(), amount.toText()}});
    });
}

}  // namespace hospitaldb::tables
