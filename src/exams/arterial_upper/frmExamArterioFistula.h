#pragma once
// The arteriovenous fistula duplex result window (form type "M", record gArterioFistula, report
// ResultArterioFistula.rpt): the upper-limb duplex details with the previous scan's date in a
// masked box.
#include "exams/arterial_upper/frmExamUpperDuplex.h"

class frmExamArterioFistula : public exams::frmExamUpperDuplex {
    Q_OBJECT
public:
    frmExamArterioFistula();

protected:
    exams::ExamRecord& record() override;
};
