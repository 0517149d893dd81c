#pragma once
// The header of one examination result, used through one program-wide instance, gLogBook: which
// request it belongs to, when it was requested and resulted, the exam, who requested, read,
// entered and verified it, and its exam form type. A result window reopening a saved result reads
// the section log book (SearchHeartLogBook); one entering the first result of a pending request
// reads the request master (SearchHeartMaster). It only reads.
//
// Each search empties all 21 properties first, so no header ever carries a value of another
// request. Codes are looked up exactly as stored, with no pick dialog: a code not on file keeps
// the code and leaves its name empty. Null columns read as "".
#include <QString>

#include "platform/session.h"

class clsLogBook {
public:
    // In the class's order.
    QString VerifyName;       // "LAST, FIRST MIDDLE" of the verifier's password row
    QString VerifyID;         // empty: not verified
    QString ReaderTitle;
    QString Weight;
    QString Height;
    QString NurseRequestNum;  // the ward's request number (first result)
    QString PatientType;
    QString UserID;           // who logged the result
    QString FormType;
    QString Technician;       // "LAST, FIRST MIDDLE" of UserID's password row
    QString CardioFellow;
    QString CardioFellowID;
    QString Reader;           // "DR. FIRST M. LAST"
    QString ReaderID;
    QString Doctor;           // "DR. FIRST LAST", or "DR. " and the outside doctor's typed name
    QString DoctorID;         // "0": an outside doctor
    QString ExamName;
    QString ExamCode;
    QString ResultDate;       // saved result "MM/dd/yyyy hh:mm"; first result the server's date "MM/dd/yyyy"
    QString TransDate;        // saved result "MM/dd/yyyy hh:mm:ss AM"; first result "MM/dd/yyyy"
    QString RequestNum;       // the number as passed

    // The log book row of the request (its number trimmed); false when there is none.
    bool SearchHeartLogBook(const QString& strRequestNumber);
    // The request master row of the request (the number as passed), with the server's date as the
    // result date and the row's own form type; false when there is none.
    bool SearchHeartMaster(const QString& strRequestNumber);

private:
    void clear();
};

namespace modHeartStart {
inline clsLogBook& gLogBook() { return session::instance<clsLogBook>(); }
}  // namespace modHeartStart
