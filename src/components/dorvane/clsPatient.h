#pragma once
// Dorvane.clsPatient: the patient master. The program connects it once and then works through
// the master object it hands out:
//
//   gPatient->OpenConnection(gConnection);
//   gPatientMaster = gPatient->clsPatientMaster();
//   if (gPatientMaster->LoadPatient(hospNum)) txtLname->setText(gPatientMaster->LastName);
//
// LoadPatient reads Patient_Data..tbMaster (the town from Build_File..tbCoZipCode by the zip code).
// Walk-in cash patients are not in the master: callers fall back to their own finders.
#include <QDate>
#include <QString>
#include <memory>

#include "platform/db/connection.h"

namespace Dorvane {

struct PatientAddress {
    QString HouseStreet;
    QString Barangay;
    QString Town;
    QString ZipCode;
};

// The fields a load fills; each load starts from all of them empty (ARCHITECTURE D12).
struct PatientFields {
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QDate BirthDate;     // invalid when unknown
    QString Age;         // completed years today (D12), "" when the birth date is unknown
    QString Sex;         // "M", "F"
    QString Occupation;
    QString TelNumber;
    PatientAddress Address;
};

class clsPatientMaster : public PatientFields {
public:
    // True when the patient master holds the (trimmed) hospital number. Clears every field first,
    // so after False they are all empty. Throws db::Error when not connected or a statement fails.
    bool LoadPatient(const QString& hospNum);

private:
    friend class clsPatient;
    std::shared_ptr<db::Connection> m_conn;
};

class clsPatient {
public:
    // The connection every statement runs on; True when it can read the patient master.
    bool OpenConnection(std::shared_ptr<db::Connection> connection);

    // The master object (owned here, kept for the whole run).
    Dorvane::clsPatientMaster* clsPatientMaster() { return &m_master; }

private:
    Dorvane::clsPatientMaster m_master;
};

}  // namespace Dorvane
