#pragma once
// One function per hospital database source file adding its tables and, for one with server
// procedures or functions, one registering them; registerAll() walks the list of them.
#include <vector>

#include "platform/db/schema.h"

namespace hospitaldb::tables {

void addPatientData(db::schema::Schema& s);
void addPassword(db::schema::Schema& s);
void addBuildFile(db::schema::Schema& s);
void addInventory(db::schema::Schema& s);
void addStation(db::schema::Schema& s);
void addClinicalAreaWatch(db::schema::Schema& s);
void addClinicalArea(db::schema::Schema& s);
void addRadiologyDiscount(db::schema::Schema& s);
void addBillingFund(db::schema::Schema& s);
void addBilling(db::schema::Schema& s);
// What a request entry save writes, and the receipts and account it reads.
void addChargingStatements(db::schema::Schema& s);
void addBillingCharges(db::schema::Schema& s);
void addWalkIn(db::schema::Schema& s);
// The patient finder's lists and finders, the ward request revoke and the cash links.
void addFinder(db::schema::Schema& s);
// The temporary charge slip rows a workstation prints from.
void addChargeSlip(db::schema::Schema& s);
// The section's log book and the results inquiry.
void addResults(db::schema::Schema& s);
// The exam records of the cardiology database.
void addCardioExams(db::schema::Schema& s);
// The consent forms with their counter, and the coded interpretations.
void addCardioConsent(db::schema::Schema& s);
// The cash assessments' counter and rows.
void addCashAssessment(db::schema::Schema& s);

// What the management reports share.
void addReports(db::schema::Schema& s);
// The exam code table's tags.
void addExamTagging(db::schema::Schema& s);

void registerPatientDataFunctions();
void registerClinicalAreaWatchProcedures();
void registerClinicalAreaProcedures();
void registerSearchProcedures();
// The discount rules (RADIOLOGY) and the patient fund (Billing).
void registerRadiologyDiscountProcedures();
void registerBillingFundProcedures();
void registerChargingProcedures();
// The statements of a request entry save and the aliases of their objects.
void registerChargingStatementProcedures();
void registerBillingChargeProcedures();
// Walk-in registration; the patient ledger and the discharge notices.
void registerWalkInProcedures();
void registerWardProcedures();
void registerFinderProcedures();
void registerOutPatientProcedures();
// The charge slip lines, the list of slips and the temporary rows.
void registerChargeSlipProcedures();
// The log book's alias and the results inquiry's finders and list.
void registerResultProcedures();
// The request master's open rows: the pending-result and cancellation lists, the exam row and the
// revoke.
void registerPendingProcedures();
// The save procedures of the exam records.
void registerCardioExamProcedures();
// The cash-assessment patients; the consent form's save.
void registerAssessmentInfoProcedures();
void registerConsentProcedures();
void registerReportFunctions();
// The cash assessment's save, list, revoke and details.
void registerCashAssessmentProcedures();
// The tagging window's exam search.
void registerExamTaggingProcedures();

// One part of a hospital database: the database it belongs to, what it adds to the schema and
// what it registers (either may be none). Tables are added in the list's order.
struct Part {
    const char* database;
    void (*add)(db::schema::Schema&);
    void (*registerObjects)();
};

const std::vector<Part>& parts();

}  // namespace hospitaldb::tables
