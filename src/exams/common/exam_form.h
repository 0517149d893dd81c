#pragma once
// The exam forms: one row per exam type with what the type is (its letter, windows, captions and
// report) and its course's policies as fields. One registry holds them; the result window table,
// the result viewer's report table and each result window read their row from it, so a letter's
// window, report and caption are stated once.
#include <QString>
#include <QStringList>
#include <vector>

#include "exams/common/result_steps.h"

namespace exams {

// The letter a result is logged with (log book value 11).
enum class LogBookFormType {
    Own,     // the form's own letter
    Header,  // the letter the log book row (a first result: the master row) holds
};

struct ExamForm {
    QString formType;     // the letter; "" for the other-exam form, which serves letters without one
    QString window;       // the window of a saved result
    QString firstWindow;  // the window of a first result
    QString caption;      // the window's
    QString reportFile;   // in the program's folder
    QString viewerCaption;
    // The reports by protocol 1, 2 … (the treadmill's), in place of reportFile.
    QStringList protocolReports = {};
    QString resultDateCaption = "Date/Time:";
    // The database objects the window names.
    const ExamStatements* statements = &kCardioStatements;
    // The fellow row shows.
    bool cardioFellow = false;
    // The reader-title box (cmbCardioTitle) beside the reader: filled by FillCombo_Title, shown from
    // a reopened result's log book row, logged trimmed as value 14.
    bool readerTitle = false;
    // Verify stamps the verifier without saving first; only a result with its log book row.
    bool verifyWithoutSaving = false;
    // The preview of Save/Preview may be printed (once verified).
    bool previewPrinting = false;
    // The save button previews the report ("&Save/Preview"); without, it is "&Save" and closes the
    // window after a good save.
    bool saveShowsReport = true;
    // Print / Save stamps the printing employee as the verifier; without, it stamps nothing and
    // closes the window when the viewer closes.
    bool printStampsVerifier = true;
    // Enter in the reader id box looks the reader up itself (search mode, "DR. " first and last
    // name, then a Tab); without, it runs the reader button.
    bool readerByEnter = false;
    // The outside doctor "0" opens the name box and is then looked up like any code; without, it
    // only opens the box.
    bool outsideDoctorLookedUp = false;
    LogBookFormType logBookFormType = LogBookFormType::Own;

    // The report of a protocol (the first protocol's for one out of range); reportFile for a form
    // without protocols.
    QString reportOf(int protocol) const;

    // The form of a letter exactly as stored, "" the other-exam form; nullptr when there is none.
    static const ExamForm* find(const QString& formType);
    // The form of a letter the registry holds; throws std::out_of_range for another.
    static const ExamForm& of(const QString& formType);
};

// Every form, in the order the letters are tested ("A", "D" … "M"), the other-exam form last.
const std::vector<ExamForm>& examForms();

}  // namespace exams
