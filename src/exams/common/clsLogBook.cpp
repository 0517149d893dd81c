#include "exams/common/clsLogBook.h"

#include "components/sennavic/clscodesearch.h"
#include "platform/db/connection.h"
#include "platform/vb/vb.h"
#include "platform/session_state.h"

namespace {

// The stored code looked up as it is: no pick dialog for a code that is not on file (the search
// mode goes back to what it was).
bool lookUp(const QString& code, int kind)
{
    Sennavic::clscodesearch& cs = *modHeartStart::state().gCodeSearch;
    const bool mode = cs.SearchMode;
    cs.OtherSectionID = "QN";
    cs.SearchMode = false;
    struct Restore {
        Sennavic::clscodesearch& cs;
        bool mode;
        ~Restore() { cs.SearchMode = mode; }
    } restore{cs, mode};
    return !code.isEmpty() && cs.SearchListing(code, kind);
}

// The section item's name of a stored exam code; "" when it is not on file.
QString examName(const QString& code)
{
    return lookUp(code, 21) ? modHeartStart::state().gCodeSearch->OtherRevenueRecord.OtherRevenue : QString();
}

// The requesting doctor of a stored code: "DR. FIRST LAST" when the code is on file.
void requestingDoctor(const QString& code, QString& id, QString& name)
{
    id = code;
    if (!lookUp(code, 1))
        return;
    const Sennavic::DoctorResult& d = modHeartStart::state().gCodeSearch->DoctorRecord;
    id = d.ResultCode;
    name = "DR. " + d.FirstName + " " + d.LastName;
}

// "LAST, FIRST MIDDLE" of an employee's password row; false when there is none.
bool employeeName(const QString& employeeId, QString& name)
{
    const db::Recordset rs = modHeartStart::gConnection().query(
        "SELECT LastName, FirstName, MiddleName FROM Password..tbPasswordMain WHERE EmployeeId = ? LIMIT 1", {employeeId});
    if (rs.RecordCount() == 0)
        return false;
    name = vb::Trim(rs.text(0, "LastName")) + ", " + vb::Trim(rs.text(0, "FirstName")) + " " + vb::Trim(rs.text(0, "MiddleName"));
    return true;
}

}  // namespace

void clsLogBook::clear()
{
    *this = clsLogBook();
}

bool clsLogBook::SearchHeartLogBook(const QString& strRequestNumber)
{
    clear();
    const db::Recordset rs = modHeartStart::gConnection().query(
        "SELECT TransDate, ResultDate, Height, Weight, ItemID, PatientType, DoctorID, OutsideDoctor, CardioId, UserID, FormType,"
        " ReaderTitle, VerifyByID FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?",
        {vb::Trim(strRequestNumber)});
    if (rs.RecordCount() == 0)
        return false;

    RequestNum = strRequestNumber;
    TransDate = rs.text(0, "TransDate");
    ResultDate = rs.isNull(0, "ResultDate") ? QString() : vb::Format(rs.toDateTime(0, "ResultDate"), "MM/dd/yyyy hh:mm");
    Height = rs.text(0, "Height");
    Weight = rs.text(0, "Weight");
    ExamCode = rs.text(0, "ItemID");
    ExamName = examName(ExamCode);
    PatientType = rs.text(0, "PatientType");

    const QString doctor = rs.text(0, "DoctorID");
    if (doctor == "0") {
        DoctorID = "0";
        // The typed name of an outside doctor; none at all gives no "DR. " either.
        Doctor = rs.isNull(0, "OutsideDoctor") ? QString() : "DR. " + rs.text(0, "OutsideDoctor");
    } else {
        requestingDoctor(doctor, DoctorID, Doctor);
    }

    ReaderID = rs.text(0, "CardioId");
    if (lookUp(ReaderID, 1)) {
        const Sennavic::DoctorResult& d = modHeartStart::state().gCodeSearch->DoctorRecord;
        ReaderID = d.ResultCode;
        Reader = "DR. " + d.FirstName + " " + d.MiddleName.left(1) + ". " + d.LastName;
    }

    UserID = rs.text(0, "UserID");
    FormType = rs.text(0, "FormType");
    ReaderTitle = rs.text(0, "ReaderTitle");
    VerifyID = rs.text(0, "VerifyByID");
    employeeName(UserID, Technician);
    if (!VerifyID.isEmpty())
        employeeName(VerifyID, VerifyName);
    return true;
}

bool clsLogBook::SearchHeartMaster(const QString& strRequestNumber)
{
    clear();
    const db::Recordset rs = modHeartStart::gConnection().query(
        "SELECT TransDate, ItemID, DoctorID, PatientType, NurseRequestNum, FormType, getdate() AS ServerDate"
        " FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?",
        {strRequestNumber});
    if (rs.RecordCount() == 0)
        return false;

    RequestNum = strRequestNumber;
    TransDate = rs.isNull(0, "TransDate") ? QString() : vb::Format(rs.toDateTime(0, "TransDate"), "mm/dd/yyyy");
    ExamCode = rs.text(0, "ItemID");
    ExamName = examName(ExamCode);
    // The letter request entry gave the line, by which the pending list chose the window.
    FormType = rs.text(0, "FormType");

    requestingDoctor(rs.text(0, "DoctorID"), DoctorID, Doctor);
    PatientType = rs.text(0, "PatientType");
    ResultDate = vb::Format(rs.toDateTime(0, "ServerDate"), "mm/dd/yyyy");
    NurseRequestNum = rs.text(0, "NurseRequestNum");
    return true;
}
