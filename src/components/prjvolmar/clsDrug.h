#pragma once
// prjVolmar.clsDrug: drugs and supplies at a stock location, their selling prices, and the stock
// card movements.
//
//   gDrug->InitConnect(gConnection);
//   if (gDrug->Drug()->SearchDrug(code, "223")) price = gDrug->Drug()->Invent.SellingPriceIn;
//
//   prjVolmar::StockCardValues v;     // 31 positions, v[0] is position 1
//   v[0] = hospNum; …                 // a position left invalid takes the component's default
//   gDrug->Drug()->AppendStockCard(v);
//
// AppendStockCard writes one row of Inventory..tbInvStockCard on the component's connection,
// inside whatever transaction the caller has open there; it opens none of its own.
#include <QString>
#include <QVariant>
#include <array>
#include <memory>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"

namespace prjVolmar {

// The 31 positional values of AppendStockCard, position p at index p - 1.
using StockCardValues = std::array<QVariant, 31>;

struct DrugInvent {
    vb::Currency SellingPriceIn;   // the in-patient price
    vb::Currency SellingPriceOut;  // the out-patient and cash price
};

class clsDrugItem {
public:
    // True when the item (code trimmed) is stocked at the location; DrugName and Invent then
    // describe it. Clears them first.
    bool SearchDrug(const QString& itemCode, const QString& location);

    QString DrugName;
    DrugInvent Invent;

    // One stock card movement. The positions are the columns of Inventory..tbInvStockCard in
    // order (src/hospitaldb/inventory.cpp). A value is converted to its column's kind: text
    // columns take text (numbers in plain decimal form); quantities numbers; money plain decimal
    // text, numbers or vb::Currency; dates QDateTime, QDate or text "MM/dd/yyyy hh:mm[:ss][ AM]",
    // "MM/dd/yyyy" or "yyyy-MM-dd hh:mm:ss". The component's default of an omitted (invalid) or
    // Null position is Null. A value of the wrong kind throws db::Error naming the position,
    // before anything is written.
    void AppendStockCard(const StockCardValues& values);

private:
    friend class clsDrug;
    std::shared_ptr<db::Connection> m_conn;
};

class clsDrug {
public:
    // True when the connection can read the stock and write stock cards.
    bool InitConnect(std::shared_ptr<db::Connection> connection);

    // The drug object (owned here, kept for the whole run).
    clsDrugItem* Drug() { return &m_drug; }

private:
    clsDrugItem m_drug;
};

}  // namespace prjVolmar
