/*
 * Builds the table of exam types once and answers look-ups on it by letter. forms() makes the
 * rows, examForms() keeps them in a function-local static, and find, of and reportOf work on what
 * is kept there. A field a row does not name takes its default from ExamForm, so a row spells out
 * where its exam departs from the common course. The rows do not change after they are built, so
 * the pointers and references handed out stay good until the program ends.
 */
#include "exams/common/exam_form.h"

#include <stdexcept>

namespace exams {

namespace {

// The viewer's caption of the treadmill row; the caption of the entry window itself is worded
// differently, so a change to one leaves the other alone.
const QString kTreadmillReport = "Treadmill Exercise Test Provisional Report Form";

// The initialisers name their fields, and C++ wants those names in the order ExamForm declares
// them: a policy added to a row goes where the struct has it, not at the end. The letters must
// stay distinct, because a second row with the same letter would never be found.
std::vector<ExamForm> forms()
{
    return {
        {.formType = "A",
         .window = "frmResultECHO",
         .firstWindow = "frmResultECHO",
         .caption = "ECHOCARDIOGRAM",
         .reportFile = "\\ResultECHO.rpt",
         .viewerCaption = "ECHOCARDIOGRAM",
         .resultDateCaption = "Result Date"},
        {.formType = "D",
         .window = "frmResultECG",
         .firstWindow = "frmResultECG",
         .caption = "ELECTROCARDIOGRAM",
         .reportFile = "\\ResultECG.rpt",
         .viewerCaption = "ELECTROCARDIOGRAM"},
        // A first treadmill result chooses its protocol in the protocol dialog.
        {.formType = "E",
         .window = "frmExamTreadmill",
         .firstWindow = "frmExamTreadmillOptions",
         .caption = "TREADMILL EXERCISE AND TEST PROVISIONAL REPORT FORM",
         .viewerCaption = kTreadmillReport,
         .protocolReports = {"\\ResultTreadMill_Bruce.rpt", "\\ResultTreadMill_ModBruce.rpt", "\\ResultTreadMill_LowPerf.rpt",
                             "\\ResultTreadMill_Elderly.rpt"},
         .verifyWithoutSaving = true,
         .readerByEnter = true,
         .outsideDoctorLookedUp = true},
        {.formType = "F",
         .window = "frmExamDobutamine",
         .firstWindow = "frmExamDobutamine",
         .caption = "Dobutamine Echocardiography",
         .reportFile = "\\ResultDobutamine.rpt",
         .viewerCaption = "DOBUTAMINE ECHOCARDIOGRAPHY",
         .resultDateCaption = "Date Peformed:",
         .previewPrinting = true,
         .readerByEnter = true},
        // The cash-patient finder named without a database: the section's.
        {.formType = "G",
         .window = "frmExamHolter",
         .firstWindow = "frmExamHolter",
         .caption = "HOLTER REPORT",
         .reportFile = "\\ResultHOLTER.rpt",
         .viewerCaption = "Holter Report",
         .statements = &kCardioStatementsUnqualifiedCash,
         .previewPrinting = true},
        {.formType = "H",
         .window = "frmExamVenousLower",
         .firstWindow = "frmExamVenousLower",
         .caption = "Lower Extremity Venous Duplex Scan Report",
         .reportFile = "\\ResultVenousLower.rpt",
         .viewerCaption = "Lower Extremity Venous Duplex Scan Report",
         .readerTitle = true,
         .verifyWithoutSaving = true,
         .readerByEnter = true},
        {.formType = "I",
         .window = "frmExamArterialLower",
         .firstWindow = "frmExamArterialLower",
         .caption = "Lower Arterial Venous Duplex Scan Report",
         .reportFile = "\\ResultArterialLower.rpt",
         .viewerCaption = "Lower Extremity Arterial Duplex Scan Report",
         .readerTitle = true,
         .readerByEnter = true},
        {.formType = "J",
         .window = "frmExamArterialUpper",
         .firstWindow = "frmExamArterialUpper",
         .caption = "Upper Extremity Arterial Duplex Scan Report",
         .reportFile = "\\ResultArterialUpper.rpt",
         .viewerCaption = "Upper Extremity Arterial Duplex Scan Report",
         .readerTitle = true,
         .readerByEnter = true},
        // The carotid record and its log book rows are the section's.
        {.formType = "K",
         .window = "frmExamCarotid",
         .firstWindow = "frmExamCarotid",
         .caption = "Carotid Duplex Study",
         .reportFile = "\\ResultCarotid.rpt",
         .viewerCaption = "Carotid Artery Duplex Scan Report",
         .resultDateCaption = "Result Date",
         .statements = &kSectionStatements,
         .cardioFellow = true,
         .readerTitle = true,
         .saveShowsReport = false,
         .printStampsVerifier = false,
         .readerByEnter = true},
        {.formType = "L",
         .window = "frmExamStressEcho",
         .firstWindow = "frmExamStressEcho",
         .caption = "Stress Echocardiography Report",
         .reportFile = "\\ResultStressEcho.rpt",
         .viewerCaption = "Stress Echocardiography Report",
         .statements = &kCardioStatementsUnqualifiedCash,
         .verifyWithoutSaving = true,
         .readerByEnter = true},
        {.formType = "M",
         .window = "frmExamArterioFistula",
         .firstWindow = "frmExamArterioFistula",
         .caption = "Arterio Venous Fistula Duplex Scan Report",
         .reportFile = "\\ResultArterioFistula.rpt",
         .viewerCaption = "Arterio Venous Fistula Duplex Scan Report",
         .readerTitle = true,
         .readerByEnter = true},
        // First and saved results of every other letter (the free-text item among them): the
        // window logs the letter of the row it opened, and shows the exam's name as the viewer's
        // caption.
        {.formType = "",
         .window = "frmExamOthersJorvel",
         .firstWindow = "frmExamOthersJorvel",
         .caption = "Result Entry Other Exam",
         .reportFile = "\\ResultOtherExam.rpt",
         .viewerCaption = "Other Result Forms",
         .statements = &kSectionStatements,
         .readerTitle = true,
         .verifyWithoutSaving = true,
         .readerByEnter = true,
         .logBookFormType = LogBookFormType::Header},
    };
}

}  // namespace

// The list decides, not the letter: a row with protocolReports ignores its reportFile. In the
// treadmill row protocol 2 gives "\\ResultTreadMill_ModBruce.rpt", while 0 (none chosen) and 5
// (past the four) both give "\\ResultTreadMill_Bruce.rpt".
QString ExamForm::reportOf(int protocol) const
{
    if (protocolReports.isEmpty())
        return reportFile;
    // Protocols count from 1 and the list from 0. The range is tested before the list is indexed,
    // because QStringList does not accept an index outside it.
    return protocol >= 1 && protocol <= protocolReports.size() ? protocolReports[protocol - 1] : protocolReports.first();
}

const std::vector<ExamForm>& examForms()
{
    // Built by the first call and kept; C++ makes that first call once even when two threads
    // arrive together. The vector must not grow later, or the addresses find has given out would
    // dangle.
    static const std::vector<ExamForm> all = forms();
    return all;
}

// The match is exact, letter case and blanks included: "e" or "E " finds nothing. An unknown
// letter such as "Z" gives nullptr and not the other-exam row, so a caller that wants that row for
// such a letter has to ask for "" itself.
const ExamForm* ExamForm::find(const QString& formType)
{
    for (const ExamForm& f : examForms())
        if (f.formType == formType)
            return &f;
    return nullptr;
}

// For callers whose letter is fixed in the program, where a missing row is a programming error.
// With a letter read from the database, find lets the caller handle the miss.
const ExamForm& ExamForm::of(const QString& formType)
{
    if (const ExamForm* f = find(formType))
        return *f;
    throw std::out_of_range(("no exam form " + formType).toStdString());
}

}  // namespace exams
