// Inventory: drugs and supplies, their stock at each location, and the stock card movements.
#include "hospitaldb/tables.h"

namespace hospitaldb::tables {

using db::schema::Index;
using db::schema::Table;
using db::schema::Type;

void addInventory(db::schema::Schema& s)
{
    s.add(Table{"Inventory", "tbInvMaster", {{"ItemID"}, {"DrugName"}}, {"ItemID"}});

    // An item stocked at a location, with its in-patient and out-patient (cash) selling prices.
    // Location "32" is the supply room; the others are drug locations.
    s.add(Table{"Inventory",
                "tbInvent",
                {{"LocationID"}, {"ItemID"}, {"SellingPriceIn", Type::Money}, {"SellingPriceOut", Type::Money}},
                {"LocationID", "ItemID"}});

    // One movement per row, columns in the order of the drug stock component's AppendStockCard.
    // Values the program leaves out keep the component's defaults (Null here).
    Table card{"Inventory",
               "tbInvStockCard",
               {{"StockCardID", Type::BigInt},
                {"HospNum"},                      // 1
                {"IdNum"},                        // 2
                {"ItemID"},                       // 3
                {"TransDate", Type::Timestamp},   // 4
                {"RefNum"},                       // 5 charge slip
                {"Quantity", Type::Real},         // 6
                {"ReturnQuantity", Type::Real},   // 7
                {"Amount", Type::Money},          // 8 the line's total
                {"UserID"},                       // 9
                {"Frequency"},                    // 10 "PRN"
                {"Remarks"},                      // 11
                {"LocationID"},                   // 12
                {"OrderNum"},                     // 13
                {"RoomID"},                       // 14
                {"Discount", Type::Money},        // 15
                {"InvCode"},                      // 16
                {"ChargeInvCode"},                // 17
                {"PostFlag"},                     // 18 "*"
                {"LotNum"},                       // 19
                {"ExpiryDate", Type::Timestamp},  // 20
                {"UnitCost", Type::Money},        // 21
                {"MovementCode"},                 // 22 "I" issue, "" return
                {"ReturnRefNum"},                 // 23
                {"ReturnDate", Type::Timestamp},  // 24
                {"ReturnBy"},                     // 25
                {"DoctorID"},                     // 26
                {"StationID"},                    // 27
                {"VatAmount", Type::Money},       // 28
                {"PatientType"},                  // 29
                {"BatchNum"},                     // 30
                {"PackageID"}},                   // 31
               {"StockCardID"},
               {Index{"ix_tbInvStockCard_Item", {"ItemID", "LocationID"}}}};
    card.autoKey = true;
    s.add(std::move(card));
}

}  // namespace hospitaldb::tables
