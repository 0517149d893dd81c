#pragma once
// A result window whose "Form 2" / "M- Mode" button opens the echo measurement dialog on the
// window's request (the echo, stress echo and dobutamine windows): one course for the three.
#include "exams/common/frmExamBase.h"

namespace exams {

class frmExamMeasured : public frmExamBase {
    Q_OBJECT
protected:
    // handsHospitalNumber: the dialog takes the patient's hospital number too (the stress echo).
    explicit frmExamMeasured(const ExamForm& form, bool handsHospitalNumber = false);

protected slots:
    // The dialog, modal, on this request; a verification there verifies this window.
    void cmdForm2_Click();

private:
    bool m_handsHospitalNumber;
};

}  // namespace exams
