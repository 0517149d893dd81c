/*
 * Builds a one-page result window with a title label over a free-text box. The label carries the
 * ExamName field: afterHeader() composes its text from the log book and, for a first result, the
 * master row, and viewerCaption() reads the same label back. The record is one program-wide
 * instance, so two such windows would share its fields.
 */
#include "exams/ecg/frmExamOthersJorvel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "exams/ecg/clsOtherExam.h"
#include "platform/db/connection.h"
#include "platform/session_state.h"
#include "platform/vb/vb.h"
#include "exams/common/clsLogBook.h"
#include "platform/ui/look.h"

frmExamOthersJorvel::frmExamOthersJorvel() : frmExamBase(exams::ExamForm::of("")) {}

exams::ExamRecord& frmExamOthersJorvel::record() { return modHeartStart::gOtherExam(); }

exams::ExamLayout frmExamOthersJorvel::layout() const
{
    using namespace exams;
    using K = ControlKind;
    // field, kind, name, caption, page, row, column, row span, column span, width, flags
    return {"",
            3900,
            {{"", ""}},
            {{"RequestNum", K::Line, "txtRequestNum", "", 0, 0, 0, 1, 1, 0, Header},
             {"DateExam", K::Picker, "txtResultDate", "", 0, 0, 0, 1, 1, 0, Header},
             {"FileNum", K::Line, "txtFileNum", "File #", kNumberRow, 0, 0, 1, 1, 1500},
             {"TapeNum", K::Line, "txtTapeNum", "Tape #", kNumberRow, 0, 0, 1, 1, 1500},
             {"ExamName", K::Label, "lblExamname", "Exam Name", 0, 0, 0, 1, 1, 0, Centered},
             {"", K::Label, "lblInterpretation", "I N T E R P R E T A T I O N", 0, 1, 0, 1, 1, 0, Centered},
             {"Interpretation", K::Rich, "txtInterpretation", "", 0, 2, 0, 1, 1, 0, Stretch}},
            // The exam's code is the request's, saved and never shown; the update date is the table's.
            {"ExamID", "DateUpdate"},
            "fraInterpretation"};
}

void frmExamOthersJorvel::addSpecialWidgets(const std::vector<QGridLayout*>&)
{
    QLabel* name = examName();
    QFont big = name->font();
    ui::setPoints(big, 14);
    big.setBold(true);
    name->setFont(big);
}

std::vector<exams::Binding> frmExamOthersJorvel::bindings()
{
    std::vector<exams::Binding> b = frmExamBase::bindings();
    // The value is strExamCode at the moment the getter runs, and the empty setter discards a
    // loaded ExamID, so a stored code cannot replace the request's.
    b.push_back(exams::custom("ExamID", [this] { return strExamCode; }, [](const QString&) {}));
    return b;
}

void frmExamOthersJorvel::beforeHeader()
{
    // Shown and never saved here; the town is the zip code's.
    txtHouseStreet->setVisible(false);
    // The caption is matched by its exact text; if the header's wording changes, it stays visible
    // beside a hidden box.
    for (QLabel* l : window()->findChildren<QLabel*>())
        if (l->text() == "House / Street")
            l->setVisible(false);
    txtTown->setReadOnly(true);
}

void frmExamOthersJorvel::afterHeader(bool found)
{
    if (!found)
        return;
    const clsLogBook& lb = modHeartStart::gLogBook();
    QString title = lb.ExamName;
    // A first result of the free-text item: its name and the description the clerk typed.
    if (!ShowRecord) {
        const db::Recordset rs = modHeartStart::gConnection().query("SELECT Description FROM " + statements().master + " WHERE requestnum = ?",
                                                                    {PatRequestNum});
        // No master row leaves this empty, and the log book's name then stands alone.
        const QString typed = rs.RecordCount() > 0 ? vb::Trim(rs.text(0, "Description")) : QString();
        // With the title "Others" and the typed text "Stress test" the label reads "Others -
        // Stress test"; typed text equal to the title is not repeated.
        if (!typed.isEmpty() && typed != vb::Trim(title))
            title = title.isEmpty() ? typed : title + " - " + typed;
    }
    examName()->setText(title);
}

QString frmExamOthersJorvel::viewerCaption() const
{
    const QLabel* name = examName();
    // Gives an empty caption while the label does not exist.
    return name ? name->text() : QString();
}
