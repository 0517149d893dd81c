// What the main window's entries open: one row per menu entry or button that opens a window of a
// subsystem. A new window the main window opens is a new row here, and its header is included
// here only.
#include "shell/mdiMainMenu.h"

#include "assessment/frmAssesment.h"
#include "assessment/frmListAssessment.h"
#include "charging/frmRePrinting.h"
#include "patients/frmClearPatient.h"
#include "patients/frmCommunication.h"
#include "patients/frmDischargeNotice.h"
#include "patients/frmListCashComm.h"
#include "patients/frmListPatient.h"
#include "patients/frmPatientLedger.h"
#include "platform/announcer/character.h"
#include "results/frmBuildFileTagging.h"
#include "results/frmCodedInterpretation.h"
#include "results/frmConsentForm.h"
#include "results/frmResultEntry.h"
#include "results/frmResultInquiry.h"

const std::vector<mdiMainMenu::Opener>& mdiMainMenu::openers()
{
    static const std::vector<Opener> list = {
        {"mnuChargeEntry", [](mdiMainMenu&) { frmListPatient::ShowForRequestEntry(frmListPatient::OutPatient); }},
        {"mnuInPatientRequestEntry", [](mdiMainMenu&) { frmListPatient::ShowForRequestEntry(); }},
        {"mnuReprintCharge", [](mdiMainMenu&) { frmRePrinting::Default().Show(); }},
        {"mnuPatientLedger", [](mdiMainMenu&) { frmPatientLedger::Default().Show(); }},
        {"mnuCashIn",
         [](mdiMainMenu&) {
             frmAssesment::Default().SetPatientType(true);
             frmAssesment::Default().ShowModal();
         }},
        {"mnuCashReg",
         [](mdiMainMenu&) {
             frmAssesment::Default().SetPatientType(false);
             frmAssesment::Default().ShowModal();
         }},
        {"mnuAssessmentStatus", [](mdiMainMenu&) { frmListAssessment::Default().Show(); }},
        {"mnuViewEditResults", [](mdiMainMenu&) { frmResultInquiry::Default().Show(); }},
        // Entries the main window hides at its load.
        {"mnuConsentForm", [](mdiMainMenu&) { frmConsentForm::Default().ShowModal(); }},
        {"mnuTagging", [](mdiMainMenu&) { frmBuildFileTagging::Default().ShowModal(); }},
        {"mnuCoded", [](mdiMainMenu&) { frmCodedInterpretation::Default().ShowModal(); }},
        {"mnuListDischargeNotice",
         [](mdiMainMenu& w) {
             w.Agent1->StopAll();
             w.Agent1->Hide();
             frmDischargeNotice& notices = frmDischargeNotice::Default();
             notices.ShowModal();
             if (!notices.Valid)
                 return;
             frmClearPatient::Default().IdNum = notices.IdNum;
             frmClearPatient::Default().ShowModal();
         }},
        // Each entry its own list in its own mode; the pre-checks still write the session's mode.
        {"mnuResultEntry",
         [](mdiMainMenu& w) {
             if (w.PreCheck_ResultEntry())
                 frmResultEntry::Default().Show();
         }},
        {"mnuRequestCancel",
         [](mdiMainMenu& w) {
             if (w.PreCheck_RequestCancellation())
                 frmResultEntry::Cancellation().Show();
         }},
        {"tlbCashLinkEntry",
         [](mdiMainMenu& w) {
             if (w.PreCheck_CashLink())
                 frmListCashComm::Default().Show();
         }},
        // The list closes again at once when the request was taken over meanwhile.
        {"cmdCommunication",
         [](mdiMainMenu& w) {
             if (w.PreCheck_Communication())
                 frmCommunication::Default().Show();
         }},
    };
    return list;
}
