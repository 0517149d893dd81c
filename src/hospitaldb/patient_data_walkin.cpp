// Patient_Data: the hospital's walk-in counter and the writer of the cash patient file.
#include <QDate>

#include "hospitaldb/tables.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"

namespace hospitaldb::tables {

using db::schema::Table;
using db::schema::Type;

namespace {
constexpr int kVersion = 7;
const QString kAddCashPatient = "Cardio..sp_addcashpatient";
}  // namespace

void addWalkIn(db::schema::Schema& s)
{
    // One row shared by every workstation: the last walk-in number issued and its digits.
    s.add(Table{"Patient_Data", "tbLastWalkInNum", {{"lastopd", Type::Text, kVersion}, {"transnum", Type::Text, kVersion}}, {}, {}, kVersion});
}

void registerWalkInProcedures()
{
    // Mode, hospital number, last, first and middle name, house, barangay, town code, sex,
    // birth date ("" or MM/dd/yyyy), civil-status code, age. Mode "0" adds the patient; a number
    // already on file is never written over, whatever the mode.
    db::registerProcedure(kAddCashPatient, [](db::Connection& c, const db::Params& p) {
        if (p.size() != 12)
            throw db::Error(kAddCashPatient, "takes 12 values");
        const QString hospNum = p[1].toString().trimmed();
        if (hospNum.isEmpty())
            throw db::Error(kAddCashPatient, "no hospital number");
        if (p[0].toString() != "0")
            throw db::Error(kAddCashPatient, "the hospital number is already registered");
        QVariant born{QMetaType::fromType<QString>()};
        const QString birth = p[9].toString().trimmed();
        if (!birth.isEmpty()) {
            const QDate d = QDate::fromString(birth, "MM/dd/yyyy");
            if (!d.isValid())
                throw db::Error(kAddCashPatient, "the birth date is not a date");
            born = d;
        }
        if (c.query("SELECT 1 AS x FROM Patient_Data..tbCashPatient WHERE HospNum = ?", {hospNum}).RecordCount() > 0)
            throw db::Error(kAddCashPatient, "the hospital number is already registered");
        c.Execute("INSERT INTO Patient_Data..tbCashPatient (HospNum, LastName, FirstName, MiddleName, HouseStreet, Barangay, ZipCode, "
                  "Sex, BirthDate, CivilStatus, Age, RegisterDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, getdate())",
                  {hospNum, p[2], p[3], p[4], p[5], p[6], p[7], p[8], born, p[10], p[11]});
        return db::Recordset();
    });
}

}  // namespace hospitaldb::tables
