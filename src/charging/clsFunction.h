#pragma once
// The charging helpers, used through one program-wide instance, gFunction: every caller reads and
// writes the same properties. Here the search for a patient's admission or registration, which
// fills the patient properties; the properties keep their values until the next search.
#include <QString>

#include "platform/session.h"

class clsFunction {
public:
    // strPatientType "I" searches admissions, any other registrations and walk-ins. True when the
    // number matched, exactly or through the previous-patient picker; false when the picker was
    // cancelled or closed (its Cancel empties five of the properties). Inside an open transaction
    // no picker is shown: only the exact number counts.
    bool GetPatient(const QString& strPatientType, const QString& strSearchString);

    QString HospNum;
    QString AccountNum;
    QString IdNum;
    QString RoomID;
    QString FullName;
    QString Age;       // completed years, "" for 0
    QString Sex;
    QString Status;    // the civil status code as the patient master keeps it
    QString Doctor;
    QString Remarks;
    QString BirthDay;  // mm/dd/yyyy
};

namespace modHeartStart {
inline clsFunction& gFunction() { return session::instance<clsFunction>(); }
}  // namespace modHeartStart
