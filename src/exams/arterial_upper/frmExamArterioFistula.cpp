#include "exams/arterial_upper/frmExamArterioFistula.h"

#include "exams/arterial_upper/upper_limb_record.h"

frmExamArterioFistula::frmExamArterioFistula()
    : frmExamUpperDuplex({"Arterio Venous Fistula Duplex Scan Report", "M", "\\ResultArterioFistula.rpt",
                          "Arterio Venous Fistula Duplex Scan Report"},
                         exams::IndicationDateBox::Masked, false)
{
}

exams::ExamRecord& frmExamArterioFistula::record() { return modHeartStart::gArterioFistula(); }
