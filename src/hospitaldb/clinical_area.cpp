// Clinical_area: the section's own database. Here the open-transaction log that warns of two
// workstations posting the same ward request.
#include <QSysInfo>

#include "hospitaldb/tables.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"

namespace hospitaldb::tables {

using db::schema::Index;
using db::schema::Table;
using db::schema::Type;

void addClinicalArea(db::schema::Schema& s)
{
    // One row per open (Flag "0", one per exam of the request) or close (Flag "1", no exam).
    // A connection holds a request from its open until it logs a close; HostCode is the
    // connection's key, ComputerName the workstation as people know it.
    Table log{"Clinical_area",
              "tbQuarnOpenTrans",
              {{"LogID", Type::BigInt, 2},
               {"RequestNum", Type::Text, 2},
               {"Exam", Type::Text, 2},
               {"UserCode", Type::Text, 2},
               {"HostCode", Type::Text, 2},
               {"ComputerName", Type::Text, 2},
               {"Flag", Type::Text, 2},
               {"LogDate", Type::Timestamp, 2}},
              {"LogID"},
              {Index{"ix_tbQuarnOpenTrans_Request", {"RequestNum"}, false, 2}},
              2};
    log.autoKey = true;
    s.add(std::move(log));
}

void registerClinicalAreaProcedures()
{
    // User code, request number, exam, flag ("0" opened, "1" closed).
    db::registerProcedure("Clinical_area..spQuarn_LogOpenTransaction", [](db::Connection& c, const db::Params& p) {
        if (p.size() != 4)
            throw db::Error("Clinical_area..spQuarn_LogOpenTransaction", "takes four values");
        c.Execute("INSERT INTO Clinical_area..tbQuarnOpenTrans (RequestNum, Exam, UserCode, HostCode, ComputerName, Flag, LogDate) "
                  "VALUES (?, ?, ?, ?, ?, ?, getdate())",
                  {p[1], p[2], p[0], c.hostId(), QSysInfo::machineHostName(), p[3]});
        return db::Recordset();
    });

    // Request number. Whoever else holds it open: opens by another connection with no close
    // from that connection after them, the latest first. The caller's own opens never count.
    db::registerProcedure("Clinical_area..spQuarn_LogSearchOpenTrans", [](db::Connection& c, const db::Params& p) {
        if (p.size() != 1)
            throw db::Error("Clinical_area..spQuarn_LogSearchOpenTrans", "takes one value");
        return c.query("SELECT COALESCE(e.LastName || ', ' || e.FirstName, o.UserCode) AS UserName, o.ComputerName AS ComputerName "
                       "FROM Clinical_area..tbQuarnOpenTrans o "
                       "LEFT JOIN Password..tbPasswordMain e ON e.EmployeeId = o.UserCode "
                       "WHERE o.RequestNum = ? AND o.Flag = '0' AND o.HostCode <> ? "
                       "AND NOT EXISTS (SELECT 1 FROM Clinical_area..tbQuarnOpenTrans x WHERE x.RequestNum = o.RequestNum "
                       "AND x.HostCode = o.HostCode AND x.Flag = '1' AND x.LogID > o.LogID) "
                       "ORDER BY o.LogID DESC",
                       {p[0], c.hostId()});
    });
}

}  // namespace hospitaldb::tables
