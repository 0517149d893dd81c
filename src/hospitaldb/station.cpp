// Station: what the wards send, here the discharge notices.
#include "hospitaldb/tables.h"

namespace hospitaldb::tables {

using db::schema::Table;
using db::schema::Type;

void addStation(db::schema::Schema& s)
{
    // One notice per admission; QNClearDate stays Null until the section clears the patient.
    s.add(Table{"Station",
                "tbnursedischargenotice",
                {{"Idnum"},
                 {"NoticeDate", Type::Timestamp},
                 {"DischargeNurse"},
                 {"Remarks"},
                 {"QNClearDate", Type::Timestamp},
                 // The doctor's discharge order, and who cleared the patient and why.
                 {"OrderedDate", Type::Timestamp, 7},
                 {"QNUserID", Type::Text, 7},
                 {"QNClearRemarks", Type::Text, 7}},
                {"Idnum"}});
}

}  // namespace hospitaldb::tables
