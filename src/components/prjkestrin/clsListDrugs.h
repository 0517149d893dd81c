#pragma once
// prjKestrin.clsListDrugs: the pick list of the drugs or supplies stocked at one location
// (Inventory..tbInvent with the names of Inventory..tbInvMaster). Location "32" is the supply
// room, any other a drug location.
//
//   gListDrugs->ListTitle = "Medicines";
//   gListDrugs->DrugsORCSR = false;
//   const QString code = gListDrugs->ShowList(typed, true, "223");   // "" when none chosen
//
// The list (frmListDrugs, caption ListTitle) holds the items whose name or code begins with the
// criteria, compared without regard to case; it is not shown when nothing matches or while a
// transaction is open on the connection (ARCHITECTURE D12): "" then.
#include <QString>
#include <memory>

#include "platform/db/connection.h"

namespace prjKestrin {

class clsListDrugs {
public:
    // True when the connection can read the stock tables.
    bool InitConnection(std::shared_ptr<db::Connection> connection);

    QString ListTitle;        // the list's caption; "" gives "Drugs" or "Supplies"
    bool DrugsORCSR = false;  // kept for the callers, who set it False; the location decides the list

    // The chosen item's code, "" when none. showPrices: the list shows the in-patient and
    // out-patient selling prices (callers pass True).
    QString ShowList(const QString& criteria, bool showPrices, const QString& location);

private:
    std::shared_ptr<db::Connection> m_conn;
};

}  // namespace prjKestrin
