#pragma once
// The steps of a result that the result windows and the echo measurement dialog take alike: the
// reader's signature through the password dialog, the verifier's stamp on the request's log book
// row, and the result's report in the viewer.
#include <QString>

namespace exams {

// The password dialog shown modally; true when a verifier's id and password were accepted
// (frmDeletePassword::Default() then holds VerifyID and VerifyName).
bool askSignature();

// The database objects a window's header, save and stamp name: the cardiology database's
// (the reference) or the section's twins. Both name one set of objects (aliases), so a result
// shows, reopens and prints from one log book row whichever window saved it.
struct ExamStatements {
    QString outPatientFinder;
    QString cashPatientFinder;
    QString logBook;  // the existence test's table
    QString addLogBook;
    QString master;
    QString checkNurseCommunication;
    QString checkNurseLogBook;
    QString verify;
};
extern const ExamStatements kCardioStatements;
// The cardiology database's, with the cash-patient finder named with no database: the
// connection's, which is the same finder (D12).
extern const ExamStatements kCardioStatementsUnqualifiedCash;
extern const ExamStatements kSectionStatements;

inline constexpr const char* kSaveFirst = "Please save before verifying data...";

// True when the request has its row in the log book table; else kSaveFirst and false: only a saved result can be verified.
bool requireLogBookRow(const QString& logBook, const QString& requestNum);

// Records the verifier on the request's log book row through the verify procedure (both values
// trimmed); throws when it fails.
void stampVerifier(const QString& verifyProcedure, const QString& requestNum, const QString& verifyId);

// Opens the report file of the program's folder with the request number as its one parameter and
// shows it: no group tree, no direct printing, the print button as given.
void showResultReport(const QString& reportFile, const QString& requestNum, const QString& viewerCaption, bool printable);

}  // namespace exams
