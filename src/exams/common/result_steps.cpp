/*
 * Holds the database names and small shared steps by which a result is signed, checked, stamped
 * and shown. A window picks one ExamStatements set and passes its logBook and verify names to
 * requireLogBookRow and stampVerifier. The functions keep no state of their own; the signature's
 * outcome stays in the password dialog's default instance.
 */
#include "exams/common/result_steps.h"

#include "common/frmDeletePassword.h"
#include "common/report_routines.h"
#include "platform/db/connection.h"
#include "platform/session_state.h"
#include "platform/settings.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"

namespace exams {

// Filled by position, so the strings must follow the member order of ExamStatements.
const ExamStatements kCardioStatements{"Cardio..sp_searchoutpatient",
                                       "cardio..sp_searchcashpatient",
                                       "Cardio..tbHrtLogBook",
                                       "Cardio..sp_hrtaddlogbook",
                                       "Cardio..tbHrtMaster",
                                       "Cardio..sp_checknursecommunicationfile",
                                       "Cardio..sp_checknurselogbook",
                                       "Cardio..spHrt_UpdateVerifyResultEntry"};
// Copies the set above and replaces one name. Objects in one source file are initialised in order
// of definition, so this must stay below kCardioStatements.
const ExamStatements kCardioStatementsUnqualifiedCash = [] {
    ExamStatements s = kCardioStatements;
    s.cashPatientFinder = "sp_searchcashpatient";
    return s;
}();
const ExamStatements kSectionStatements{"Clinical_area..sp_QuarnSearchOutPatient",
                                        "Clinical_area..sp_QuarnSearchCashPatient",
                                        "Clinical_area..tbQuarnLogBook",
                                        "Clinical_area..sp_Quarnaddlogbook",
                                        "Clinical_area..tbQuarnMaster",
                                        "Clinical_area..sp_QuarnCheckNurseCommunicationFile",
                                        "Clinical_area..sp_QuarnCheckNurseLogBook",
                                        "Clinical_area..spQuarn_UpdateVerifyResultEntry"};

bool askSignature()
{
    frmDeletePassword& d = frmDeletePassword::Default();
    d.ShowModal();
    return d.OKProceed;
}

bool requireLogBookRow(const QString& logBook, const QString& requestNum)
{
    // A placeholder can stand for a value but not for a table, so logBook is joined into the text
    // and must come from an ExamStatements set.
    if (modHeartStart::gConnection().query("SELECT RequestNum FROM " + logBook + " WHERE RequestNum = ?", {vb::Trim(requestNum)}).RecordCount() > 0)
        return true;
    MsgBox(kSaveFirst, vbInformation, "Message");
    return false;
}

void stampVerifier(const QString& verifyProcedure, const QString& requestNum, const QString& verifyId)
{
    modHeartStart::gConnection().proc(verifyProcedure, {vb::Trim(requestNum), vb::Trim(verifyId)});
}

void showResultReport(const QString& reportFile, const QString& requestNum, const QString& viewerCaption, bool printable)
{
    // The report must be opened before it is shown. No separator is added between folder and file
    // name.
    modHeartStart::Open_Report(settings::current().programFolder + reportFile, {requestNum});
    modHeartStart::Show_Report(false, viewerCaption, false, printable);
}

}  // namespace exams
