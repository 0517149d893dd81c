#pragma once
// Quiltor.clsPatientSearch: in-patient admissions by admission number (Patient_Data..tbpatient),
// with the patient, room class, account company and attending doctor from their files.
//
//   gPatientSearch->InitConnection(conn->ConnectionString(), gMtsServerName);
//   gAdmission = gPatientSearch->Admission();
//   if (gAdmission->OpenAdmission(idNum)) txtRoom->setText(gAdmission->Room);
//
// Out-patient registrations and walk-ins are not admissions: OpenAdmission gives False for them.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>

#include "platform/db/connection.h"

namespace Quiltor {

// The room; its text is the room id.
struct AdmissionRoom {
    QString RoomID;
    QString RoomClassID;  // "A" to "E"; "" when the room is not in Build_File..tbCoroom
    operator QString() const { return RoomID; }
    QString text() const { return RoomID; }
};

struct AdmissionAccount {
    QString company;  // the charge account's company, "" when none
};

struct AdmissionDoctor {
    QString Code;
    QString CompleteName;  // "LASTNAME, FIRSTNAME MIDDLENAME", "" when the doctor is not on file
};

struct AdmissionHistory {
    QString Height;
    QString Weight;
};

struct AdmissionPatient {
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QDate BirthDate;  // invalid when unknown
    QString Sex;
};

// The fields an opening fills; each opening starts from all of them empty (ARCHITECTURE D12).
struct AdmissionFields {
    QString Idnumber;
    QDateTime AdmissionDate;
    QDateTime BillingDate;  // invalid ("0") while the account is open; the final billing once closed
    AdmissionRoom Room;
    QString Age;            // completed years today, "" when the birth date is unknown
    QString HospitalNumber;
    AdmissionAccount Account;
    AdmissionDoctor AttendingDoctor1;
    AdmissionHistory History;
    AdmissionPatient Patient;

    bool accountOpen() const { return !BillingDate.isValid(); }
};

class clsAdmission : public AdmissionFields {
public:
    // True when the (trimmed) number is an in-patient admission. Clears every field first.
    // Throws db::Error when not connected or a statement fails.
    bool OpenAdmission(const QString& idnum);

private:
    friend class clsPatientSearch;
    std::shared_ptr<db::Connection> m_conn;
};

class clsPatientSearch {
public:
    // Connects to the session's connection: the program's gConnection, or before Main has set it
    // the sign-on component's. True when that connection is the one the string names and it can
    // read the admissions.
    bool InitConnection(const QString& connectionString, const QString& serverName);
    // The same with the connection itself.
    bool InitConnection(std::shared_ptr<db::Connection> connection, const QString& serverName);

    // The admission object (owned here, kept for the whole run).
    clsAdmission* Admission() { return &m_admission; }

    // True when the typed number (trimmed) is an admission; Admission()->Idnumber then holds it
    // and the admission object describes it.
    bool ValidateAdmission(const QString& typed);

    QString MtsServer;  // the server name it was given; the component runs in the program

private:
    clsAdmission m_admission;
};

}  // namespace Quiltor
