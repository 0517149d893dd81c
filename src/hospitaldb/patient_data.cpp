// Patient_Data: the institution record and the hospital's patients, admissions, registered
// out-patients and walk-in cash patients.
#include "hospitaldb/name_keys.h"
#include "hospitaldb/tables.h"
#include "platform/db/backends/sqlite_functions.h"

namespace hospitaldb::tables {

using db::schema::Function;
using db::schema::Index;
using db::schema::Table;
using db::schema::Type;

void addPatientData(db::schema::Schema& s)
{
    // One row: the institution's name, address, tax number and component server.
    s.add(Table{"Patient_Data", "tbHospitalInfo", {{"company"}, {"Address1"}, {"TinNo"}, {"MtsServerName"}}});

    // The patient master, by permanent hospital number. The address's town and province come
    // from the zip code table.
    s.add(Table{"Patient_Data",
                "tbMaster",
                {{"HospNum"},
                 {"LastName"},
                 {"FirstName"},
                 {"MiddleName"},
                 {"BirthDate", Type::Timestamp},
                 {"Sex"},
                 {"CivilStatus"},
                 {"Occupation"},
                 {"TelNumber"},
                 {"HouseStreet"},
                 {"Barangay"},
                 {"ZipCode"},
                 {"OldHospNum"},
                 // The social service class ("A", "B", "C1" … "D") that some discounts follow.
                 {"MSSClassification", Type::Text, 4}},
                {"HospNum"},
                {prefixIndex("tbMaster", "HospNum"), nameIndex("ix_tbMaster_LastName", "LastName"),
                 nameIndex("ix_tbMaster_FullName", patientFullName()), namesOrderIndex("tbMaster")}});

    // Admissions; BillingDate stays Null while the account is open. PatientType is the patient's
    // classification: Null or "PAY" a paying patient, any other code a service patient.
    s.add(Table{"Patient_Data",
                "tbpatient",
                {{"IdNum"},
                 {"HospNum"},
                 {"AdmDate", Type::Timestamp},
                 {"BillingDate", Type::Timestamp},
                 {"RoomID"},
                 {"AccountNum"},
                 {"AttendingDoctor1"},
                 {"Height"},
                 {"Weight"},
                 {"PatientType", Type::Text, 5}},
                {"IdNum"},
                {Index{"ix_tbpatient_HospNum", {"HospNum"}}, prefixIndex("tbpatient", "IdNum"),
                 // The open admissions by patient: the assessment's list of confined patients counts them.
                 Index{"ix_tbpatient_open", {"HospNum", "BillingDate"}, false, kNamesOrderVersion}.partial("BillingDate IS NULL")}});

    // Registrations of out-patients.
    s.add(Table{"Patient_Data",
                "tboutpatient",
                {{"IdNum"},
                 {"HospNum"},
                 {"AdmDate", Type::Timestamp},
                 {"BillingDate", Type::Timestamp},
                 // The registration's doctor, who becomes the requesting doctor of its charges.
                 {"doctorid1", Type::Text, 9}},
                {"IdNum"},
                {Index{"ix_tboutpatient_HospNum", {"HospNum"}}, prefixIndex("tboutpatient", "IdNum")}});

    // Walk-in cash patients, by the walk-in number that became their hospital number.
    s.add(Table{"Patient_Data",
                "tbCashPatient",
                {{"HospNum"},
                 {"LastName"},
                 {"FirstName"},
                 {"MiddleName"},
                 {"BirthDate", Type::Timestamp},
                 {"Sex"},
                 // What walk-in registration writes besides the names.
                 {"HouseStreet", Type::Text, 7},
                 {"Barangay", Type::Text, 7},
                 {"ZipCode", Type::Text, 7},
                 {"CivilStatus", Type::Text, 7},
                 {"Age", Type::Text, 7},
                 {"RegisterDate", Type::Timestamp, 7}},
                {"HospNum"},
                {prefixIndex("tbCashPatient", "HospNum"), nameIndex("ix_tbCashPatient_LastName", "LastName"),
                 nameIndex("ix_tbCashPatient_FullName", patientFullName()), namesOrderIndex("tbCashPatient")}});

    // A patient's number in the hospital's former numbering, Null when none. SQLite has it per
    // connection (registerPatientDataFunctions).
    s.add(Function{"Patient_Data", "fn_GetOldHospNum",
                   "CREATE OR REPLACE FUNCTION Patient_Data.fn_GetOldHospNum(HospitalNumber TEXT) RETURNS TEXT "
                   "LANGUAGE sql STABLE AS $$ SELECT OldHospNum FROM Patient_Data.tbMaster WHERE HospNum = HospitalNumber $$",
                   2});
}

void registerPatientDataFunctions()
{
    db::backends::registerSqliteFunction("fn_GetOldHospNum", 1, [](const db::backends::SqliteCall& call, const db::Params& args) {
        return call.scalar("SELECT OldHospNum FROM Patient_Data..tbMaster WHERE HospNum = ?", {args.value(0)});
    });
}

}  // namespace hospitaldb::tables

