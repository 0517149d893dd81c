#include "hospitaldb/hospitaldb.h"

#include "hospitaldb/tables.h"

namespace hospitaldb {

const db::schema::Schema& schema()
{
    static const db::schema::Schema s = [] {
        db::schema::Schema out;
        tables::addPatientData(out);
        tables::addPassword(out);
        tables::addBuildFile(out);
        tables::addInventory(out);
        tables::addStation(out);
        tables::addRadiologyDiscount(out);
        tables::addBillingFund(out);
        return out;
    }();
    return s;
}

void registerAll()
{
    tables::registerDiscountAndFundProcedures();
}

int prepare(db::Connection& c) { return db::schema::upgrade(c, schema()); }

}  // namespace hospitaldb
