/*
 * Carries the request typed in a result window to the modal measurement dialog and a new
 * verification back.
 */
#include "exams/echo/frmExamMeasured.h"

#include <QLineEdit>

#include "exams/echo/frmEchoMeasurement.h"

namespace exams {

frmExamMeasured::frmExamMeasured(const ExamForm& form, bool handsHospitalNumber)
    : frmExamBase(form), m_handsHospitalNumber(handsHospitalNumber)
{
}

void frmExamMeasured::cmdForm2_Click()
{
    // A deriving window's layout must name its file and tape boxes exactly so, as the pointer is
    // used unchecked.
    const auto box = [this](const char* name) { return control<QLineEdit>(name)->text(); };
    frmEchoMeasurement::ResultRequest r{txtIdNum->text(), txtTransDate->text(), txtRequestNum->text(),
                                        box("txtFileNum"), box("txtTapeNum"), strVerifyID};
    if (m_handsHospitalNumber)
        r.hospNumber = txtHospNum->text();
    // For a result already verified the call returns false, so markVerified is not run again.
    QString id, name;
    if (frmEchoMeasurement::OpenForResult(r, id, name))
        markVerified(id, name);
}

}  // namespace exams
