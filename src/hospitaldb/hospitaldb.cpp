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
        return out;
    }();
    return s;
}

void registerAll()
{
    // The hospital databases hold no server procedures yet; each database's own registration
    // is called from here as it gains them.
}

int prepare(db::Connection& c) { return db::schema::upgrade(c, schema()); }

}  // namespace hospitaldb
